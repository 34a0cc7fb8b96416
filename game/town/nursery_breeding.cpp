// Breeding at the Day Care: compatibility, the Egg's species, genes and moves, and the Egg cycles.
#include "game/town/nursery_breeding.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/links/moves_links.h"

namespace yorl {

namespace {

// Decides whether two Zevuduz can breed and builds their Egg, keeping no state of its own: data,
// parents and random source all come from the caller. createEgg first asks breedingCompatibility,
// then walks the mother's line back to an early stage, applies incense, inherits genes, settles
// the final species from the personality and teaches the moves. That order matters, because later
// steps use earlier results and the draws from the random source follow a fixed sequence. The egg
// cycle functions are plain calculations for the counting done while walking.
constexpr std::int32_t kSpeciesWithVoltTackleEgg = 172;
constexpr std::int32_t kEverstoneNatureAttempts = 2401;
// Bounds the walk back through earlier stages, so evolution data that forms a loop cannot keep it
// going.
constexpr std::int32_t kEvolutionStepsBack = 3;

// One match among the four pairings is enough: groups A and B fit groups B and C through B. The
// caller has already turned away a first group of "NONE", which would otherwise match another
// "NONE".
bool sharesEggGroup(const BreedingData& a, const BreedingData& b) {
  return a.eggGroup1 == b.eggGroup1 || a.eggGroup1 == b.eggGroup2 || a.eggGroup2 == b.eggGroup1 ||
         a.eggGroup2 == b.eggGroup2;
}

// The official item number the incense rule compares, 0 for no item, an unknown one or one of the game's own.
std::int32_t officialItemNumber(const std::string& item) {
  if (item.empty()) return 0;
  const gen4::ItemData* data = gen4::findItemData(item);
  if (data == nullptr || data->kind != 0 || data->dataClass != 0) return 0;
  return static_cast<std::int32_t>(data->number);
}

// The table is keyed by the species that evolves, so finding what comes before means scanning all
// of it. The result is 0 when nothing evolves into the species; if several do, the last one
// visited counts.
std::int32_t previousStage(const Database& database, std::int32_t species) {
  std::int32_t found = 0;
  for (const auto& [from, evolutions] : database.evolutions) {
    for (const Evolution& evolution : evolutions) {
      if (evolution.targetSpecies == species) found = from;
    }
  }
  return found;
}

bool knows(const Zevuduz& zevuduz, std::string_view move) {
  return std::any_of(zevuduz.moves.begin(), zevuduz.moves.end(),
                     [move](const ZevuduzMove& known) { return known.id == move; });
}

// Adds a move unless known; a full set of moves gives up its oldest first.
void teachEggMove(Zevuduz& egg, std::string_view move, const Database& database) {
  // Checked before making room, so that a move the Egg already has does not cost it the oldest
  // one.
  if (knows(egg, move)) return;
  if (egg.moves.size() >= kKnownMoveLimit) egg.moves.erase(egg.moves.begin());
  learnMove(egg, std::string(move), database);
}

template <typename List>
bool listed(const List& list, std::string_view move) {
  return std::find(list.begin(), list.end(), move) != list.end();
}

// Takes the low half first, then the high half: 0x1234 and 0xABCD give 0xABCD1234. Separate
// statements keep the two draws in that order, which a single expression would not guarantee.
std::uint32_t drawPersonality(Random& random) {
  const auto low = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
  const auto high = static_cast<std::uint32_t>(random.nextInRange(0, 65535));
  return low | (high << 16);
}

}  // namespace

std::int32_t breedingCompatibility(const Database& database, const Zevuduz& first, const Zevuduz& second) {
  // Eggs are turned away before the record lookup, which throws for a species without a record.
  if (first.eggSteps > 0 || second.eggSteps > 0) return 0;
  const BreedingData& firstRecord = database.breeding.at(first.species);
  const BreedingData& secondRecord = database.breeding.at(second.species);
  // Stands before the universal partner is considered, so even that partner cannot breed with a
  // species of this group.
  if (firstRecord.eggGroup1 == "NONE" || secondRecord.eggGroup1 == "NONE") return 0;
  const bool firstUniversal = first.species == kUniversalBreedingPartner;
  const bool secondUniversal = second.species == kUniversalBreedingPartner;
  if (firstUniversal && secondUniversal) return 0;
  // Gender and egg groups count only between two ordinary species; the universal partner skips
  // both tests.
  if (!firstUniversal && !secondUniversal) {
    const Gender firstGender = gen4::genderOf(first);
    const Gender secondGender = gen4::genderOf(second);
    if (firstGender == Gender::Genderless || secondGender == Gender::Genderless) return 0;
    if (firstGender == secondGender) return 0;
    if (!sharesEggGroup(firstRecord, secondRecord)) return 0;
  }
  // Sharing a trainer lowers the chance. The same species gives 70 with different trainers and 50
  // with one; different species, or a pair with the universal partner, give 50 and 20.
  const bool same = first.trainerId == second.trainerId;
  if (firstUniversal || secondUniversal) return same ? 20 : 50;
  if (first.species == second.species) return same ? 50 : 70;
  return same ? 20 : 50;
}

Zevuduz createEgg(const Database& database, const Zevuduz& first, const Zevuduz& second, Random& random,
                  std::int32_t trainerId) {
  // Refused before the first draw, so a failed call leaves the random source where it was.
  if (breedingCompatibility(database, first, second) == 0) throw std::invalid_argument("Incompatible parents");
  const bool firstUniversal = first.species == kUniversalBreedingPartner;
  const bool secondUniversal = second.species == kUniversalBreedingPartner;
  const Zevuduz* mother = &second;
  // The mother here is a role, not a gender: beside the universal partner the other parent takes
  // it, even a male or genderless one. Without that partner it is the female.
  if (!firstUniversal && (secondUniversal || gen4::genderOf(first) == Gender::Female)) mother = &first;
  const Zevuduz* father = mother == &first ? &second : &first;

  Zevuduz egg;
  std::int32_t species = mother->species;
  // If A evolves into B and B into C, a mother of species C leads to B, then A, and stops there
  // because nothing comes before A.
  for (int step = 0; step < kEvolutionStepsBack; ++step) {
    const std::int32_t earlier = previousStage(database, species);
    if (earlier == 0 || earlier == species) break;
    species = earlier;
  }
  species = gen4::incenseEggSpecies(species, officialItemNumber(first.heldItem), officialItemNumber(second.heldItem));

  // Only one parent can pass on its nature: the universal partner if there is one, otherwise the
  // mother. An Everstone held by the other parent has no effect.
  const Zevuduz* candidate = firstUniversal ? &first : secondUniversal ? &second : mother;
  const Zevuduz* holder = candidate->heldItem == "everstone" ? candidate : nullptr;
  // Only the genetic fields listed below are copied from this block; the Egg's remaining values
  // are set here.
  Zevuduz genes = gen4::inheritEggGenes(species, first, second, holder, trainerId, random);
  egg.iv = genes.iv;
  egg.ev = genes.ev;
  egg.appliedEV = genes.appliedEV;
  egg.personality = genes.personality;
  egg.trainerId = genes.trainerId;
  egg.form = genes.form;

  // Has to wait for the inherited personality, which decides the variant. Level data and moves
  // below use the species found here.
  species = gen4::eggSpeciesVariant(species, egg.personality);
  egg.species = species;
  egg.level = 1;
  egg.experience = experienceForLevel(database.species.at(species), 1);
  egg.moves.clear();

  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  if (data == nullptr) throw std::invalid_argument("Invalid Gen4 species or form");
  // The order of teaching is a ranking: when the moves are full each new one pushes out the
  // oldest, so these starting moves are the first to go and later groups win.
  for (const gen4::LevelUpMove& move : data->levelUpMoves) {
    if (move.level <= 1) teachEggMove(egg, move.move, database);
  }
  // The father passes his moves on; the universal partner passes them only to the Egg of a female mother.
  const Zevuduz* source = father;
  if (father->species == kUniversalBreedingPartner && gen4::genderOf(*mother) != Gender::Female) source = mother;
  // The parent opposite the source of the moves, needed for the moves both must know.
  const Zevuduz* other = source == &first ? &second : &first;
  for (const ZevuduzMove& move : source->moves) {
    if (listed(data->eggMoves, move.id)) teachEggMove(egg, move.id, database);
  }
  for (const ZevuduzMove& move : source->moves) {
    if (listed(data->machineMoves, move.id)) teachEggMove(egg, move.id, database);
  }
  // A level-up move of any level passes on if both parents know it. A move listed for level 30 is
  // then known from the start.
  for (const ZevuduzMove& move : source->moves) {
    if (!knows(*other, move.id)) continue;
    const bool levelUp = std::any_of(data->levelUpMoves.begin(), data->levelUpMoves.end(),
                                     [&move](const gen4::LevelUpMove& row) { return row.move == move.id; });
    if (levelUp) teachEggMove(egg, move.id, database);
  }
  // Taught last, so no other move can push it out.
  if (species == kSpeciesWithVoltTackleEgg && (first.heldItem == "light_ball" || second.heldItem == "light_ball")) {
    teachEggMove(egg, "volt_tackle", database);
  }
  if (egg.moves.empty()) throw std::invalid_argument("No supported starting egg move");
  egg.caughtBall = "ball";
  // With 0 HP the Egg does not count as able to battle; hatch gives it its real HP.
  egg.hp = 0;
  egg.friendship = 120;
  // Despite its name this counts cycles, and a value above 0 is what marks a Zevuduz as an Egg.
  // With 20 cycles in the data it starts at 21.
  egg.eggSteps = data->eggCycles + 1;
  return egg;
}

namespace gen4 {

Zevuduz inheritEggGenes(std::int32_t species, const Zevuduz& first, const Zevuduz& second,
                        const Zevuduz* everstoneHolder, std::int32_t trainerId, Random& random) {
  for (const Zevuduz* parent : {&first, &second}) {
    for (std::int32_t iv : parent->iv) {
      if (iv < 0 || iv > 31) throw std::invalid_argument("Invalid parent Gen4 IV");
    }
  }
  // Compares addresses, so the holder must point to one of the two parents passed in, not to an
  // equal copy.
  if (everstoneHolder != nullptr && everstoneHolder != &first && everstoneHolder != &second) {
    throw std::invalid_argument("Unrelated Everstone parent");
  }
  Zevuduz block;
  rollGenes(block, species, static_cast<std::uint32_t>(trainerId), random, 0);
  // Passes for 32767 of the 65536 possible values, just under half. Without a holder nothing is
  // drawn here, so the later draws move up.
  if (everstoneHolder != nullptr && random.nextInRange(0, 65535) <= 32766) {
    const std::int32_t nature = natureOf(everstoneHolder->personality);
    std::uint32_t personality = 0;
    // Stops at the first non-zero personality with the holder's nature. If no attempt fits, the
    // last one drawn is kept with whatever nature it has.
    for (std::int32_t attempt = 0; attempt < kEverstoneNatureAttempts; ++attempt) {
      personality = drawPersonality(random);
      if (personality != 0 && natureOf(personality) == nature) break;
    }
    block.personality = personality;
  }
  // HP, Attack, Defense, Speed, Special Attack, Special Defense, as stat indexes.
  std::vector<std::size_t> stats = {0, 1, 2, 5, 3, 4};
  std::array<std::size_t, 3> picked{};
  for (std::size_t pick = 0; pick < picked.size(); ++pick) {
    // Each pick is taken out of the list, so the three stats differ and the range shrinks with it.
    // Positions 3, 3 and 0 give stat 5, then 3 from what is left, then 0.
    const auto position = static_cast<std::size_t>(random.nextInRange(0, static_cast<std::int32_t>(5 - pick)));
    picked[pick] = stats[position];
    stats.erase(stats.begin() + static_cast<std::ptrdiff_t>(position));
  }
  // Runs after all picks are made, which keeps the stat draws ahead of the parent draws. A draw of
  // 0 takes the first parent's value.
  for (std::size_t stat : picked) {
    block.iv[stat] = random.nextInRange(0, 1) == 0 ? first.iv[stat] : second.iv[stat];
  }
  return block;
}

std::int32_t incenseEggSpecies(std::int32_t species, std::int32_t firstItemNumber, std::int32_t secondItemNumber) {
  for (const IncenseBaby& row : incenseBabies()) {
    // A species without a row in the table comes back unchanged, whatever the parents hold.
    if (row.baby != species) continue;
    const bool incense = firstItemNumber == row.incenseItemNumber || secondItemNumber == row.incenseItemNumber;
    return incense ? row.baby : row.withoutIncense;
  }
  return species;
}

std::int32_t eggSpeciesVariant(std::int32_t species, std::uint32_t personality) {
  // Personality 0x8000 has the bit and turns 29 into 32; 0x7FFF does not and leaves 29 as it is.
  if ((personality & 0x8000U) == 0) return species;
  if (species == 29) return 32;
  if (species == 314) return 313;
  return species;
}

std::int32_t eggCycleLength(std::int32_t month, std::int32_t day) {
  // Only the ranges are tested, so February 30 passes and gets the ordinary length.
  if (month < 1 || month > 12 || day < 1 || day > 31) throw std::invalid_argument("Invalid hatch calendar date");
  // Pairs of month and day: September 7 and September 28 both give 230, September 8 gives 255.
  static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 12> kHatchingDays = {
      {{1, 12}, {2, 14}, {3, 3}, {4, 1}, {5, 1}, {6, 11}, {7, 7}, {8, 21}, {9, 7}, {9, 28}, {11, 21}, {12, 14}}};
  const bool hatchingDay =
      std::find(kHatchingDays.begin(), kHatchingDays.end(), std::pair{month, day}) != kHatchingDays.end();
  return hatchingDay ? 230 : 255;
}

// From 5 the count runs 4, 3, 2, 1, 0 without the ability and 3, 1, 0 with it. A count of 2 goes
// to 1 either way, so the last cycle is never skipped.
std::int32_t advanceEggCycle(std::int32_t cyclesLeft, bool hatchingAbility) {
  if (cyclesLeft < 0) throw std::invalid_argument("Negative egg cycles");
  if (cyclesLeft < 2) return 0;
  if (cyclesLeft == 2) return 1;
  return cyclesLeft - (hatchingAbility ? 2 : 1);
}

}  // namespace gen4

}  // namespace yorl
