// The research observation table: tasks of the research stations, each proven completable in its habitat.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "content/tables/content_checks.h"
#include "content/tables/content_loader.h"

namespace yorl {
namespace {

// Accepts one to three different digits from 0 to 2 in any order: "02" passes, while "00" fails
// because the second insert returns false. The digits later serve directly as indexes into the
// encounter tables of each period.
bool isPeriods(const std::string& periods) {
  std::set<char> seen;
  return !periods.empty() && std::all_of(periods.begin(), periods.end(),
                                         [&seen](char c) { return c >= '0' && c <= '2' && seen.insert(c).second; });
}

// The habitat list: column 11 split at ",", or the station's room alone.
std::vector<std::string> habitatsOf(const TableRow& row, const std::string& room) {
  if (row.size() == 11 && !row[10].empty()) {
    return split(row[10], ',');
  }
  return {room};
}

// Grows the reached set from the station's room by sweeping the list until a sweep adds nothing.
// Exits to rooms outside the list are ignored, so the habitat must hang together by itself. With
// the list C, B, A, the room A and exits A to B to C, the first sweep adds B, the second adds C
// and the third ends the loop.
void checkConnected(const Database& database, const std::vector<std::string>& habitats, const std::string& room) {
  std::set<std::string> reached{room};
  bool added = true;
  while (added) {
    added = false;
    for (const std::string& habitat : habitats) {
      const auto map = database.maps.find(habitat);
      // Tested before the reached test, so an unknown room is reported as such even when no exit
      // leads to it.
      contentError(map != database.maps.end(), "unknown research habitat");
      if (reached.count(habitat) == 0) {
        continue;
      }
      for (const std::string& exit : map->second.exits) {
        if (std::find(habitats.begin(), habitats.end(), exit) != habitats.end() && reached.insert(exit).second) {
          added = true;
        }
      }
    }
  }
  // Comparing sizes is enough only because the caller has already checked that the list has no
  // repeats and contains the room.
  contentError(reached.size() == habitats.size(), "disconnected research habitat");
}

// A slot with weight 0 does not make the species available.
bool inSlots(const std::vector<EncounterSlot>& slots, std::int32_t species) {
  return std::any_of(slots.begin(), slots.end(),
                     [species](const EncounterSlot& slot) { return slot.species == species && slot.weight > 0; });
}

bool inWaterSlots(const std::vector<WaterEncounterSlot>& slots, std::int32_t species) {
  return std::any_of(slots.begin(), slots.end(),
                     [species](const WaterEncounterSlot& slot) { return slot.species == species && slot.weight > 0; });
}

// Whether a water method list counts for a research method in this room.
bool waterMethodCounts(const std::string& research, const std::string& water, const Map& room) {
  // A surfing list counts only in a room with water terrain, whatever the research method is.
  if (water == "surfing" && room.terrain != "water") {
    return false;
  }
  if (research == "surfing") {
    return water == "surfing";
  }
  if (research == "fishing") {
    return water != "surfing";
  }
  // Only "ordinary" gets this far, since isAvailable returns earlier for "walking"; it accepts
  // fishing and surfing lists alike.
  return true;
}

// Land encounters are tried first for "ordinary" and "walking", and a room with encounter rate 0
// offers none. "walking" ends there, while "ordinary" goes on to the water lists. "fishing" and
// "surfing" use the water lists alone.
bool isAvailable(const Database& database, const ResearchObservation& task, const Map& room, std::size_t period) {
  const std::string& method = task.method;
  if ((method == "ordinary" || method == "walking") && room.encounterRate > 0) {
    const auto timed = database.timeEncounters.find(room.id);
    // A timed entry replaces the room's plain encounter list for the period; the two are not
    // merged.
    const std::vector<EncounterSlot>& slots =
        timed != database.timeEncounters.end() ? timed->second[period] : room.encounters;
    if (inSlots(slots, task.species)) {
      return true;
    }
  }
  if (method == "walking") {
    return false;
  }
  // Water is found in two steps: the room gives its site entry, and that entry is the key of the
  // population. A room without either has no water species.
  const auto site = database.waterSites.find(room.id);
  if (site == database.waterSites.end()) {
    return false;
  }
  const auto profile = database.waterPopulations.find(site->second);
  if (profile == database.waterPopulations.end()) {
    return false;
  }
  return std::any_of(profile->second.begin(), profile->second.end(), [&](const auto& entry) {
    return waterMethodCounts(method, entry.first, room) && inWaterSlots(entry.second[period], task.species);
  });
}

}  // namespace

void loadResearchObservations(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& station = row.at(0);
    requireActorRole(tables.actors, station, "research_station");
    requireActorRole(tables.actors, row.at(1), "research");
    // The station's entry in the actor index has to name the same room as the row, so a task
    // cannot be placed away from its station.
    contentError(database.maps.count(row.at(2)) != 0 && tables.actors.at(station).first == row.at(2), "research room");
    ResearchObservation task;
    task.researcher = row[1];
    task.room = row[2];
    task.species = parseContentNumber(row.at(3), 1, 493);
    task.method = row.at(4);
    task.periods = row.at(5);
    task.label = row.at(6);
    task.description = row.at(7);
    task.response = row.at(8);
    task.extraText = row.at(9);
    contentError(database.species.count(task.species) != 0, "research species");
    contentError(
        task.method == "ordinary" || task.method == "walking" || task.method == "fishing" || task.method == "surfing",
        "research method");
    contentError(isPeriods(task.periods), "research periods");
    contentError(!task.label.empty() && !task.description.empty() && !task.response.empty(), "research text");

    task.habitats = habitatsOf(row, task.room);
    const std::set<std::string> distinct(task.habitats.begin(), task.habitats.end());
    // checkConnected starts from the room and compares set size with list size, so both conditions
    // must hold before it is called.
    contentError(distinct.size() == task.habitats.size() && distinct.count(task.room) != 0, "research habitat list");
    checkConnected(database, task.habitats, task.room);
    // The species must be available in every habitat at every listed period, not just somewhere:
    // two habitats with periods "01" mean four checks, and one failure refuses the task.
    for (const std::string& habitat : task.habitats) {
      for (const char period : task.periods) {
        // isPeriods has limited the character to '0' to '2', so the index is 0, 1 or 2.
        contentError(isAvailable(database, task, database.maps.at(habitat), static_cast<std::size_t>(period - '0')),
                     "unavailable research species");
      }
    }

    // Copied first because the task, with its researcher text, is moved into the map on the next
    // line.
    const std::string researcher = task.researcher;
    // A station holds one task, but a researcher may own several stations, so the stations are
    // collected in a list.
    contentError(database.researchObservations.emplace(station, std::move(task)).second, "duplicate research station");
    database.researcherStations[researcher].push_back(station);
  }
  requireDefinitions(tables.actors, "research_station", database.researchObservations);
  requireDefinitions(tables.actors, "research", database.researcherStations);
  // Rewards belong to the researcher, so they are checked once per researcher after all stations
  // are grouped. An empty gift item is allowed; a named one must exist.
  for (const auto& [researcher, stations] : database.researcherStations) {
    const Actor& actor = indexedActor(tables.actors, researcher);
    contentError(actor.reward >= 0 && actor.reward <= 10000 &&
                     (actor.giftItem.empty() || database.items.count(actor.giftItem) != 0),
                 "research reward");
  }
}

}  // namespace yorl
