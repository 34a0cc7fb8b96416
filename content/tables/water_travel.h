// Loader of the water travel tables: the connections over water, their areas, access rules and legacy shores.
#pragma once

#include <filesystem>

namespace yorl {

class Database;

// Reads and checks "water_travel.txt", "water_access.txt" and "water_legacy_shores.txt" against the rooms,
// actors, wild encounters and water sites already loaded, and fills the four water travel tables. Without
// "water_travel.txt" the tables stay empty. Throws std::runtime_error on the first problem found.
void loadWaterTravel(Database& database, const std::filesystem::path& dataFolder);

}  // namespace yorl
