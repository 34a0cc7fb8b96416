// Breeding rules on the shipped content: compatibility, the Egg's species and moves, the gene draws and the cycles.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "game/shipped_world.h"
#include "game/support/test_content.h"
#include "game/town/nursery_breeding.h"

namespace yorl {
namespace {

// Low personality byte 0 makes a species with mixed genders female, 255 male.
constexpr std::uint32_t kFemale = 0x00;
constexpr std::uint32_t kMale = 0xFF;

// Both parents get trainer id 1 unless a test passes another, and equal trainer ids lower
// compatibility: two of species 1 give 50 instead of 70. Rows about other trainers therefore have
// to name the id.
Zevuduz parent(std::int32_t species, std::uint32_t personality, std::uint32_t trainerId = 1) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.personality = personality;
  zevuduz.trainerId = trainerId;
  zevuduz.level = 30;
  zevuduz.hp = 50;
  zevuduz.moves = {{"tackle", 35, 0, {}}};
  return zevuduz;
}

// Keeps the order of the move list, because the tests check which moves stay and also in which
// order.
std::vector<std::string> moveIds(const Zevuduz& zevuduz) {
  std::vector<std::string> ids;
  for (const ZevuduzMove& move : zevuduz.moves) ids.push_back(move.id);
  return ids;
}

// Each row changes one property of the pair. Another trainer is worth more than the same one (70
// against 50, 50 against 20), and species 132 scores like a shared group, never like the same
// species. A result of 0 means that the pair cannot have an Egg.
TEST(NurseryBreeding, CompatibilityTable) {
  const Database& database = test::shippedWorld();
  // Nonzero eggSteps is what makes this an Egg. The same species and gender without them gives 50
  // with species 32, so the 0 in the last row comes from the Egg state alone.
  Zevuduz egg = parent(29, kFemale);
  egg.eggSteps = 10;
  const struct {
    const char* label;
    Zevuduz first;
    Zevuduz second;
    std::int32_t expected;
  } cases[] = {
      {"same species, other trainers", parent(1, kFemale, 1), parent(1, kMale, 2), 70},
      {"same species, same trainer", parent(1, kFemale, 1), parent(1, kMale, 1), 50},
      {"shared group, other trainers", parent(29, kFemale, 1), parent(32, kMale, 2), 50},
      {"shared group, same trainer", parent(29, kFemale, 1), parent(32, kMale, 1), 20},
      {"universal partner first", parent(132, 0, 1), parent(32, kMale, 2), 50},
      {"universal partner second", parent(29, kFemale, 1), parent(132, 0, 2), 50},
      {"universal partner, same trainer", parent(132, 0, 1), parent(29, kFemale, 1), 20},
      {"universal partner with a genderless one", parent(81, 0, 1), parent(132, 0, 2), 50},
      {"two genderless", parent(81, 0, 1), parent(100, 0, 2), 0},
      {"two universal partners", parent(132, 0, 1), parent(132, 0, 2), 0},
      {"same gender", parent(1, kMale, 1), parent(1, kMale, 2), 0},
      {"no shared group", parent(1, kFemale, 1), parent(183, kMale, 2), 0},
      {"a group that cannot breed", parent(172, kFemale, 1), parent(132, 0, 2), 0},
      {"an Egg", egg, parent(32, kMale, 2), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(breedingCompatibility(database, c.first, c.second), c.expected) << c.label;
  }
  // An unknown species number is an error and not a compatibility of 0.
  EXPECT_THROW(breedingCompatibility(database, parent(9999, 0), parent(1, kMale)), std::out_of_range);
  test::ScriptedRandom random;
  // The inner catch checks the message and then throws again, since EXPECT_THROW has to see the
  // exception itself to check its type.
  EXPECT_THROW(
      {
        try {
          createEgg(database, parent(81, 0, 1), parent(100, 0, 2), random, 7);
        } catch (const std::invalid_argument& error) {
          EXPECT_STREQ(error.what(), "Incompatible parents");
          throw;
        }
      },
      std::invalid_argument);
  // The scripted source records the range of each draw, so an empty list shows that the pair is
  // refused before the personality is rolled.
  EXPECT_TRUE(random.ranges.empty()) << "an incompatible pair draws nothing";
}

TEST(NurseryBreeding, EggSpeciesRules) {
  // Only bit 15 counts, not the size of the number: 0x8000 and 0x18000 both have it set, 0x7FFF
  // has it clear. Species 1 has no second form, so the bit changes nothing there.
  EXPECT_EQ(gen4::eggSpeciesVariant(29, 0x8000), 32);
  EXPECT_EQ(gen4::eggSpeciesVariant(29, 0x7FFF), 29);
  EXPECT_EQ(gen4::eggSpeciesVariant(314, 0x18000), 313);
  EXPECT_EQ(gen4::eggSpeciesVariant(1, 0x8000), 1);
  // The last two arguments stand for the two parents, and either may carry the matching number.
  // 298 stays with 254 and 360 stays with 255; without it 298 falls back to 183. Species 25 is not
  // part of this rule.
  EXPECT_EQ(gen4::incenseEggSpecies(298, 0, 0), 183);
  EXPECT_EQ(gen4::incenseEggSpecies(298, 0, 254), 298);
  EXPECT_EQ(gen4::incenseEggSpecies(360, 255, 0), 360);
  EXPECT_EQ(gen4::incenseEggSpecies(25, 254, 254), 25);

  const Database& database = test::shippedWorld();
  // A third-stage mother's line: 184 back to 183 and on to the incense baby, which needs the incense.
  test::ScriptedRandom random;
  Zevuduz mother = parent(184, kFemale);
  Zevuduz father = parent(183, kMale, 2);
  EXPECT_EQ(createEgg(database, mother, father, random, 7).species, 183);
  // Only the father's item changes between the two calls, so the change from 183 to 298 shows that
  // an incense held by the second parent counts too.
  father.heldItem = "sea_incense";
  EXPECT_EQ(createEgg(database, mother, father, random, 7).species, 298);

  // Bit 15 of the Egg's own personality (the second draw is the high half) decides the male species.
  random.values = {0x8000, 0};
  // The first draw is the low half, so the personality is 0x00008000 with bit 15 set, and the Egg
  // becomes 32 although the mother is 29.
  EXPECT_EQ(createEgg(database, parent(29, kFemale), parent(32, kMale, 2), random, 7).species, 32);
  random.values = {0x7FFF, 0};
  EXPECT_EQ(createEgg(database, parent(29, kFemale), parent(32, kMale, 2), random, 7).species, 29);
}

TEST(NurseryBreeding, NewEggRecordAndMoves) {
  const Database& database = test::shippedWorld();
  test::ScriptedRandom random;
  // The Egg of 26 and 25 is 172, a stage below both parents. The mother's light_ball adds
  // volt_tackle, which is appended last and so is looked for at the back of the list.
  Zevuduz mother = parent(26, kFemale);
  mother.heldItem = "light_ball";
  Zevuduz father = parent(25, kMale, 2);
  const Zevuduz egg = createEgg(database, mother, father, random, 4242);
  EXPECT_EQ(egg.species, 172);
  ASSERT_FALSE(egg.moves.empty());
  EXPECT_EQ(egg.moves.back().id, "volt_tackle");
  EXPECT_EQ(egg.level, 1);
  // An Egg has no HP until it hatches, so code that counts battle-ready members by HP passes over
  // it.
  EXPECT_EQ(egg.hp, 0);
  EXPECT_EQ(egg.friendship, 120);
  EXPECT_EQ(egg.caughtBall, "ball");
  // The trainer id is the one handed to createEgg, not the 1 or 2 of the parents.
  EXPECT_EQ(egg.trainerId, 4242u);
  EXPECT_EQ(egg.ev, (gen4::StatArray{}));
  EXPECT_EQ(egg.heldItem, "");
  EXPECT_EQ(egg.daycareLevel, 0);
  EXPECT_FALSE(egg.eggOrigin.has_value());
  // The record holds one cycle more than the species table lists.
  EXPECT_EQ(egg.eggSteps, gen4::findSpeciesData(172)->eggCycles + 1);

  // Six moves offered (the level-1 move and five Egg moves of the father): the last five added stay, in order.
  Zevuduz seedMother = parent(1, kFemale);
  Zevuduz seedFather = parent(1, kMale, 2);
  seedFather.moves = {{"light_screen", 30, 0, {}},
                      {"skull_bash", 10, 0, {}},
                      {"safeguard", 25, 0, {}},
                      {"charm", 20, 0, {}},
                      {"petal_dance", 10, 0, {}}};
  const Zevuduz seed = createEgg(database, seedMother, seedFather, random, 1);
  // The level-1 move is offered first, so it is the one pushed out when the sixth move arrives.
  EXPECT_EQ(moveIds(seed),
            (std::vector<std::string>{"light_screen", "skull_bash", "safeguard", "charm", "petal_dance"}));
}

TEST(NurseryBreeding, GeneDrawOrderAndInheritance) {
  const Zevuduz first = [] {
    Zevuduz zevuduz = parent(1, kFemale);
    zevuduz.iv = {1, 2, 3, 4, 5, 6};
    return zevuduz;
  }();
  const Zevuduz second = [] {
    Zevuduz zevuduz = parent(1, kMale, 2);
    zevuduz.iv = {31, 30, 29, 28, 27, 26};
    return zevuduz;
  }();
  test::ScriptedRandom random;
  // Personality halves, six IVs of 10, picks 3 (Speed), 0 (HP), 3 (Special Defense after Special Attack moved up),
  // parents: second, first, second.
  random.values = {0x1111, 0x2222, 10, 10, 10, 10, 10, 10, 3, 0, 3, 1, 0, 1};
  // The picks choose from a shrinking list: Speed leaves it first, then HP, and index 3 of the
  // remaining four is Special Defense. Slot 0 therefore takes 1 from the first parent, the last
  // two slots take 27 and 26 from the second, and the other three keep the rolled 10.
  const Zevuduz block = gen4::inheritEggGenes(1, first, second, nullptr, 77, random);
  EXPECT_EQ(block.personality, 0x22221111u);
  EXPECT_EQ(block.iv, (gen4::StatArray{1, 10, 10, 10, 27, 26}));
  EXPECT_EQ(block.trainerId, 77u);
  // Order matters as much as the values: two personality halves, six IVs, three picks whose upper
  // bound drops from 5 to 3, and only then the three parent choices. Moving a draw would give
  // another Egg from the same random values.
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {0, 65535}, {0, 65535}, {0, 31}, {0, 31}, {0, 31}, {0, 31}, {0, 31},
      {0, 31},    {0, 5},     {0, 4},  {0, 3},  {0, 1},  {0, 1},  {0, 1}};
  EXPECT_EQ(random.ranges, expected);

  // The Everstone: a draw above 32766 keeps the rolled personality; at most 32766 redraws pairs until the nature
  // matches, and a value of 0 never matches even when its nature would.
  Zevuduz holder = first;
  holder.heldItem = "everstone";
  holder.personality = 7;  // nature 7
  // A fresh source also empties the recorded ranges, so each count below covers one call only.
  random = {};
  random.values = {5, 0, 0, 0, 0, 0, 0, 0, 32767};
  EXPECT_EQ(gen4::inheritEggGenes(1, holder, second, &holder, 1, random).personality, 5u);
  // Two halves and six IVs make 8 draws, the Everstone takes 1, and the three picks with their
  // parents take 6.
  EXPECT_EQ(random.ranges.size(), 8u + 1u + 6u);
  random = {};
  // After the 32766 come two pairs. The first gives personality 0, which is passed over, and the
  // second gives 32, so the redraw costs four draws.
  random.values = {5, 0, 0, 0, 0, 0, 0, 0, 32766, 0, 0, 32, 0};
  EXPECT_EQ(gen4::inheritEggGenes(1, holder, second, &holder, 1, random).personality, 32u) << "32 % 25 == 7";
  EXPECT_EQ(random.ranges.size(), 8u + 1u + 4u + 6u);
  // Every pair misses (all draws 0): 2,401 pairs, the last stays.
  random = {};
  // The script ends after the Everstone draw and later draws yield 0, so no pair can match. The
  // fixed limit on pairs is what ends the search.
  random.values = {5, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(gen4::inheritEggGenes(1, holder, second, &holder, 1, random).personality, 0u);
  EXPECT_EQ(random.ranges.size(), 8u + 1u + 2u * 2401u + 6u);

  // The stranger equals the first parent in every field but is an object of its own, and passing
  // it as the Everstone holder is refused.
  const Zevuduz stranger = first;
  EXPECT_THROW(gen4::inheritEggGenes(1, first, second, &stranger, 1, random), std::invalid_argument);
  Zevuduz badIv = first;
  // 32 is one above the highest IV, 31.
  badIv.iv[4] = 32;
  try {
    gen4::inheritEggGenes(1, badIv, second, nullptr, 1, random);
    // Without this line a call that throws nothing would pass the test unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid parent Gen4 IV");
  }
}

TEST(NurseryBreeding, EggCycles) {
  const struct {
    std::int32_t month;
    std::int32_t day;
    std::int32_t steps;
  } lengths[] = {{2, 14, 230}, {2, 15, 255}, {1, 12, 230}, {9, 28, 230}, {12, 14, 230}, {12, 31, 255}, {3, 3, 230}};
  // The listed special days shorten a cycle from 255 to 230 steps, and only on the exact day:
  // February 14 gives 230, February 15 gives 255.
  for (const auto& c : lengths) EXPECT_EQ(gen4::eggCycleLength(c.month, c.day), c.steps) << c.month << "/" << c.day;
  for (const auto& [month, day] : std::vector<std::pair<int, int>>{{13, 1}, {0, 5}, {5, 0}, {5, 32}}) {
    try {
      gen4::eggCycleLength(month, day);
      ADD_FAILURE() << month << "/" << day;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid hatch calendar date");
    }
  }
  const struct {
    std::int32_t left;
    bool ability;
    std::int32_t after;
  } cycles[] = {{3, true, 1},  {2, true, 1},    {1, false, 0},  {1, true, 0},
                {0, false, 0}, {21, false, 20}, {21, true, 19}, {2, false, 1}};
  // The ability takes two cycles at once, so 21 becomes 19, but it stops at 1 when 2 are left, so
  // the last cycle is always walked. A count of 0 stays 0 and does not turn negative.
  for (const auto& c : cycles) {
    EXPECT_EQ(gen4::advanceEggCycle(c.left, c.ability), c.after) << c.left << " " << c.ability;
  }
  try {
    gen4::advanceEggCycle(-1, false);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Negative egg cycles");
  }
}

}  // namespace
}  // namespace yorl
