// The damage formula: prepared and final damage, critical-hit chance, type factors, Present and preparation.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/gen4/table_rows.h"
#include "content/tables/move_calling.h"
#include "game/battle/rules/damage_formula.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// A mid-level physical hit that leaves room for every modifier to show.
Gen4DamageInput baseInput() {
  Gen4DamageInput input;
  input.level = 50;
  input.power = 80;
  input.attack = 100;
  input.defense = 100;
  return input;
}

// Each expected value follows one chain that truncates after every step, so the place of a
// modifier shows in the result. Flash Fire works before the + 2: 35 * 15 / 10 = 52, + 2 = 54. Me
// First works after it: 37 * 15 / 10 = 55. The roll also comes after it: 37 * 85 / 100 = 31.
// Moving a factor across the + 2 shifts results by one or more.
TEST(DamageFormula, PreparedDamageModifiers) {
  // A case changes a fresh base input through its function, so it names just the fields that
  // differ from the plain hit.
  struct Case {
    const char* name;
    std::function<void(Gen4DamageInput&)> change;
    std::int32_t expected;
  };
  // Plain: L = 22, v = 22 * 80 * 100 / 100 = 1760, / 50 = 35, + 2 = 37, x 100 / 100 = 37.
  const std::vector<Case> cases = {
      {"plain", [](Gen4DamageInput&) {}, 37},
      {"roll 85", [](Gen4DamageInput& i) { i.roll = 85; }, 31},
      {"level 1", [](Gen4DamageInput& i) { i.level = 1; }, 5},
      {"level 5", [](Gen4DamageInput& i) { i.level = 5; }, 8},
      {"level 100", [](Gen4DamageInput& i) { i.level = 100; }, 69},
      {"attack +6", [](Gen4DamageInput& i) { i.attackStage = 6; }, 142},
      {"attack -6", [](Gen4DamageInput& i) { i.attackStage = -6; }, 10},
      {"attack -6 critical",
       [](Gen4DamageInput& i) {
         // A critical hit ignores a lowered attack stage: the plain 37 is doubled to 74. With the
         // stage counted it would be 10 * 2 = 20.
         i.attackStage = -6;
         i.criticalMultiplier = 2;
       },
       74},
      {"attack +6 critical",
       [](Gen4DamageInput& i) {
         // A raised attack stage still counts on a critical hit. Attack becomes 100 * 8 / 2 = 400,
         // then 22 * 80 * 400 / 100 = 7040, / 50 = 140, + 2 = 142, doubled to 284.
         i.attackStage = 6;
         i.criticalMultiplier = 2;
       },
       284},
      {"defense +6", [](Gen4DamageInput& i) { i.defenseStage = 6; }, 10},
      {"defense +6 critical",
       [](Gen4DamageInput& i) {
         // The defender's raise is ignored by a critical hit, giving 37 * 2 = 74 instead of 10 * 2
         // = 20.
         i.defenseStage = 6;
         i.criticalMultiplier = 2;
       },
       74},
      {"defense -6 critical",
       [](Gen4DamageInput& i) {
         // A lowered defense stage keeps helping the attacker on a critical hit: 100 * 2 / 8 = 25,
         // which leads to 142 and then 284.
         i.defenseStage = -6;
         i.criticalMultiplier = 2;
       },
       284},
      {"sniper critical", [](Gen4DamageInput& i) { i.criticalMultiplier = 3; }, 111},
      {"burned", [](Gen4DamageInput& i) { i.burned = true; }, 19},
      {"burned with guts",
       [](Gen4DamageInput& i) {
         // Guts takes away the burn's halving. Burn alone gives 35 / 2 = 17, + 2 = 19; with Guts
         // the result is back at 37.
         i.burned = true;
         i.guts = true;
       },
       37},
      {"burned special",
       [](Gen4DamageInput& i) {
         // Burn halves category 0, the category the base input leaves in place. Category 1 keeps
         // the full 37.
         i.burned = true;
         i.category = 1;
       },
       37},
      {"halve defense", [](Gen4DamageInput& i) { i.halveDefense = true; }, 72},
      {"halve defense special",
       [](Gen4DamageInput& i) {
         // Halving defense also applies to category 0 alone. There it gives 22 * 80 * 100 / 50 =
         // 3520, / 50 = 70, + 2 = 72, while category 1 stays at 37.
         i.halveDefense = true;
         i.category = 1;
       },
       37},
      {"halve defense of 1",
       [](Gen4DamageInput& i) {
         // Half of 1 truncates to 0, which would then be the divisor, so the halved defense is
         // held at 1. The result is 22 * 80 * 100 / 1 = 176000, / 50 = 3520, + 2 = 3522.
         i.halveDefense = true;
         i.defense = 1;
       },
       3522},
      {"screen", [](Gen4DamageInput& i) { i.screen = 1; }, 19},
      {"screen double", [](Gen4DamageInput& i) { i.screen = 2; }, 25},
      {"screen critical",
       [](Gen4DamageInput& i) {
         // A critical hit goes through the screen: 37 * 2 = 74. With the screen counted it would
         // be 19 * 2 = 38.
         i.screen = 1;
         i.criticalMultiplier = 2;
       },
       74},
      {"spread", [](Gen4DamageInput& i) { i.spread = true; }, 28},
      {"spread critical",
       [](Gen4DamageInput& i) {
         // The spread reduction, unlike a screen, stays on a critical hit: 35 * 3 / 4 = 26, + 2 =
         // 28, doubled to 56.
         i.spread = true;
         i.criticalMultiplier = 2;
       },
       56},
      {"weather strengthened", [](Gen4DamageInput& i) { i.weather = 2; }, 54},
      {"weather weakened", [](Gen4DamageInput& i) { i.weather = 1; }, 19},
      {"weather critical",
       [](Gen4DamageInput& i) {
         // Weather also survives a critical hit: 35 / 2 = 17, + 2 = 19, doubled to 38.
         i.weather = 1;
         i.criticalMultiplier = 2;
       },
       38},
      {"solar beam weakened", [](Gen4DamageInput& i) { i.solarBeamWeakened = true; }, 19},
      {"flash fire", [](Gen4DamageInput& i) { i.flashFire = true; }, 54},
      {"life orb", [](Gen4DamageInput& i) { i.lifeOrb = true; }, 48},
      {"metronome 10", [](Gen4DamageInput& i) { i.metronomeCount = 10; }, 74},
      {"metronome 1", [](Gen4DamageInput& i) { i.metronomeCount = 1; }, 40},
      {"me first", [](Gen4DamageInput& i) { i.meFirst = true; }, 55},
      {"attack of 1 at -6 raised to 1",
       [](Gen4DamageInput& i) {
         // The staged attack 1 * 2 / 8 truncates to 0 and is raised to 1. Then 22 * 80 * 1 / 100 =
         // 17, / 50 = 0, and the added 2 is all that remains.
         i.attack = 1;
         i.attackStage = -6;
       },
       2},
      {"defense of 1 at -6 raised to 1",
       [](Gen4DamageInput& i) {
         // The staged defense is raised from 0 to 1 before it divides, so this case ends at the
         // same 3522 as halving a defense of 1.
         i.defense = 1;
         i.defenseStage = -6;
       },
       3522},
  };
  for (const Case& c : cases) {
    // The input is rebuilt for each case, because a change left over from an earlier case would
    // alter the later results.
    Gen4DamageInput input = baseInput();
    c.change(input);
    EXPECT_EQ(gen4BaseDamage(input), c.expected) << c.name;
  }
}

