// Loading "moves.txt", "zevuduz.txt" and "zevuduz_profiles.txt", and the roster check against the built-in data.
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/table_files.h"
#include "content/zevuduz_tables.h"

namespace yorl {

// Loads moves, species and profiles in that order of need: species rows check their learnsets
// against the loaded moves, and profile rows fill in species already present. The files supply
// names, types and texts, while the built-in tables supply the moves' combat numbers and the
// species' learnsets. The roster check belongs after the species load, when it compares the loaded
// species with the built-in ones.
void loadMoves(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    Move move;
    move.identifier = columnText(row, 1);
    move.text2 = columnText(row, 2);
    move.text9 = columnText(row, 9);
    move.type = typeFromName(columnText(row, 3));
    move.power = toIntOr(columnText(row, 4), 0);
    move.accuracy = toIntOr(columnText(row, 5), 100);
    move.pp = toIntOr(columnText(row, 6), 10);
    move.effect = columnText(row, 7);
    move.effectChance = toIntOr(columnText(row, 8), 0);
    move.priority = toIntOr(columnText(row, 10), 0);

    const gen4::MoveData* builtIn = gen4::findMoveData(move.identifier);
    if (builtIn == nullptr) {
      throw std::runtime_error("Missing Gen4 move category: " + move.identifier);
    }
    // The combat numbers are those of the built-in move; the table's own values only have to be readable.
    move.damageClass = builtIn->damageClass;
    // These replace the values parsed above, so a row saying power 50 for a move whose built-in
    // power is 40 yields 40. Type and effect remain as the file gave them.
    move.power = builtIn->power;
    move.accuracy = builtIn->accuracy;
    move.pp = builtIn->pp;
    move.priority = builtIn->priority;
    move.effectChance = builtIn->effectChance;
    const std::string key = move.identifier;
    database.moves.emplace(key, std::move(move));
  }
}

void loadSpecies(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    Species species;
    species.number = toIntOr(columnText(row, 1), 0);
    species.name = columnText(row, 2);
    species.firstType = typeFromName(columnText(row, 3));
    if (!columnText(row, 4).empty()) {
      species.secondType = typeFromName(columnText(row, 4));
      species.hasSecondType = true;
    }
    for (std::size_t stat = 0; stat < 6; ++stat) {
      // The six stats sit in columns 5 to 10, each falling back to 45.
      species.baseStats[stat] = toIntOr(columnText(row, 5 + stat), 45);
    }
    species.contestValue = toIntOr(columnText(row, 17), 64);
    species.number11 = toIntOr(columnText(row, 11), 45);
    if (!columnText(row, 12).empty()) {
      species.growthCurve = columnText(row, 12);
    }
    species.number13 = toIntOr(columnText(row, 13), 0);
    species.number14 = toIntOr(columnText(row, 14), 0);
    species.text15 = columnText(row, 15);

    const gen4::SpeciesData* builtIn = gen4::findSpeciesData(species.number);
    // A built-in species with an empty learnset is refused just like an unknown number.
    if (builtIn == nullptr || builtIn->levelUpMoves.empty()) {
      throw std::runtime_error("Missing Gen4 learnset: " + std::to_string(species.number));
    }
    for (const gen4::LevelUpMove& entry : builtIn->levelUpMoves) {
      std::string move(entry.move);
      // The level is limited to 1..100, and the move has to be in the database already, so loading
      // species before moves would fail on the first entry.
      if (entry.level < 1 || entry.level > 100 || database.moves.find(move) == database.moves.end()) {
        throw std::runtime_error("Invalid or unregistered Gen4 learning move: " + move);
      }
      species.levelUpMoves.push_back(LevelUpMove{entry.level, std::move(move)});
    }
    const std::int32_t number = species.number;
    // A repeated species number keeps the first row, as emplace does not overwrite.
    database.species.emplace(number, std::move(species));
  }
}

void loadSpeciesProfiles(Database& database, const std::filesystem::path& file) {
  for (const TableRow& row : readPipeTable(file)) {
    // The lookup throws std::out_of_range for a species that was not loaded; otherwise the
    // reference edits the stored species in place.
    Species& species = database.species.at(toIntOr(columnText(row, 1), 0));
    species.firstProfileText = columnText(row, 2);
    species.height = toIntOr(columnText(row, 3), 0);
    species.weight = toIntOr(columnText(row, 4), 0);
    species.secondProfileText = columnText(row, 5);
  }
}

void checkPlayableRoster(const Database& database) {
  const auto roster = gen4::allSpeciesData();
  // Equal counts alone would accept {1, 2, 4} against {1, 2, 3}; the loop then finds 3 missing.
  // Together they rule out both extra and absent species.
  if (database.species.size() != roster.size()) {
    throw std::runtime_error("zevuduz.txt must match the playable roster");
  }
  for (const gen4::SpeciesData& data : roster) {
    if (database.species.find(data.nationalNumber) == database.species.end()) {
      throw std::runtime_error("Missing playable species");
    }
  }
}

}  // namespace yorl
