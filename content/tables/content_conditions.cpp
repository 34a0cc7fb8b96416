// The load-time check of content conditions, the progress flags they may name, and the pass over every
// condition of the region travel, excavation, water access, radio and exploration tables.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "content/tables/content_checks.h"
#include "content/tables/content_loader.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// Turns condition texts into checks at load time, so that a name nothing defines stops the load
// instead of leaving a condition that cannot hold. knownContentFlags first gathers the flag names
// from tables already in the Database, and the context keeps that set. checkContentConditions then
// passes the stored conditions through parseContentCondition, which hands sightings to
// parseSighting. The two helpers on top answer whether a room can show a species. Nothing here
// evaluates a condition or changes the Database, and the first failure ends the pass.
bool offersSpecies(const std::vector<EncounterSlot>& slots, std::int32_t species) {
  return std::any_of(slots.begin(), slots.end(),
                     [species](const EncounterSlot& slot) { return slot.species == species && slot.weight > 0; });
}

// A walking sighting is possible: the room has wild encounters of the species at some time of day.
bool offersSighting(const Database& database, const Map& room, std::int32_t species) {
  if (room.encounterRate <= 0) {
    return false;
  }
  // A timed entry replaces the room's own encounter list rather than adding to it. A species found
  // only in room.encounters therefore does not count once the room has timed lists.
  const auto timed = database.timeEncounters.find(room.id);
  if (timed == database.timeEncounters.end()) {
    return offersSpecies(room.encounters, species);
  }
  return std::any_of(timed->second.begin(), timed->second.end(),
                     [species](const std::vector<EncounterSlot>& slots) { return offersSpecies(slots, species); });
}

}  // namespace

void ContentConditionContext::parseContentCondition(const std::string& condition) const {
  const Database& database = tables_.database;
  for (const std::string& term : split(condition, ',')) {
    // Only the first colon divides a term, so an argument may hold more of them. "seen:25:a;b"
    // gives the name "seen" and the argument "25:a;b", which parseSighting divides again into
    // species 25 and the rooms a and b.
    const std::size_t colon = term.find(':');
    contentError(colon != std::string::npos, "condition syntax");
    const std::string name = term.substr(0, colon);
    const std::string argument = term.substr(colon + 1);
    contentError(!argument.empty(), "empty condition");
    if (name == "win") {
      contentError(tables_.actors.count(argument) != 0, "condition victory");
    } else if (name == "flag") {
      contentError(knownFlags_.count(argument) != 0, "unknown condition flag " + argument);
    } else if (name == "item") {
      contentError(database.items.count(argument) != 0, "condition item");
    } else if (name == "anyitem") {
      // Each alternative must exist, not just one of them.
      for (const std::string& item : split(argument, ';')) {
        contentError(database.items.count(item) != 0, "condition alternative");
      }
    } else if (name == "caught") {
      parseContentNumber(argument, 1, static_cast<std::int32_t>(database.species.size()));
    } else if (name == "badges") {
      parseContentNumber(argument, 1, 8);
    } else if (name == "seen") {
      parseSighting(argument);
    } else {
      contentError(false, "condition type");
    }
  }
}

void ContentConditionContext::parseSighting(const std::string& argument) const {
  const Database& database = tables_.database;
  const std::size_t colon = argument.find(':');
  contentError(colon != std::string::npos, "sighting syntax");
  const std::string speciesText = argument.substr(0, colon);
  const std::int32_t species = parseContentNumber(speciesText, 1, 493);
  // Writing the number back and comparing refuses other spellings of it: "025" parses to 25 but
  // differs from "25".
  contentError(speciesText == std::to_string(species) && database.species.count(species) != 0,
               "sighting species format");
  const std::string places = argument.substr(colon + 1);
  contentError(!places.empty() && places.back() != ';', "sighting places");
  std::set<std::string> listed;
  for (const std::string& place : split(places, ';')) {
    const auto room = database.maps.find(place);
    // This check comes before the next line because that one reads the room found. The insert
    // fails on a room listed twice.
    contentError(room != database.maps.end() && listed.insert(place).second, "sighting room");
    contentError(offersSighting(database, room->second, species), "sighting habitat");
  }
}

// The result is a snapshot, so the tables read below must be filled before the call. A flag from a
// row loaded later would be refused as unknown.
std::set<std::string> knownContentFlags(const ContentTables& tables) {
  const Database& database = tables.database;
  std::set<std::string> flags{"starter"};
  for (const auto& [step, entry] : database.story) {
    flags.insert("story:" + step);
  }
  if (database.packageRegistry) {
    for (const scriptPackages::WildEncounterDeclaration& encounter : database.packageRegistry->wildEncounters()) {
      flags.emplace(encounter.captureFlag);
    }
  }
  for (const auto& [character, options] : database.pastimes) {
    for (const Pastime& option : options) {
      if (!option.flag.empty()) flags.insert(option.flag);
    }
  }
  for (const auto& [owner, options] : database.explorationActions) {
    for (const ExplorationOption& option : options) {
      if (!option.flag.empty()) flags.insert(option.flag);
    }
  }
  // Both flags are added for each indexed actor whatever its role, so a "flag" term can pass here
  // for an actor that gives no quest or gift.
  for (const auto& [id, entry] : tables.actors) {
    flags.insert("quest:" + id);
    flags.insert("gift:" + id);
  }
  for (const auto& [site, excavation] : database.excavations) {
    // A site with rewardCount 0 gets no flag. With a count of 3, a site "cave" adds
    // "excavation:cave:done".
    if (excavation.rewardCount != 0) flags.insert("excavation:" + site + ":done");
  }
  return flags;
}

void checkContentConditions(const ContentTables& tables, const ContentConditionContext& conditions) {
  const Database& database = tables.database;
  for (const RegionTravel& travel : database.regionTravel) {
    conditions.parseContentCondition(travel.condition);
  }
  for (const auto& [site, excavation] : database.excavations) {
    conditions.parseContentCondition(excavation.condition);
  }
  for (const auto& [connection, rule] : database.waterAccessRules) {
    conditions.parseContentCondition(rule.condition);
  }
  for (const auto& [host, program] : database.radio) {
    conditions.parseContentCondition(program.condition);
  }
  for (const auto& [owner, options] : database.explorationActions) {
    for (const ExplorationOption& option : options) {
      conditions.parseContentCondition(option.condition);
      // The owner is the key the options are stored under, and checkExplorationCompletion needs it
      // to find the quest. This runs here because the quests are loaded after the actions.
      if (option.completesQuest) {
        checkExplorationCompletion(tables, owner);
      }
    }
  }
  for (const auto& [actor, quest] : database.explorationQuests) {
    conditions.parseContentCondition(quest.condition);
  }
  for (const auto& [actor, presence] : database.explorationPresence) {
    conditions.parseContentCondition(presence.appearCondition);
    conditions.parseContentCondition(presence.leaveCondition);
  }
}

}  // namespace yorl
