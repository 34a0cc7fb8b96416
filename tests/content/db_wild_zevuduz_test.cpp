// Wild Zevuduz: lead-shaped genes, wild held items, item constants and creation with its pinned draw order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/database.h"
#include "content/wild_zevuduz.h"
#include "content/zevuduz_rules.h"
#include "scripted_random.h"
#include "small_database.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Synchronize and Cute Charm each add a draw before the nature; Compound Eyes adds none and only
// moves the bounds of the held item draw.
constexpr std::int32_t kSynchronize = 28;
constexpr std::int32_t kCuteCharm = 56;
constexpr std::int32_t kCompoundEyes = 14;

// The defaults let a test name only what its rule looks at. A default FieldLead{} is what the
// tests pass for no lead.
FieldLead lead(std::int32_t ability, std::int32_t nature = 0, Gender gender = Gender::Genderless) {
  return FieldLead{ability, 20, nature, gender, false};
}

// The gene roll of one personality (low and high half) and six IVs of 10.
std::vector<ScriptedDraw> genes(std::int32_t low, std::int32_t high) {
  // Each entry holds the lowest bound, the highest bound and the number handed back. The low half
  // comes first and the high half counts 65536 times: genes(5, 0) makes personality 5.
  return {{0, 65535, low}, {0, 65535, high}, {0, 31, 10}, {0, 31, 10},
          {0, 31, 10},     {0, 31, 10},      {0, 31, 10}, {0, 31, 10}};
}

// Joins the parts in the order given, which is the order in which the code under test has to ask
// for them.
std::vector<ScriptedDraw> concat(std::initializer_list<std::vector<ScriptedDraw>> parts) {
  std::vector<ScriptedDraw> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(WildPersonality, NoLeadDrawsNatureThenGenes) {
  // 5 mod 25 is the wanted nature 5, so the first personality stands and no redraw is scripted.
  ScriptedRandom random(concat({{{0, 24, 5}}, genes(5, 0)}));
  const Zevuduz z = rollWildPersonality(25, 777, random, FieldLead{}, 0);
  EXPECT_EQ(z.personality, 5U);
  EXPECT_EQ(z.trainerId, 777U);
  EXPECT_EQ(z.iv, (gen4::StatArray{10, 10, 10, 10, 10, 10}));
}

TEST(WildPersonality, RedrawsPersonalityUntilTheNatureMatches) {
  // Wanted nature 5; the first personalities have natures 6 and 0; the IVs stay as first drawn.
  ScriptedRandom random(
      concat({{{0, 24, 5}}, genes(6, 0), {{0, 65535, 25}, {0, 65535, 0}}, {{0, 65535, 19}, {0, 65535, 1}}}));
  // Each retry takes two draws, the halves of a new personality, not the full eight of a gene
  // roll.
  const Zevuduz z = rollWildPersonality(25, 1, random, FieldLead{}, 0);
  EXPECT_EQ(z.personality, 19U + (1U << 16));  // 65555 mod 25 = 5
  EXPECT_EQ(gen4::natureOf(z.personality), 5);
  EXPECT_EQ(z.iv[0], 10);
}

TEST(WildPersonality, SynchronizePassesItsNatureOnHalfTheTime) {
  {
    // Draw 0 passes on nature 7, and the 0 to 24 nature draw is then left out altogether.
    ScriptedRandom random(concat({{{0, 1, 0}}, genes(7, 0)}));
    EXPECT_EQ(gen4::natureOf(rollWildPersonality(25, 1, random, lead(kSynchronize, 7), 0).personality), 7);
  }
  {
    // The Synchronize draw fails: the nature is drawn as usual.
    ScriptedRandom random(concat({{{0, 1, 1}, {0, 24, 3}}, genes(3, 0)}));
    EXPECT_EQ(gen4::natureOf(rollWildPersonality(25, 1, random, lead(kSynchronize, 7), 0).personality), 3);
  }
  {
    // Without a lead the Synchronize rule does not draw.
    FieldLead absent = lead(kSynchronize, 7);
    // The flag outweighs the ability, which is still set to Synchronize here.
    absent.none = true;
    ScriptedRandom random(concat({{{0, 24, 3}}, genes(3, 0)}));
    rollWildPersonality(25, 1, random, absent, 0);
  }
}

// The Cute Charm draw comes before the nature draw, and a wanted gender becomes a second condition
// for keeping a personality. Both 203 and 3 have nature 3, so the redraw in the first block is due
// to gender alone: 3 is below the ratio of 127 and therefore female.
TEST(WildPersonality, CuteCharmWantsTheOppositeGender) {
  {
    // Male lead, draw 1 of 0..2: a female is wanted; personality 203 has nature 3 but is male (203 >= 127).
    ScriptedRandom random(concat({{{0, 2, 1}, {0, 24, 3}}, genes(203, 0), {{0, 65535, 3}, {0, 65535, 0}}}));
    const Zevuduz z = rollWildPersonality(25, 1, random, lead(kCuteCharm, 0, Gender::Male), 0);
    EXPECT_EQ(z.personality, 3U);
    EXPECT_EQ(gen4::genderFromRatio(z.personality, 127), Gender::Female);
  }
  {
    // Draw 0: no gender is wanted, a male personality stands.
    ScriptedRandom random(concat({{{0, 2, 0}, {0, 24, 3}}, genes(203, 0)}));
    EXPECT_EQ(rollWildPersonality(25, 1, random, lead(kCuteCharm, 0, Gender::Male), 0).personality, 203U);
  }
  {
    // Genderless species and a lead without gender make no Cute Charm draw.
    ScriptedRandom genderless(concat({{{0, 24, 0}}, genes(0, 0)}));
    rollWildPersonality(132, 1, genderless, lead(kCuteCharm, 0, Gender::Male), 0);
    ScriptedRandom noGender(concat({{{0, 24, 0}}, genes(0, 0)}));
    rollWildPersonality(25, 1, noGender, lead(kCuteCharm, 0, Gender::Genderless), 0);
  }
}

TEST(WildPersonality, Refusals) {
  // With no draws scripted, the species has to be refused before the first one is asked for.
  ScriptedRandom random({});
  try {
    rollWildPersonality(265, 1, random, FieldLead{}, 0);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "invalid wild species");
  }
  // Nature 25 is one past the last valid nature, 24. The single scripted draw lets Synchronize
  // succeed; the refusal must come before any gene draw.
  ScriptedRandom synchronized({{0, 1, 0}});
  try {
    rollWildPersonality(25, 1, synchronized, lead(kSynchronize, 25), 0);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "invalid lead nature");
  }
}

