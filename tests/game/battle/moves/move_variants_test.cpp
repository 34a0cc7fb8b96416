// Terrain moves, Magnitude, multi-hit counts, Stockpile, Weather Ball, Damp, crash and fixed damage, healing.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "content/scripted_random.h"
#include "game/battle/moves/move_variants.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

TEST(MoveVariants, TerrainMovesAndSecretPower) {
  // The position in this list is the terrain number, so the order matters; its thirteen entries
  // cover 0 to 12, and 13 is the first number refused.
  const std::vector<TerrainMove> moves = {
      {89, "earthquake"},  {89, "earthquake"}, {402, "seed_bomb"}, {402, "seed_bomb"}, {157, "rock_slide"},
      {157, "rock_slide"}, {59, "blizzard"},   {56, "hydro_pump"}, {58, "ice_beam"},   {161, "tri_attack"},
      {426, "mud_bomb"},   {403, "air_slash"}, {161, "tri_attack"}};
  for (std::int32_t terrain = 0; terrain <= 12; ++terrain) {
    EXPECT_EQ(terrainMoveProgram(terrain), moves[static_cast<std::size_t>(terrain)]) << terrain;
  }
  // In each expected effect one of the last two fields is -1, meaning not used, and the other
  // carries the value.
  EXPECT_EQ(secretPowerEffect(0), (SecretPowerEffect{0, 5, -1}));
  EXPECT_EQ(secretPowerEffect(3), (SecretPowerEffect{1, -1, 0}));
  EXPECT_EQ(secretPowerEffect(5), (SecretPowerEffect{2, -1, 0}));
  EXPECT_EQ(secretPowerEffect(8), (SecretPowerEffect{3, -1, 0}));
  EXPECT_EQ(secretPowerEffect(7), (SecretPowerEffect{4, 0, -1}));
  EXPECT_EQ(secretPowerEffect(12), (SecretPowerEffect{5, -1, 0}));
  EXPECT_EQ(secretPowerEffect(10), (SecretPowerEffect{6, 4, -1}));
  EXPECT_EQ(secretPowerEffect(11), (SecretPowerEffect{7, 6, -1}));
  expectError<std::invalid_argument>([] { terrainMoveProgram(13); }, "Invalid terrain program context");
  expectError<std::invalid_argument>([] { secretPowerEffect(-1); }, "Invalid terrain program context");
}

TEST(MoveVariants, MagnitudeBands) {
  struct Case {
    std::int32_t roll, magnitude, power;
  };
  // The rolls sit on the edges of the bands: 4 is the last roll for magnitude 4 and 5 the first
  // for magnitude 5, and likewise 14 and 15, or 94 and 95. Valid rolls end at 99.
  for (const Case c :
       {Case{0, 4, 10}, Case{4, 4, 10}, Case{5, 5, 30}, Case{14, 5, 30}, Case{15, 6, 50}, Case{35, 7, 70},
        Case{65, 8, 90}, Case{85, 9, 110}, Case{94, 9, 110}, Case{95, 10, 150}, Case{99, 10, 150}}) {
    EXPECT_EQ(magnitude(c.roll, false), (MagnitudeResult{c.magnitude, c.power, 10})) << c.roll;
  }
  // The factor is in tenths: 10 leaves the damage as it is and 20 doubles it.
  EXPECT_EQ(magnitude(50, true).digFactor, 20);
  expectError<std::invalid_argument>([] { magnitude(100, false); }, "Invalid Magnitude roll");
  // Power is halved and rounded down, 95 to 47, only when the second argument is 3 and the flag is
  // set.
  EXPECT_EQ(mudSportPower(95, 3, true), 47);
  EXPECT_EQ(mudSportPower(95, 2, true), 95);
  EXPECT_EQ(mudSportPower(95, 3, false), 95);
  expectError<std::invalid_argument>([] { mudSportPower(-1, 3, true); }, "Invalid Mud Sport move power");
  EXPECT_TRUE(mudSportCanStart(false));
  EXPECT_FALSE(mudSportCanStart(true));
}

