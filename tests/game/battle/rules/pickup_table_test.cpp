// Pickup: the level-tiered table held to the shipped item table, its roll and draws, and the finds handed out
// when a battle is won, including a find that names no item.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/wild_field_rules.h"
#include "game/battle/battle_bench.h"
#include "game/battle/rules/pickup_table.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Pins the Pickup table by level and roll, then the draws behind a single find, then the finds a
// won battle hands out. The table tests are plain lookups, while the later ones feed scripted
// draws written as low end, high end and result. PickupBattle carries those draws through
// endBattle with two finders in reserve, so the order of the draws decides who gets which item.
constexpr std::int32_t kPickupTestSpecies = 231;

TEST(PickupTable, EveryConstantNamesAnItemOfTheShippedItemTable) {
  const Database& shipped = test::shippedWorld();
  for (const std::string_view constant : gen4::pickupTableConstants()) {
    SCOPED_TRACE(std::string(constant));
    // Declared outside the macro so that the checks below can read it. If the lookup throws, the
    // string stays empty, those checks fail too, and the loop still goes on to the next constant.
    std::string item;
    EXPECT_NO_THROW(item = originalItemId(constant));
    EXPECT_FALSE(item.empty());
    EXPECT_EQ(shipped.items.count(item), 1U);
  }
  // Every cell of the table comes from the listed constants.
  for (std::int32_t level = 1; level <= 100; ++level) {
    for (std::int32_t roll = 0; roll <= 99; ++roll) {
      const std::string_view found = gen4::pickupTableItem(level, roll);
      const auto constants = gen4::pickupTableConstants();
      // ASSERT ends the test at the first bad cell; the loops cover 100 levels times 100 rolls,
      // and a broken table could otherwise report up to 10,000 failures.
      ASSERT_NE(std::find(constants.begin(), constants.end(), found), constants.end()) << level << " " << roll;
    }
  }
}

TEST(PickupTable, LevelBracketsAndRollSteps) {
  struct Case {
    std::int32_t level;
    std::int32_t roll;
    std::string_view constant;
  };
  // The rows sit on the edges of brackets and steps. Roll 0 gives a Potion at level 1 but an
  // Antidote at level 11, and at level 1 the Hyper Potion step ends at roll 93, with Ultra Ball
  // starting at 94.
  const Case cases[] = {
      {1, 0, "ITEM_POTION"},         {10, 29, "ITEM_POTION"},      {1, 30, "ITEM_ANTIDOTE"},
      {1, 89, "ITEM_FULL_HEAL"},     {1, 90, "ITEM_HYPER_POTION"}, {1, 93, "ITEM_HYPER_POTION"},
      {1, 94, "ITEM_ULTRA_BALL"},    {1, 97, "ITEM_ULTRA_BALL"},   {1, 98, "ITEM_NUGGET"},
      {1, 99, "ITEM_HYPER_POTION"},  {11, 0, "ITEM_ANTIDOTE"},     {11, 98, "ITEM_KINGS_ROCK"},
      {55, 45, "ITEM_HYPER_POTION"}, {60, 99, "ITEM_WHITE_HERB"},  {61, 98, "ITEM_ELIXIR"},
      {100, 0, "ITEM_REVIVE"},       {100, 97, "ITEM_MAX_ELIXIR"}, {100, 98, "ITEM_TM26"},
      {100, 99, "ITEM_LEFTOVERS"},   {81, 95, "ITEM_PP_UP"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gen4::pickupTableItem(c.level, c.roll), c.constant) << c.level << " " << c.roll;
  }
  // One step outside each end of both ranges: levels run from 1 to 100 and rolls from 0 to 99.
  for (const auto& [level, roll] : {std::pair{0, 0}, std::pair{101, 0}, std::pair{50, -1}, std::pair{50, 100}}) {
    EXPECT_THROW(gen4::pickupTableItem(level, roll), std::invalid_argument) << level << " " << roll;
  }
}

