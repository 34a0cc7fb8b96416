// The timed encounter populations and timed room descriptions, one per room and day period.
#include "content/tables/timed_tables.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "content/tables/water_tables.h"

namespace yorl {
namespace {

// Loads what changes with the time of day: encounter slots and room descriptions, filed by room
// and then by period number. The period doubles as the array index and as the position in this
// list of names, so both loaders test it with isDayPeriod before using it. Rooms must already be
// in the database, and the species too for encounters.
constexpr std::array<const char*, kDayPeriods> kPeriodNames = {"morning", "day", "night"};

bool isDayPeriod(std::int32_t period) { return period >= 0 && period < static_cast<std::int32_t>(kDayPeriods); }

}  // namespace

void loadTimeEncounters(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::int32_t period = toIntOr(columnText(row, 2), 0);
    const std::string& room = columnText(row, 1);
    if (!isDayPeriod(period) || !database.maps.contains(room)) {
      throw std::runtime_error("Invalid time encounter");
    }
    EncounterSlot slot;
    slot.species = toIntOr(columnText(row, 3), 0);
    slot.minLevel = toIntOr(columnText(row, 4), 0);
    slot.maxLevel = toIntOr(columnText(row, 5), 0);
    slot.weight = toIntOr(columnText(row, 6), 0);
    // Level and weight fields fall back to 0, which these limits refuse, so an unreadable one
    // cannot slip in as a real value.
    if (!database.species.contains(slot.species) || slot.maxLevel < slot.minLevel || slot.maxLevel > 100 ||
        slot.minLevel < 1 || slot.weight < 1) {
      throw std::runtime_error("Invalid timed population");
    }
    database.timeEncounters[room][static_cast<std::size_t>(period)].push_back(slot);
  }
  // Completeness can be judged only after the last row, since the periods of a room may come in
  // any order. A room with slots for periods 0 and 2 fails on the empty list of period 1, while a
  // room absent from the table is not checked.
  for (const auto& [room, periods] : database.timeEncounters) {
    for (const auto& slots : periods) {
      if (slots.empty()) {
        throw std::runtime_error("Missing time population");
      }
    }
  }
}

void loadTimeRooms(Database& database, const Table& rows, const WorldTextKeys& texts) {
  // The stored descriptions cannot show which periods were given, because the first one written
  // for a room creates the places of the others too. This set remembers the pairs seen, so a
  // repeated pair is caught.
  std::set<std::pair<std::string, std::int32_t>> given;
  for (const TableRow& row : rows) {
    checkRoomDescriptionColumns(row, 4, 6, "rooms_time");
    const std::int32_t period = toIntOr(columnText(row, 2), 0);
    const std::string& room = columnText(row, 1);
    if (!isDayPeriod(period) || !database.maps.contains(room) || !given.emplace(room, period).second) {
      throw std::runtime_error("Invalid or duplicate timed description");
    }
    const std::string variant = kPeriodNames[static_cast<std::size_t>(period)];
    TimedRoomDescription description;
    description.description = texts.roomDescriptionText(row, 3, 5, variant, "description");
    description.longDescription = texts.roomDescriptionText(row, 4, 6, variant, "long_description");
    database.timeRooms[room][static_cast<std::size_t>(period)] = std::move(description);
  }
}

void loadTimedEncounterAndWaterTables(Database& database, const std::filesystem::path& dataFolder) {
  loadTimeEncounters(database, readPipeTable(dataFolder / "encounters_time.txt"));
  loadWaterEncounters(database, dataFolder);
}

}  // namespace yorl