TEST(MoveVariants, MultiHitCountsDrawInOrder) {
  struct Case {
    std::int32_t family;
    bool skillLink;
    std::vector<std::int32_t> draws;
    std::int32_t hits;
  };
  // Family 1 draws from 0 to 3. A first draw of 0 or 1 gives 2 or 3 hits at once; 2 or 3 calls for
  // a second draw, which decides alone, so {3, 2} gives 2 + 2 = 4. The empty lists mark cases that
  // must not draw. Skill Link turns family 1 into five hits but leaves family 4 at two.
  const std::vector<Case> cases = {
      {0, false, {}, 1},  {2, false, {}, 2},  {4, true, {}, 2},      {3, false, {}, 3},     {1, true, {}, 5},
      {1, false, {0}, 2}, {1, false, {1}, 3}, {1, false, {2, 0}, 2}, {1, false, {3, 2}, 4}, {1, false, {2, 3}, 5},
  };
  for (const Case& c : cases) {
    std::vector<testing::ScriptedDraw> draws;
    for (const std::int32_t value : c.draws) {
      draws.push_back({0, 3, value});
    }
    testing::ScriptedRandom random(draws);
    EXPECT_EQ(hitCount(c.family, c.skillLink, random), c.hits) << c.family;
  }
  testing::ScriptedRandom none({});
  expectError<std::invalid_argument>([&] { hitCount(5, false, none); }, "Invalid multi-hit family");
  // Family 3 changes its mode with the hit index, while family 1 still has mode 1 at index 4. That
  // is the last index, as no family hits more than five times.
  EXPECT_EQ(hitMode(3, 0), 0);
  EXPECT_EQ(hitMode(3, 2), 2);
  EXPECT_EQ(hitMode(1, 4), 1);
  expectError<std::invalid_argument>([] { hitMode(1, 5); }, "Invalid hit index");
}

TEST(MoveVariants, CaptivateAndTriAttack) {
  // Equal genders or a 0 gender give 2. Otherwise a 12 in the second field gives 1, unless the
  // first field is 104, which lifts that block.
  EXPECT_EQ(captivateOutcome({0, 0}, 1, 2), 0);
  EXPECT_EQ(captivateOutcome({0, 12}, 1, 2), 1);
  EXPECT_EQ(captivateOutcome({104, 12}, 1, 2), 0);
  EXPECT_EQ(captivateOutcome({0, 0}, 1, 1), 2);
  EXPECT_EQ(captivateOutcome({0, 0}, 0, 2), 2);
  expectError<std::invalid_argument>([] { captivateOutcome({}, 3, 1); }, "Invalid Captivate gender");
  // The result is the index less three, so 3 gives 0 and 5 gives 2.
  EXPECT_EQ(triAttackStatus(3), 0);
  EXPECT_EQ(triAttackStatus(5), 2);
  expectError<std::invalid_argument>([] { triAttackStatus(6); }, "Invalid Tri Attack subscript index");
}

TEST(MoveVariants, StockpileFamily) {
  // A valid state is shown by not throwing. The count runs from 0 to 3, and neither boost may be
  // negative or larger than the count.
  checkStockpileState(3, 3, 2);
  for (const auto& [count, def, spDef] : std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
           {4, 0, 0}, {1, 2, 0}, {1, 0, -1}, {-1, 0, 0}}) {
    expectError<std::invalid_argument>(
        [count = count, def = def, spDef = spDef] { checkStockpileState(count, def, spDef); },
        "Invalid Stockpile state");
  }
  // The first argument picks the rule: 1 is penalised at a full count of three, 2 and 3 when
  // nothing is stored. Rule 3 also gives a milder -8 at full HP, so 10 of 10 costs 8 and 9 of 10
  // costs nothing.
  EXPECT_EQ(stockpilePenalty(1, 3, 0, 0, 5, 10), -10);
  EXPECT_EQ(stockpilePenalty(1, 2, 0, 0, 5, 10), 0);
  EXPECT_EQ(stockpilePenalty(2, 0, 0, 0, 5, 10), -10);
  EXPECT_EQ(stockpilePenalty(3, 0, 0, 0, 10, 10), -10);
  EXPECT_EQ(stockpilePenalty(3, 1, 0, 0, 10, 10), -8);
  EXPECT_EQ(stockpilePenalty(3, 1, 0, 0, 9, 10), 0);
  EXPECT_EQ(stockpilePenalty(0, 3, 0, 0, 9, 10), 0);
  expectError<std::invalid_argument>([] { stockpilePenalty(3, 1, 0, 0, 11, 10); }, "Invalid Stockpile AI HP");
  expectError<std::invalid_argument>([] { stockpilePenalty(3, 1, 0, 0, 0, 0); }, "Invalid Stockpile AI HP");
  EXPECT_EQ(spitUpPower(3), 300);
  expectError<std::invalid_argument>([] { spitUpPower(0); }, "Invalid Spit Up count");
  // One, two or three stored give a quarter, half or all of the maximum. A quarter of 3 rounds
  // down to 0 and is raised to 1.
  EXPECT_EQ(swallowHealing(3, 1), 1);
  EXPECT_EQ(swallowHealing(100, 1), 25);
  EXPECT_EQ(swallowHealing(100, 2), 50);
  EXPECT_EQ(swallowHealing(100, 3), 100);
  expectError<std::invalid_argument>([] { swallowHealing(0, 1); }, "Invalid Swallow input");
  expectError<std::invalid_argument>([] { swallowHealing(10, 4); }, "Invalid Swallow input");
  // The released count is taken off the stage and the result held at -6: -5 less 3 would be -8.
  EXPECT_EQ(stockpileReleaseStage(-5, 3), -6);
  EXPECT_EQ(stockpileReleaseStage(3, 2), 1);
  expectError<std::invalid_argument>([] { stockpileReleaseStage(7, 0); }, "Invalid Stockpile stage");
  expectError<std::invalid_argument>([] { stockpileReleaseStage(0, 4); }, "Invalid Stockpile stage");
}

