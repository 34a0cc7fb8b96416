// The damage formula: every division truncates, intermediates are unsigned 64-bit, results stay in 32 bits.
#include "game/battle/rules/damage_formula.h"

#include <stdexcept>

#include "content/gen4/tables.h"

namespace yorl {
namespace {

// Damage is worked out in two stages that read the same input. gen4BaseDamage builds the prepared
// damage from level, power, stats, field effects and the roll; scaleGen4Damage then applies the
// same-type bonus and the type factors, and gen4Damage chains the two. effectiveTypeFactors
// produces factors in the tenths that the second stage accepts. Since every division truncates,
// the order of the steps is part of the result and must be kept.
[[noreturn]] void invalidDamageInput() { throw std::invalid_argument("Invalid Generation IV damage input"); }

// A stat of 100 becomes 150 at stage +1 and 66 at stage -1. The floor of 1 matters because the
// scaled defense is a divisor.
std::uint64_t scaleByStage(std::uint64_t stat, std::int32_t stage) {
  const std::uint64_t value =
      stage >= 0 ? stat * static_cast<std::uint64_t>(2 + stage) / 2 : 2 * stat / static_cast<std::uint64_t>(2 - stage);
  return value == 0 ? 1 : value;
}

// Factors are tenths: 10 is neutral, 20 double, 5 half and 0 no effect.
bool validFactor(std::int32_t factor) { return factor == 0 || factor == 5 || factor == 10 || factor == 20; }

std::int64_t applyFactor(std::int64_t value, std::int32_t factor) {
  if (value == 0 || factor == 0) {
    return 0;
  }
  // Damage that is not cancelled never truncates away: 1 * 5 / 10 gives 0 and is raised to 1. A
  // zero factor has already returned 0.
  const std::int64_t scaled = value * factor / 10;
  return scaled == 0 ? 1 : scaled;
}

constexpr std::int32_t kFlying = 9;
constexpr std::int32_t kGround = 8;
constexpr std::int32_t kGhost = 13;
constexpr std::int32_t kDark = 15;

}  // namespace

std::int32_t criticalHitChance(std::int32_t stage) {
  if (stage < 0) {
    invalidDamageInput();
  }
  // The number falls as the stage rises, and every stage from 4 up gives 2.
  switch (stage) {
    case 0:
      return 16;
    case 1:
      return 8;
    case 2:
      return 4;
    case 3:
      return 3;
    default:
      return 2;
  }
}

std::int32_t gen4BaseDamage(const Gen4DamageInput& input) {
  if (input.level < 1 || input.level > 100 || input.power > 65535 || input.attack < 1 || input.attack > 65535 ||
      input.defense < 1 || input.defense > 65535 || input.attackStage < -6 || input.attackStage > 6 ||
      input.defenseStage < -6 || input.defenseStage > 6 || input.roll < 85 || input.roll > 100 ||
      input.metronomeCount > 10 || input.category < 0 || input.category > 1 || input.criticalMultiplier < 1 ||
      input.criticalMultiplier > 3 || input.screen < 0 || input.screen > 2 || input.weather < 0 || input.weather > 2) {
    invalidDamageInput();
  }
  const bool critical = input.criticalMultiplier != 1;
  const bool physical = input.category == 0;
  // A critical hit ignores stages that would weaken it: an attack stage of -2 and a defense stage
  // of +3 both count as 0, while a raised attack or lowered defense still applies.
  const std::int32_t attackStage = critical && input.attackStage < 0 ? 0 : input.attackStage;
  const std::int32_t defenseStage = critical && input.defenseStage > 0 ? 0 : input.defenseStage;
  const std::uint64_t attack = scaleByStage(input.attack, attackStage);
  // Halving comes before the stage and only for physical moves. A defense of 1 halves to 0, which
  // scaleByStage lifts to 1.
  const std::uint64_t defense = physical && input.halveDefense ? scaleByStage(input.defense / 2, defenseStage)
                                                               : scaleByStage(input.defense, defenseStage);
  const std::uint64_t levelTerm = 2 * static_cast<std::uint64_t>(input.level) / 5 + 2;
  // The product needs 64 bits: at the largest inputs it reaches about 7.2e11. At level 50 the
  // level term is 22, so power 80 with attack and defense at 100 gives 1760.
  std::uint64_t v = levelTerm * input.power * attack / defense;
  // The burn penalty is folded into the divisor: 1760 becomes 17 instead of 35. guts cancels it,
  // and special moves are not affected.
  v = physical && input.burned && !input.guts ? v / 100 : v / 50;
  // Critical hits pass through screens. Otherwise screen 1 halves the damage and screen 2 leaves
  // two thirds.
  if (!critical && input.screen == 1) {
    v /= 2;
  } else if (!critical && input.screen == 2) {
    v = 2 * v / 3;
  }
  if (input.spread) {
    v = 3 * v / 4;
  }
  if (input.weather == 2) {
    v = 15 * v / 10;
  } else if (input.weather == 1) {
    v /= 2;
  }
  if (input.solarBeamWeakened) {
    v /= 2;
  }
  if (input.flashFire) {
    v = 15 * v / 10;
  }
  // The 2 is added before the critical multiplier and so is multiplied too: 35 becomes 37, and 74
  // with a multiplier of 2.
  v = (v + 2) * static_cast<std::uint64_t>(input.criticalMultiplier);
  if (input.lifeOrb) {
    v = 130 * v / 100;
  }
  if (input.metronomeCount > 0) {
    v = v * (10 + input.metronomeCount) / 10;
  }
  if (input.meFirst) {
    v = 15 * v / 10;
  }
  v *= input.roll;
  // The roll is a percentage not yet divided out, so the limit is 2^31 times 100. With roll 85, 37
  // gives 3145 and returns 31.
  if (v >= 214748364800ULL) {
    throw std::overflow_error("Generation IV prepared damage exceeds integer range");
  }
  return static_cast<std::int32_t>(v / 100);
}

std::int32_t scaleGen4Damage(std::int64_t prepared, const Gen4DamageInput& input) {
  if (prepared < 0 || input.stab < 0 || input.stab > 2 || !validFactor(input.typeFactor1) ||
      !validFactor(input.typeFactor2)) {
    invalidDamageInput();
  }
  if (prepared == 0) {
    return 0;
  }
  std::int64_t x = prepared;
  if (input.stab == 1) {
    x = 15 * x / 10;
  } else if (input.stab == 2) {
    x = 2 * x;
  }
  // The factors are applied one at a time, each with its own truncation and floor of 1, so one
  // multiplication by their product could give another result.
  x = applyFactor(x, input.typeFactor1);
  x = applyFactor(x, input.typeFactor2);
  // The product is in hundredths, so 100 is neutral, 200 and 400 are super effective, and 25 and
  // 50 are resisted. An immunity gives 0 and enters neither branch.
  const std::int32_t product = input.typeFactor1 * input.typeFactor2;
  if (product > 100) {
    if (input.filter) {
      x = 3 * x / 4;
      x = x == 0 ? 1 : x;
    }
    if (input.superEffectiveBoost) {
      x = 120 * x / 100;
    }
  } else if ((product == 25 || product == 50) && input.tintedLens) {
    x = 2 * x;
  }
  if (x >= std::int64_t{1} << 31) {
    throw std::overflow_error("Generation IV damage exceeds integer range");
  }
  return static_cast<std::int32_t>(x);
}

std::int32_t gen4Damage(const Gen4DamageInput& input) { return scaleGen4Damage(gen4BaseDamage(input), input); }

std::pair<std::int32_t, std::int32_t> effectiveTypeFactors(std::int32_t moveType, std::int32_t defenderType1,
                                                           std::optional<std::int32_t> defenderType2,
                                                           const TypeFactorConditions& conditions, bool scrappy) {
  std::pair<std::int32_t, std::int32_t> factors = gen4::typeMultipliers(moveType, defenderType1, defenderType2);
  // A single-type defender gets a neutral second factor, so later products still compare with 100.
  if (!defenderType2) {
    factors.second = 10;
  }
  const auto hasType = [&](std::int32_t type) {
    return defenderType1 == type || (defenderType2 && *defenderType2 == type);
  };
  const bool grounding = moveType == kGround && (conditions.rooted || conditions.gravity || conditions.ironBall);
  // Roosting cancels the Flying factor for every move type, while grounding does so only for
  // Ground moves. The other type's factor stays.
  if (hasType(kFlying) && (conditions.roosting || grounding)) {
    const std::int32_t flyingFactor = gen4::typeMultipliers(moveType, kFlying).first;
    if (flyingFactor != 10) {
      // The slot is found by its value. If both slots hold the same factor, either may be
      // replaced, since the product is the same.
      if (factors.first == flyingFactor) {
        factors.first = 10;
      } else if (factors.second == flyingFactor) {
        factors.second = 10;
      } else {
        throw std::logic_error("Missing Flying factor in original type chart");
      }
    }
  }
  // Only move types 0 and 6 can get past Ghost this way, and only type 10 past Dark.
  const bool seesGhost = (moveType == 0 || moveType == 6) && (conditions.identified || scrappy) && hasType(kGhost);
  const bool seesDark = moveType == 10 && conditions.miracleEye && hasType(kDark);
  if (seesGhost || seesDark) {
    // Only zero factors become neutral; a resistance or weakness from the other type remains.
    factors.first = factors.first == 0 ? 10 : factors.first;
    factors.second = factors.second == 0 ? 10 : factors.second;
  }
  return factors;
}

std::int32_t presentPower(std::int32_t roll) {
  if (roll < 0 || roll > 255) {
    throw std::out_of_range("Present roll must be a byte");
  }
  // Of the 256 possible rolls, 102 give power 40, 76 give 80, 26 give 120 and the last 52 give 0.
  if (roll <= 101) {
    return 40;
  }
  if (roll <= 177) {
    return 80;
  }
  if (roll <= 203) {
    return 120;
  }
  return 0;
}

}  // namespace yorl
