// Variable move power: kinds, each formula's boundaries, applying a kind to two battlers, the damaged mark.
#include <gtest/gtest.h>

#include <vector>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/battle/moves/variable_power.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Checks move power in layers: effect names map to kind numbers, each formula is called directly
// at its edges, and applyVariablePower picks a formula by kind and feeds it from two battlers. The
// fixture passes the same kind numbers that the name lookup returns. Bad input is expected to
// throw std::invalid_argument. The last test covers the hit mark that kind 12 reads.
TEST(VariablePower, KindsByEffectName) {
  EXPECT_EQ(variablePowerKind("BATTLE_EFFECT_INCREASE_POWER_WITH_WEIGHT"), 1);
  EXPECT_EQ(variablePowerKind("BATTLE_EFFECT_HIGHER_POWER_WHEN_LOW_PP"), 9);
  EXPECT_EQ(variablePowerKind("BATTLE_EFFECT_DOUBLE_POWER_AND_CURE_PARALYSIS"), 14);
  EXPECT_EQ(variablePowerKind("BATTLE_EFFECT_HIT"), 0);
  // The trailing space makes the name unknown: matching is exact, and unknown names give 0, the
  // kind that leaves the base power alone.
  EXPECT_EQ(variablePowerKind("BATTLE_EFFECT_DOUBLE_POWER_IF_HIT "), 0);
}

TEST(VariablePower, FormulaBoundaries) {
  // Upper limits belong to the lower step: 100 still gives 20, 101 gives 40.
  for (const auto& [weight, power] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {1, 20}, {100, 20}, {101, 40}, {250, 40}, {251, 60}, {500, 60}, {1000, 80}, {2000, 100}, {2001, 120}}) {
    EXPECT_EQ(weightPower(weight), power) << weight;
  }
  EXPECT_EQ(gyroBallPower(1, 65535), 150);
  // The result is 25 * second / first + 1, capped at 150: equal speeds give 26, 25 against 148
  // gives 149, and 1 against 6 would give 151 but is cut.
  EXPECT_EQ(gyroBallPower(100, 100), 26);
  EXPECT_EQ(gyroBallPower(25, 148), 149);
  EXPECT_EQ(gyroBallPower(1, 6), 150);
  EXPECT_EQ(flailPower(1, 300), 200);
  EXPECT_EQ(flailPower(300, 300), 20);
  EXPECT_EQ(flailPower(0, 300), 200);
  // With a maximum of 64, the current HP is directly its share in 64ths.
  EXPECT_EQ(flailPower(5, 64), 150);
  EXPECT_EQ(flailPower(12, 64), 100);
  EXPECT_EQ(flailPower(21, 64), 80);
  EXPECT_EQ(flailPower(42, 64), 40);
  EXPECT_EQ(flailPower(64, 64), 20);
  // 150 * 1 / 400 rounds down to 0 and is raised to 1.
  EXPECT_EQ(hpScaledPower(150, 1, 400), 1);
  EXPECT_EQ(hpScaledPower(150, 200, 400), 75);
  EXPECT_EQ(wringOutPower(300, 300), 121);
  EXPECT_EQ(wringOutPower(0, 300), 1);
  // Doubling needs at most half HP: twice 50 is 100, within 101, while twice 51 is 102.
  EXPECT_EQ(brinePower(65, 50, 101), 130);
  EXPECT_EQ(brinePower(65, 51, 101), 65);
  EXPECT_EQ(facadePower(70, 5), 70);
  EXPECT_EQ(facadePower(70, 2), 140);
  EXPECT_EQ(facadePower(70, 0), 70);
  // Only raised stages count, 20 each on top of 60: 6 + 2 would give 220 and is capped at 200,
  // while lowered stages leave 60.
  EXPECT_EQ(punishmentPower({6, 0, 0, 0, 2, 0, 0}), 200);
  EXPECT_EQ(punishmentPower({-6, -1, 0, 0, 0, 0, 0}), 60);
  EXPECT_EQ(punishmentPower({3, 0, 0, 0, 0, 0, 3}), 180);
  for (const auto& [pp, power] :
       std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 200}, {1, 80}, {2, 60}, {3, 50}, {4, 40}, {5, 40}}) {
    EXPECT_EQ(trumpCardPower(pp), power) << pp;
  }
  EXPECT_EQ(doubledPower(60, true), 120);
  // The pair holds the power and the rule whose cure applies, or 0 for none. Rule 1 answers to
  // status 5 and rule 2 to status 4; the last argument, a substitute, blocks both.
  EXPECT_EQ(statusCurePower(60, 1, 5, true), std::make_pair(60, 0));
  EXPECT_EQ(statusCurePower(60, 1, 5, false), std::make_pair(120, 1));
  EXPECT_EQ(statusCurePower(60, 2, 5, false), std::make_pair(60, 0));
  EXPECT_EQ(statusCurePower(60, 2, 4, false), std::make_pair(120, 2));
}

