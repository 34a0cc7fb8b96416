// Ending a battle: the record is closed first, then the outcome is told and rewarded, or the party is defeated.
#include "game/battle/flow/battle_ending.h"

#include <algorithm>
#include <string_view>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_leaving.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/links/battle_links.h"
#include "game/links/items_links.h"
#include "game/links/league_links.h"
#include "game/links/phone_links.h"
#include "game/links/script_links.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

// The beaten trainer: a package's character first (it may stand in for a content character of its name), else
// the content's.
const Actor* battleOpponentActor(const FeatureContext& ctx, const std::string& battleId) {
  // The mirror practice battle's opponent is the practice trainer standing by the mirror.
  const std::string id = battleId == "mirror:zavuziz" ? "zavuziz_mirror" : battleId;
  if (id.empty()) return nullptr;
  if (const Actor* placed = ctx.links.get<ScriptPackages>().packageActor(id)) return placed;
  for (const auto& [room, map] : ctx.tools.database.maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return &actor;
    }
  }
  return nullptr;
}

constexpr std::string_view kFlyLeader = "leader_brisalia";
constexpr std::string_view kFlyMachine = "pt_hm02";
constexpr std::string_view kOldFlyMachine = "hm02";

// The Surf Gym's leader hands over the Fly machine once: never while the Bag holds it or its older form, nor when the
// Bag has no room for another kind of item.
void giveFlyMachine(FeatureContext& ctx) {
  State& state = ctx.tools.state;
  const std::string machine(kFlyMachine);
  if (!ctx.tools.database.items.contains(machine)) return;
  if (state.bagCount(machine) != 0 || state.bagCount(std::string(kOldFlyMachine)) != 0) return;
  if (!state.inventory.contains(machine) && state.inventory.size() >= kBagEntryLimit) return;
  state.inventory[machine] = 1;
  ctx.tools.present(
      ctx.tools.localize("battle.end.fly",
                         "Zezu gives you HM02 Fly. Teach it to a compatible Dizirud to fly back to places "
                         "you have already visited."),
      AudioEvent::ItemPickup, true);
  ctx.links.get<TravelToolGrants>().grantItemTravelTools(machine);
}

// How often the place step lets later steps go first before it speaks anyway.
constexpr int kPlaceStepPatience = 16;

// The camper who guards the clearing's picnic spot: beaten, he lets the team rest there, as his words promise.
constexpr std::string_view kRestGivingTrainer = "rest_camper_ole";

// The rest a healer gives, where the player stands: HP, PP and status restored, the rest stop recorded.
bool restGranted(FeatureContext& ctx, const std::string& trainerId) {
  if (trainerId != kRestGivingTrainer) return false;
  ScriptEnvironmentSteps* steps = ctx.links.find<ScriptEnvironmentSteps>();
  if (steps == nullptr || !steps->restPartyAsHealer(ctx.tools.state)) return false;
  ctx.tools.present(
      ctx.tools.localize("battle.end.rest", "You rest a while. Your team is healed. HP and PP are restored."),
      AudioEvent::Healing, true);
  return true;
}

// The leader's words hand over the badge and name what comes with it.
void sayLeaderHandOver(FeatureContext& ctx, const Actor& leader, const std::string& name) {
  const std::string words = leader.afterDialogue.render(ctx.tools.localization);
  if (!words.empty()) ctx.tools.present(name + ": " + words, AudioEvent::MenuMove, false);
  if (!leader.badge.empty()) {
    ctx.tools.state.flags.insert("badge:" + leader.badge);
    const std::string badge =
        localizeKey(checkWorldTextContext("world.actor." + leader.id + ".badge"), ctx.tools.localization);
    ctx.tools.outputs.presentTagged(ctx.tools.localize("battle.end.badge", "{trainer} gives you the {badge}!",
                                                       {{"trainer", name}, {"badge", badge}}),
                                    AudioEvent::BadgeReceived, 7);
  }
}

