// Ability hooks: number validation, the power and attack hooks, stages, accuracy, immunities and prevention.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/battle/abilities/ability_hooks.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Exercises the ability hooks, free functions that take ability numbers and the circumstances of
// the battle and return an adjusted number, a code or a yes or no. Where both battlers matter, the
// abilities are passed as a pair with the user's first. A recurring pattern is 104 as the user's
// ability, which makes the target's ability count for nothing. Input out of range must throw, and
// the tests compare the message, which tells a bad context from a bad hook kind.
constexpr BattleWeather kClear{};
// The kind comes first and then whether the weather is negated. The kinds are those weatherOf
// gives for "sun", "sand" and "hail" below.
constexpr BattleWeather kSun{1, false};
constexpr BattleWeather kSand{3, false};
constexpr BattleWeather kHail{4, false};

TEST(AbilityHooks, InvalidAbilityNumbersAreRejectedByEveryHook) {
  // Each entry passes the ability under test into one place of one hook and keeps the other
  // arguments valid, so the ability is the only possible reason for an exception. A new hook that
  // takes an ability belongs in this list.
  const std::vector<std::function<void(std::int32_t)>> hooks = {
      [](std::int32_t a) {
        abilityPowerHook(0, 10, AbilityPowerContext{{a, 0}});
      },
      [](std::int32_t a) {
        abilityPowerHook(0, 10, AbilityPowerContext{{0, a}});
      },
      [](std::int32_t a) { abilityAttackHook(0, 10, 0, a, 0, kClear); },
      [](std::int32_t a) { abilityScaledStageChange(1, a); },
      [](std::int32_t a) {
        effectiveDamageStages({0, a}, 0, 0);
      },
      [](std::int32_t a) { weatherSpeed(10, a, 0); },
      [](std::int32_t a) { statusSpeed(10, a, 0); },
      [](std::int32_t a) {
        abilityAccuracy(100, {a, 0}, 0, kClear, false, false);
      },
      [](std::int32_t a) {
        noGuardApplies({a, 0});
      },
      [](std::int32_t a) { isCloudNine(a); },
      [](std::int32_t a) { abilityCriticalStage(0, a); },
      [](std::int32_t a) {
        blocksCriticalHits({0, a});
      },
      [](std::int32_t a) { criticalMultiplierOf(a, true); },
      [](std::int32_t a) { stabKind(a, true); },
      [](std::int32_t a) { hasGuts(a); },
      [](std::int32_t a) {
        reducesSuperEffective({a, 0});
      },
      [](std::int32_t a) { hasTintedLens(a); },
      [](std::int32_t a) { scrappyApplies(a, 0); },
      [](std::int32_t a) {
        typeImmunityAbility(TypeImmunityContext{{0, a}});
      },
      [](std::int32_t a) {
        hasShieldDust({0, a});
      },
      [](std::int32_t a) {
        abilityPreventsStatus({0, a}, StatusKind::Burn, StatusSource::Move, kClear);
      },
      [](std::int32_t a) {
        abilityPreventsStatDrop({0, a}, 0, StatusSource::Move);
      },
      [](std::int32_t a) {
        hasSuctionCups({0, a});
      },
      [](std::int32_t a) {
        hasStickyHold({a, 0});
      },
      [](std::int32_t a) { abilityPreventsRecoil(a, false); },
      [](std::int32_t a) { hasMagicGuard(a); },
      [](std::int32_t a) { abilityPreventsIndirectDamage(a, 4); },
      [](std::int32_t a) { hasDamp(a); },
      [](std::int32_t a) { sleepCountdownStep(a); },
      [](std::int32_t a) { abilityScaledEffectChance(10, a); },
      [](std::int32_t a) { multiHitCount(2, a); },
      [](std::int32_t a) { hasPressure(a); },
      [](std::int32_t a) { pinchBerryDivisor(a); },
  };
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    // The refused numbers are not only those outside the range: 2 and 76 lie between accepted
    // ones. 121 is refused here although abilityChangeRule accepts it.
    for (const std::int32_t bad : {121, 2, 76, -1}) {
      SCOPED_TRACE(::testing::Message() << "hook " << i << " ability " << bad);
      expectError<std::invalid_argument>([&] { hooks[i](bad); }, "Invalid Gen4 ability context");
    }
    // The counter-check: with ability 0 the same call must go through, which proves that the other
    // arguments did not cause the exceptions above.
    hooks[i](0);
  }
}