// The added 2 keeps prepared damage above zero even when the power is 0. Rolls 85 to 99 cut it to
// 1, for example 2 * 99 / 100 = 1, and only roll 100 leaves 2.
TEST(DamageFormula, SmallestInputsAndPowerZero) {
  Gen4DamageInput input;
  input.roll = 85;
  EXPECT_EQ(gen4BaseDamage(input), 1);
  EXPECT_EQ(gen4Damage(input), 1);
  input.power = 0;
  for (std::uint32_t roll = 85; roll <= 99; ++roll) {
    input.roll = roll;
    EXPECT_EQ(gen4BaseDamage(input), 1) << roll;
  }
  input.roll = 100;
  EXPECT_EQ(gen4BaseDamage(input), 2);
  // The critical multiplier works before the roll: 2 * 2 = 4, then 4 * 85 / 100 = 3. Rolling first
  // would give 1 * 2 = 2.
  input.criticalMultiplier = 2;
  EXPECT_EQ(gen4BaseDamage(input), 4);
  input.roll = 85;
  EXPECT_EQ(gen4BaseDamage(input), 3);
}

TEST(DamageFormula, EveryRangeRejectsItsNeighbours) {
  // Each change puts a single field just past its limit in an otherwise valid input, so the
  // rejection can come from that field alone. Power has an upper neighbour only, since 0 is a
  // valid power.
  const std::vector<std::function<void(Gen4DamageInput&)>> outOfRange = {
      [](Gen4DamageInput& i) { i.level = 0; },
      [](Gen4DamageInput& i) { i.level = 101; },
      [](Gen4DamageInput& i) { i.power = 65536; },
      [](Gen4DamageInput& i) { i.attack = 0; },
      [](Gen4DamageInput& i) { i.attack = 65536; },
      [](Gen4DamageInput& i) { i.defense = 0; },
      [](Gen4DamageInput& i) { i.defense = 65536; },
      [](Gen4DamageInput& i) { i.attackStage = 7; },
      [](Gen4DamageInput& i) { i.attackStage = -7; },
      [](Gen4DamageInput& i) { i.defenseStage = 7; },
      [](Gen4DamageInput& i) { i.defenseStage = -7; },
      [](Gen4DamageInput& i) { i.roll = 84; },
      [](Gen4DamageInput& i) { i.roll = 101; },
      [](Gen4DamageInput& i) { i.metronomeCount = 11; },
      [](Gen4DamageInput& i) { i.category = 2; },
      [](Gen4DamageInput& i) { i.criticalMultiplier = 0; },
      [](Gen4DamageInput& i) { i.criticalMultiplier = 4; },
      [](Gen4DamageInput& i) { i.screen = 3; },
      [](Gen4DamageInput& i) { i.weather = 3; },
  };
  for (std::size_t k = 0; k < outOfRange.size(); ++k) {
    Gen4DamageInput input = baseInput();
    outOfRange[k](input);
    // These changes have no names, so the index is what identifies a failing one.
    SCOPED_TRACE(k);
    expectError<std::invalid_argument>([&] { gen4BaseDamage(input); }, "Invalid Generation IV damage input");
  }
}