void rewardTrainerWin(FeatureContext& ctx, const std::string& trainerId, bool doubledPrize) {
  addBeatenTrainer(ctx.tools.state, trainerId);
  const Actor* actor = battleOpponentActor(ctx, trainerId);
  const std::string name = actor != nullptr ? actor->name.render(ctx.tools.localization) : std::string();
  // A Gym leader's win is told as the player meets it: the victory and its prize, then the leader's words with the
  // badge, then the gifts in the order the words name them. Other trainers have their last word before the prize.
  const bool leader = actor != nullptr && (actor->role == "leader" || !actor->badge.empty());
  if (actor != nullptr && !leader) {
    const std::string words = actor->afterDialogue.render(ctx.tools.localization);
    if (!words.empty()) ctx.tools.present(name + ": " + words, AudioEvent::MenuMove, false);
  }
  std::int64_t prize = actor != nullptr ? std::max(actor->reward, 0) : 0;
  if (doubledPrize) prize *= 2;
  ctx.tools.state.money = moneyWithPrize(ctx.tools.state.money, prize);
  ctx.tools.present(ctx.tools.localize("battle.end.reward", "You won! You receive {money} Riredorided.",
                                       {{"money", std::to_string(prize)}}),
                    AudioEvent::GymVictory, true);
  if (leader) sayLeaderHandOver(ctx, *actor, name);
  if (trainerId == "leader_zaza") {
    ctx.tools.state.flags.insert("badge_echo");
    ctx.tools.outputs.presentTagged(ctx.tools.localize("battle.end.echo_badge", "Zaza gives you the Echo Badge!"),
                                    AudioEvent::BadgeReceived, 7);
  }
  // Zezu's words name the Fly machine; the machine every leader gives for the victory comes last.
  if (trainerId == kFlyLeader) giveFlyMachine(ctx);
  if (actor != nullptr) ctx.links.get<WorldOperations>().giveLeaderGift(*actor);
  restGranted(ctx, trainerId);
  ctx.links.get<LeagueOperations>().leagueAnnounceVictory(trainerId);
  // A phone contact counts the win once it is among the defeated trainers.
  if (ctx.links.get<ScriptPackages>().packageContacts().contains(trainerId)) {
    if (ContactWins* phone = ctx.links.find<ContactWins>()) phone->recordContactWin(trainerId);
  }
}

}  // namespace

void sayPlaceAfterBattle(FeatureContext& ctx, int laterSteps) {
  FeatureContext* context = &ctx;
  ctx.tools.queueStep([context, laterSteps] {
    FeatureContext& ctx = *context;
    // What the battle's end queued after this step (learning, a resumed conversation) is heard first.
    if (!ctx.tools.outputs.deferredSteps().empty() && laterSteps < kPlaceStepPatience) {
      sayPlaceAfterBattle(ctx, laterSteps + 1);
      return;
    }
    // A conversation, a menu or another battle that follows speaks for itself.
    if (ctx.tools.battleRunning() || ctx.core.playerHeld() || !ctx.tools.menus.current().empty() ||
        ctx.tools.outputs.waiting() || ctx.links.get<ScriptOperations>().scriptInteractionActive())
      return;
    const std::string& room = ctx.tools.state.map;
    WorldOperations& world = ctx.links.get<WorldOperations>();
    std::string place = localizedRoomName(ctx.tools.localization, room) + ".";
    if (const std::string description = world.roomDescription(room, true); !description.empty())
      place += " " + description;
    ctx.tools.outputs.presentPersistent(place + world.presenceText(), AudioEvent::MenuMove, false);
  });
}

bool BattleFeature::restGrantedBy(const std::string& trainerId) { return restGranted(ctx_, trainerId); }

