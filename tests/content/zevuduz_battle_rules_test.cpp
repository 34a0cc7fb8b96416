// Battle rules the Zevuduz views use: status codes, item views, move restrictions, stages and Speed factors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/battle_rules.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

TEST(BattleRules, Gen4AbilityNumbers) {
  EXPECT_EQ(toGen4Ability(0), 0);
  EXPECT_EQ(toGen4Ability(1), 1);
  EXPECT_EQ(toGen4Ability(120), 120);
  for (const std::uint32_t missing : {2U, 16U, 25U, 54U, 57U, 58U, 59U, 63U, 70U, 76U, 96U, 112U, 118U, 121U}) {
    EXPECT_FALSE(toGen4Ability(missing).has_value()) << missing;
  }
}

TEST(BattleRules, StatusConditionCodes) {
  struct Case {
    std::int32_t status;
    std::int32_t toxic;
    std::int32_t code;
  };
  for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{1, 2, 2}, Case{2, 0, 3}, Case{3, 0, 4}, Case{4, 0, 5},
                       Case{5, 0, 6}, Case{0, 3, 0}}) {
    Zevuduz z;
    z.status = c.status;
    z.toxicCounter = c.toxic;
    EXPECT_EQ(statusConditionCode(z), c.code) << c.status;
  }
  Zevuduz bad;
  bad.status = 6;
  expectError<std::invalid_argument>([&] { statusConditionCode(bad); }, "Invalid status");
}

TEST(BattleRules, ActiveItemView) {
  Zevuduz z;
  z.heldItem = "leftovers";
  EXPECT_EQ(activeItemView(z), "leftovers");
  z.battleItem = "";
  z.itemLedgerSide = 0;
  z.itemLedgerSlot = 1;
  EXPECT_EQ(activeItemView(z), "");
  z.battleItem = "sitrus_berry";
  EXPECT_EQ(activeItemView(z), "sitrus_berry");
  z.itemLedgerSlot.reset();
  expectError<std::logic_error>([&] { activeItemView(z); }, "Incomplete active item view");
  Zevuduz sideOnly;
  sideOnly.itemLedgerSide = 1;
  expectError<std::logic_error>([&] { activeItemView(sideOnly); }, "Incomplete active item view");
}

TEST(BattleRules, ClearMoveRestrictionsTouchesOnlyRestrictions) {
  Zevuduz z;
  z.tormentLastMove = "a";
  z.disabledMove = "b";
  z.encoredMove = "c";
  z.disableTurns = 1;
  z.encoreTurns = 2;
  z.tauntTurns = 3;
  z.encoreSlot = 1;
  z.torment = true;
  z.imprison = true;
  z.embargoTurns = 4;
  z.lastUsedMove = "kept";
  z.confusionTurns = 2;
  clearMoveRestrictions(z);
  Zevuduz expected;
  expected.lastUsedMove = "kept";
  expected.confusionTurns = 2;
  EXPECT_TRUE(z == expected);
}

TEST(BattleRules, StageScaling) {
  EXPECT_EQ(abilityScaledStageChange(2, 0), 2);
  EXPECT_EQ(abilityScaledStageChange(2, 86), 4);
  EXPECT_EQ(abilityScaledStageChange(4, 86), 6);
  EXPECT_EQ(abilityScaledStageChange(-4, 86), -6);
  expectError<std::invalid_argument>([] { abilityScaledStageChange(7, 0); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { abilityScaledStageChange(0, 2); }, "Invalid Gen4 ability context");

  struct Case {
    std::int32_t stat, stage, value;
  };
  for (const Case c : {Case{100, 0, 100}, Case{100, 1, 150}, Case{100, 6, 400}, Case{100, -1, 66}, Case{100, -6, 25},
                       Case{1, -6, 1}, Case{65535, 6, 262140}, Case{3, 1, 4}}) {
    EXPECT_EQ(applyStatStage(c.stat, c.stage), c.value) << c.stat << " " << c.stage;
  }
  expectError<std::invalid_argument>([] { applyStatStage(0, 0); }, "Invalid Generation IV damage input");
  expectError<std::invalid_argument>([] { applyStatStage(65536, 0); }, "Invalid Generation IV damage input");
  expectError<std::invalid_argument>([] { applyStatStage(10, -7); }, "Invalid Generation IV damage input");
}

TEST(BattleRules, SpeedFactors) {
  EXPECT_EQ(weatherSpeed(100, 33, 2), 200);
  EXPECT_EQ(weatherSpeed(100, 33, 1), 100);
  EXPECT_EQ(weatherSpeed(100, 34, 1), 200);
  EXPECT_EQ(weatherSpeed(100, 34, 2), 100);
  EXPECT_EQ(weatherSpeed(100, 0, 1), 100);
  expectError<std::invalid_argument>([] { weatherSpeed(1000001, 0, 0); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { weatherSpeed(10, 0, 5); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { weatherSpeed(10, 121, 0); }, "Invalid Gen4 ability context");

  EXPECT_EQ(statusSpeed(100, 95, 4), 150);
  EXPECT_EQ(statusSpeed(100, 95, 0), 100);
  EXPECT_EQ(statusSpeed(101, 0, 4), 25);
  EXPECT_EQ(statusSpeed(100, 0, 3), 100);
  expectError<std::invalid_argument>([] { statusSpeed(10, 0, 7); }, "Invalid Gen4 ability context");

  EXPECT_EQ(choiceScarfSpeed(3, 0), 0);
  EXPECT_EQ(choiceScarfSpeed(3, 101), 151);
  EXPECT_EQ(choiceScarfSpeed(1, 101), 101);
  EXPECT_EQ(choiceScarfSpeed(3, 1431655765), 2147483647);
  expectError<std::overflow_error>([] { choiceScarfSpeed(3, 1431655766); }, "held-item stat overflow");
  expectError<std::invalid_argument>([] { choiceScarfSpeed(3, -1); }, "held-item stat must be positive");

  EXPECT_EQ(heldItemSpeed("quick_powder", 132, 50), 100);
  EXPECT_EQ(heldItemSpeed("quick_powder", 25, 50), 50);
  EXPECT_EQ(heldItemSpeed("iron_ball", 132, 50), 50);
  expectError<std::invalid_argument>([] { heldItemSpeed("", 1, -1); }, "invalid staged speed");
  expectError<std::overflow_error>([] { heldItemSpeed("quick_powder", 132, 1073741824); }, "held-item speed overflow");
}

TEST(BattleRules, PowerTrickExchange) {
  EXPECT_EQ(rawBattleStatIndex(1, true), 2);
  EXPECT_EQ(rawBattleStatIndex(2, true), 1);
  EXPECT_EQ(rawBattleStatIndex(3, true), 3);
  EXPECT_EQ(rawBattleStatIndex(1, false), 1);
  expectError<std::invalid_argument>([] { rawBattleStatIndex(0, false); }, "Invalid raw battle stat");
  expectError<std::invalid_argument>([] { rawBattleStatIndex(6, true); }, "Invalid raw battle stat");
}

}  // namespace
}  // namespace yorl