// Prepared and final damage have separate overflow errors with different texts. The first input
// piles large values and multipliers onto the prepared step; the second reaches the limit through
// the final factors.
TEST(DamageFormula, BothOverflowErrors) {
  Gen4DamageInput huge;
  huge.level = 100;
  huge.power = 65535;
  huge.attack = 65535;
  huge.attackStage = 6;
  huge.criticalMultiplier = 3;
  huge.lifeOrb = true;
  huge.metronomeCount = 10;
  huge.meFirst = true;
  expectError<std::overflow_error>([&] { gen4BaseDamage(huge); },
                                   "Generation IV prepared damage exceeds integer range");
  Gen4DamageInput factors;
  factors.stab = 2;
  factors.typeFactor1 = 20;
  factors.typeFactor2 = 20;
  // Stab 2 and two factors of 20 double three times, so the prepared value grows by 8. 268435455 *
  // 8 = 2147483640 still fits in 32 bits, and one more gives 2147483648, one above the largest
  // value.
  EXPECT_EQ(scaleGen4Damage(268435455, factors), 2147483640);
  expectError<std::overflow_error>([&] { scaleGen4Damage(268435456, factors); },
                                   "Generation IV damage exceeds integer range");
}

// Type factors are in tenths, so 10 is neutral and 5 and 20 halve and double. A hit that truncates
// to 0 is raised to 1, but a prepared value of 0 or a factor of 0 stays at 0.
TEST(DamageFormula, FinalDamageFactors) {
  struct Case {
    const char* name;
    std::int64_t prepared;
    std::int32_t stab;
    std::int32_t factor1;
    std::int32_t factor2;
    bool filter;
    bool tinted;
    bool boost;
    std::int32_t expected;
  };
  // Filter and the boost act in turn on a super effective hit: 100 * 2 = 200, * 3 / 4 = 150, * 12
  // / 10 = 180. Tinted Lens doubles a resisted hit: 100 / 2 / 2 = 25 becomes 50. Both look at the
  // combined factors, so 5 with 20 counts as neutral and neither applies.
  const std::vector<Case> cases = {
      {"zero stays zero", 0, 2, 20, 20, false, false, false, 0},
      {"immune", 100, 1, 0, 10, false, false, false, 0},
      {"stab", 100, 1, 10, 10, false, false, false, 150},
      {"adaptability", 100, 2, 10, 10, false, false, false, 200},
      {"half of one raised", 1, 0, 5, 10, false, false, false, 1},
      {"quarter of one raised", 1, 0, 5, 5, false, false, false, 1},
      {"super effective", 100, 0, 20, 20, false, false, false, 400},
      {"filter", 100, 0, 20, 10, true, false, false, 150},
      {"filter of one raised", 1, 0, 20, 10, true, false, false, 1},
      {"filter then boost", 100, 0, 20, 10, true, false, true, 180},
      {"filter not on neutral", 100, 0, 5, 20, true, false, false, 100},
      {"tinted lens quarter", 100, 0, 5, 5, false, true, false, 50},
      {"tinted lens half", 100, 0, 5, 10, false, true, false, 100},
      {"tinted lens not on neutral", 100, 0, 5, 20, false, true, false, 100},
  };
  for (const Case& c : cases) {
    Gen4DamageInput input;
    input.stab = c.stab;
    input.typeFactor1 = c.factor1;
    input.typeFactor2 = c.factor2;
    input.filter = c.filter;
    input.tintedLens = c.tinted;
    input.superEffectiveBoost = c.boost;
    EXPECT_EQ(scaleGen4Damage(c.prepared, input), c.expected) << c.name;
  }
  // Stab and type factors accept only particular values, so 15 is refused although it lies between
  // 10 and 20. The temporary vector lives until the loop ends.
  for (const std::function<void(Gen4DamageInput&)>& bad : std::vector<std::function<void(Gen4DamageInput&)>>{
           [](Gen4DamageInput& i) { i.stab = 3; }, [](Gen4DamageInput& i) { i.typeFactor1 = 15; },
           [](Gen4DamageInput& i) { i.typeFactor2 = 40; }}) {
    Gen4DamageInput input;
    bad(input);
    expectError<std::invalid_argument>([&] { scaleGen4Damage(10, input); }, "Invalid Generation IV damage input");
  }
  expectError<std::invalid_argument>([] { scaleGen4Damage(-1, Gen4DamageInput{}); },
                                     "Invalid Generation IV damage input");
}

