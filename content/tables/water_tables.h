// Loaders of the water encounter profiles and the water sites of rooms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/table_files.h"

namespace yorl {

class Database;

// Lines as in every table, cut at every "|"; each record must have `count` fields (3 also allowed for 2).
Table readWaterTable(const std::filesystem::path& path, std::size_t count);
// The whole text one decimal int32: an optional "-" and digits only; "Invalid water integer" otherwise.
std::int32_t waterInteger(const std::string& text);

// "water_encounters.txt" records, then every method of every profile needs all three day periods.
void loadWaterEncounterRecords(Database& database, const Table& records);
// "water_sites.txt" records, then every profile must be used and swarm profiles must keep the room's rods.
void loadWaterSiteRecords(Database& database, const Table& records);
// Reads and checks both files of the data folder, then the water travel tables.
void loadWaterEncounters(Database& database, const std::filesystem::path& dataFolder);

}  // namespace yorl
