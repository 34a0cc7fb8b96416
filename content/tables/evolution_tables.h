// Loaders of the evolution places and the breeding table, and the checks across the earlier tables between them.
#pragma once

#include <filesystem>

#include "content/table_files.h"

namespace yorl {

class Database;

void loadEvolutionLocations(Database& database, const Table& rows);
// Evolution entries, species traits, field discoveries, machines, Zevuduz gifts, gift characters and the
// catching contest population, in this order.
void checkSpeciesAndGiftTables(const Database& database);
// "breeding.txt", then one breeding record per species.
void loadBreeding(Database& database, const Table& rows);

// The step in its order: evolution places, the checks, then the breeding table.
void loadEvolutionAndBreedingTables(Database& database, const std::filesystem::path& dataFolder);

}  // namespace yorl