TEST(AbilityHooks, WeatherOfTheBattleAndCloudNine) {
  Zevuduz plain;
  plain.abilityOverridden = true;
  // Copied after the flag is set, so both battlers use their override and differ only in its
  // number.
  Zevuduz cloudNine = plain;
  cloudNine.abilityOverride = 13;
  const std::vector<std::pair<const char*, std::int32_t>> names = {
      {"", 0}, {"sun", 1}, {"rain", 2}, {"sand", 3}, {"hail", 4}};
  for (const auto& [name, kind] : names) {
    const BattleWeather weather = weatherOf(name, plain, plain);
    EXPECT_EQ(weather.kind, kind) << name;
    EXPECT_FALSE(weather.negated) << name;
  }
  // One battler with the ability is enough, whichever side it is on; the next line has the two
  // exchanged.
  EXPECT_TRUE(weatherOf("sun", plain, cloudNine).negated);
  EXPECT_TRUE(weatherOf("rain", cloudNine, plain).negated);
  // A suppressed Cloud Nine negates nothing.
  cloudNine.abilitySuppressed = true;
  EXPECT_FALSE(weatherOf("rain", cloudNine, plain).negated);
  expectError<std::invalid_argument>([&] { weatherOf("fog", plain, plain); }, "Invalid battle weather");
}

TEST(AbilityHooks, ScaleByAbilityRoundsDownAndRefusesOverflow) {
  // 7 x 15 = 105, and 105 / 10 is cut to 10. Multiplying comes first: dividing first would give 7
  // x 1 = 7.
  EXPECT_EQ(scaleByAbility(7, 15, 10), 10);
  EXPECT_EQ(scaleByAbility(2000000000, 1, 1), 2000000000);
  expectError<std::invalid_argument>([] { scaleByAbility(-1, 1, 1); }, "Invalid Gen4 ability context");
  // The product is 3000000000, above the largest 32-bit signed value of 2147483647, and must be
  // reported instead of wrapping. The 2000000000 above still fits.
  expectError<std::overflow_error>([] { scaleByAbility(1500000000, 2, 1); }, "Gen4 ability arithmetic overflow");
}

