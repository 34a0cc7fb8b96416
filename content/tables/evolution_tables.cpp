// Evolution places, the breeding table, and the checks that tie evolutions, traits, objects, machines,
// gifts and the contest population to the species, move and item tables.
#include "content/tables/evolution_tables.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "content/database.h"

namespace yorl {
namespace {

// Loads the evolution places and the breeding table, and between the two checks that records
// already in the Database name only things that exist. loadEvolutionAndBreedingTables sets that
// order. The checks take the Database as constant, share no other state and throw on the first
// fault, so a load that gets past them has consistent references between species, moves, items,
// gifts and story steps. The maps, species, moves and items must be loaded before any of it runs.
bool isLocationKind(const std::string& kind) {
  return kind == "ice_rock" || kind == "magnetic_field" || kind == "moss_rock";
}

// Lists the methods whose argument is an item identifier. An empty argument passes the item check
// in checkEvolutions, so a "trade" evolution may go without an item.
bool needsItemArgument(const std::string& method) {
  return method == "item" || method == "trade" || method == "item_male" || method == "item_female" ||
         method == "level_held_day" || method == "level_held_night";
}

// The argument is the plain decimal text (no sign, no leading zeros) of a known species.
bool namesKnownSpecies(const Database& database, const std::string& argument) {
  // Compares texts instead of parsing the argument, so a word or an oversized number simply
  // matches nothing.
  for (const auto& entry : database.species) {
    if (std::to_string(entry.first) == argument) {
      return true;
    }
  }
  return false;
}

void checkEvolutions(const Database& database) {
  for (const auto& [species, entries] : database.evolutions) {
    if (!database.species.contains(species)) {
      throw std::runtime_error("Unknown evolution species");
    }
    for (const Evolution& entry : entries) {
      if (!database.species.contains(entry.targetSpecies)) {
        throw std::runtime_error("Unknown evolution target");
      }
      if (needsItemArgument(entry.method) && !entry.argument.empty() && !database.items.contains(entry.argument)) {
        throw std::runtime_error("Unknown evolution item");
      }
      if (entry.method == "level_location" && !isLocationKind(entry.argument)) {
        throw std::runtime_error("Unknown evolution location kind");
      }
      if (entry.method == "level_move" && !database.moves.contains(entry.argument)) {
        throw std::runtime_error("Unknown evolution move");
      }
      // The item check above lets an empty argument through, but these two methods depend on a
      // held item and so need this second test.
      if ((entry.method == "level_held_day" || entry.method == "level_held_night") && entry.argument.empty()) {
        throw std::runtime_error("Missing evolution held item");
      }
      if (entry.method == "level_party" && !namesKnownSpecies(database, entry.argument)) {
        throw std::runtime_error("Unknown evolution party species");
      }
    }
  }
}

void checkSpeciesTraits(const Database& database) {
  const std::size_t count = database.species.size();
  // Equal sizes here and the lookups below together prove that the tables have exactly the species
  // as keys. With species 1, 2 and 3, trait keys 1, 2 and 4 pass the size test but fail on 3, and
  // a surplus fourth key already fails on size.
  if (database.speciesTraitNumbers.size() != count || database.speciesTraitSets.size() != count ||
      database.wildItems.size() != count) {
    throw std::runtime_error("Incomplete species traits");
  }
  for (const auto& entry : database.species) {
    if (!database.speciesTraitNumbers.contains(entry.first) || !database.speciesTraitSets.contains(entry.first) ||
        !database.wildItems.contains(entry.first)) {
      throw std::runtime_error("Missing species traits");
    }
  }
}

void checkFieldDiscoveries(const Database& database) {
  for (const auto& [id, room] : database.maps) {
    for (const WorldObject& object : room.objects) {
      // The move name is the kind without its first three characters: "hm_surf" needs a move
      // "surf". The object's item must exist as well. Objects of other kinds are not looked at.
      if (object.kind.starts_with("hm_") &&
          (!database.moves.contains(object.kind.substr(3)) || !database.items.contains(object.item))) {
        throw std::runtime_error("Unknown field discovery");
      }
    }
  }
}

void checkMachines(const Database& database) {
  for (const auto& [id, item] : database.items) {
    // Only items of these two categories need a known machineMove; for others the field is
    // ignored.
    if ((item.category == "tm" || item.category == "hm") && !database.moves.contains(item.machineMove)) {
      throw std::runtime_error("Unknown machine move");
    }
  }
}

void checkGifts(const Database& database) {
  for (const auto& [id, gift] : database.zevuduzGifts) {
    // Levels 1 and 100 are both allowed.
    if (!database.species.contains(gift.species) || gift.level < 1 || gift.level > 100) {
      throw std::runtime_error("Invalid Zevuduz gift: " + id);
    }
  }
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      // The check runs one way: an actor with the role needs a gift under its own identifier, but
      // a gift no actor uses is accepted.
      if (actor.role == "gift" && !database.zevuduzGifts.contains(actor.id)) {
        throw std::runtime_error("Missing Zevuduz gift in zevuduz_gifts.txt: " + actor.id);
      }
    }
  }
}

