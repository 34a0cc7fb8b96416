// The water encounter profiles (three rods and surfing, per day period) and which profile each water room uses.
#include "content/tables/water_tables.h"

#include <limits>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/table_files.h"
#include "content/tables/water_travel.h"

namespace yorl {
namespace {

// Loads the water encounter profiles, then ties rooms to them, and checks that the two sets fit
// together. loadWaterEncounters runs the steps in that order, because a site may name only a
// profile that is already loaded. Rows pass through readWaterTable, which settles the number of
// fields, and numbers through waterInteger, which accepts nothing but a whole number.
constexpr std::array<const char*, 3> kRods = {"old_rod", "good_rod", "super_rod"};

bool isWaterMethod(const std::string& method) {
  return method == "old_rod" || method == "good_rod" || method == "super_rod" || method == "surfing";
}

}  // namespace

Table readWaterTable(const std::filesystem::path& path, std::size_t count) {
  Table records = readPipeTableWithText(path);
  for (const TableRow& fields : records) {
    // A table of two columns may have a third, optional field; loadWaterSiteRecords uses it for
    // the swarm profile.
    if (fields.size() != count && !(count == 2 && fields.size() == 3)) {
      throw std::runtime_error("Invalid water data columns: " + path.string());
    }
  }
  return records;
}

// Accepts an optional minus and digits, so "", "-", "+5" and "5 " are refused, while "007" gives
// 7.
std::int32_t waterInteger(const std::string& text) {
  const std::size_t digitsStart = !text.empty() && text.front() == '-' ? 1 : 0;
  if (digitsStart == text.size() || text.find_first_not_of("0123456789", digitsStart) != std::string::npos) {
    throw TableFieldError("Invalid water integer");
  }
  std::int64_t value = 0;
  for (std::size_t i = digitsStart; i < text.size(); ++i) {
    value = value * 10 + (text[i] - '0');
    // The limit is one above the largest 32-bit number so that "-2147483648" can still be read.
    // Testing after each digit also keeps the 64-bit value from overflowing on long input.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
      throw TableFieldError("Invalid water integer");
    }
  }
  value = digitsStart == 1 ? -value : value;
  // Without a minus, 2147483648 passes the loop and is stopped here.
  if (value > std::numeric_limits<std::int32_t>::max()) {
    throw TableFieldError("Invalid water integer");
  }
  return static_cast<std::int32_t>(value);
}

void loadWaterEncounterRecords(Database& database, const Table& records) {
  for (const TableRow& record : records) {
    const std::string& profile = record.at(0);
    const std::string& method = record.at(1);
    const std::int32_t period = waterInteger(record.at(2));
    WaterEncounterSlot slot;
    slot.species = waterInteger(record.at(3));
    slot.minLevel = waterInteger(record.at(4));
    slot.maxLevel = waterInteger(record.at(5));
    slot.weight = waterInteger(record.at(6));
    // A surfing slot has either one fixed level or a span of exactly 4: 10 to 10 and 10 to 14
    // pass, 10 to 13 fails. The sum is done in 64 bits because the levels have not been
    // range-checked yet.
    const bool surfLevels = method != "surfing" || slot.maxLevel == slot.minLevel ||
                            static_cast<std::int64_t>(slot.maxLevel) == static_cast<std::int64_t>(slot.minLevel) + 4;
    if (profile.empty() || !isWaterMethod(method) || period < 0 || period > 2 ||
        !database.species.contains(slot.species) || slot.maxLevel > 100 || slot.minLevel < 1 ||
        slot.maxLevel < slot.minLevel || slot.weight < 1 || !surfLevels) {
      throw std::runtime_error("Invalid water encounter");
    }
    database.waterPopulations[profile][method][static_cast<std::size_t>(period)].push_back(slot);
  }
  // A method that a profile uses needs slots in all three periods, but a profile may leave out
  // whole methods.
  for (const auto& [profile, methods] : database.waterPopulations) {
    for (const auto& [method, periods] : methods) {
      for (const auto& slots : periods) {
        if (slots.empty()) {
          throw std::runtime_error("Missing water time population: " + profile + ":" + method);
        }
        // The weights are added in 64 bits so that a total too large for 32 bits is detected
        // instead of wrapping round.
        std::int64_t total = 0;
        for (const WaterEncounterSlot& slot : slots) {
          total += slot.weight;
        }
        if (total > std::numeric_limits<std::int32_t>::max()) {
          throw std::runtime_error("Water population weight overflow");
        }
      }
    }
  }
}

void loadWaterSiteRecords(Database& database, const Table& records) {
  // Collects the profiles named by rooms, as normal or swarm profile, for the check on unused ones
  // below.
  std::set<std::string> used;
  for (const TableRow& record : records) {
    const std::string& room = record.at(0);
    const std::string& profile = record.at(1);
    if (!database.maps.contains(room) || !database.waterPopulations.contains(profile)) {
      throw std::runtime_error("Invalid water site");
    }
    database.waterSites.emplace(room, profile);
    used.insert(profile);
    const std::string& swarm = columnText(record, 3);
    if (!swarm.empty()) {
      if (!database.waterPopulations.contains(swarm)) {
        throw std::runtime_error("Unknown water swarm profile");
      }
      database.waterSwarmProfiles.emplace(room, swarm);
      used.insert(swarm);
    }
  }
  for (const auto& entry : database.waterPopulations) {
    if (!used.contains(entry.first)) {
      throw std::runtime_error("Unused water profile: " + entry.first);
    }
  }
  // The lookup of the room's normal profile cannot fail, since a swarm is stored only after the
  // site of the same row.
  for (const auto& [room, swarm] : database.waterSwarmProfiles) {
    const WaterProfile& normal = database.waterPopulations.at(database.waterSites.at(room));
    const WaterProfile& swarmProfile = database.waterPopulations.at(swarm);
    for (const char* rod : kRods) {
      // During a swarm, a rod that works in the room must still find a population. If the normal
      // profile has "old_rod" and "surfing", the swarm profile needs "old_rod"; surfing is not
      // demanded, as it is not in kRods.
      if (normal.contains(rod) && !swarmProfile.contains(rod)) {
        throw std::runtime_error("Missing swarm rod population: " + room + ":" + rod);
      }
    }
  }
}

void loadWaterEncounters(Database& database, const std::filesystem::path& dataFolder) {
  loadWaterEncounterRecords(database, readWaterTable(dataFolder / "water_encounters.txt", 7));
  loadWaterSiteRecords(database, readWaterTable(dataFolder / "water_sites.txt", 2));
  // The water travel checks need the water sites of the rooms, so they come last.
  loadWaterTravel(database, dataFolder);
}

}  // namespace yorl
