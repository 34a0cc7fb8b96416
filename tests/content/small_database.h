// Small in-memory Databases for rule tests: a few species taken from the built-in tables, their moves and
// a few items, without reading any data folder.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/gen4/tables.h"

namespace yorl::testing {

inline Move testMove(const std::string& id, std::int32_t pp) {
  Move move;
  move.identifier = id;
  move.pp = pp;
  return move;
}

// Adds a species record with the built-in base stats and level-up moves, and every move it learns.
inline void addBuiltInSpecies(Database& database, std::int32_t number, const std::string& growthCurve = "medium") {
  const gen4::SpeciesData* data = gen4::findSpeciesData(number);
  if (data == nullptr) {
    throw std::logic_error("no built-in species " + std::to_string(number));
  }
  Species species;
  species.number = number;
  species.name = "species" + std::to_string(number);
  species.baseStats = data->baseStats;
  species.growthCurve = growthCurve;
  for (const gen4::LevelUpMove& entry : data->levelUpMoves) {
    const std::string id(entry.move);
    species.levelUpMoves.push_back(LevelUpMove{entry.level, id});
    const gen4::MoveData* move = gen4::findMoveData(id);
    database.moves.emplace(id, testMove(id, move != nullptr ? move->pp : 10));
  }
  database.species.emplace(number, std::move(species));
}

inline Database smallDatabase(std::initializer_list<std::int32_t> species,
                              std::initializer_list<const char*> items = {}) {
  Database database;
  for (const std::int32_t number : species) {
    addBuiltInSpecies(database, number);
  }
  for (const char* id : items) {
    Item item;
    item.identifier = id;
    database.items.emplace(id, item);
  }
  return database;
}

}  // namespace yorl::testing
