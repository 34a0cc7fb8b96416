// Variable move power: each formula checks its ranges and divides rounding down.
#include "game/battle/moves/variable_power.h"

#include <array>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/content_records.h"
#include "content/zevuduz_rules.h"

namespace yorl {
namespace {

// An effect name becomes a kind number, and the kind becomes a power drawn from the state of the
// battle. variablePowerKind takes the number from a table position; applyVariablePower switches on
// it, reads HP, speed, status or side records and passes plain values to a small formula. The
// formulas hold no state and throw on input out of range instead of clamping it. markHitByHpChange
// keeps the mark on a battler that kind 12 later reads.
[[noreturn]] void invalidInput() { throw std::invalid_argument("Invalid Generation IV move power input"); }

// Zero is refused because speeds and maximum HP serve as divisors. The upper bound keeps products
// such as 25 * 65535 within 32 bits.
void checkWord(std::int32_t value) {
  if (value < 1 || value > 65535) {
    invalidInput();
  }
}

void checkHp(std::int32_t hp, std::int32_t maxHp) {
  checkWord(maxHp);
  if (hp < 0 || hp > maxHp) {
    invalidInput();
  }
}

// The order is a contract: position plus one is the kind that applyVariablePower switches on.
// BATTLE_EFFECT_DOUBLE_POWER_IF_HIT at index 9 is kind 10, so an entry inserted in the middle
// would shift the kinds after it.
constexpr std::array<std::string_view, 14> kKinds = {
    "BATTLE_EFFECT_INCREASE_POWER_WITH_WEIGHT",    "BATTLE_EFFECT_POWER_BASED_ON_LOW_SPEED",
    "BATTLE_EFFECT_INCREASE_POWER_WITH_LESS_HP",   "BATTLE_EFFECT_DECREASE_POWER_WITH_LESS_USER_HP",
    "BATTLE_EFFECT_INCREASE_POWER_WITH_MORE_HP",   "BATTLE_EFFECT_DOUBLE_POWER_WHEN_BELOW_HALF",
    "BATTLE_EFFECT_DOUBLE_POWER_WHEN_STATUSED",    "BATTLE_EFFECT_INCREASE_POWER_WITH_MORE_STAT_UP",
    "BATTLE_EFFECT_HIGHER_POWER_WHEN_LOW_PP",      "BATTLE_EFFECT_DOUBLE_POWER_IF_HIT",
    "BATTLE_EFFECT_DOUBLE_POWER_IF_MOVING_SECOND", "BATTLE_EFFECT_DOUBLE_POWER_IF_TARGET_HIT",
    "BATTLE_EFFECT_DOUBLE_POWER_HEAL_SLEEP",       "BATTLE_EFFECT_DOUBLE_POWER_AND_CURE_PARALYSIS",
};

// The side of the battle an optional side index names: 0 the player's side, 1 the opponent's.
bool hitByTarget(std::int32_t damage, const std::optional<std::int32_t>& source, std::size_t targetSide) {
  // Damage counts only with a recorded source equal to the target's side, so damage without a
  // source doubles nothing.
  return damage > 0 && source && *source == static_cast<std::int32_t>(targetSide);
}

std::int32_t maximumHp(const Species& species, const Zevuduz& battler) { return zevuduzStat(species, battler, 0); }

}  // namespace

VariablePowerKind variablePowerKind(std::string_view effect) {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i] == effect) {
      return static_cast<VariablePowerKind>(i + 1);
    }
  }
  // Zero makes applyVariablePower hand back the base power unchanged.
  return 0;
}

std::int32_t weightPower(std::int32_t weight) {
  checkWord(weight);
  // Each upper bound belongs to its band: 100 gives 20 and 101 gives 40. Weights are tenths of a
  // kilogram, so the first band ends at 10 kg.
  if (weight <= 100) return 20;
  if (weight <= 250) return 40;
  if (weight <= 500) return 60;
  if (weight <= 1000) return 80;
  if (weight <= 2000) return 100;
  return 120;
}