TEST(MoveVariants, WeatherBallAndDamp) {
  // A true second field makes weather 1 count as none. The separate flag raises the power to 100
  // even with no weather, but the form stays 0.
  EXPECT_EQ(weatherBallForm({1, true}, false), (WeatherBallForm{0, 50}));
  EXPECT_EQ(weatherBallForm({0, false}, false), (WeatherBallForm{0, 50}));
  EXPECT_EQ(weatherBallForm({0, false}, true), (WeatherBallForm{0, 100}));
  EXPECT_EQ(weatherBallForm({1, false}, false), (WeatherBallForm{1, 100}));
  EXPECT_EQ(weatherBallForm({2, false}, false), (WeatherBallForm{2, 100}));
  EXPECT_EQ(weatherBallForm({3, false}, false), (WeatherBallForm{12, 100}));
  EXPECT_EQ(weatherBallForm({4, false}, false), (WeatherBallForm{5, 100}));
  expectError<std::invalid_argument>([] { weatherBallForm({5, false}, false); }, "Invalid weather for Weather Ball");
  // A 6 on either side blocks the explosion only if the flag beside it is true. A 104 on the first
  // side ignores the other side's 6.
  EXPECT_TRUE(dampBlocksExplosion(6, true, 0, true));
  EXPECT_TRUE(dampBlocksExplosion(0, true, 6, true));
  EXPECT_FALSE(dampBlocksExplosion(104, true, 6, true));
  EXPECT_FALSE(dampBlocksExplosion(0, true, 6, false));
  EXPECT_FALSE(dampBlocksExplosion(6, false, 0, true));
}

TEST(MoveVariants, CrashAndFixedDamage) {
  // Crash damage is half the damage, at least 1 for a hit above zero and at most half the maximum
  // HP: 200 against 100 HP would be 100 and is cut to 50.
  EXPECT_EQ(crashDamage(1, 100), 1);
  EXPECT_EQ(crashDamage(0, 100), 0);
  EXPECT_EQ(crashDamage(80, 100), 40);
  EXPECT_EQ(crashDamage(200, 100), 50);
  EXPECT_EQ(crashDamage(200, 3), 1);
  expectError<std::invalid_argument>([] { crashDamage(-1, 100); }, "Invalid Generation IV crash input");
  expectError<std::invalid_argument>([] { crashDamage(1, 65536); }, "Invalid Generation IV crash input");
  EXPECT_EQ(superFangDamage(1), 1);
  EXPECT_EQ(superFangDamage(99), 49);
  // The level is multiplied by the roll in tenths: 50 * 15 / 10 = 75. Level 1 with roll 5 rounds
  // down to 0 and is raised to 1.
  EXPECT_EQ(psywaveDamage(1, 5), 1);
  EXPECT_EQ(psywaveDamage(50, 15), 75);
  EXPECT_EQ(endeavorDamage(10, 10), std::make_pair(0, false));
  // The damage is the gap that brings the target down to the user's HP, 40 - 10 = 30. With no gap
  // the flag is false.
  EXPECT_EQ(endeavorDamage(10, 40), std::make_pair(30, true));
  const std::vector<std::function<void()>> bad = {
      [] { superFangDamage(0); },
      [] { psywaveDamage(0, 5); },
      [] { psywaveDamage(10, 16); },
      [] { endeavorDamage(0, 5); },
      [] {
        oneHitKoNeedsRoll({0, 1});
      },
      [] {
        oneHitKoNeedsRoll({1, 1, 101});
      },
      [] {
        oneHitKoNeedsRoll({1, 1, 30, false, false, 3});
      },
      [] {
        // A roll must be passed exactly when oneHitKoNeedsRoll asks for one: here it is missing,
        // and in the next case it is given although Sturdy already decides. The last case passes
        // 100, one past the highest roll.
        oneHitKo({50, 50}, std::nullopt);
      },
      [] {
        oneHitKo({50, 50, 30, true}, 5);
      },
      [] {
        oneHitKo({50, 50}, 100);
      },
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    // All these cases throw the same message, so the index is what tells a failing one apart.
    SCOPED_TRACE(i);
    expectError<std::invalid_argument>(bad[i], "Invalid Generation IV fixed damage input");
  }
}

