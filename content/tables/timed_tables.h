// Loaders of the timed encounter and timed room description tables.
#pragma once

#include <filesystem>

#include "content/table_files.h"
#include "content/world_text_keys.h"

namespace yorl {

class Database;

// "encounters_time.txt": slots per room and day period; every named room needs all three periods.
void loadTimeEncounters(Database& database, const Table& rows);
// "rooms_time.txt", rows cut at every "|": one description pair per room and day period.
void loadTimeRooms(Database& database, const Table& rows, const WorldTextKeys& texts);

// The step in its order: "encounters_time.txt", then the water encounter and water travel tables.
void loadTimedEncounterAndWaterTables(Database& database, const std::filesystem::path& dataFolder);

}  // namespace yorl
