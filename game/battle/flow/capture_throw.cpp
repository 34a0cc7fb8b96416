// The throw of a ball in a wild battle: refusals, the committed opponent action, the shakes and their texts, and
// the caught Zevuduz joining the party or going to storage.
#include "game/battle/flow/capture_throw.h"

#include <algorithm>
#include <optional>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "core/sound_keys.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_ending.h"
#include "game/battle/rules/capture_rules.h"
#include "game/links/party_links.h"
#include "game/links/world_links.h"
#include "game/links/zareruz_links.h"

namespace yorl {

namespace {

// Used both for the refusal and for the choice between party and storage, so the two cannot
// disagree.
constexpr std::size_t kCapturePartyLimit = 6;
constexpr std::int32_t kCaptureCaveTerrain = 5;
constexpr std::int32_t kCaptureFriendBallFriendship = 200;
constexpr std::int32_t kCaptureCaughtVibration = 4;

// Speaks a refusal; nothing has been consumed at this point, so the player loses neither ball nor
// turn.
void sayCaptureRefusal(FeatureContext& ctx, const std::string& text) {
  ctx.tools.present(text, AudioEvent::InvalidAction, true);
}

// Presents a line that carries sound events instead of a cue.
void presentWithSounds(FeatureContext& ctx, const std::string& text, const std::string& sound, std::int32_t count) {
  // The text must be presented first, because the sounds are attached to the last output. A count
  // of 3 adds the same sound three times.
  ctx.tools.present(text, AudioEvent::MenuMove, false);
  for (std::int32_t index = 0; index < count; ++index) ctx.tools.outputs.last().sounds.push_back(sound);
}

// The item must be in the Bag, since at() throws otherwise; both callers make sure of it. A count
// of 2 becomes 1 and stays, while 1 becomes 0 and the entry is removed.
void takeFromBag(FeatureContext& ctx, const std::string& item) {
  std::int32_t& count = ctx.tools.state.inventory.at(item);
  if (--count <= 0) ctx.tools.state.inventory.erase(item);
}

// The index comes from shakeMessageIndex; everything other than 0, 1 and 2 gets the closest-call
// text.
std::string breakFreeText(FeatureContext& ctx, std::int32_t index, const std::string& name) {
  const std::map<std::string, std::string> arguments{{"zevuduz", name}};
  switch (index) {
    case 0:
      return ctx.tools.localize("capture.escaped", "Oh no! {zevuduz} broke free!", arguments);
    case 1:
      return ctx.tools.localize("capture.appeared", "It looked as though {zevuduz} was caught!", arguments);
    case 2:
      return ctx.tools.localize("capture.almost", "Aargh! Almost had {zevuduz}!", arguments);
    default:
      return ctx.tools.localize("capture.close", "Gah! {zevuduz} was so close, too!", arguments);
  }
}

// The refusal spoken before anything is consumed, or nothing when the throw may go ahead.
std::optional<std::string> captureRefusal(FeatureContext& ctx, const std::string& ball, bool contestRunning) {
  const BattleState& battle = ctx.tools.battle;
  // This comes first because the later checks on the opponent make sense only in a running wild
  // battle.
  if (!battle.running || !battle.wild) {
    return ctx.tools.localize("capture.wild_only", "You can only catch wild Dizirud.");
  }
  const auto owned = ctx.tools.state.inventory.find(ball);
  // An entry can exist with a count of 0, as keepCaught leaves for Park Balls, so finding the item
  // is not enough.
  if (owned == ctx.tools.state.inventory.end() || owned->second < 1) {
    return ctx.tools.localize("capture.missing", "You do not have any.");
  }
  // Refused only when both are full; with either one free the catch has a place to go.
  if (ctx.tools.state.party.size() >= kCapturePartyLimit && ctx.tools.state.storage.size() >= kStorageLimit) {
    return ctx.tools.localize("capture.full", "Your party and storage are full. The Ball stays in your Bag.");
  }
  if (ball == "park_ball" && !contestRunning) {
    return ctx.tools.localize("capture.park_only", "Park Balls are for the catching contest.");
  }
  const auto index = static_cast<std::size_t>(battle.opponentActive);
  // The negative slot is tested first, which keeps the converted index from being used. throwBall
  // relies on this check when it fetches the opponent.
  if (battle.opponentActive < 0 || index >= battle.opponents.size() || battle.opponents[index].hp <= 0) {
    return ctx.tools.localize("capture.fainted", "This Dizirud has already fainted. The Ball stays in your Bag.");
  }
  return std::nullopt;
}

// Takes its own copy of the caught battler, places it and then closes the battle. The battle's
// fields have to be read before the reset near the end.
void keepCaught(FeatureContext& ctx, Zevuduz caught, const std::string& ball, bool contestRunning) {
  // First: a letter form the book cannot hold fails before the catch changes anything.
  ctx.links.find<GlyphetLetters>()->recordGlyphetCatch(caught);
  State& state = ctx.tools.state;
  const Database& database = ctx.tools.database;
  const std::string catchFlag = ctx.tools.battle.catchFlag;
  if (!catchFlag.empty()) state.flags.insert(catchFlag);
  const std::string consumed = ctx.tools.battle.consumeItem;
  // Looked up first, because takeFromBag throws for an item that is not in the Bag.
  if (const auto held = state.inventory.find(consumed); held != state.inventory.end() && held->second > 0) {
    takeFromBag(ctx, consumed);
  }
  caught.clearBattleState();
  if (ball == "friend_ball") caught.friendship = kCaptureFriendBallFriendship;
  caught.trainerId = state.trainerId;
  caught.originalTrainer.clear();
  ctx.links.get<ZevuduzTexts>().stampObtainedZevuduz(caught, ball);
  const std::string contestEntry = ctx.tools.battle.contestEntry;
  const bool parkBallContest = ctx.tools.battle.parkBallContest;
  // The contest is scored after the original has been moved into the party, so a copy is kept for
  // it.
  const Zevuduz caughtCopy = caught;
  // Decided before the catch is added and reused for the text. With five members the catch makes
  // six, and testing again afterwards would wrongly report storage.
  const bool toStorage = state.party.size() >= kCapturePartyLimit;
  const std::string name = localizedZevuduzName(ctx.tools.localization, caught, true);
  const std::int32_t species = caught.species;
  if (toStorage) {
    // Only the way to storage restores the catch fully; in the party it keeps its condition from
    // the battle.
    state.storage.push_back(fullyRestoredZevuduz(database, caught));
  } else {
    state.party.push_back(std::move(caught));
  }
  // True only the first time this species is caught, which limits the data message to new species.
  const bool newSpecies = state.caught.insert(species).second;
  ctx.tools.outputs.presentTagged(
      toStorage
          ? ctx.tools.localize("capture.caught_storage", "Caught {zevuduz}! It goes to storage.", {{"zevuduz", name}})
          : ctx.tools.localize("capture.caught_party", "Caught {zevuduz}! It joins your party.", {{"zevuduz", name}}),
      AudioEvent::ZevuduzCaught, kCaptureCaughtVibration);
  if (newSpecies) {
    ctx.tools.present(ctx.tools.localize("capture.zareruz", "{zevuduz}'s data was added to the Zariviv.",
                                         {{"zevuduz", localizedSpeciesName(ctx.tools.localization, species)}}),
                      AudioEvent::MenuConfirm, false);
  }
  // A contest tells its result once the catch is told: an event's contest and the park's own.
  if (!contestEntry.empty()) {
    ctx.links.find<EventCalendar>()->contestCatchScore(caughtCopy);
    if (parkBallContest) state.inventory["park_ball"] = 0;
  } else if (contestRunning) {
    ctx.links.get<ParkContestPrizes>().payParkContestCatch(caughtCopy);
  }
  ctx.links.get<EncounterGraces>().graceEncounters(2);
  for (Zevuduz& member : state.party) member.clearBattleState();
  // Everything needed from the battle has been read by now. This also ends the references
  // throwBall holds into the opponents, so it must not use them afterwards.
  ctx.tools.battle = BattleState();
  ctx.tools.menus.close();
  ctx.tools.menus.clearRows();
  // Comes last, once battle and menus are gone, so the place is described over a cleared state.
  sayPlaceAfterBattle(ctx);
}

}  // namespace

// Runs one throw: refusal, odds, the opponent's choice, the shakes, then either the catch or the
// opponent's turn. The order of the random draws is part of the behaviour and must be kept.
void throwBall(FeatureContext& ctx, BattleFeature& flow, const std::string& ball, bool contestRunning) {
  if (const std::optional<std::string> refusal = captureRefusal(ctx, ball, contestRunning)) {
    sayCaptureRefusal(ctx, *refusal);
    return;
  }
  BattleState& battle = ctx.tools.battle;
  const Zevuduz& wild = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
  const Zevuduz& player = flow.activeBattler(true);
  CaptureConditions conditions;
  conditions.fishing = battle.fishing;
  conditions.contest = contestRunning;
  // Times of day 3 and 4 both count as night.
  conditions.night = battle.timeOfDay == 3 || battle.timeOfDay == 4;
  conditions.cave = battle.terrain == kCaptureCaveTerrain;
  // Read before keepCaught adds the species, so a first catch counts as not caught before.
  conditions.caughtBefore = ctx.tools.state.caught.contains(wild.species);
  conditions.round = battle.roundNumber;
  const CaptureOdds odds = captureOdds(ctx.tools.database, wild, player, ball, conditions);
  // Reserved for every throw that goes ahead, but given to the battler only if it is caught.
  const std::string instanceId = ctx.core.reserveZevuduzInstanceId();
  // The opponent's choice draws before the shakes, so a replay of the throw draws alike.
  flow.beginEnemyOnlyRound();
  const std::int32_t shakes = rollShakes(odds, ctx.tools.random);
  // The ball is used up whether or not the throw succeeds.
  takeFromBag(ctx, ball);
  presentWithSounds(ctx,
                    ctx.tools.localize("capture.throw", "You use {item}.",
                                       {{"item", localizedItemName(ctx.tools.localization, ball)}}),
                    std::string(sound_keys::kBallThrow), 1);
  // Without a shake this line is left out. At most three shake sounds are played, so a result of 4
  // still gives 3.
  if (shakes > 0) {
    presentWithSounds(ctx, ctx.tools.localize("capture.shake", "The Ball shakes."), std::string(sound_keys::kBallShake),
                      std::min(shakes, 3));
  }
  if (isCaught(shakes)) {
    // A copy, because keepCaught replaces the whole battle that holds the original.
    Zevuduz caught = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
    caught.instanceId = instanceId;
    keepCaught(ctx, std::move(caught), ball, contestRunning);
    // The opponent's prepared round is not queued after a catch, since the battle no longer
    // exists.
    return;
  }
  const std::string name = localizedZevuduzName(ctx.tools.localization, wild, false);
  presentWithSounds(ctx, breakFreeText(ctx, shakeMessageIndex(shakes), name), std::string(sound_keys::kBallBreakFree),
                    1);
  // Queued so that the opponent acts after the texts above. The step holds only a reference, so
  // the battle feature must still exist when it runs.
  ctx.tools.queueStep([&flow] { flow.runEnemyOnlyRound(); });
}

// Entry point that supplies this feature's own context and itself as the flow.
void BattleFeature::throwBallFromBag(const std::string& ball, bool contestRunning) {
  throwBall(ctx_, *this, ball, contestRunning);
}

}  // namespace yorl
