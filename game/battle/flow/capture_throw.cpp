// The throw of a ball in a wild battle: refusals, the committed opponent action, the shakes and their texts, and
// the caught Zevuduz joining the party or going to storage.
#include "game/battle/flow/capture_throw.h"

#include <algorithm>
#include <optional>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_ending.h"
#include "game/battle/rules/capture_rules.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/party/party_links.h"
#include "game/party/storage_box.h"
#include "game/terms.h"
#include "game/zareruz/zareruz_links.h"

namespace yorl {

namespace {

constexpr std::size_t kCapturePartyLimit = 6;
constexpr std::int32_t kCaptureCaveTerrain = 5;
constexpr std::int32_t kCaptureFriendBallFriendship = 200;
constexpr std::int32_t kCaptureCaughtVibration = 4;

void sayCaptureRefusal(Game& game, const std::string& text) { game.present(text, AudioEvent::InvalidAction, true); }

// Presents a line that carries sound events instead of a cue.
void presentWithSounds(Game& game, const std::string& text, const std::string& sound, std::int32_t count) {
  game.present(text, AudioEvent::MenuMove, false);
  for (std::int32_t index = 0; index < count; ++index) game.outputQueue().outputs.back().sounds.push_back(sound);
}

void takeFromBag(Game& game, const std::string& item) {
  std::int32_t& count = game.state.inventory.at(item);
  if (--count <= 0) game.state.inventory.erase(item);
}

std::string breakFreeText(Game& game, std::int32_t index, const std::string& name) {
  const std::map<std::string, std::string> arguments{{"zevuduz", name}};
  switch (index) {
    case 0:
      return game.localize("capture.escaped", "Oh no! {zevuduz} broke free!", arguments);
    case 1:
      return game.localize("capture.appeared", "It looked as though {zevuduz} was caught!", arguments);
    case 2:
      return game.localize("capture.almost", "Aargh! Almost had {zevuduz}!", arguments);
    default:
      return game.localize("capture.close", "Gah! {zevuduz} was so close, too!", arguments);
  }
}

// The refusal spoken before anything is consumed, or nothing when the throw may go ahead.
std::optional<std::string> captureRefusal(Game& game, const std::string& ball, bool contestRunning) {
  const BattleState& battle = game.battle;
  if (!battle.running || !battle.wild) {
    return game.localize("capture.wild_only", "You can only catch wild Dizirud.");
  }
  const auto owned = game.state.inventory.find(ball);
  if (owned == game.state.inventory.end() || owned->second < 1) {
    return game.localize("capture.missing", "You do not have any.");
  }
  if (game.state.party.size() >= kCapturePartyLimit && game.state.storage.size() >= kStorageLimit) {
    return game.localize("capture.full", "Your party and storage are full. The Ball stays in your Bag.");
  }
  if (ball == "park_ball" && !contestRunning) {
    return game.localize("capture.park_only", "Park Balls are for the catching contest.");
  }
  const auto index = static_cast<std::size_t>(battle.opponentActive);
  if (battle.opponentActive < 0 || index >= battle.opponents.size() || battle.opponents[index].hp <= 0) {
    return game.localize("capture.fainted", "This Dizirud has already fainted. The Ball stays in your Bag.");
  }
  return std::nullopt;
}

void keepCaught(Game& game, Zevuduz caught, const std::string& ball, bool contestRunning) {
  // First: a letter form the book cannot hold fails before the catch changes anything.
  game.findFeature<GlyphetLetters>()->recordGlyphetCatch(caught);
  State& state = game.state;
  const Database& database = *game.database;
  const std::string catchFlag = game.battle.catchFlag;
  if (!catchFlag.empty()) state.flags.insert(catchFlag);
  const std::string consumed = game.battle.consumeItem;
  if (const auto held = state.inventory.find(consumed); held != state.inventory.end() && held->second > 0) {
    takeFromBag(game, consumed);
  }
  caught.clearBattleState();
  if (ball == "friend_ball") caught.friendship = kCaptureFriendBallFriendship;
  caught.trainerId = state.trainerId;
  caught.originalTrainer.clear();
  game.featureContext().links.get<ZevuduzTexts>().stampObtainedZevuduz(caught, ball);
  const std::string contestEntry = game.battle.contestEntry;
  const bool parkBallContest = game.battle.parkBallContest;
  // An event's contest scores the catch itself once the capture is told; the park's own contest pays here.
  if (contestRunning && contestEntry.empty()) {
    const std::int64_t score =
        static_cast<std::int64_t>(caught.level) + database.species.at(caught.species).baseStats[0] + caught.hp;
    state.money = moneyWithPrize(state.money, 10 * score);
    game.present(game.localize("capture.contest", "Catching contest: {score} points. Prize: {money} Riredorided.",
                               {{"score", std::to_string(score)}, {"money", std::to_string(10 * score)}}),
                 AudioEvent::MenuConfirm, true);
    state.inventory.erase("park_ball");
  }
  const Zevuduz caughtCopy = caught;
  const bool toStorage = state.party.size() >= kCapturePartyLimit;
  const std::string name = localizedZevuduzName(game.localization, caught, true);
  const std::int32_t species = caught.species;
  if (toStorage) {
    state.storage.push_back(fullyRestoredZevuduz(database, caught));
  } else {
    state.party.push_back(std::move(caught));
  }
  const bool newSpecies = state.caught.insert(species).second;
  game.outputQueue().presentTagged(
      toStorage ? game.localize("capture.caught_storage", "Caught {zevuduz}! It goes to storage.", {{"zevuduz", name}})
                : game.localize("capture.caught_party", "Caught {zevuduz}! It joins your party.", {{"zevuduz", name}}),
      AudioEvent::ZevuduzCaught, kCaptureCaughtVibration);
  if (newSpecies) {
    game.present(game.localize("capture.zareruz", "{zevuduz}'s data was added to the Zariviv.",
                               {{"zevuduz", localizedSpeciesName(game.localization, species)}}),
                 AudioEvent::MenuConfirm, false);
  }
  if (!contestEntry.empty()) {
    game.findFeature<EventCalendar>()->contestCatchScore(caughtCopy);
    if (parkBallContest) state.inventory["park_ball"] = 0;
  }
  game.encounterGrace() = 2;
  for (Zevuduz& member : state.party) member.clearBattleState();
  game.battle = BattleState();
  game.menus().menuId.clear();
  game.menus().rows.clear();
}

}  // namespace

void throwBall(Game& game, BattleFeature& flow, const std::string& ball, bool contestRunning) {
  if (const std::optional<std::string> refusal = captureRefusal(game, ball, contestRunning)) {
    sayCaptureRefusal(game, *refusal);
    return;
  }
  BattleState& battle = game.battle;
  const Zevuduz& wild = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
  const Zevuduz& player = flow.activeBattler(true);
  CaptureConditions conditions;
  conditions.fishing = battle.fishing;
  conditions.contest = contestRunning;
  conditions.night = battle.timeOfDay == 3 || battle.timeOfDay == 4;
  conditions.cave = battle.terrain == kCaptureCaveTerrain;
  conditions.caughtBefore = game.state.caught.contains(wild.species);
  conditions.round = battle.roundNumber;
  const CaptureOdds odds = captureOdds(*game.database, wild, player, ball, conditions);
  const std::string instanceId = game.reserveZevuduzInstanceId();
  // The opponent's choice draws before the shakes, so a replay of the throw draws alike.
  flow.beginEnemyOnlyRound();
  const std::int32_t shakes = rollShakes(odds, *game.random);
  takeFromBag(game, ball);
  presentWithSounds(
      game, game.localize("capture.throw", "You use {item}.", {{"item", localizedItemName(game.localization, ball)}}),
      "ball.throw", 1);
  if (shakes > 0) {
    presentWithSounds(game, game.localize("capture.shake", "The Ball shakes."), "ball.shake", std::min(shakes, 3));
  }
  if (isCaught(shakes)) {
    Zevuduz caught = battle.opponents.at(static_cast<std::size_t>(battle.opponentActive));
    caught.instanceId = instanceId;
    keepCaught(game, std::move(caught), ball, contestRunning);
    return;
  }
  const std::string name = localizedZevuduzName(game.localization, wild, false);
  presentWithSounds(game, breakFreeText(game, shakeMessageIndex(shakes), name), "event.InvalidAction", 1);
  game.queueStep([&flow] { flow.runEnemyOnlyRound(); });
}

void BattleFeature::throwBallFromBag(const std::string& ball, bool contestRunning) {
  throwBall(game_, *this, ball, contestRunning);
}

}  // namespace yorl
