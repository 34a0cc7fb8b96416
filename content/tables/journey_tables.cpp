// The journey steps of the guide and the local events, with the checks of event and pastime characters.
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/tables/journey_tables.h"

namespace yorl {

// Fills the journey steps and local events, then checks that events and pastimes match the
// characters in the rooms. Rows are resolved against maps, items and water tables already in the
// database, so those come first. The final check reads the finished events and pastimes and must
// follow both. A broken rule throws, and records stored before it stay in the database.
void loadJourney(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    JourneyStep step;
    step.trainer = columnText(row, 1);
    step.target = columnText(row, 2);
    if (!database.maps.contains(step.target)) {
      throw std::runtime_error("Invalid journey target");
    }
    // The hint has no column of its own: trainer "a" and target "b" give the key
    // "world.journey.a.b.hint".
    step.hint = texts.worldText("world.journey." + step.trainer + "." + step.target + ".hint");
    database.journey.push_back(std::move(step));
  }
}

void loadEvents(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    LocalEvent event;
    event.kind = columnText(row, 2);
    event.weekdays = columnText(row, 3);
    event.item = columnText(row, 4);
    event.room = columnText(row, 5);
    // Weekdays are a non-empty run of digits 0 to 6: "06" passes, "7" and "" fail. Item and room
    // may be empty, but a filled one must exist.
    if (event.weekdays.empty() || event.weekdays.find_first_not_of("0123456") != std::string::npos ||
        (!event.item.empty() && !database.items.contains(event.item)) ||
        (!event.room.empty() && !database.maps.contains(event.room))) {
      throw std::runtime_error("Invalid local event");
    }
    // The table does not name the character's room, so it is searched for; no match leaves it
    // empty, which is refused below.
    for (const auto& [roomId, room] : database.maps) {
      for (const Actor& actor : room.actors) {
        if (actor.id == id && actor.role == "event") {
          event.actorRoom = roomId;
        }
      }
    }
    if (event.kind == "fish") {
      // The room leads to a water site and the site to a population. A missing site is turned into
      // the populations' end, so one test covers both gaps.
      const auto site = database.waterSites.find(event.room);
      const auto profile = site == database.waterSites.end() ? database.waterPopulations.end()
                                                             : database.waterPopulations.find(site->second);
      if (profile == database.waterPopulations.end() || !profile->second.contains("super_rod")) {
        throw std::runtime_error("Missing fishing event population");
      }
    }
    if (event.actorRoom.empty()) {
      throw std::runtime_error("Missing event actor");
    }
    database.events[id] = std::move(event);
  }
}

void checkEventAndPastimeActors(const Database& database) {
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "event" && !database.events.contains(actor.id)) {
        throw std::runtime_error("Missing event definition");
      }
    }
  }
  // Collects the characters that do have options, so the last loop can find option lists without a
  // character. Events need no such pass, as loadEvents already refuses an event without one.
  std::set<std::string> pastimeActors;
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role != "pastime") {
        continue;
      }
      const auto options = database.pastimes.find(actor.id);
      if (options == database.pastimes.end() || options->second.empty()) {
        throw std::runtime_error("Missing pastime in pastimes.txt: " + actor.id);
      }
      pastimeActors.insert(actor.id);
    }
  }
  for (const auto& entry : database.pastimes) {
    if (!pastimeActors.contains(entry.first)) {
      throw std::runtime_error("Unknown pastime actor: " + entry.first);
    }
  }
}

}  // namespace yorl