TEST(AbilityHooks, PowerHookKinds) {
  struct Case {
    // Selects one effect; an ability that belongs to another kind leaves the power as it is.
    std::int32_t kind;
    std::int32_t power;
    // The abilities come first, then the number of a type, then a current value and its maximum.
    // Members left out take their defaults, so short rows test only the abilities and the type.
    AbilityPowerContext context;
    std::int32_t expected;
  };
  // Kind 1 raises powers up to 60 by half: 60 gives 90, while 61 stays 61. Kind 3 needs the
  // current value at no more than a third of the maximum: 33 of 99 and 33 of 100 qualify, but 34
  // of 99 does not, since 3 x 34 = 102. Kind 6 compares the last two numbers: equal gives 125,
  // different gives 75, and a 0 leaves 100.
  const std::vector<Case> cases = {
      {0, 100, {{120, 0}, 0, 1, 1, 0, 0, false, false, true}, 120},
      {0, 100, {{120, 0}, 0, 1, 1, 0, 0, true, false, true}, 100},
      {0, 100, {{120, 0}, 0, 1, 1, 0, 0, false, false, false}, 100},
      {1, 60, {{101, 0}}, 90},
      {1, 61, {{101, 0}}, 61},
      {1, 60, {{101, 0}, 0, 0, 1, 0, 0, true}, 60},
      {2, 90, {{0, 47}, 1}, 45},
      {2, 90, {{0, 47}, 5}, 45},
      {2, 90, {{104, 47}, 1}, 90},
      {2, 90, {{0, 47}, 2}, 90},
      {3, 100, {{66, 0}, 1, 33, 99}, 150},
      {3, 100, {{66, 0}, 1, 34, 99}, 100},
      {3, 100, {{66, 0}, 1, 33, 100}, 150},
      {3, 100, {{65, 0}, 4, 1, 99}, 150},
      {3, 100, {{67, 0}, 2, 1, 99}, 150},
      {3, 100, {{68, 0}, 11, 1, 99}, 150},
      {3, 100, {{68, 0}, 1, 1, 99}, 100},
      {4, 100, {{0, 85}, 1}, 50},
      {5, 100, {{0, 87}, 1}, 125},
      {6, 100, {{79, 0}, 0, 1, 1, 1, 1}, 125},
      {6, 100, {{79, 0}, 0, 1, 1, 1, 2}, 75},
      {6, 100, {{79, 0}, 0, 1, 1, 0, 2}, 100},
      {7, 100, {{89, 0}, 0, 1, 1, 0, 0, false, true}, 120},
      {7, 100, {{89, 0}}, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(abilityPowerHook(c.kind, c.power, c.context), c.expected)
        << "kind " << c.kind << " ability " << c.context.abilities.user << "/" << c.context.abilities.target;
  }
  expectError<std::invalid_argument>([] { abilityPowerHook(8, 10, {}); }, "Invalid power hook");
  // Each context breaks one limit: type 18, a negative current value, a maximum of 0, a current
  // value of 5 above a maximum of 4, and a 3 in either of the last two numbers.
  for (const AbilityPowerContext& bad : {AbilityPowerContext{{}, 18}, AbilityPowerContext{{}, 0, -1},
                                         AbilityPowerContext{{}, 0, 0, 0}, AbilityPowerContext{{}, 0, 5, 4},
                                         AbilityPowerContext{{}, 0, 0, 1, 3}, AbilityPowerContext{{}, 0, 0, 1, 0, 3}}) {
    // Kind 8 is invalid as well, yet the context message is expected: the context is checked
    // before the kind. Exchanging the two checks would change the message.
    expectError<std::invalid_argument>([&] { abilityPowerHook(8, 10, bad); }, "Invalid Gen4 ability context");
  }
  expectError<std::invalid_argument>([] { abilityPowerHook(0, 1000001, {}); }, "Invalid Gen4 ability context");
}

// The arguments after the value are the move's category, the ability, a status and the weather.
// Ability 62 needs a status (3 gives 150, 0 gives 100), 55 needs category 0, and 94 needs sun that
// is not negated.
TEST(AbilityHooks, AttackHookKinds) {
  EXPECT_EQ(abilityAttackHook(0, 100, 0, 37, 0, kClear), 200);
  EXPECT_EQ(abilityAttackHook(0, 100, 1, 74, 0, kClear), 100);
  EXPECT_EQ(abilityAttackHook(1, 100, 0, 62, 3, kClear), 150);
  EXPECT_EQ(abilityAttackHook(1, 100, 0, 62, 0, kClear), 100);
  EXPECT_EQ(abilityAttackHook(1, 100, 0, 55, 0, kClear), 150);
  EXPECT_EQ(abilityAttackHook(1, 100, 1, 55, 0, kClear), 100);
  EXPECT_EQ(abilityAttackHook(2, 100, 1, 94, 0, kSun), 150);
  EXPECT_EQ(abilityAttackHook(2, 100, 1, 94, 0, BattleWeather{1, true}), 100);
  expectError<std::invalid_argument>([] { abilityAttackHook(3, 100, 0, 0, 0, kClear); }, "Invalid attack hook");
  // Kind 3 is refused on the line above with its own message; with an attack of 0 the context
  // message wins, so here too the values are checked before the kind.
  expectError<std::invalid_argument>([] { abilityAttackHook(3, 0, 0, 0, 0, kClear); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { abilityAttackHook(0, 10, 3, 0, 0, kClear); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { abilityAttackHook(0, 10, 0, 0, 7, kClear); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { abilityAttackHook(0, 10, 0, 0, 0, BattleWeather{5}); },
                                     "Invalid Gen4 ability context");
}

TEST(AbilityHooks, StagesUnderSimpleAndUnaware) {
  // Doubling would give 8, but a change is held within -6 to 6; the next line shows the lower end.
  EXPECT_EQ(abilityScaledStageChange(4, 86), 6);
  EXPECT_EQ(abilityScaledStageChange(-4, 86), -6);
  // Ability 109 ignores the opponent's stage and not its own: on the target it clears the first
  // number, on the user the second.
  EXPECT_EQ(effectiveDamageStages({0, 109}, 6, 2), std::make_pair(0, 2));
  EXPECT_EQ(effectiveDamageStages({109, 0}, 6, 2), std::make_pair(6, 0));
  // Each side's 86 doubles only its own stage: 2 becomes 4 and -2 becomes -4.
  EXPECT_EQ(effectiveDamageStages({86, 86}, 2, -2), std::make_pair(4, -4));
  // The user's 104 cancels the target's 109, so the first stage of 3 stays.
  EXPECT_EQ(effectiveDamageStages({104, 109}, 3, 1), std::make_pair(3, 1));
  expectError<std::invalid_argument>([] { effectiveDamageStages({}, 7, 0); }, "Invalid Gen4 ability context");
}

TEST(AbilityHooks, SpeedAccuracyAndCriticalHits) {
  EXPECT_EQ(statusSpeed(100, 95, 4), 150);
  // A very low speed may drop to 0: the result is cut down and not raised to 1, so callers must be
  // able to work with a speed of 0.
  EXPECT_EQ(statusSpeed(3, 0, 4), 0);
  EXPECT_EQ(weatherSpeed(100, 34, 1), 200);
  expectError<std::invalid_argument>([] { weatherSpeed(1000001, 0, 0); }, "Invalid Gen4 ability context");
  EXPECT_EQ(abilityAccuracy(100, {14, 8}, 1, kSand, false, false), 104);
  EXPECT_EQ(abilityAccuracy(100, {104, 8}, 1, kSand, false, false), 100);
  EXPECT_EQ(abilityAccuracy(100, {0, 81}, 1, kHail, false, false), 80);
  EXPECT_EQ(abilityAccuracy(100, {0, 0}, 1, kClear, false, true), 60);
  // The last flag alone lowers 100 to 60 on the line above; negated weather switches that off
  // although the flag is still set.
  EXPECT_EQ(abilityAccuracy(100, {0, 0}, 1, BattleWeather{0, true}, false, true), 100);
  EXPECT_EQ(abilityAccuracy(100, {55, 77}, 0, kClear, true, false), 40);
  expectError<std::invalid_argument>([] { abilityAccuracy(10001, {}, 0, kClear, false, false); },
                                     "Invalid Gen4 ability context");
  EXPECT_TRUE(noGuardApplies({0, 99}));
  EXPECT_EQ(abilityCriticalStage(0, 105), 1);
  // The ability adds 1 only up to stage 4. The 8 on the next line shows that a higher stage passed
  // in is not lowered, and 9 is refused.
  EXPECT_EQ(abilityCriticalStage(4, 105), 4);
  EXPECT_EQ(abilityCriticalStage(8, 0), 8);
  expectError<std::invalid_argument>([] { abilityCriticalStage(9, 0); }, "Invalid Gen4 ability context");
  EXPECT_TRUE(blocksCriticalHits({0, 75}));
  EXPECT_FALSE(blocksCriticalHits({104, 4}));
  // Without a critical hit the factor is 1, even with ability 97, which raises it from 2 to 3 only
  // when the hit is critical.
  EXPECT_EQ(criticalMultiplierOf(97, false), 1);
  EXPECT_EQ(criticalMultiplierOf(0, true), 2);
  EXPECT_EQ(criticalMultiplierOf(97, true), 3);
  // The result is a kind and not a factor: 0 without a match, 1 for an ordinary match, 2 for a
  // match with ability 91.
  EXPECT_EQ(stabKind(91, true), 2);
  EXPECT_EQ(stabKind(91, false), 0);
  EXPECT_EQ(stabKind(0, true), 1);
  EXPECT_TRUE(scrappyApplies(113, 6));
  EXPECT_FALSE(scrappyApplies(113, 1));
  expectError<std::invalid_argument>([] { scrappyApplies(113, 18); }, "Invalid Gen4 ability context");
}

TEST(AbilityHooks, TypeImmunityFirstMatch) {
  struct Case {
    TypeImmunityContext context;
    // 0 means that no ability stops the move; other values are codes, and different abilities can
    // share one, as 10, 11 and 87 do with 2.
    std::int32_t expected;
  };
  // The third value is the move's power. Ability 11 needs power (80 gives 2, 0 gives 0), while 10
  // answers without it. Ability 18 answers a move without power only when the last flag of its row
  // is set, and a 6 after the power switches it off.
  const std::vector<Case> cases = {
      {{{0, 26}, 8, 80}, 1},
      {{{0, 26}, 8, 80, 0, false, false, true}, 0},
      {{{0, 26}, 8, 80, 0, false, false, false, true}, 0},
      {{{104, 26}, 8, 80}, 0},
      {{{0, 78}, 3, 80}, 4},
      {{{0, 10}, 3, 0}, 2},
      {{{0, 11}, 2, 80}, 2},
      {{{0, 87}, 2, 80}, 2},
      {{{0, 11}, 2, 0}, 0},
      {{{0, 43}, 0, 0, 0, true}, 1},
      {{{0, 18}, 1, 80}, 3},
      {{{0, 18}, 1, 80, 6}, 0},
      {{{0, 18}, 1, 0, 0, false, true}, 3},
      {{{0, 18}, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeImmunityAbility(c.context), c.expected)
        << c.context.abilities.target << " type " << c.context.moveType;
  }
  expectError<std::invalid_argument>([] { typeImmunityAbility({{}, 0, 1000001}); }, "Invalid Gen4 ability context");
  expectError<std::invalid_argument>([] { typeImmunityAbility({{}, 0, 0, 7}); }, "Invalid Gen4 ability context");
}

TEST(AbilityHooks, StatusAndStatDropPrevention) {
  // Ability 19 works against secondary effects only: the flinch is stopped, while the poison on
  // the next line, from the move itself, gets through.
  EXPECT_TRUE(abilityPreventsStatus({0, 19}, StatusKind::Flinch, StatusSource::Secondary, kClear));
  EXPECT_FALSE(abilityPreventsStatus({0, 19}, StatusKind::Poison, StatusSource::Move, kClear));
  EXPECT_TRUE(abilityPreventsStatus({0, 102}, StatusKind::Burn, StatusSource::Move, kSun));
  EXPECT_FALSE(abilityPreventsStatus({0, 102}, StatusKind::Confusion, StatusSource::Move, kSun));
  EXPECT_FALSE(abilityPreventsStatus({0, 102}, StatusKind::Burn, StatusSource::Move, BattleWeather{1, true}));
  // The user's 104 does not count when the source is Self, so ability 15 still prevents the sleep;
  // with Move as the source it is overridden.
  EXPECT_TRUE(abilityPreventsStatus({104, 15}, StatusKind::Sleep, StatusSource::Self, kClear));
  EXPECT_FALSE(abilityPreventsStatus({104, 15}, StatusKind::Sleep, StatusSource::Move, kClear));
  struct Case {
    std::int32_t ability;
    StatusKind kind;
  };
  for (const Case c : {Case{17, StatusKind::Poison}, Case{17, StatusKind::BadPoison}, Case{41, StatusKind::Burn},
                       Case{7, StatusKind::Paralysis}, Case{15, StatusKind::Sleep}, Case{72, StatusKind::Sleep},
                       Case{40, StatusKind::Freeze}, Case{20, StatusKind::Confusion}, Case{12, StatusKind::Infatuation},
                       Case{39, StatusKind::Flinch}}) {
    EXPECT_TRUE(abilityPreventsStatus({0, c.ability}, c.kind, StatusSource::Move, kClear)) << c.ability;
    // The same status with ability 0 must get through; otherwise a function that always answers
    // true would pass the line above.
    EXPECT_FALSE(abilityPreventsStatus({0, 0}, c.kind, StatusSource::Move, kClear)) << c.ability;
  }
  // The casts build enum values outside the named ones, which must be refused like any other
  // number out of range.
  expectError<std::invalid_argument>(
      [] { abilityPreventsStatus({}, static_cast<StatusKind>(9), StatusSource::Move, kClear); },
      "Invalid Gen4 ability context");
  expectError<std::invalid_argument>(
      [] { abilityPreventsStatus({}, StatusKind::Burn, static_cast<StatusSource>(7), kClear); },
      "Invalid Gen4 ability context");
  EXPECT_TRUE(abilityPreventsStatDrop({0, 29}, 3, StatusSource::Move));
  // A drop the battler causes itself is not prevented, though the same ability stops it when it
  // comes from a move.
  EXPECT_FALSE(abilityPreventsStatDrop({0, 29}, 3, StatusSource::Self));
  EXPECT_FALSE(abilityPreventsStatDrop({104, 73}, 3, StatusSource::Move));
  EXPECT_TRUE(abilityPreventsStatDrop({0, 52}, 0, StatusSource::Move));
  // Ability 52 protects stat 0 alone, as 51 is shown to protect stat 5, while 29 and 73 are tried
  // on another stat.
  EXPECT_FALSE(abilityPreventsStatDrop({0, 52}, 1, StatusSource::Move));
  EXPECT_TRUE(abilityPreventsStatDrop({0, 51}, 5, StatusSource::Move));
  EXPECT_TRUE(abilityPreventsStatDrop({0, 19}, 1, StatusSource::Secondary));
  EXPECT_FALSE(abilityPreventsStatDrop({0, 19}, 1, StatusSource::Move));
  expectError<std::invalid_argument>([] { abilityPreventsStatDrop({}, 7, StatusSource::Move); },
                                     "Invalid Gen4 ability context");
  EXPECT_TRUE(hasShieldDust({0, 19}));
  EXPECT_FALSE(hasShieldDust({104, 19}));
  EXPECT_TRUE(hasSuctionCups({0, 21}));
  EXPECT_FALSE(hasStickyHold({104, 60}));
}

TEST(AbilityHooks, IndirectDamageRecoilAndCounts) {
  // The second argument is the cause of the damage, and an ability covers particular causes: 98
  // stops 13 but not 3, and 69 stops 4 but not 5. Cause 9 is stopped by both 115 and 81.
  EXPECT_TRUE(abilityPreventsIndirectDamage(98, 13));
  EXPECT_FALSE(abilityPreventsIndirectDamage(98, 3));
  EXPECT_TRUE(abilityPreventsIndirectDamage(69, 4));
  EXPECT_FALSE(abilityPreventsIndirectDamage(69, 5));
  EXPECT_TRUE(abilityPreventsIndirectDamage(8, 8));
  EXPECT_TRUE(abilityPreventsIndirectDamage(115, 9));
  EXPECT_TRUE(abilityPreventsIndirectDamage(81, 9));
  expectError<std::invalid_argument>([] { abilityPreventsIndirectDamage(0, 17); }, "Invalid Gen4 ability context");
  // Preventing an indirect cause and preventing recoil are separate answers: 69 stops cause 4
  // above, but not the recoil here.
  EXPECT_FALSE(abilityPreventsRecoil(69, true));
  EXPECT_TRUE(abilityPreventsRecoil(98, false));
  // With ability 48 the sleep counter goes down by 2 at a time, so code that counts it down must
  // expect to pass 0 and not only to meet it.
  EXPECT_EQ(sleepCountdownStep(48), 2);
  EXPECT_EQ(abilityScaledEffectChance(30, 32), 60);
  expectError<std::invalid_argument>([] { abilityScaledEffectChance(101, 0); }, "Invalid Gen4 ability context");
  // Ability 92 turns a count of 2 into 5, while 0 leaves a 3 unchanged. A count of 1 is refused
  // below even with 92, so the function is only for moves that hit several times.
  EXPECT_EQ(multiHitCount(2, 92), 5);
  EXPECT_EQ(multiHitCount(3, 0), 3);
  expectError<std::invalid_argument>([] { multiHitCount(1, 92); }, "Invalid Gen4 ability context");
  // A smaller divisor means a higher threshold: with 82 it lies at a half instead of a quarter.
  EXPECT_EQ(pinchBerryDivisor(82), 2);
  EXPECT_EQ(pinchBerryDivisor(0), 4);
  EXPECT_TRUE(hasPressure(46));
  EXPECT_TRUE(hasDamp(6));
}

}  // namespace
}  // namespace yorl