TEST(DamageFormula, CriticalHitChanceByStage) {
  // The returned number falls as the stage rises and stays at 2 from stage 4 on. Stage 7 shows
  // that high stages are capped, whereas a negative stage is refused.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 16}, {1, 8}, {2, 4}, {3, 3}, {4, 2}, {7, 2}};
  for (const auto& [stage, chance] : cases) {
    EXPECT_EQ(criticalHitChance(stage), chance) << stage;
  }
  expectError<std::invalid_argument>([] { criticalHitChance(-1); }, "Invalid Generation IV damage input");
}

// Conditions lift a particular immunity or drop a type. Gravity turns Ground against Flying from 0
// to 10 but leaves Electric at 20; roosting drops Flying itself, so Electric falls to 10 too. A
// defender without a second type leaves the unused factor at 10.
TEST(DamageFormula, TypeFactorsWithDefenderConditions) {
  constexpr std::int32_t kNormal = 0, kElectric = 3, kFighting = 6, kGround = 8, kFlying = 9, kPsychic = 10,
                         kGhost = 13, kDark = 15, kSteel = 16;
  struct Case {
    const char* name;
    std::int32_t move;
    std::int32_t type1;
    std::optional<std::int32_t> type2;
    TypeFactorConditions conditions;
    bool scrappy;
    std::pair<std::int32_t, std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      {"ground on flying", kGround, kFlying, std::nullopt, {}, false, {0, 10}},
      {"roost", kGround, kFlying, std::nullopt, {.roosting = true}, false, {10, 10}},
      // The chart fills the pair in its own row order, not in the defender's type order.
      {"gravity", kGround, kSteel, kFlying, {.gravity = true}, false, {10, 20}},
      {"iron ball", kGround, kFlying, std::nullopt, {.ironBall = true}, false, {10, 10}},
      {"ingrain", kGround, kFlying, std::nullopt, {.rooted = true}, false, {10, 10}},
      {"gravity not for electric", kElectric, kFlying, std::nullopt, {.gravity = true}, false, {20, 10}},
      {"roosting electric", kElectric, kFlying, std::nullopt, {.roosting = true}, false, {10, 10}},
      {"ghost unseen", kFighting, kGhost, kDark, {}, false, {20, 0}},
      {"foresight", kFighting, kGhost, kDark, {.identified = true}, false, {20, 10}},
      {"scrappy", kNormal, kGhost, std::nullopt, {}, true, {10, 10}},
      {"miracle eye", kPsychic, kDark, std::nullopt, {.miracleEye = true}, false, {10, 10}},
      {"dark unseen", kPsychic, kDark, std::nullopt, {}, false, {0, 10}},
      {"foresight not for psychic", kPsychic, kDark, std::nullopt, {.identified = true}, false, {0, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(effectiveTypeFactors(c.move, c.type1, c.type2, c.conditions, c.scrappy), c.expected) << c.name;
  }
  expectError<std::invalid_argument>([] { effectiveTypeFactors(18, 0, std::nullopt, {}, false); }, "Invalid Gen4 type");
}

TEST(DamageFormula, PresentPowerAndRawStats) {
  // The pairs sit on both edges of each band: below 102 gives 40, below 178 gives 80, below 204
  // gives 120, and the rest of the byte gives 0.
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 40},    {101, 40},  {102, 80}, {177, 80},
                                                                    {178, 120}, {203, 120}, {204, 0},  {255, 0}};
  for (const auto& [roll, power] : cases) {
    EXPECT_EQ(presentPower(roll), power) << roll;
  }
  expectError<std::out_of_range>([] { presentPower(256); }, "Present roll must be a byte");
  // With the flag set, stats 1 and 2 trade places and stat 5 keeps its index.
  EXPECT_EQ(rawBattleStatIndex(1, true), 2);
  EXPECT_EQ(rawBattleStatIndex(2, true), 1);
  EXPECT_EQ(rawBattleStatIndex(5, true), 5);
  expectError<std::invalid_argument>([] { rawBattleStatIndex(0, true); }, "Invalid raw battle stat");
  // Stage 6 multiplies by 8 / 2, giving 400. Stage -6 multiplies by 2 / 8, which truncates 1 to 0,
  // and the result is raised to 1.
  EXPECT_EQ(applyStatStage(100, 6), 400);
  EXPECT_EQ(applyStatStage(1, -6), 1);
}