// The result is a slot: 0 for nothing, 1 for the first item, 2 for the second. Of the hundred
// numbers, 45, 50 and 5 fall to these slots; with Compound Eyes it is 20, 60 and 20.
TEST(WildHeldItem, DrawBoundaries) {
  struct Case {
    std::int32_t r;
    bool compoundEyes;
    std::int32_t result;
  };
  const Case cases[] = {{0, false, 0},  {44, false, 0}, {45, false, 1}, {94, false, 1}, {95, false, 2},
                        {99, false, 2}, {19, true, 0},  {20, true, 1},  {79, true, 1},  {80, true, 2}};
  for (const Case& c : cases) {
    ScriptedRandom random({{0, 99, c.r}});
    const FieldLead holder = c.compoundEyes ? lead(kCompoundEyes) : FieldLead{};
    EXPECT_EQ(rollWildHeldItem("ITEM_ORAN_BERRY", "ITEM_LIGHT_BALL", holder, random), c.result) << c.r;
  }
  // The same item twice is always held; two "ITEM_NONE" still draw and are decided by the bounds.
  ScriptedRandom same({{0, 99, 0}});
  // Draw 0 would mean no item for two different items; here it must give slot 1.
  EXPECT_EQ(rollWildHeldItem("ITEM_LEFTOVERS", "ITEM_LEFTOVERS", FieldLead{}, same), 1);
  ScriptedRandom none({{0, 99, 99}});
  // Slot 2 does not prove that there is an item, so the caller still has to turn "ITEM_NONE" into
  // an empty held item.
  EXPECT_EQ(rollWildHeldItem("ITEM_NONE", "ITEM_NONE", FieldLead{}, none), 2);
}