std::int32_t gyroBallPower(std::int32_t userSpeed, std::int32_t targetSpeed) {
  checkWord(userSpeed);
  checkWord(targetSpeed);
  // Multiplying first keeps the fraction until the division. A user at speed 40 against a target
  // at 100 gets 2500 / 40 = 62, so power 63; from 149 on the power stays at 150.
  const std::int32_t n = 25 * targetSpeed / userSpeed;
  return n < 149 ? n + 1 : 150;
}

std::int32_t flailPower(std::int32_t hp, std::int32_t maxHp) {
  checkHp(hp, maxHp);
  // HP is measured on a 64-step bar. With 30 of 100 HP, 1920 / 100 gives 19 and so power 80; with
  // 10 of 100 it gives 6 and power 100.
  std::int32_t pixels = 64 * hp / maxHp;
  if (pixels < 2 && hp > 0) {
    pixels = 1;
  }
  if (pixels < 2) return 200;
  if (pixels < 6) return 150;
  if (pixels < 13) return 100;
  if (pixels < 22) return 80;
  if (pixels < 43) return 40;
  if (pixels < 65) return 20;
  // checkHp holds HP to the maximum, so pixels cannot pass 64 and a bracket above has already
  // returned.
  throw std::invalid_argument("Invalid Generation IV HP pixels");
}

std::int32_t hpScaledPower(std::int32_t basePower, std::int32_t hp, std::int32_t maxHp) {
  checkWord(basePower);
  checkHp(hp, maxHp);
  // The product is taken in 64 bits because 65535 * 65535 does not fit in 32. Power 150 at 1 of
  // 200 HP truncates to 0 and is raised to 1.
  const auto power = static_cast<std::int32_t>(std::int64_t{basePower} * hp / maxHp);
  return power == 0 ? 1 : power;
}

std::int32_t wringOutPower(std::int32_t hp, std::int32_t maxHp) {
  checkHp(hp, maxHp);
  // The added 1 gives a range from 1 at no HP to 121 at full HP.
  return 120 * hp / maxHp + 1;
}

std::int32_t brinePower(std::int32_t basePower, std::int32_t hp, std::int32_t maxHp) {
  checkWord(basePower);
  checkHp(hp, maxHp);
  // Exactly half counts as low. The half is truncated, so with a maximum of 101 the doubling
  // starts at 50 HP, not 51.
  return maxHp / 2 >= hp ? basePower * 2 : basePower;
}

std::int32_t facadePower(std::int32_t basePower, std::int32_t statusCode) {
  checkWord(basePower);
  if (statusCode < 0 || statusCode > 6) {
    invalidInput();
  }
  // Codes 1 to 4 are poison, bad poison, burn and paralysis; sleep (5) and freeze (6) leave the
  // power alone.
  return statusCode >= 1 && statusCode <= 4 ? basePower * 2 : basePower;
}

std::int32_t punishmentPower(const std::array<std::int32_t, 7>& stages) {
  std::int32_t raised = 0;
  for (const std::int32_t stage : stages) {
    if (stage < -6 || stage > 6) {
      invalidInput();
    }
    // Lowered stages add nothing and do not offset raised ones: +2, -1 and +1 count as 3, for a
    // power of 120.
    raised += stage > 0 ? stage : 0;
  }
  const std::int32_t power = 60 + 20 * raised;
  // Six raises give 180; seven or more all give 200.
  return power <= 180 ? power : 200;
}

std::int32_t trumpCardPower(std::int32_t ppLeft) {
  if (ppLeft < 0 || ppLeft > 255) {
    invalidInput();
  }
  constexpr std::array<std::int32_t, 4> kByPp = {200, 80, 60, 50};
  // The table is indexed by the PP left, from 200 at none to 50 at three; four or more give 40.
  return ppLeft < 4 ? kByPp[static_cast<std::size_t>(ppLeft)] : 40;
}