// A story character without its step, or a step naming an item the item table lacks, would only fail when the
// player talks to the character; the load refuses it instead, naming the table and the character.
void checkStorySteps(const Database& database) {
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "story" && !database.story.contains(actor.id)) {
        throw std::runtime_error("Missing story step in story.txt: " + actor.id);
      }
    }
  }
  for (const auto& [id, step] : database.story) {
    // An empty handIn means the step asks for nothing, so it is kept away from split and yields an
    // empty list. The reward joins the same list so that one loop checks both.
    std::vector<std::string> items = step.handIn.empty() ? std::vector<std::string>{} : split(step.handIn, ',');
    if (!step.rewardItem.empty()) items.push_back(step.rewardItem);
    for (const std::string& item : items) {
      if (!database.items.contains(item)) {
        throw std::runtime_error("Unknown item in story.txt: " + id + " names " + item);
      }
    }
  }
}

void checkContest(const Database& database) {
  if (database.contestMons.empty()) {
    throw std::runtime_error("Contest probabilities must total 100");
  }
  // The sum is wider than 32 bits so that large weights from the table cannot wrap around to a
  // total that looks valid.
  std::int64_t total = 0;
  for (const ContestEntry& entry : database.contestMons) {
    // Each entry needs a positive weight and an ordered level range within 1 to 100. Equal minimum
    // and maximum levels are allowed.
    if (!database.species.contains(entry.species) || entry.weight < 1 || entry.minLevel < 1 ||
        entry.maxLevel < entry.minLevel || entry.maxLevel > 100) {
      throw std::runtime_error("Invalid contest entry");
    }
    total += entry.weight;
  }
  // The weights are percentages and must fill 100 exactly: 60, 30 and 10 pass, while 60, 30 and 9
  // are refused.
  if (total != 100) {
    throw std::runtime_error("Contest probabilities must total 100");
  }
}

}  // namespace

void loadEvolutionLocations(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    // The tests run from left to right. The size comes first because the others read both columns,
    // and the emplace comes last so that only a valid row is stored. It fails for a room that
    // already has a kind, so a room has at most one.
    if (row.size() != 2 || !database.maps.contains(row[0]) || !isLocationKind(row[1]) ||
        !database.evolutionLocations.emplace(row[0], row[1]).second) {
      throw std::runtime_error("Invalid evolution location");
    }
  }
}

// The order only decides which fault is reported first when there are several, as no check depends
// on the result of another.
void checkSpeciesAndGiftTables(const Database& database) {
  checkEvolutions(database);
  checkSpeciesTraits(database);
  checkFieldDiscoveries(database);
  checkMachines(database);
  checkGifts(database);
  checkStorySteps(database);
  checkContest(database);
}

void loadBreeding(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    BreedingData data;
    // The fallback 0 lies outside the allowed 1 to 120, so a row without a usable number is
    // refused below.
    data.eggCycles = toIntOr(columnText(row, 2), 0);
    data.eggGroup1 = columnText(row, 3);
    data.eggGroup2 = columnText(row, 4);
    data.sixthText = columnText(row, 6);
    // One unknown move refuses the whole table, not just its row.
    for (const std::string& move : split(columnText(row, 5), ',')) {
      if (!database.moves.contains(move)) {
        throw std::runtime_error("Invalid egg move");
      }
      data.eggMoves.insert(move);
    }
    const std::int32_t species = toIntOr(columnText(row, 1), 0);
    if (!database.species.contains(species) || data.eggCycles < 1 || data.eggCycles > 120) {
      throw std::runtime_error("Invalid breeding species");
    }
    // Reached only with a known species, so the keys stay within the species table. The comparison
    // after the loop relies on this: equal counts then mean that no species lacks breeding data.
    database.breeding.emplace(species, std::move(data));
  }
  if (database.breeding.size() != database.species.size()) {
    throw std::runtime_error("Incomplete breeding data");
  }
}

void loadEvolutionAndBreedingTables(Database& database, const std::filesystem::path& dataFolder) {
  // Needs the rooms in the Database, because each place must name one of them.
  loadEvolutionLocations(database, readPipeTable(dataFolder / "evolution_locations.txt"));
  checkSpeciesAndGiftTables(database);
  loadBreeding(database, readPipeTable(dataFolder / "breeding.txt"));
}

}  // namespace yorl
