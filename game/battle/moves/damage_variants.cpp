// Crash damage, fixed damage, one-hit knock-outs and healing amounts.
#include <stdexcept>

#include "game/battle/moves/move_variants.h"

namespace yorl {
namespace {

// Works out HP amounts for moves with their own arithmetic: crash, halving, level-based,
// HP-matching and one-hit knock-out results, plus healing and HP sharing. Public functions check
// their input first and throw std::invalid_argument when it is out of range. Nothing is kept
// between calls and no random number is drawn here; rolls come in from the caller. For a one-hit
// knock-out the caller asks oneHitKoNeedsRoll first and passes oneHitKo a roll exactly when the
// answer was true.
[[noreturn]] void invalidFixed() { throw std::invalid_argument("Invalid Generation IV fixed damage input"); }

void checkFixedWord(std::int32_t value) {
  if (value < 1 || value > 65535) {
    invalidFixed();
  }
}

void checkLevel(std::int32_t level) {
  if (level < 1 || level > 100) {
    invalidFixed();
  }
}

void checkOneHitKo(const OneHitKoInput& input) {
  checkLevel(input.userLevel);
  checkLevel(input.targetLevel);
  if (input.accuracy < 0 || input.accuracy > 100 || input.lockOn < 0 || input.lockOn > 2) {
    invalidFixed();
  }
}

void checkHealingHp(std::int32_t maxHp) {
  if (maxHp < 1 || maxHp > 65535) {
    throw std::invalid_argument("Invalid healing maximum HP");
  }
}

}  // namespace

std::int32_t crashDamage(std::int32_t damage, std::int32_t targetMaxHp) {
  if (damage < 0 || targetMaxHp < 1 || targetMaxHp > 65535) {
    throw std::invalid_argument("Invalid Generation IV crash input");
  }
  if (damage == 0) {
    return 0;
  }
  // The floor of 1 keeps damage 1 from halving to 0. Damage 90 against 100 maximum HP gives the
  // smaller of 45 and 50, so 45.
  const std::int32_t fromDamage = damage < 4 ? 1 : damage / 2;
  const std::int32_t fromHp = targetMaxHp < 4 ? 1 : targetMaxHp / 2;
  return fromDamage < fromHp ? fromDamage : fromHp;
}

std::int32_t superFangDamage(std::int32_t targetHp) {
  checkFixedWord(targetHp);
  return targetHp / 2 < 1 ? 1 : targetHp / 2;
}

std::int32_t psywaveDamage(std::int32_t userLevel, std::int32_t roll) {
  checkLevel(userLevel);
  if (roll < 5 || roll > 15) {
    invalidFixed();
  }
  // Multiplying first keeps the fraction: level 50 with roll 7 gives 350 / 10 = 35. Level 1 with
  // roll 5 gives 0, which is raised to 1.
  const std::int32_t damage = userLevel * roll / 10;
  return damage < 1 ? 1 : damage;
}

std::pair<std::int32_t, bool> endeavorDamage(std::int32_t userHp, std::int32_t targetHp) {
  checkFixedWord(userHp);
  checkFixedWord(targetHp);
  if (userHp < targetHp) {
    return {targetHp - userHp, true};
  }
  return {0, false};
}

bool oneHitKoNeedsRoll(const OneHitKoInput& input) {
  checkOneHitKo(input);
  if (input.sturdy) {
    return false;
  }
  if (!input.noGuard && input.lockOn != 1) {
    return true;
  }
  // Even a sure hit takes a roll when the user's level is lower, although oneHitKo then answers 2
  // without reading it.
  return input.userLevel < input.targetLevel;
}

OneHitKoResult oneHitKo(const OneHitKoInput& input, std::optional<std::int32_t> roll) {
  if (oneHitKoNeedsRoll(input) != roll.has_value() || (roll && (*roll < 0 || *roll > 99))) {
    invalidFixed();
  }
  const bool bypassed = input.noGuard || input.lockOn != 0;
  if (input.sturdy) {
    return {3, bypassed};
  }
  if (input.userLevel < input.targetLevel) {
    return {2, bypassed};
  }
  if (input.noGuard || input.lockOn == 1) {
    return {0, bypassed};
  }
  // The roll is present here, since the cases without one have returned. Accuracy 30 at level 60
  // against 50 gives 40, so rolls 0 to 39 hit.
  const bool missed = *roll >= input.accuracy + (input.userLevel - input.targetLevel);
  return {missed ? 1 : 0, bypassed};
}

std::int32_t halfHealing(std::int32_t maxHp) {
  checkHealingHp(maxHp);
  return maxHp / 2 < 1 ? 1 : maxHp / 2;
}

std::int32_t weatherHealing(std::int32_t maxHp, BattleWeather weather) {
  checkHealingHp(maxHp);
  if (weather.kind < 0 || weather.kind > 4) {
    throw std::invalid_argument("Invalid healing weather");
  }
  if (weather.negated || weather.kind == 0) {
    return maxHp / 2;
  }
  const std::int32_t healing = weather.kind == 1 ? 20 * maxHp / 30 : maxHp / 4;
  return healing < 1 ? 1 : healing;
}

std::pair<std::int32_t, std::int32_t> painSplit(std::int32_t firstHp, std::int32_t secondHp) {
  if (firstHp < 0 || firstHp > 65535 || secondHp < 0 || secondHp > 65535) {
    throw std::invalid_argument("Invalid Pain Split HP");
  }
  const std::int32_t average = (firstHp + secondHp) / 2;
  // The odd point is lost: 100 and 51 average to 75, giving -25 and +24.
  return {average - firstHp, average - secondHp};
}

}  // namespace yorl
