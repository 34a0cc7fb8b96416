// Ending a battle: the record is closed first, then the outcome is told and rewarded, or the party is defeated.
#include "game/battle/flow/battle_ending.h"

#include <algorithm>

#include "content/database.h"
#include "content/world_text.h"
#include "game/battle/battle_feature.h"
#include "game/battle/battle_links.h"
#include "game/battle/flow/battle_leaving.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/league/league_links.h"
#include "game/league/league_rules.h"
#include "game/phone/phone_links.h"
#include "game/tower/tower_run.h"

namespace yorl {

namespace {

// The beaten trainer: a package's character first (it may stand in for a content character of its name), else
// the content's.
const Actor* battleOpponentActor(const Game& game, const std::string& id) {
  if (id.empty()) return nullptr;
  if (const Actor* placed = game.packageActor(id)) return placed;
  for (const auto& [room, map] : game.database->maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return &actor;
    }
  }
  return nullptr;
}

void rewardTrainerWin(Game& game, const std::string& trainerId, bool doubledPrize) {
  addBeatenTrainer(game.state, trainerId);
  std::int64_t prize = 0;
  if (const Actor* actor = battleOpponentActor(game, trainerId)) {
    prize = std::max(actor->reward, 0);
    game.world().giveLeaderGift(*actor);
    const std::string name = actor->name.render(game.localization);
    const std::string words = actor->afterDialogue.render(game.localization);
    if (!words.empty()) game.present(name + ": " + words, AudioEvent::MenuMove, false);
    if (!actor->badge.empty()) {
      game.state.flags.insert("badge:" + actor->badge);
      const std::string badge =
          localizeKey(checkWorldTextContext("world.actor." + actor->id + ".badge"), game.localization);
      game.outputQueue().presentTagged(
          game.localize("battle.end.badge", "{trainer} gives you the {badge}!", {{"trainer", name}, {"badge", badge}}),
          AudioEvent::BadgeReceived, 7);
    }
  }
  if (doubledPrize) prize *= 2;
  game.state.money = moneyWithPrize(game.state.money, prize);
  game.present(game.localize("battle.end.reward", "You won! You receive {money} Riredorided.",
                             {{"money", std::to_string(prize)}}),
               AudioEvent::GymVictory, true);
  if (trainerId == "leader_zaza") {
    game.state.flags.insert("badge_echo");
    game.outputQueue().presentTagged(game.localize("battle.end.echo_badge", "Zaza gives you the Echo Badge!"),
                                     AudioEvent::BadgeReceived, 7);
  }
  league(game).leagueAnnounceVictory(trainerId);
  // A phone contact counts the win once it is among the defeated trainers.
  if (game.packageContacts().contains(trainerId)) {
    if (ContactWins* phone = game.findFeature<ContactWins>()) phone->recordContactWin(trainerId);
  }
}

}  // namespace

std::int32_t moneyWithPrize(std::int32_t money, std::int64_t amount) {
  const std::int64_t total = static_cast<std::int64_t>(money) + std::max<std::int64_t>(amount, 0);
  return static_cast<std::int32_t>(std::min<std::int64_t>(total, kMoneyLimit));
}

void closeBattleRecord(Game& game) {
  game.battle = BattleState();
  game.battleSession().committedOpponentAction = false;
  game.menus().menuId.clear();
  game.menus().rows.clear();
}

void concludeBattle(Game& game, BattleFeature& flow, bool won) {
  if (!game.battle.running) return;
  // A battle a script asked for under a supervised trainer profile settles its own result.
  const bool settledByScript = game.scripts().finishScriptTrainerBattle(won);
  // A practice battle leaves nothing behind: no finds, rewards, defeat or learning.
  if (restorePracticeState(game)) {
    closeBattleRecord(game);
    game.scripts().resolveScriptTrainerContinuation(won);
    game.encounterGrace() = 2;
    game.present(
        won ? game.localize("battle.end.practice_win",
                            "Davu: You won! Facing your own strengths is quite an experience.")
            : game.localize("battle.end.practice_loss",
                            "Davu: This round goes to me. Now you know what it is like to face your own team."),
        AudioEvent::NPCInteract, true);
    game.present(game.localize("battle.end.practice_restore",
                               "Your party and Bag are back to how they were before the practice battle. No experience "
                               "points or prize money are awarded."),
                 AudioEvent::MenuMove, false);
    return;
  }
  const bool wild = game.battle.wild;
  const bool tower = game.towerRun().active;
  const std::string trainerId = game.battle.trainerId;
  const bool doubledPrize = game.battle.doubledPrize;
  if (won && !tower && game.battle.kind == 0) handOutPickupFinds(game, flow);
  endContestEntryUnscored(game, false);
  const std::uint32_t payDay =
      payDayAward(game.battle.payDayTotal, won ? 0 : 1, game.battle.kind == 0 ? 0 : 1, doubledPrize ? 2 : 1);
  if (!tower) game.encounterGrace() = 2;
  closeBattleRecord(game);
  for (Zevuduz& member : game.state.party) member.clearBattleState();
  for (BattleEndedListener* listener : game.featuresWith<BattleEndedListener>()) listener->battleEnded(won);
  game.scripts().resolveScriptTrainerContinuation(won);
  // The challenge tells its own results.
  if (tower) return;
  if (won && wild) {
    game.outputQueue().presentPersistent(game.localize("battle.end.finished", "The battle is over."),
                                         AudioEvent::MenuMove, false);
  } else if (won && !settledByScript) {
    rewardTrainerWin(game, trainerId, doubledPrize);
  }
  if (won) {
    payOutPayDay(game, payDay);
  } else {
    for (Zevuduz& member : game.state.party) member.pendingEvolution = false;
    if (!settledByScript) game.world().handlePartyDefeat(game.localize("travel.lost_battle", "You lost the battle."));
  }
  flow.processPendingLearning();
}

}  // namespace yorl
