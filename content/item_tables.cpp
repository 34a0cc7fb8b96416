// Loading "items.txt", "evolutions.txt", "zevuduz_traits.txt" and "wild_items.txt".
#include <stdexcept>

#include "content/database.h"
#include "content/table_files.h"
#include "content/zevuduz_tables.h"

namespace yorl {

// Fills the database's item, evolution, trait and wild item tables, turning each row's numbered
// columns, counted from 1, into fields. Items have to be loaded before wild items, because the
// wild item loader looks each held item up among them. Evolutions and trait names accumulate per
// species over several rows, while a species' trait number and wild items are replaced by a later
// row.
void loadItems(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    Item item;
    item.identifier = columnText(row, 1);
    item.text2 = columnText(row, 2);
    item.category = columnText(row, 3);
    item.value = toIntOr(columnText(row, 4), 0);
    item.price = toIntOr(columnText(row, 5), 0);
    item.text6 = columnText(row, 6);
    item.machineMove = columnText(row, 7);
    // Copied first, so the key does not refer into the object being moved from.
    const std::string key = item.identifier;
    database.items.emplace(key, std::move(item));
  }
}

void loadEvolutions(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    const std::int32_t species = toIntOr(columnText(row, 1), 0);
    Evolution evolution;
    evolution.method = columnText(row, 2);
    evolution.argument = columnText(row, 5);
    evolution.targetSpecies = toIntOr(columnText(row, 3), 0);
    evolution.minimumLevel = toIntOr(columnText(row, 4), 0);
    database.evolutions[species].push_back(std::move(evolution));
  }
}

void loadSpeciesTraits(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    const std::int32_t species = toIntOr(columnText(row, 1), 0);
    database.speciesTraitNumbers[species] = toIntOr(columnText(row, 2), 255);
    // Indexing creates the species' set even if no name is added below; being a set, it drops
    // repeated names.
    std::set<std::string>& traits = database.speciesTraitSets[species];
    if (toIntOr(columnText(row, 3), 0) != 0) {
      database.speciesTraitFlags.insert(species);
    }
    for (std::string& piece : split(columnText(row, 4), ',')) {
      traits.insert(std::move(piece));
    }
  }
}

void loadWildItems(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    const std::int32_t species = toIntOr(columnText(row, 1), 0);
    // The reference is to the stored entry, which is written before its names are checked.
    const WildHeldItems& items = database.wildItems[species] = WildHeldItems{columnText(row, 2), columnText(row, 3)};
    for (const std::string* item : {&items.first, &items.second}) {
      // An empty column means no item and passes; a name that is not a loaded item stops the load.
      if (!item->empty() && database.items.find(*item) == database.items.end()) {
        throw std::runtime_error("Unknown wild held item");
      }
    }
  }
}

}  // namespace yorl
