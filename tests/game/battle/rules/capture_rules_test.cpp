// The ball rules: every ball's modified rate and factor, the catch value and shake threshold, and the shake draws
// that stop at the first draw at or above the threshold.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "content/scripted_random.h"
#include "content/small_database.h"
#include "content/zevuduz_rules.h"
#include "game/battle/rules/capture_rules.h"

namespace yorl {
namespace {

using testing::ScriptedDraw;
using testing::ScriptedRandom;

// A player's level 40 battler of another species against a level 20 wild one, nothing special about the throw.
CaptureContext captureBaseContext() {
  // The values keep clear of most special cases: the species differ, weight 1500 leaves the Heavy
  // Ball's rate alone, and speed 65 is under the Fast Ball's 100. Only the levels matter at once,
  // as 40 against 20 doubles the rate of a Level Ball.
  CaptureContext context;
  context.playerSpecies = 1;
  context.wildSpecies = 4;
  context.playerLevel = 40;
  context.wildLevel = 20;
  context.wildWeight = 1500;
  context.wildBaseSpeed = 65;
  // Opposite genders, so a Love Ball row has only to make the species equal.
  context.playerGender = 1;
  context.wildGender = 2;
  return context;
}

// Some balls change the rate and others the factor. Checking both shows that a ball leaves the
// other number alone.
TEST(CaptureRules, EveryBallHasItsRateAndFactor) {
  struct BallCase {
    const char* ball;
    std::int32_t speciesRate;
    std::function<void(CaptureContext&)> change;
    // Kept from 1 to 255: a Level Ball at 8 times 45 would give 360 and stops at 255, and a Heavy
    // Ball on rate 3 at weight 500 stops at 1.
    std::int32_t rate;
    // In tenths: 10 changes nothing, 35 is three and a half times.
    std::int32_t factor;
    bool sure;
  };
  const auto none = [](CaptureContext&) {};
  // The Level Ball needs more than a full step: level 40 against 20 is just double and gives 2
  // times, 15 gives 4 times, 9 gives 8 times. The Nest Ball takes 40 minus the wild level, at
  // least 10, so level 5 gives 35. The Timer Ball adds the round to 10, up to 40, so round 12
  // gives 22. The Quick Ball has 40 in round 0 and 10 in round 1.
  const BallCase cases[] = {
      {"ball", 45, none, 45, 10, false},
      {"greatball", 45, none, 45, 15, false},
      {"ultraball", 45, none, 45, 20, false},
      {"masterball", 45, none, 45, 10, true},
      {"level_ball", 45, none, 90, 10, false},
      {"level_ball", 45, [](CaptureContext& c) { c.wildLevel = 15; }, 180, 10, false},
      {"level_ball", 45, [](CaptureContext& c) { c.wildLevel = 9; }, 255, 10, false},
      {"level_ball", 20, [](CaptureContext& c) { c.wildLevel = 9; }, 160, 10, false},
      {"level_ball", 45, [](CaptureContext& c) { c.wildLevel = 40; }, 45, 10, false},
      {"lure_ball", 45, none, 45, 10, false},
      {"lure_ball", 45, [](CaptureContext& c) { c.fishing = true; }, 135, 10, false},
      {"moon_ball", 45, none, 45, 10, false},
      {"moon_ball", 45, [](CaptureContext& c) { c.wildSpecies = 35; }, 180, 10, false},
      {"friend_ball", 45, none, 45, 10, false},
      {"love_ball", 20, [](CaptureContext& c) { c.wildSpecies = 1; }, 160, 10, false},
      {"love_ball", 20, [](CaptureContext& c) { c.wildSpecies = 1, c.wildGender = 1; }, 20, 10, false},
      {"love_ball", 20, [](CaptureContext& c) { c.wildSpecies = 1, c.wildGender = 0, c.playerGender = 0; }, 20, 10,
       false},
      {"heavy_ball", 45, [](CaptureContext& c) { c.wildWeight = 5000; }, 85, 10, false},
      {"heavy_ball", 45, [](CaptureContext& c) { c.wildWeight = 3500; }, 75, 10, false},
      {"heavy_ball", 45, [](CaptureContext& c) { c.wildWeight = 2500; }, 65, 10, false},
      {"heavy_ball", 45, none, 45, 10, false},
      {"heavy_ball", 3, [](CaptureContext& c) { c.wildWeight = 500; }, 1, 10, false},
      {"fast_ball", 45, [](CaptureContext& c) { c.wildBaseSpeed = 100; }, 180, 10, false},
      {"fast_ball", 45, [](CaptureContext& c) { c.wildBaseSpeed = 99; }, 45, 10, false},
      {"park_ball", 45, [](CaptureContext& c) { c.contest = true; }, 45, 15, false},
      {"net_ball", 45, none, 45, 10, false},
      {"net_ball", 45, [](CaptureContext& c) { c.waterOrBug = true; }, 45, 30, false},
      {"nest_ball", 45, [](CaptureContext& c) { c.wildLevel = 5; }, 45, 35, false},
      {"nest_ball", 45, [](CaptureContext& c) { c.wildLevel = 30; }, 45, 10, false},
      {"nest_ball", 45, [](CaptureContext& c) { c.wildLevel = 45; }, 45, 10, false},
      {"repeat_ball", 45, none, 45, 10, false},
      {"repeat_ball", 45, [](CaptureContext& c) { c.caughtBefore = true; }, 45, 30, false},
      {"timer_ball", 45, none, 45, 10, false},
      {"timer_ball", 45, [](CaptureContext& c) { c.round = 12; }, 45, 22, false},
      {"timer_ball", 45, [](CaptureContext& c) { c.round = 45; }, 45, 40, false},
      {"dusk_ball", 45, none, 45, 10, false},
      {"dusk_ball", 45, [](CaptureContext& c) { c.night = true; }, 45, 35, false},
      {"dusk_ball", 45, [](CaptureContext& c) { c.cave = true; }, 45, 35, false},
      {"quick_ball", 45, none, 45, 40, false},
      {"quick_ball", 45, [](CaptureContext& c) { c.round = 1; }, 45, 10, false},
  };
  for (const BallCase& c : cases) {
    CaptureContext context = captureBaseContext();
    c.change(context);
    const std::optional<std::int32_t> kind = ballKind(c.ball);
    // Ends the test on an unknown name, because the next line dereferences the optional.
    ASSERT_TRUE(kind.has_value()) << c.ball;
    const BallEffect effect = ballEffect(*kind, c.speciesRate, context);
    EXPECT_EQ(effect.rate, c.rate) << c.ball << " " << c.speciesRate;
    EXPECT_EQ(effect.factor, c.factor) << c.ball << " " << c.speciesRate;
    EXPECT_EQ(effect.sure, c.sure) << c.ball;
  }
  // Names match exactly: ball is known, Ball is not. An unknown name gives no value here, while
  // captureOdds throws for it.
  EXPECT_FALSE(ballKind("Ball").has_value());
  EXPECT_FALSE(ballKind("potion").has_value());
}

// Each change puts one field just outside its range while ball 0 and rate 45 stay valid, so the
// throw comes from that field. 494 is one past the last Generation IV species.
TEST(CaptureRules, OutOfRangeInputIsRefused) {
  const std::function<void(CaptureContext&)> changes[] = {
      [](CaptureContext& c) { c.wildSpecies = 494; }, [](CaptureContext& c) { c.playerLevel = 0; },
      [](CaptureContext& c) { c.wildWeight = 0; },    [](CaptureContext& c) { c.wildBaseSpeed = 256; },
      [](CaptureContext& c) { c.wildGender = 3; },    [](CaptureContext& c) { c.round = -1; },
  };
  for (const auto& change : changes) {
    CaptureContext context = captureBaseContext();
    change(context);
    EXPECT_THROW(ballEffect(0, 45, context), std::invalid_argument);
  }
  // The table above has eighteen balls; counted from 0, 18 is the first number without one.
  EXPECT_THROW(ballEffect(18, 45, captureBaseContext()), std::invalid_argument);
  EXPECT_THROW(ballEffect(0, 0, captureBaseContext()), std::invalid_argument);
  // Caught by hand to compare the message too; ADD_FAILURE covers the case that nothing is thrown.
  try {
    ballEffect(*ballKind("park_ball"), 45, captureBaseContext());
    ADD_FAILURE() << "a Park Ball outside the contest";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid Generation IV capture input");
  }
  // The target is maximum HP, HP, species rate and status. HP must lie between 1 and the maximum,
  // 7 is past the last status, and 41 is above the highest factor of 40.
  EXPECT_THROW(catchOdds(CaptureTarget{100, 0, 45, 0}, BallEffect{45, 10, false}), std::invalid_argument);
  EXPECT_THROW(catchOdds(CaptureTarget{100, 101, 45, 0}, BallEffect{45, 10, false}), std::invalid_argument);
  EXPECT_THROW(catchOdds(CaptureTarget{100, 50, 45, 7}, BallEffect{45, 10, false}), std::invalid_argument);
  EXPECT_THROW(catchOdds(CaptureTarget{100, 50, 45, 0}, BallEffect{45, 41, false}), std::invalid_argument);
}

// The value is rate times factor over 10, times (3 max HP - 2 HP) / (3 max HP), then times the
// status, rounded down at each step. Sleeping at 1 of 300 HP with rate 255 and factor 20 this runs
// 510, 508, 1016.
TEST(CaptureRules, CatchValueAndThresholdFollowHpStatusAndBall) {
  struct OddsCase {
    const char* name;
    CaptureTarget target;
    BallEffect effect;
    // Value and threshold. The threshold is 1048560 divided by the fourth root of 16711680 over
    // the value, taken as two square roots, each rounded down. For 15 this runs 1114112, 1055, 32
    // and 32767.
    CaptureOdds odds;
  };
  // Values 1 to 254 get a threshold; above that the catch is certain. The Master Ball skips the
  // calculation, so a value of 0 means failure only when the threshold is 0 as well.
  const OddsCase cases[] = {
      {"smallest open value", {100, 100, 3, 0}, {3, 10, false}, {1, 16643}},
      {"full HP is a third of x", {100, 100, 45, 0}, {45, 10, false}, {15, 32767}},
      {"half HP", {100, 50, 45, 0}, {45, 10, false}, {30, 38835}},
      {"poison raises by half", {100, 100, 45, 1}, {45, 10, false}, {22, 36157}},
      {"paralysis raises by half", {100, 100, 45, 4}, {45, 10, false}, {22, 36157}},
      {"sleep doubles", {100, 100, 45, 5}, {45, 10, false}, {30, 38835}},
      {"freeze doubles", {100, 100, 45, 6}, {45, 10, false}, {30, 38835}},
      {"largest open value", {1, 1, 254, 0}, {254, 30, false}, {254, 65535}},
      {"sleeping at 1 HP of 300 with an Ultra Ball", {300, 1, 255, 5}, {255, 20, false}, {1016, kCertainCapture}},
      {"a value above 254", {30, 1, 255, 0}, {255, 20, false}, {498, kCertainCapture}},
      {"a value of 0", {100, 100, 1, 0}, {1, 10, false}, {0, 0}},
      {"Master Ball", {100, 100, 3, 0}, {3, 10, true}, {0, kCertainCapture}},
  };
  for (const OddsCase& c : cases) {
    EXPECT_EQ(catchOdds(c.target, c.effect), c.odds) << c.name;
  }
}

// rollShakes makes up to four draws and counts those below the threshold: at 32767 a draw of 32766
// passes and 32767 ends the row. Four passes are a catch.
TEST(CaptureRules, ShakesStopAtTheFirstDrawAtOrAboveTheThreshold) {
  struct ShakeCase {
    const char* name;
    CaptureOdds odds;
    std::vector<ScriptedDraw> draws;
    std::int32_t shakes;
  };
  const ShakeCase cases[] = {
      {"Master Ball without draws", {0, kCertainCapture}, {}, 4},
      {"a value above 254 without draws", {1016, kCertainCapture}, {}, 4},
      {"a value of 0 without draws", {0, 0}, {}, 0},
      {"broke free at once", {15, 32767}, {{0, 65535, 32767}}, 0},
      {"one shake", {15, 32767}, {{0, 65535, 100}, {0, 65535, 40000}}, 1},
      {"three shakes", {15, 32767}, {{0, 65535, 0}, {0, 65535, 0}, {0, 65535, 32766}, {0, 65535, 65535}}, 3},
      {"caught after four draws", {15, 32767}, {{0, 65535, 0}, {0, 65535, 1}, {0, 65535, 2}, {0, 65535, 32766}}, 4},
  };
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    const std::int32_t shakes = rollShakes(c.odds, random);
    EXPECT_EQ(shakes, c.shakes);
    EXPECT_EQ(isCaught(shakes), c.shakes == 4);
    // Three and four shakes share index 3, so the index alone cannot tell a near miss from a
    // catch.
    EXPECT_EQ(shakeMessageIndex(shakes), std::min(c.shakes, 3));
  }
  // Pairs that do not fit together: a threshold not belonging to its value, one at value 0, none
  // certain above 254, a value past 2040 (255 times 4 times 2), and a certain catch at an open
  // value.
  const CaptureOdds inconsistent[] = {{15, 32766}, {0, 5}, {300, 5}, {2041, kCertainCapture}, {100, kCertainCapture}};
  for (const CaptureOdds& odds : inconsistent) {
    // No draws are scripted, as the odds have to be refused before the first one.
    ScriptedRandom random({});
    EXPECT_THROW(rollShakes(odds, random), std::invalid_argument) << odds.value << " " << odds.threshold;
  }
  EXPECT_THROW(shakeMessageIndex(5), std::invalid_argument);
  EXPECT_THROW(isCaught(-1), std::invalid_argument);
}

TEST(CaptureRules, OddsOfABallAgainstAWildZevuduz) {
  Database database = testing::smallDatabase({1, 4});
  // The ball rules refuse a weight of 0, so the species is given one.
  database.species.at(4).weight = 85;
  Zevuduz player;
  player.species = 1;
  player.level = 30;
  Zevuduz wild;
  wild.species = 4;
  wild.level = 10;
  // At full HP the HP fraction is exactly a third whatever the stat is, so rate 45 gives 15.
  wild.hp = zevuduzStat(database.species.at(4), wild, 0);
  const CaptureOdds plain = captureOdds(database, wild, player, "ball", CaptureConditions{});
  EXPECT_EQ(plain, (CaptureOdds{15, 32767}));
  // The battler's status is numbered differently from CaptureTarget's: 4 is sleep here and
  // doubles, while a target's 4 is paralysis. With the Great Ball 45 becomes 67, a third is 22,
  // and doubled that is 44; paralysis would give 33.
  wild.status = 4;
  const CaptureOdds asleep = captureOdds(database, wild, player, "greatball", CaptureConditions{});
  EXPECT_EQ(asleep.value, 44);
  EXPECT_EQ(captureOdds(database, wild, player, "masterball", CaptureConditions{}), (CaptureOdds{0, kCertainCapture}));
  try {
    captureOdds(database, wild, player, "potion", CaptureConditions{});
    ADD_FAILURE() << "an unknown ball";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid capture ball or species");
  }
}

}  // namespace
}  // namespace yorl