TEST(DamageFormula, EveryEffectOfTheMoveTableHasAPreparationProgram) {
  // The set catches an effect listed twice, because a repeated insert reports false in its second
  // member.
  std::set<std::string_view> effects;
  for (const DamagePreparationEntry& entry : damagePreparationTable()) {
    EXPECT_TRUE(effects.insert(entry.effect).second) << entry.effect;
  }
  EXPECT_EQ(effects.size(), 251U);
  // An empty move table would let the loop below pass without checking anything, so the test stops
  // here first.
  ASSERT_FALSE(gen4::detail::moveRows().empty());
  for (const gen4::MoveData& move : gen4::detail::moveRows()) {
    // Moves that call another move have no damage step of their own: the called move brings it.
    if (gen4::callingProgramOf(move.effect) == gen4::CallingProgram::None) {
      EXPECT_NO_THROW(damagePreparationProgram(move.effect)) << move.name << " " << move.effect;
    }
  }
  // Names must match exactly: the trailing space in the last lookup is enough to make it unknown.
  EXPECT_EQ(damagePreparationProgram("BATTLE_EFFECT_SPIT_UP"), 2);
  EXPECT_EQ(damagePreparationProgram("BATTLE_EFFECT_RANDOM_POWER_MAYBE_HEAL"), 4);
  EXPECT_EQ(damagePreparationProgram("BATTLE_EFFECT_ONE_HIT_KO"), 5);
  EXPECT_EQ(damagePreparationProgram("BATTLE_EFFECT_BEAT_UP"), 6);
  expectError<std::invalid_argument>([] { damagePreparationProgram("BATTLE_EFFECT_HIT "); },
                                     "Unknown original damage preparation program");
}

}  // namespace
}  // namespace yorl
