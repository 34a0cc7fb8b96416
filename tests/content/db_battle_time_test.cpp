// Battle hour classes, night, terrain names and the terrain of an encounter.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/battle_time.h"

namespace yorl {
namespace {

using gen4::BattleTerrain;
using gen4::EncounterOrigin;
using gen4::TimeOfDay;

// The table holds the first and the last hour of each class, for example 10 and 16 for Day, so
// moving a boundary by one hour in either direction breaks an entry.
TEST(BattleTime, HourClasses) {
  const std::pair<std::uint32_t, TimeOfDay> cases[] = {
      {0, TimeOfDay::LateNight}, {3, TimeOfDay::LateNight}, {4, TimeOfDay::Morning},  {9, TimeOfDay::Morning},
      {10, TimeOfDay::Day},      {16, TimeOfDay::Day},      {17, TimeOfDay::Evening}, {19, TimeOfDay::Evening},
      {20, TimeOfDay::Night},    {23, TimeOfDay::Night}};
  for (const auto& [hour, time] : cases) {
    EXPECT_EQ(battleTimeOfDay(hour), time) << hour;
  }
  // 24 is the first value past the hours of a day. FAIL() is reached when the call returns without
  // throwing, and it ends the test there.
  try {
    battleTimeOfDay(24);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid battle hour");
  }
}

TEST(BattleTime, Night) {
  EXPECT_FALSE(isBattleNight(0));
  EXPECT_FALSE(isBattleNight(1));
  EXPECT_FALSE(isBattleNight(2));
  // The argument is a time class, not an hour: 3 and 4 are night, and 5 is refused below although
  // battleTimeOfDay accepts 5.
  EXPECT_TRUE(isBattleNight(3));
  EXPECT_TRUE(isBattleNight(4));
  try {
    isBattleNight(5);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid battle time");
  }
}

TEST(BattleTime, TerrainNames) {
  EXPECT_EQ(gen4::battleTerrainFromName("great_marsh"), BattleTerrain::GreatMarsh);
  EXPECT_EQ(gen4::battleTerrainFromName("plain"), BattleTerrain::Plain);
  EXPECT_EQ(gen4::battleTerrainFromName("special"), BattleTerrain::Special);
  // Names match exactly. A capital letter, a trailing space or an empty name gives an empty
  // optional instead of an exception.
  EXPECT_FALSE(gen4::battleTerrainFromName("Water").has_value());
  EXPECT_FALSE(gen4::battleTerrainFromName("water ").has_value());
  EXPECT_FALSE(gen4::battleTerrainFromName("").has_value());
  for (std::uint32_t terrain = 0; terrain <= 12; ++terrain) {
    EXPECT_EQ(gen4::battleTerrainFromName(gen4::battleTerrainName(terrain)), static_cast<BattleTerrain>(terrain));
  }
  EXPECT_EQ(gen4::battleTerrainName(7), "water");
  try {
    // The number-to-name direction throws past 12, unlike the lookup by name.
    gen4::battleTerrainName(13);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid battle terrain");
  }
}

TEST(BattleTime, EncounterTerrain) {
  EXPECT_EQ(gen4::encounterBattleTerrain(2, EncounterOrigin::Surfing), BattleTerrain::Water);
  // Fishing replaces the terrain: 5 gives Water here but Cave on foot.
  EXPECT_EQ(gen4::encounterBattleTerrain(5, EncounterOrigin::Fishing), BattleTerrain::Water);
  EXPECT_EQ(gen4::encounterBattleTerrain(5, EncounterOrigin::OnFoot), BattleTerrain::Cave);
  try {
    // Both arguments are invalid, and the terrain error wins, so the terrain is checked before the
    // origin. The next block passes a valid terrain to reach the origin error.
    gen4::encounterBattleTerrain(13, static_cast<EncounterOrigin>(3));
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid battle terrain");
  }
  try {
    gen4::encounterBattleTerrain(2, static_cast<EncounterOrigin>(3));
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid encounter origin");
  }
}

}  // namespace
}  // namespace yorl
