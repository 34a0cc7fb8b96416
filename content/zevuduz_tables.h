// Loaders of the species, move and item tables of the data folder into the Database.
#pragma once

#include <filesystem>

namespace yorl {

class Database;

// Each reads one table and checks every row as it goes; the first bad row ends the load.
// Moves take their combat numbers from the built-in move table; the first row of an identifier wins.
void loadMoves(Database& database, const std::filesystem::path& file);
// Species take their level-up moves from the built-in species table; the first row of a number wins.
void loadSpecies(Database& database, const std::filesystem::path& file);
// Profile texts, height and weight of species already loaded; the last row of a number wins.
void loadSpeciesProfiles(Database& database, const std::filesystem::path& file);
// The species numbers must be exactly those of the built-in species table.
void checkPlayableRoster(const Database& database);
void loadItems(Database& database, const std::filesystem::path& file);
void loadEvolutions(Database& database, const std::filesystem::path& file);
void loadSpeciesTraits(Database& database, const std::filesystem::path& file);
void loadWildItems(Database& database, const std::filesystem::path& file);

}  // namespace yorl
