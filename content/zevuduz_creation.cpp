// Creation of a new Zevuduz from species and level, with or without random genes.
#include "content/zevuduz_creation.h"

#include <stdexcept>

#include "content/database.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"

namespace yorl {

Zevuduz createZevuduz(const Database& database, std::int32_t species, std::int32_t level, Random* random,
                      std::int32_t trainerId) {
  // Looked up before any draw so that an unknown species fails the same way with or without a random source.
  const Species& speciesRecord = speciesAt(database, species);
  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  if (data == nullptr) {
    throw std::out_of_range("Unknown generated species: " + std::to_string(species));
  }
  Zevuduz record;
  if (random != nullptr) {
    const std::int32_t form = species == 201 ? random->nextInRange(0, 25) : 0;
    gen4::rollGenes(record, species, static_cast<std::uint32_t>(trainerId), *random, form);
  }
  record.species = species;
  record.level = level;
  record.experience = experienceForLevel(speciesRecord, level);
  record.hp = gen4::statValue(speciesRecord.baseStats[0], record.iv[0], record.appliedEV[0], level, 0,
                              gen4::natureOf(record.personality));
  record.moves = initialMoves(database, species, level);
  record.friendship = data->baseFriendship;
  return record;
}

}  // namespace yorl