std::int32_t doubledPower(std::int32_t basePower, bool doubled) {
  checkWord(basePower);
  return doubled ? basePower * 2 : basePower;
}

std::pair<std::int32_t, std::int32_t> statusCurePower(std::int32_t basePower, std::int32_t cureKind,
                                                      std::int32_t targetStatusCode, bool substitute) {
  checkWord(basePower);
  if (cureKind < 0 || cureKind > 2 || targetStatusCode < 0 || targetStatusCode > 6) {
    invalidInput();
  }
  // A substitute is tested first, so it blocks both the doubling and the cure.
  if (substitute) {
    return {basePower, 0};
  }
  // Cure kind 1 needs sleep (5) and cure kind 2 needs paralysis (4). The second value of the pair
  // is nonzero only when the doubling applied.
  if ((cureKind == 1 && targetStatusCode == 5) || (cureKind == 2 && targetStatusCode == 4)) {
    return {basePower * 2, cureKind};
  }
  return {basePower, 0};
}

std::int32_t applyVariablePower(VariablePowerKind kind, std::int32_t basePower, const Database& database,
                                const Zevuduz& user, const Zevuduz& target, std::int32_t weatherKind,
                                std::optional<std::int32_t> ppLeft, const std::optional<PowerSideConditions>& sides,
                                std::size_t targetSide) {
  if (targetSide > 1) {
    invalidInput();
  }
  // The check above limits targetSide to 0 or 1, which keeps this unsigned subtraction from
  // wrapping.
  const std::size_t userSide = 1 - targetSide;
  switch (kind) {
    case 0:
      return basePower;
    case 1:
      return weightPower(effectiveSpecies(database, target).weight);
    case 2: {
      // Each battler's speed takes the tailwind of its own side; without side records no tailwind
      // counts.
      const auto speedOf = [&](const Zevuduz& battler, std::size_t side) {
        const bool tailwind = sides && sides->tailwindTurns[side] > 0;
        return gen4::battleSpeed(effectiveSpecies(database, battler), battler, weatherKind, tailwind ? 1 : 0);
      };
      return gyroBallPower(speedOf(user, userSide), speedOf(target, targetSide));
    }
    case 3:
      return flailPower(user.hp, maximumHp(effectiveSpecies(database, user), user));
    case 4:
      return hpScaledPower(basePower, user.hp, maximumHp(effectiveSpecies(database, user), user));
    case 5:
      return wringOutPower(target.hp, maximumHp(effectiveSpecies(database, target), target));
    case 6:
      return brinePower(basePower, target.hp, maximumHp(effectiveSpecies(database, target), target));
    case 7:
      return facadePower(basePower, statusConditionCode(user));
    case 8:
      return punishmentPower(target.stages);
    case 9:
      // Only this kind needs the PP, so a missing value is an error here and ignored elsewhere.
      if (!ppLeft) {
        throw std::invalid_argument("Trump Card requires remaining caller PP");
      }
      return trumpCardPower(*ppLeft);
    case 10:
      return doubledPower(basePower, hitByTarget(user.physicalDamageTaken, user.physicalDamageSource, targetSide) ||
                                         hitByTarget(user.specialDamageTaken, user.specialDamageSource, targetSide));
    case 11:
      return doubledPower(basePower, sides && sides->acted[targetSide]);
    case 12:
      return doubledPower(basePower, target.hitThisRound);
    case 13:
    case 14:
      // Subtracting 12 turns kinds 13 and 14 into cure kinds 1 and 2. Only the power is kept; the
      // cure part of the pair is dropped here.
      return statusCurePower(basePower, kind - 12, statusConditionCode(target), target.substituteHp >= 1).first;
    default:
      throw std::invalid_argument("Invalid Generation IV script power rule");
  }
}

void markHitByHpChange(Zevuduz& battler, std::int32_t change) {
  if (change < 0) {
    battler.hitThisRound = true;
  } else if (change == 0) {
    battler.hitThisRound = false;
  }
}

}  // namespace yorl