std::string opposingTrainerName(const FeatureContext& ctx) {
  if (const Actor* actor = battleOpponentActor(ctx, ctx.tools.battle.trainerId))
    return actor->name.render(ctx.tools.localization);
  return ctx.tools.localize("battle.start.unknown_trainer", "Your opponent");
}

std::int32_t moneyWithPrize(std::int32_t money, std::int64_t amount) {
  const std::int64_t total = static_cast<std::int64_t>(money) + std::max<std::int64_t>(amount, 0);
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, kMoneyLimit));
}

void closeBattleRecord(FeatureContext& ctx) {
  ctx.tools.battle = BattleState();
  ctx.links.get<BattleSessions>().battleSession().committedOpponentAction = false;
  ctx.tools.menus.close();
  ctx.tools.menus.clearRows();
}

void concludeBattle(FeatureContext& ctx, BattleFeature& flow, bool won) {
  if (!ctx.tools.battle.running) return;
  // A battle a script asked for under a supervised trainer profile settles its own loss (the party is healed where
  // it stands); its win is told and paid like any trainer battle's.
  const bool settledByScript = ctx.links.get<ScriptOperations>().finishScriptTrainerBattle(won);
  // A practice battle leaves nothing behind: no finds, rewards, defeat or learning.
  if (restorePracticeState(ctx)) {
    closeBattleRecord(ctx);
    ctx.links.get<ScriptOperations>().resolveScriptTrainerContinuation(won);
    ctx.links.get<EncounterGraces>().graceEncounters(2);
    ctx.tools.present(
        won ? ctx.tools.localize("battle.end.practice_win",
                                 "Davu: You won! Facing your own strengths is quite an experience.")
            : ctx.tools.localize("battle.end.practice_loss",
                                 "Davu: This round goes to me. Now you know what it is like to face your own team."),
        AudioEvent::NPCInteract, true);
    ctx.tools.present(
        ctx.tools.localize("battle.end.practice_restore",
                           "Your party and Bag are back to how they were before the practice battle. No experience "
                           "points or prize money are awarded."),
        AudioEvent::MenuMove, false);
    return;
  }
  const bool wild = ctx.tools.battle.wild;
  const bool tower = ctx.links.get<TowerChallenge>().towerChallengeRunning();
  const std::string trainerId = ctx.tools.battle.trainerId;
  const bool doubledPrize = ctx.tools.battle.doubledPrize;
  if (won && !tower && ctx.tools.battle.kind == 0) handOutPickupFinds(ctx, flow);
  endContestEntryUnscored(ctx, false);
  const std::uint32_t payDay =
      payDayAward(ctx.tools.battle.payDayTotal, won ? 0 : 1, ctx.tools.battle.kind == 0 ? 0 : 1, doubledPrize ? 2 : 1);
  if (!tower) ctx.links.get<EncounterGraces>().graceEncounters(2);
  closeBattleRecord(ctx);
  for (Zevuduz& member : ctx.tools.state.party) member.clearBattleState();
  for (BattleEndedListener* listener : ctx.links.all<BattleEndedListener>()) listener->battleEnded(won);
  ctx.links.get<ScriptOperations>().resolveScriptTrainerContinuation(won);
  // The challenge tells its own results.
  if (tower) return;
  if (won && wild) {
    ctx.tools.outputs.presentPersistent(ctx.tools.localize("battle.end.finished", "The battle is over."),
                                        AudioEvent::MenuMove, false);
  } else if (won) {
    rewardTrainerWin(ctx, trainerId, doubledPrize);
  }
  if (won) {
    payOutPayDay(ctx, payDay);
  } else {
    for (Zevuduz& member : ctx.tools.state.party) member.pendingEvolution = false;
    if (!settledByScript)
      ctx.links.get<WorldOperations>().handlePartyDefeat(
          ctx.tools.localize("travel.lost_battle", "You lost the battle."));
  }
  flow.processPendingLearning();
  sayPlaceAfterBattle(ctx);
}

}  // namespace yorl
