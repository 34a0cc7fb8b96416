// Entry hazards, their damage, and the kinds and durations of side and field effects.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle/rules/hazards_durations.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Pins entry hazard damage and the path from an effect constant to a move kind and on to a turn
// count. The kinds that sideFieldMoveKind returns in the second test are the numbers
// sideFieldDuration takes there, so renumbering one means changing both tables. Bad input has to
// throw std::invalid_argument with the stated message.
TEST(HazardsDurations, HazardLayersAndDamage) {
  checkEntryHazards({3, 2, true});
  expectError<std::invalid_argument>([] { checkEntryHazards({4, 0, false}); }, "Invalid entry hazards");
  expectError<std::invalid_argument>([] { checkEntryHazards({0, 3, false}); }, "Invalid entry hazards");
  // An eighth of 7 HP rounds down to 0, so the expected 1 shows that a laid layer costs at least
  // one HP. With no layers the damage stays 0.
  EXPECT_EQ(spikesDamage(7, 1), 1);
  EXPECT_EQ(spikesDamage(100, 0), 0);
  // The share grows with the layers: 100/8 = 12, 100/6 = 16 and 100/4 = 25, rounded down.
  EXPECT_EQ(spikesDamage(100, 1), 12);
  EXPECT_EQ(spikesDamage(100, 2), 16);
  EXPECT_EQ(spikesDamage(100, 3), 25);
  expectError<std::invalid_argument>([] { spikesDamage(0, 1); }, "Invalid spikes input");
  expectError<std::invalid_argument>([] { spikesDamage(10, 4); }, "Invalid spikes input");
  struct Case {
    std::int32_t factor1, factor2, expected;
  };
  // Factors count in tenths, with 10 as neutral. Neutral damage is 320/8 = 40; 20 and 20 make it
  // four times that, 5 and 5 a quarter.
  for (const Case c : {Case{20, 20, 160}, Case{20, 10, 80}, Case{10, 10, 40}, Case{5, 10, 20}, Case{5, 5, 10}}) {
    EXPECT_EQ(stealthRockDamage(320, c.factor1, c.factor2), c.expected) << c.factor1 << "x" << c.factor2;
  }
  EXPECT_EQ(stealthRockDamage(20, 5, 5), 1);
  expectError<std::invalid_argument>([] { stealthRockDamage(0, 10, 10); }, "Invalid maximum HP");
  expectError<std::invalid_argument>([] { stealthRockDamage(100, 0, 10); }, "Invalid rock factor");
  expectError<std::invalid_argument>([] { stealthRockDamage(100, 10, 40); }, "Invalid rock factor");
}

TEST(HazardsDurations, KindsAndDurations) {
  const std::vector<std::pair<const char*, std::int32_t>> kinds = {
      {"BATTLE_EFFECT_SET_REFLECT", 1},   {"BATTLE_EFFECT_SET_LIGHT_SCREEN", 2},
      {"BATTLE_EFFECT_PREVENT_CRITS", 3}, {"BATTLE_EFFECT_DOUBLE_SPEED_3_TURNS", 4},
      {"BATTLE_EFFECT_TRICK_ROOM", 5},    {"BATTLE_EFFECT_WEATHER_SUN", 6},
      {"BATTLE_EFFECT_WEATHER_RAIN", 7},  {"BATTLE_EFFECT_WEATHER_SANDSTORM", 8},
      {"BATTLE_EFFECT_WEATHER_HAIL", 9},  {"BATTLE_EFFECT_REMOVE_SCREENS", 10},
      {"BATTLE_EFFECT_HIT", 0},
  };
  for (const auto& [name, kind] : kinds) {
    EXPECT_EQ(sideFieldMoveKind(name), kind) << name;
  }
  struct Case {
    std::int32_t kind;
    const char* item;
    std::int32_t turns;
  };
  // The item has to fit the kind: heat_rock stretches kind 6 to 8 turns, damp_rock leaves it at 5.
  for (const Case c :
       {Case{1, "light_clay", 8}, Case{2, "light_clay", 8}, Case{1, "", 5}, Case{3, "light_clay", 5},
        Case{4, "light_clay", 3}, Case{4, "", 3}, Case{5, "", 5}, Case{6, "heat_rock", 8}, Case{6, "damp_rock", 5},
        Case{7, "damp_rock", 8}, Case{8, "smooth_rock", 8}, Case{9, "icy_rock", 8}, Case{9, "", 5}}) {
    EXPECT_EQ(sideFieldDuration(c.kind, c.item), c.turns) << c.kind << " " << c.item;
  }
  // Kind 10 is a real result of sideFieldMoveKind, yet like 0 it has no duration and is refused.
  for (const std::int32_t bad : {0, 10, -1}) {
    expectError<std::invalid_argument>([&] { sideFieldDuration(bad, ""); }, "No duration for this side/field move");
  }
}

}  // namespace
}  // namespace yorl
