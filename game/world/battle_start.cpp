// The opening of every battle up to the hand-over to the battle flow, and the whiteout after a lost one.
#include <algorithm>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/feature_groups.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "game/links/tower_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Berserk Gene and the money-doubling items act the moment their holder enters the field.
bool battleStartItemActs(const std::string& item) {
  // This item is matched by its id, the money items by their hold effect. An id with no item data,
  // such as that of an unknown item, counts as not acting.
  if (item == "berserk_gene") return true;
  const gen4::ItemData* data = gen4::findItemData(item);
  return data != nullptr && data->holdEffect == "HOLD_EFFECT_MONEY_UP";
}

}  // namespace

std::string WorldFeature::opponentName() const {
  // The mirror battle's trainer id differs from the id of its actor, so it is translated before
  // the lookup. A trainer without an actor gets the general wording.
  const std::string id = tools_.battle.trainerId == "mirror:zavuziz" ? "zavuziz_mirror" : tools_.battle.trainerId;
  if (const Actor* actor = findActor(id)) return actor->name.render(tools_.localization);
  return text("battle.start.unknown_trainer", "Your opponent");
}

void WorldFeature::startBattle(std::vector<Zevuduz> opponents, bool wild, const std::string& opponentId,
                               const std::string& introduction, gen4::EncounterOrigin origin) {
  // Checked before anything changes, so a refused call leaves the party and the previous battle
  // record untouched. The code below also relies on it when it reads opponents.front().
  if (opponents.empty()) throw std::invalid_argument("A battle needs an opponent");
  State& state = tools_.state;
  tools_.outputs.endConversation();
  for (Zevuduz& member : state.party) member.clearBattleState();
  // A fresh record removes everything left from the last battle, so each field set below must come
  // after this line.
  tools_.battle = BattleState{};
  BattleState& battle = tools_.battle;
  battle.running = true;
  links_.get<ScriptOperations>().notifyCurrentRoom();
  battle.wild = wild;
  battle.trainerId = opponentId;
  // When no actor has this id, the music keeps the new record's default.
  if (const Actor* actor = findActor(opponentId)) battle.music = actor->trainerOptions.battleMusic;

  const Map& room = tools_.database.maps.at(state.map);
  if (links_.get<TowerChallenge>().towerChallengeRunning()) {
    // A kind other than 0 also makes applyAreaWeatherToBattle return at once, so tower battles
    // take no weather from the area. Their terrain is fixed instead of being derived from the
    // room.
    battle.kind = 2;
    battle.terrain = static_cast<std::int32_t>(gen4::BattleTerrain::Special);
  } else {
    battle.terrain =
        static_cast<std::int32_t>(gen4::encounterBattleTerrain(static_cast<std::uint32_t>(room.battleTerrain), origin));
  }
  battle.timeOfDay = static_cast<std::int32_t>(battleTimeOfDay(static_cast<std::uint32_t>(tools_.clock.hour())));

  // Facing an arena leader lifts the spirits of every partner still standing.
  if (tools_.database.arenas.contains(opponentId)) {
    for (Zevuduz& member : state.party) {
      if (ableToBattle(member)) member.changeFriendship(3, 2, 1);
    }
  }
  for (Zevuduz& opponent : opponents) opponent.clearBattleState();
  battle.opponents = std::move(opponents);

  const auto first = std::find_if(state.party.begin(), state.party.end(), ableToBattle);
  if (first == state.party.end()) {
    // With nobody able to battle, the active index is set one past the end, for example 3 in a
    // party of three, and the battle ends as lost. This happens before an opponent is recorded as
    // seen or an opening is spoken.
    battle.playerActive = static_cast<std::int32_t>(state.party.size());
    links_.get<BattleHandOver>().endBattle(false);
    return;
  }
  battle.playerActive = static_cast<std::int32_t>(first - state.party.begin());
  battle.participants.insert(battle.playerActive);
  links_.get<BattleHandOver>().bindActiveBattleItems();
  // The bounds 0 and 65535 are the limits of a 16-bit word, so the cast loses nothing.
  for (std::uint16_t& word : battle.orderWords) word = static_cast<std::uint16_t>(tools_.random.nextInRange(0, 65535));
  // The start items act after the active partner is set and its items are bound, the player's side
  // before the opponent's.
  if (battleStartItemActs(first->heldItem))
    links_.get<BattleHandOver>().applyHeldItemTriggers(BattleSide::player, battle.playerActive);
  if (battleStartItemActs(battle.opponents.front().heldItem))
    links_.get<BattleHandOver>().applyHeldItemTriggers(BattleSide::opponent, 0);

  const Zevuduz& foe = battle.opponents.front();
  links_.get<ZevuduzTexts>().recordSeen(foe);
  const std::string foeName = localizedZevuduzName(tools_.localization, foe, false);
  const std::string level = std::to_string(foe.level);
  std::string opening;
  if (!wild) {
    opening = text("battle.start.trainer", "{trainer} sends out {zevuduz}, level {level}!",
                   {{"trainer", opponentName()}, {"zevuduz", foeName}, {"level", level}});
  } else {
    std::string scene = introduction;
    // An introduction from the caller wins over the room's scene. Otherwise the first match
    // counts: a forest room with a water surface gets the water scene, because surface is tested
    // before areaKind.
    if (scene.empty()) {
      if (room.terrain == "stone") {
        scene = text("battle.start.scene.stone", "A scratching sound echoes between the rocks. ");
      } else if (room.terrain == "interior") {
        scene = text("battle.start.scene.interior", "Something moves in the room. ");
      } else if (room.surface == "water") {
        scene = text("battle.start.scene.water", "Something leaps out of the reeds by the water. ");
      } else if (room.areaKind == "forest") {
        scene = text("battle.start.scene.forest", "Something moves beneath the leaves. ");
      } else {
        scene = text("battle.start.scene.path", "Something moves in front of you. ");
      }
    }
    // Stays empty unless the species is already caught and the hint is not switched off. Its text
    // starts with a space and the scenes end with one, because the template joins the parts
    // directly: "Something moves beneath the leaves. A wild ..., level 5, appeared! Already
    // caught."
    std::string caught;
    if (!state.flags.contains("option:no_caught_hint") &&
        links_.get<ZevuduzTexts>().knownSpecies(true).contains(foe.species)) {
      caught = text("battle.start.caught", " Already caught.");
    }
    opening = tools_.localize("battle.start.wild", "{introduction}A wild {zevuduz}, level {level}, appeared!{caught}",
                              {{"introduction", scene}, {"zevuduz", foeName}, {"level", level}, {"caught", caught}},
                              {{"zevuduz", zevuduzTerm(foe)}});
  }
  tools_.present(std::move(opening), AudioEvent::WildEncounter, true);
  // last() is the opening just presented, so the vibration and the foe's cry must be attached
  // before the next present call.
  tools_.outputs.last().vibrations.push_back(8);
  tools_.outputs.last().sounds.push_back(cryCueKeyFor(foe.species, isShiny(foe)));

  tools_.present(text("battle.start.go", "Go, {zevuduz}!",
                      {{"zevuduz", localizedZevuduzName(tools_.localization, *first, false)}}),
                 AudioEvent::MenuMove, false);
  tools_.outputs.last().sounds.push_back(cryCueKeyFor(first->species, isShiny(*first)));
  // The area's weather is entered in the battle record and announced before both battlers enter.
  applyAreaWeatherToBattle();
  links_.get<BattleHandOver>().enterBattlers(BattleSides::both);
  // The first turn menu waits until the player has heard the opening.
  tools_.queueStep([this] { links_.get<BattleOperations>().presentBattleTurn(); });
}