TEST(VariablePower, RejectedInputs) {
  // The calls are wrapped so that each throws inside expectError; the traced index tells which one
  // did not.
  const std::vector<std::function<void()>> calls = {
      [] { weightPower(0); },
      [] { weightPower(65536); },
      [] { gyroBallPower(0, 1); },
      [] { flailPower(2, 1); },
      [] { flailPower(-1, 1); },
      [] { flailPower(0, 0); },
      [] { hpScaledPower(0, 1, 1); },
      [] { wringOutPower(1, 65536); },
      [] { brinePower(65536, 1, 1); },
      [] { facadePower(70, 7); },
      [] { punishmentPower({7}); },
      [] { trumpCardPower(256); },
      [] { doubledPower(0, false); },
      [] { statusCurePower(60, 3, 0, false); },
      [] { statusCurePower(60, 1, 7, false); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    expectError<std::invalid_argument>(calls[i], "Invalid Generation IV move power input");
  }
}

class AppliedPower : public ::testing::Test {
 protected:
  AppliedPower() {
    database.species[1].number = 1;
    database.species[1].weight = 1200;
    database.species[1].baseStats = {100, 50, 50, 50, 50, 60};
    user.species = 1;
    user.level = 50;
    target.species = 1;
    target.level = 50;
    // HP comes after species and level because zevuduzStat reads them. Both battlers match, so the
    // target can take the same full HP.
    user.hp = zevuduzStat(database.species[1], user, 0);
    target.hp = user.hp;
  }

  std::int32_t apply(VariablePowerKind kind, std::int32_t base = 60, std::optional<std::int32_t> pp = std::nullopt,
                     const std::optional<PowerSideConditions>& sides = std::nullopt) {
    return applyVariablePower(kind, base, database, user, target, 0, pp, sides, 1);
  }

  Database database;
  Zevuduz user;
  Zevuduz target;
};

// Changes to the battlers carry over from check to check, so the order of these lines matters.
TEST_F(AppliedPower, KindsReadTheirBattlers) {
  EXPECT_EQ(apply(0, 75), 75);
  EXPECT_EQ(apply(1), 100);
  EXPECT_EQ(apply(2), 26);
  PowerSideConditions tailwind;
  tailwind.tailwindTurns[1] = 3;
  // Tailwind on side 1 doubles the target's speed: 25 * 2 + 1 = 51 instead of 26.
  EXPECT_EQ(apply(2, 60, std::nullopt, tailwind), 51);
  EXPECT_EQ(apply(3), 20);
  EXPECT_EQ(apply(4, 150), 150);
  EXPECT_EQ(apply(5), 121);
  EXPECT_EQ(apply(6, 65), 65);
  user.status = 2;
  EXPECT_EQ(apply(7, 70), 140);
  target.stages = {2, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(apply(8), 100);
  EXPECT_EQ(apply(9, 60, 2), 60);
  expectError<std::invalid_argument>([&] { apply(9); }, "Trump Card requires remaining caller PP");
  EXPECT_EQ(apply(10), 60);
  user.physicalDamageTaken = 10;
  user.physicalDamageSource = 0;
  // Damage from source 0, the user itself, does not double the power; it has to come from the
  // target, 1.
  EXPECT_EQ(apply(10), 60);
  user.physicalDamageSource = 1;
  EXPECT_EQ(apply(10), 120);
  EXPECT_EQ(apply(11), 60);
  PowerSideConditions acted;
  acted.acted[1] = true;
  EXPECT_EQ(apply(11, 60, std::nullopt, acted), 120);
  EXPECT_EQ(apply(12), 60);
  target.hitThisRound = true;
  EXPECT_EQ(apply(12), 120);
  target.status = 4;
  // Status 4 doubles kind 13 but not kind 14, until the substitute below stops kind 13 too.
  EXPECT_EQ(apply(13), 120);
  EXPECT_EQ(apply(14), 60);
  target.substituteHp = 1;
  EXPECT_EQ(apply(13), 60);
  expectError<std::invalid_argument>([&] { apply(15); }, "Invalid Generation IV script power rule");
}

TEST(VariablePower, DamagedMarkFollowsHpChanges) {
  Zevuduz battler;
  markHitByHpChange(battler, -5);
  EXPECT_TRUE(battler.hitThisRound);
  markHitByHpChange(battler, 7);
  EXPECT_TRUE(battler.hitThisRound);
  // A gain in HP left the mark standing; a change of exactly 0 clears it.
  markHitByHpChange(battler, 0);
  EXPECT_FALSE(battler.hitThisRound);
}

}  // namespace
}  // namespace yorl