TEST(MoveVariants, OneHitKnockOuts) {
  struct Case {
    const char* name;
    OneHitKoInput input;
    bool needsRoll;
    std::optional<std::int32_t> roll;
    OneHitKoResult expected;
  };
  // The chance is the accuracy plus the level lead, and the roll must be below it: 30 misses at
  // equal levels, but with a lead of 10 the limit is 40 and 39 hits. A lower level fails even on
  // roll 0, and No Guard does not change that or remove the need for a roll.
  const std::vector<Case> cases = {
      {"hits", {50, 50, 30}, true, 29, {0, false}},
      {"misses", {50, 50, 30}, true, 30, {1, false}},
      {"level gap widens", {60, 50, 30}, true, 39, {0, false}},
      {"lower level fails", {49, 50, 30}, true, 0, {2, false}},
      {"lower level fails under no guard", {49, 50, 30, false, true}, true, 99, {2, true}},
      {"no guard", {50, 50, 30, false, true}, false, std::nullopt, {0, true}},
      {"own lock-on", {50, 50, 30, false, false, 1}, false, std::nullopt, {0, true}},
      {"foreign lock-on still rolls", {50, 50, 30, false, false, 2}, true, 40, {1, true}},
      {"sturdy", {50, 50, 30, true}, false, std::nullopt, {3, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(oneHitKoNeedsRoll(c.input), c.needsRoll) << c.name;
    EXPECT_EQ(oneHitKo(c.input, c.roll), c.expected) << c.name;
  }
}

TEST(MoveVariants, Healing) {
  EXPECT_EQ(halfHealing(1), 1);
  EXPECT_EQ(halfHealing(101), 50);
  // The plain half rounds down to 0 here with no lift to 1, unlike halfHealing, while the quarter
  // of 2 under weather 4 is lifted to 1.
  EXPECT_EQ(weatherHealing(1, {}), 0);
  EXPECT_EQ(weatherHealing(100, {1, true}), 50);
  // Weather 1 heals two thirds, 66 of 100, and weather 2 a quarter. With the second field true the
  // weather is ignored and half is healed.
  EXPECT_EQ(weatherHealing(100, {1, false}), 66);
  EXPECT_EQ(weatherHealing(100, {2, false}), 25);
  EXPECT_EQ(weatherHealing(2, {4, false}), 1);
  expectError<std::invalid_argument>([] { halfHealing(0); }, "Invalid healing maximum HP");
  expectError<std::invalid_argument>([] { weatherHealing(65536, {}); }, "Invalid healing maximum HP");
  expectError<std::invalid_argument>([] { weatherHealing(10, {5, false}); }, "Invalid healing weather");
  // Both sides move to the rounded-down average and the result holds the changes: 41 / 2 = 20, so
  // the first gains 10 and the second loses 11.
  EXPECT_EQ(painSplit(10, 31), std::make_pair(10, -11));
  expectError<std::invalid_argument>([] { painSplit(65536, 0); }, "Invalid Pain Split HP");
}

}  // namespace
}  // namespace yorl