TEST(PickupTable, OnlyAnEmptyHandedPickupMemberDraws) {
  struct Case {
    const char* name;
    bool egg;
    bool holds;
    std::int32_t ability;
    std::vector<ScriptedDraw> draws;
    std::optional<std::string_view> found;
  };
  // The first three rows have an empty script, so they must answer without a draw. Otherwise a
  // draw from 0 to 9 has to give 0 before a second one picks the item: 0 and then 98 at level 15
  // finds the King's Rock.
  const Case cases[] = {
      {"another ability", false, false, 50, {}, std::nullopt},
      {"an egg", true, false, 53, {}, std::nullopt},
      {"holding an item", false, true, 53, {}, std::nullopt},
      {"nine in ten find nothing", false, false, 53, {{0, 9, 1}}, std::nullopt},
      {"a find", false, false, 53, {{0, 9, 0}, {0, 99, 98}}, "ITEM_KINGS_ROCK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    EXPECT_EQ(gen4::pickupItem(15, c.egg, c.holds, c.ability, random), c.found);
  }
  ScriptedRandom none({});
  // The level is checked before the ability: ability 50 finds nothing at level 15, but level 0
  // still throws.
  EXPECT_THROW(gen4::pickupItem(0, false, false, 50, none), std::invalid_argument);
}

// Two Pickup members behind the lead: each gets its own roll in party order.
struct PickupBattle {
  BattleBench harness;
  std::vector<std::string> logged;

  explicit PickupBattle(bool knowsKingsRock) {
    testing::addBuiltInSpecies(harness.database, kPickupTestSpecies);
    harness.database.items["antidote"] = Item{"antidote", "", "heal", 0, 100, "", ""};
    // Leaving this entry out makes a roll of 98 name an item the database lacks, which is the case
    // the second battle test needs.
    if (knowsKingsRock) harness.database.items["kings_rock"] = Item{"kings_rock", "", "held", 0, 100, "", ""};
    BattleBuilder builder;
    for (int i = 0; i < 2; ++i) {
      Zevuduz finder = testing::engineBattler(harness.database, kPickupTestSpecies, {"tackle"});
      finder.abilityOverridden = false;
      // At level 15 roll 0 names the Antidote and roll 98 the King's Rock, the two items added
      // above.
      finder.level = 15;
      builder.reserves.push_back(finder);
    }
    builder.start(harness);
    // The callback holds this, so a copied or moved PickupBattle would go on writing to the old
    // object's list. The tests build it in place.
    harness.flow().attackErrorLog = [this](const std::string& line) { logged.push_back(line); };
  }
};

TEST(PickupFinds, EachMemberFindsItsOwnItemWhenTheBattleIsWon) {
  PickupBattle battle(true);
  BattleBench& harness = battle.harness;
  // The draws come in pairs, one pair per finder in party order: 0 then 0 for party slot 1, 0 then
  // 98 for slot 2. The lead in slot 0 takes none.
  battle.harness.withDraws({{0, 9, 0}, {0, 99, 0}, {0, 9, 0}, {0, 99, 98}},
                           [&] { battle.harness.flow().endBattle(true); });
  EXPECT_EQ(harness.state().party[1].heldItem, "antidote");
  EXPECT_EQ(harness.state().party[2].heldItem, "kings_rock");
  EXPECT_FALSE(harness.battle().running);
  EXPECT_TRUE(battle.logged.empty());
}

TEST(PickupFinds, AFindThatNamesNoKnownItemHandsOutNothingAndStillClosesTheBattle) {
  PickupBattle battle(false);
  BattleBench& harness = battle.harness;
  battle.harness.texts();
  battle.harness.withDraws({{0, 9, 0}, {0, 99, 0}, {0, 9, 0}, {0, 99, 98}},
                           [&] { battle.harness.flow().endBattle(true); });
  // This finder's roll of 0 names the Antidote, which the database does know, and still it gets
  // nothing: one unknown find cancels the hand-out for both members.
  EXPECT_TRUE(harness.state().party[1].heldItem.empty());
  EXPECT_TRUE(harness.state().party[2].heldItem.empty());
  EXPECT_FALSE(harness.battle().running);
  // A single line is logged, for the unknown item, and it carries the table's constant rather than
  // an item ID.
  ASSERT_EQ(battle.logged.size(), 1U);
  EXPECT_EQ(battle.logged[0], "Missing original Pickup item: ITEM_KINGS_ROCK");
  EXPECT_EQ(battle.harness.texts().back(), "The battle is over.");
}

TEST(PickupFinds, NoRollInALostOrPracticeKindBattle) {
  // The first pass loses a battle of the default kind, the second wins one of kind 2. Both get an
  // empty script, so neither may roll, and the battle must still close.
  for (const bool won : {false, true}) {
    PickupBattle battle(true);
    BattleBench& harness = battle.harness;
    if (won) harness.battle().kind = 2;
    battle.harness.withDraws({}, [&] { battle.harness.flow().endBattle(won); });
    EXPECT_TRUE(harness.state().party[1].heldItem.empty()) << won;
    EXPECT_FALSE(harness.battle().running) << won;
  }
}

}  // namespace
}  // namespace yorl