void WorldFeature::applyAreaWeatherToBattle() {
  // Only battles of kind 0 take over the area's weather; an area without weather leaves the record
  // as it is.
  if (tools_.battle.kind != 0) return;
  const std::string kind = currentAreaWeather();
  if (kind.empty()) return;
  // The battle record names its weather the way the weather rules read it.
  const std::string name = kind == "sun" || kind == "sand" || kind == "rain" ? kind : "hail";
  tools_.battle.weatherName = name;
  tools_.battle.weatherTurns = 0;
  std::string said;
  if (name == "sun") {
    said = text("battle.start.weather.sun", "The sunlight is strong.");
  } else if (name == "sand") {
    said = text("battle.start.weather.sand", "A sandstorm is raging.");
  } else if (name == "rain") {
    said = text("battle.start.weather.rain", "It is raining.");
  } else {
    said = text("battle.start.weather.hail", "It is hailing.");
  }
  tools_.present(std::move(said), AudioEvent::MenuMove, false);
}

// Restores HP, status and move points for every party member except eggs, including members that
// have fainted.
void WorldFeature::healParty() {
  const Database& database = tools_.database;
  for (Zevuduz& member : tools_.state.party) {
    if (member.eggSteps > 0) continue;
    const Species& species = speciesAt(database, member.species);
    // Full HP is calculated anew from the species' base value, the member's own values, its level
    // and its nature.
    member.hp = gen4::statValue(species.baseStats[0], member.iv[0], member.appliedEV[0], member.level, 0,
                                gen4::natureOf(member.personality));
    member.status = 0;
    member.statusTurns = 0;
    member.toxicCounter = 0;
    for (ZevuduzMove& move : member.moves) move.pp = database.maxPp(move);
    // A member may hold a second, saved set of moves; it is refilled too, so the points are full
    // when that set is used again.
    if (member.savedMoves) {
      for (ZevuduzMove& move : *member.savedMoves) move.pp = database.maxPp(move);
    }
  }
}

