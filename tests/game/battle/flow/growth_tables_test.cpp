// The growth and battle tables: every growth curve at its edge levels, the friendship a fainted battler loses by
// level gap, the field moves that cannot be forgotten, and the odds of driving a battler away.
#include <gtest/gtest.h>

#include <array>

#include "content/experience.h"
#include "game/battle/battle_bench.h"
#include "game/battle/flow/faint_handling.h"
#include "game/links/move_rules.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;

// Compares experience, friendship, move forgetting and driving away with tables of expected
// results, picking inputs on both sides of each threshold. The experience and move tests need only
// a bare species or party member. The other two start a new battle for each row and overwrite the
// active battlers before calling the battle code, so no row sees what an earlier one left behind.
TEST(GrowthTables, EveryCurveAtLevelsZeroOneTwoFiftyHundredAndBeyond) {
  // Levels outside 1 to 100 are held to the ends: 0 gives no experience, like level 1, and 150
  // gives the same total as 100.
  constexpr std::array<std::int32_t, 6> kLevels = {0, 1, 2, 50, 100, 150};
  struct CurveRow {
    const char* curve;
    std::array<std::int32_t, 6> experience;
  };
  const CurveRow rows[] = {
      {"fast", {0, 0, 6, 100000, 800000, 800000}},     {"medium", {0, 0, 8, 125000, 1000000, 1000000}},
      {"slow", {0, 0, 10, 156250, 1250000, 1250000}},  {"mediumslow", {0, 0, 9, 117360, 1059860, 1059860}},
      {"erratic", {0, 0, 15, 125000, 600000, 600000}}, {"fluctuating", {0, 0, 4, 142500, 1640000, 1640000}},
  };
  for (const CurveRow& row : rows) {
    Species species;
    species.growthCurve = row.curve;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
      EXPECT_EQ(experienceForLevel(species, kLevels[i]), row.experience[i]) << row.curve << " level " << kLevels[i];
    }
  }
}

TEST(GrowthTables, AFaintedBattlerLosesMoreFriendshipToAFoeThirtyLevelsAbove) {
  struct Case {
    std::int32_t gap;
    std::int32_t friendship;
    std::int32_t after;
  };
  // A gap of 29 costs 1 point. A gap of 30 costs 5 from 70 or 150 but 10 from 220, and the result
  // stops at 0, so 3 - 5 gives 0.
  const Case cases[] = {
      {29, 70, 69}, {30, 70, 65}, {29, 150, 149}, {30, 150, 145}, {29, 220, 219}, {30, 220, 210}, {30, 3, 0},
  };
  for (const Case& c : cases) {
    BattleBench harness;
    BattleBuilder().start(harness);
    Zevuduz& player = harness.flow().activeBattler(true);
    player.level = 20;
    player.hp = 0;
    player.friendship = c.friendship;
    harness.flow().activeBattler(false).level = 20 + c.gap;
    faintAndExperience(harness.context(), harness.flow(), true);
    EXPECT_EQ(player.friendship, c.after) << "gap " << c.gap << " from " << c.friendship;
    // A faint is processed once.
    faintAndExperience(harness.context(), harness.flow(), true);
    EXPECT_EQ(player.friendship, c.after) << "gap " << c.gap << " from " << c.friendship;
  }
}

TEST(GrowthTables, TheEightFieldMovesCannotBeForgotten) {
  Zevuduz member;
  for (const char* move : {"cut", "fly", "surf", "strength", "waterfall", "rock_smash", "defog", "rock_climb"}) {
    // The field move sits in slot 1 beside an ordinary move, which shows that the refusal belongs
    // to the slot asked about and not to the whole member.
    member.moves = {ZevuduzMove{"tackle", 10, 0, std::nullopt}, ZevuduzMove{move, 10, 0, std::nullopt}};
    EXPECT_TRUE(canForgetMove(member, 0)) << move;
    EXPECT_FALSE(canForgetMove(member, 1)) << move;
  }
  member.moves = {ZevuduzMove{"not_a_known_move", 10, 0, std::nullopt}};
  EXPECT_TRUE(canForgetMove(member, 0));
  EXPECT_FALSE(canForgetMove(member, 1)) << "a slot outside the list";
}

TEST(GrowthTables, DrivingAwayAHigherLevelTargetDependsOnTheDraw) {
  struct Case {
    std::int32_t userLevel;
    std::int32_t targetLevel;
    // -1: decided without a draw.
    std::int32_t draw;
    bool succeeds;
  };
  // The rows fit comparing draw * (user + target) / 256 with target / 4, in whole numbers. For 10
  // against 50, a draw of 51 gives 11, below 12, and fails; 52 gives 12 and succeeds. A user at or
  // above the target's level succeeds at once.
  const Case cases[] = {
      {50, 50, -1, true}, {60, 20, -1, true}, {10, 50, 51, false},  {10, 50, 52, true},  {1, 100, 63, false},
      {1, 100, 64, true}, {1, 100, 0, false}, {99, 100, 32, false}, {99, 100, 33, true},
  };
  for (const Case& c : cases) {
    BattleBench harness;
    BattleBuilder().start(harness);
    Zevuduz& user = harness.flow().activeBattler(true);
    Zevuduz& target = harness.flow().activeBattler(false);
    user.level = c.userLevel;
    target.level = c.targetLevel;
    std::vector<testing::ScriptedDraw> draws;
    // The entry reads lowest value, highest value, result. Rows marked -1 leave the script empty.
    if (c.draw >= 0) draws.push_back({0, 255, c.draw});
    harness.withDraws(draws, [&] {
      EXPECT_EQ(harness.flow().phazeSucceeds(user, target), c.succeeds)
          << c.userLevel << " against " << c.targetLevel << " draw " << c.draw;
    });
  }
}

}  // namespace
}  // namespace yorl
