// The fourth-generation rules of a Zevuduz: genes, nature, gender, shininess, stats, training values,
// Hidden Power, maximum PP, initial moves and the battle views of a battler.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

class Database;

namespace gen4 {

// Six values in stat index order: HP, Attack, Defense, Special Attack, Special Defense, Speed.
using StatArray = std::array<std::int32_t, 6>;

// Zeroes the training values, records trainer and form, then draws the personality (low half, high
// half, each 0..65535) and the six IVs (0..31) in index order.
void rollGenes(Zevuduz& record, std::int32_t species, std::uint32_t trainerId, Random& random, std::int32_t form);
bool isValidZevuduzRecord(std::int32_t species, const Zevuduz& record);
bool isValidTrainingValues(const StatArray& values);
// Personality AND 1 when the species has a second ability, else 0.
std::uint32_t abilitySlot(std::uint32_t personality, bool hasSecond);
std::int32_t abilityOf(std::int32_t species, const Zevuduz& record);
std::int32_t natureOf(std::uint32_t personality);
// Ratio 0 always male, 254 always female, 255 genderless, else female when the personality's low byte is below it.
Gender genderFromRatio(std::uint32_t personality, std::int32_t ratio);
Gender genderOf(const Zevuduz& record);
bool shinyBits(std::uint32_t personality, std::uint32_t trainerId);

// The percentage a nature applies to a stat: 100, 110 or 90.
std::int32_t natureMultiplier(std::int32_t nature, std::int32_t statIndex);
std::int32_t statValue(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level, std::int32_t statIndex,
                       std::int32_t nature);

// Adds the gains of one defeated Zevuduz within the 255 and 510 caps; returns the total added.
std::int32_t addTrainingValues(StatArray& values, const StatArray& gains);
// Adds at most 10 to a value below 100; returns the amount added.
std::int32_t addVitaminTrainingValue(StatArray& values, std::int32_t statIndex);

std::int32_t hiddenPowerBits(const StatArray& ivs, std::int32_t bit);
// An index 0..15 into fighting, flying, poison, ground, rock, bug, ghost, steel, fire, water, grass,
// electric, psychic, ice, dragon, dark.
std::int32_t hiddenPowerType(const StatArray& ivs);
// 30..70.
std::int32_t hiddenPowerPower(const StatArray& ivs);

// Effective Speed for turn order: stage, weather, items, status and Unburden, then doubled `doubling` times.
std::int32_t battleSpeed(const Species& speciesRecord, const Zevuduz& record, std::int32_t weatherKind,
                         std::int32_t doubling);

}  // namespace gen4

// The stat of one index computed from the species' base stat, IVs, applied training values, level and nature.
std::int32_t zevuduzStat(const Species& speciesRecord, const Zevuduz& record, std::size_t statIndex);

// The last five distinct moves learnable by level-up at or below the level, in list order.
std::vector<ZevuduzMove> initialMoves(const Database& database, std::int32_t species, std::int32_t level);

// The unstaged battle stat 1..5, after the Power Trick exchange, copied while transformed.
std::int32_t battleStat(const Species& speciesRecord, const Zevuduz& record, std::int32_t statIndex);
// The battle stat scaled by its stage unless raw.
std::int32_t stagedBattleStat(const Species& speciesRecord, const Zevuduz& record, std::int32_t statIndex, bool raw);
// The transformation gender while transformed, else genderOf.
Gender battleGender(const Zevuduz& record);
// The species record as it counts in battle: transformation name, number and weight, override types.
Species effectiveSpecies(const Database& database, const Zevuduz& record);

}  // namespace yorl
