// Breeding at the Day Care: whether two Zevuduz can have an Egg, how likely it is, what the Egg is, and how the
// Egg cycles of a carried Egg run down.
#pragma once

#include <cstdint>

#include "content/zevuduz.h"

namespace yorl {

class Database;
class Random;

// The species that breeds with every other species able to breed and stands in for the missing gender.
inline constexpr std::int32_t kUniversalBreedingPartner = 132;

// The Egg chance in percent at each Egg check: 0 (never), 20, 50 or 70. std::out_of_range for a species without a
// breeding record.
std::int32_t breedingCompatibility(const Database& database, const Zevuduz& first, const Zevuduz& second);

// The Egg of the two Day Care Zevuduz, drawn from random; the caller gives it its instance identifier.
// std::invalid_argument "Incompatible parents" or "No supported starting egg move"; the failures of the gene roll and
// of learning a move pass through.
Zevuduz createEgg(const Database& database, const Zevuduz& first, const Zevuduz& second, Random& random,
                  std::int32_t trainerId);

namespace gen4 {

// The genetic block of an Egg: rolled genes, the Everstone's nature attempt, then three IVs taken from the parents.
// The draw order is fixed: the roll's own draws, the Everstone draw and its personality pairs, three stat picks,
// three parent picks. std::invalid_argument "Invalid parent Gen4 IV" or "Unrelated Everstone parent".
Zevuduz inheritEggGenes(std::int32_t species, const Zevuduz& first, const Zevuduz& second,
                        const Zevuduz* everstoneHolder, std::int32_t trainerId, Random& random);
// The baby species when either parent holds its incense (by official item number), else the species one stage up.
std::int32_t incenseEggSpecies(std::int32_t species, std::int32_t firstItemNumber, std::int32_t secondItemNumber);
// Bit 15 of the personality turns the female species of the two gendered pairs into the male one.
std::int32_t eggSpeciesVariant(std::int32_t species, std::uint32_t personality);
// Steps of one Egg cycle on the date: 230 on the twelve hatching days, else 255.
// std::invalid_argument "Invalid hatch calendar date" for a month outside 1..12 or a day outside 1..31.
std::int32_t eggCycleLength(std::int32_t month, std::int32_t day);
// The Egg cycles left after one more cycle; a hatching ability in the party takes two at a time, but 2 always becomes
// 1. std::invalid_argument "Negative egg cycles".
std::int32_t advanceEggCycle(std::int32_t cyclesLeft, bool hatchingAbility);

}  // namespace gen4

}  // namespace yorl