TEST(OriginalItemId, Mapping) {
  const std::pair<const char*, const char*> cases[] = {
      {"ITEM_NONE", ""},
      {"ITEM_ORAN_BERRY", "oran_berry"},  // the row spelling the constant wins over the old berry name
      {"ITEM_LIGHT_BALL", "light_ball"},
      {"ITEM_TM01", "tm01"},
      {"ITEM_MOON_STONE", "moonstone"},  // found by its constant
      {"ITEM_TINYMUSHROOM", "tiny_mushroom"},
  };
  for (const auto& [constant, id] : cases) {
    EXPECT_EQ(originalItemId(constant), id) << constant;
  }
  // The prefix alone, an id in place of a constant and empty text are errors; only "ITEM_NONE"
  // maps to no item.
  for (const char* unknown : {"ITEM_UNKNOWN_THING", "ITEM_", "oran_berry", ""}) {
    try {
      originalItemId(unknown);
      ADD_FAILURE() << unknown;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Unmapped original field item: ") + unknown);
    }
  }
}

TEST(CreateWildZevuduz, DrawOrderAndResult) {
  const Database database = testing::smallDatabase({25}, {"oran_berry", "light_ball"});
  // The order is nature, genes, held item. The last draw, 95, is the lowest number that gives the
  // second item.
  ScriptedRandom random(concat({{{0, 24, 5}}, genes(5, 0), {{0, 99, 95}}}));
  const Zevuduz z = createWildZevuduzDefault(database, 25, 10, random, 31337);
  EXPECT_EQ(z.species, 25);
  EXPECT_EQ(z.level, 10);
  EXPECT_EQ(z.experience, 1000);  // "medium" at level 10
  EXPECT_EQ(z.friendship, 70);
  EXPECT_EQ(z.personality, 5U);
  EXPECT_EQ(z.trainerId, 31337U);
  EXPECT_EQ(z.hp, 28);  // 10 + (70 + 10) x 10 / 100 + 10
  ASSERT_EQ(z.moves.size(), 4U);
  EXPECT_EQ(z.moves[0], (ZevuduzMove{"thundershock", 30, 0, {}}));
  EXPECT_EQ(z.moves[3], (ZevuduzMove{"thunder_wave", 20, 0, {}}));
  EXPECT_EQ(z.heldItem, "light_ball");
  EXPECT_TRUE(z.caughtBall.empty());
  EXPECT_TRUE(z.nickname.empty());
  EXPECT_EQ(z.status, 0);
}

TEST(CreateWildZevuduz, LeadDrawsComeBeforeTheGenesAndTheFormFirst) {
  Database database = testing::smallDatabase({201, 25}, {"oran_berry", "light_ball"});
  // The form is drawn first, 7 out of 0 to 25. Then Synchronize succeeds, so no nature draw
  // follows, and personality 9 already has the lead's nature 9. The held item draw is still made
  // although this species has no items.
  ScriptedRandom random(concat({{{0, 25, 7}, {0, 1, 0}}, genes(9, 0), {{0, 99, 50}}}));
  const Zevuduz z = createWildZevuduz(database, 201, 5, random, 1, lead(kSynchronize, 9));
  EXPECT_EQ(z.form, 7);
  EXPECT_EQ(gen4::natureOf(z.personality), 9);
  EXPECT_TRUE(z.heldItem.empty());  // both items "ITEM_NONE"

  // Species 25 has no form draw, so its script opens with the nature. 79 is the last number of the
  // first item's range under Compound Eyes.
  ScriptedRandom compound(concat({{{0, 24, 0}}, genes(0, 0), {{0, 99, 79}}}));
  EXPECT_EQ(createWildZevuduz(database, 25, 5, compound, 1, lead(kCompoundEyes)).heldItem, "oran_berry");
}

TEST(CreateWildZevuduz, Refusals) {
  {
    const Database database = testing::smallDatabase({25}, {"oran_berry", "light_ball"});
    ScriptedRandom random({});
    try {
      // The message differs from that of rollWildPersonality: creation refuses the species itself,
      // before any draw.
      createWildZevuduzDefault(database, 265, 5, random, 1);
      FAIL();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unknown wild species");
    }
  }
  {
    // The species' second item is left out. Both items must be in the content before anything is
    // drawn, not just the one a draw would pick.
    const Database database = testing::smallDatabase({25}, {"oran_berry"});
    ScriptedRandom random({});
    try {
      createWildZevuduzDefault(database, 25, 5, random, 1);
      FAIL();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Missing original wild held item");
    }
  }
  {
    // In the built-in data but not in the content's species table.
    const Database database = testing::smallDatabase({25});
    ScriptedRandom random({});
    // Species 1 passes the range check and fails at the table lookup, hence another exception type
    // than for 265.
    EXPECT_THROW(createWildZevuduzDefault(database, 1, 5, random, 1), std::out_of_range);
  }
}

}  // namespace
}  // namespace yorl