void WorldFeature::handlePartyDefeat(const std::string& cause) {
  State& state = tools_.state;
  const Database& database = tools_.database;
  // Asked before the challenge is ended below, because both the choice of room and the extra
  // message depend on whether one was running.
  const bool challengeRan = links_.get<LeagueOperations>().leagueChallengeActive();
  endWaterTrip();
  state.eraseApproachPaths();
  links_.get<LeagueOperations>().endLeagueChallenge();
  // Without a usable rest flag the player wakes at "home". The five characters of "rest:" are cut
  // off, flags naming a room absent from the maps are ignored, and if several match, the last one
  // visited by the loop wins.
  std::string rest = "home";
  for (const std::string& flag : state.flags) {
    if (flag.starts_with("rest:") && database.maps.contains(flag.substr(5))) rest = flag.substr(5);
  }
  // A world without the League's own healing station keeps the rest stop.
  core_.setCurrentRoom(challengeRan && database.maps.contains("league_center") ? "league_center" : rest);
  if (challengeRan) {
    tools_.present(text("travel.league_ended",
                        "The League challenge has ended. All five battles start over on your next attempt."),
                   AudioEvent::MenuMove, false);
  }
  state.x = 3;
  state.y = 2;
  // Runs after the room and the position are set, since it concerns the place where the player now
  // stands.
  noteHealerHere();
  // Integer division rounds down for a positive sum: 101 becomes 50, and 1 becomes 0.
  state.money /= 2;
  encounterGrace = 2;
  // Healing comes before the message that reports it, and the location is named from state.map
  // after the move to the new room.
  healParty();
  tools_.present(text("travel.whiteout",
                      "{cause} You are taken to the last rest stop: {location}. Your party has been healed, but you "
                      "lose half your money.",
                      {{"cause", cause}, {"location", roomName(state.map)}}),
                 AudioEvent::ZevuduzFaint, true);
}

}  // namespace yorl
