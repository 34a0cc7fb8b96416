// The pure fourth-generation number rules of a Zevuduz: nature, gender, shininess, stats, training values
// and Hidden Power.
#include "content/zevuduz_rules.h"

#include <algorithm>
#include <stdexcept>

namespace yorl::gen4 {
namespace {

// Works out nature, gender, shininess, stats and Hidden Power from plain integers, with no state
// between calls. Personality bits select the nature, which reaches statValue through
// natureMultiplier. Range checks end in this one throw before a result is returned or an array
// changed. Divisions truncate, so the order of multiplying and dividing is part of each rule.
[[noreturn]] void invalidStatValue() { throw std::invalid_argument("Ungültiger Gen4-Statuswert."); }

// The nature column of a stat index: Attack 0, Defense 1, Speed 2, Special Attack 3, Special Defense 4.
constexpr std::array<std::int32_t, 6> kNatureColumn = {-1, 0, 1, 3, 4, 2};

std::int32_t sumOf(const StatArray& values) {
  std::int32_t sum = 0;
  for (const std::int32_t value : values) {
    sum += value;
  }
  return sum;
}

}  // namespace

bool isValidTrainingValues(const StatArray& values) {
  for (const std::int32_t value : values) {
    if (value < 0 || value > 255) {
      return false;
    }
  }
  return sumOf(values) <= 510;
}

std::uint32_t abilitySlot(std::uint32_t personality, bool hasSecond) { return hasSecond ? personality & 1U : 0U; }

std::int32_t natureOf(std::uint32_t personality) { return static_cast<std::int32_t>(personality % 25U); }

Gender genderFromRatio(std::uint32_t personality, std::int32_t ratio) {
  if (ratio < 0 || ratio > 255) {
    invalidStatValue();
  }
  // The special ratios must come before the byte comparison: 255 would otherwise give female for
  // low bytes 0 to 254. With ratio 31, low bytes 0 to 30 are female.
  if (ratio == 254) {
    return Gender::Female;
  }
  if (ratio == 255) {
    return Gender::Genderless;
  }
  if (ratio == 0) {
    return Gender::Male;
  }
  return static_cast<std::int32_t>(personality & 0xFFU) < ratio ? Gender::Female : Gender::Male;
}

bool shinyBits(std::uint32_t personality, std::uint32_t trainerId) {
  const std::uint32_t x = personality ^ trainerId;
  // True when bits 3 to 15 of both halves of x agree; the low three bits of either half do not
  // matter. For x = 0x12341237, 0x1230 ^ 0x1234 = 4, so the result is true.
  return ((x & 65528U) ^ (x >> 16)) < 8U;
}

std::int32_t natureMultiplier(std::int32_t nature, std::int32_t statIndex) {
  if (nature < 0 || nature > 24 || statIndex < 0 || statIndex > 5) {
    invalidStatValue();
  }
  if (statIndex == 0) {
    return 100;
  }
  // Nature 3 raises column 0 (Attack, 110) and lowers column 3 (Special Attack, 90). Natures 0, 6,
  // 12, 18 and 24 raise and lower the same column and so change nothing.
  const std::int32_t raised = nature / 5;
  const std::int32_t lowered = nature % 5;
  const std::int32_t column = kNatureColumn[static_cast<std::size_t>(statIndex)];
  if (raised == lowered) {
    return 100;
  }
  if (column == raised) {
    return 110;
  }
  if (column == lowered) {
    return 90;
  }
  return 100;
}

std::int32_t statValue(std::int32_t base, std::int32_t iv, std::int32_t ev, std::int32_t level, std::int32_t statIndex,
                       std::int32_t nature) {
  const std::int32_t multiplier = natureMultiplier(nature, statIndex);
  if (base < 1 || base > 255 || iv < 0 || iv > 31 || ev < 0 || ev > 255 || level < 1 || level > 100) {
    invalidStatValue();
  }
  // Base 100, IV 31, training value 252 at level 100 give h = 200 + 31 + 63 = 294: 404 for HP, and
  // 299 * 110 / 100 = 328 for a raised stat.
  const std::int32_t h = ((2 * base + iv + ev / 4) * level) / 100;
  if (statIndex == 0) {
    return level + h + 10;
  }
  return (h + 5) * multiplier / 100;
}

std::int32_t addTrainingValues(StatArray& values, const StatArray& gains) {
  if (!isValidTrainingValues(values)) {
    invalidStatValue();
  }
  // All gains are checked before the first write, so a throw leaves the values untouched.
  for (const std::int32_t gain : gains) {
    if (gain < 0) {
      invalidStatValue();
    }
  }
  std::int32_t room = 510 - sumOf(values);
  std::int32_t added = 0;
  // The earlier stats of this order take the room first when the 510 cap binds.
  for (const std::size_t index : {0U, 1U, 2U, 5U, 3U, 4U}) {
    // With 500 already spent, gains of 6 HP and 6 Speed add 6 and then only 4.
    const std::int32_t add = std::min({gains[index], 255 - values[index], room});
    values[index] += add;
    room -= add;
    added += add;
  }
  return added;
}

std::int32_t addVitaminTrainingValue(StatArray& values, std::int32_t statIndex) {
  if (!isValidTrainingValues(values) || statIndex < 0 || statIndex > 5) {
    invalidStatValue();
  }
  std::int32_t& value = values[static_cast<std::size_t>(statIndex)];
  if (value >= 100) {
    return 0;
  }
  // A value of 95 gains 5, or only 2 if the total is already 508.
  const std::int32_t add = std::min(510 - sumOf(values), std::min(10, 100 - value));
  value += add;
  return add;
}

std::int32_t hiddenPowerBits(const StatArray& ivs, std::int32_t bit) {
  for (const std::int32_t iv : ivs) {
    if (iv < 0 || iv > 31) {
      invalidStatValue();
    }
  }
  if (bit < 0 || bit > 4) {
    invalidStatValue();
  }
  // HP, Attack, Defense, Speed, Special Attack, Special Defense give bits 0 to 5.
  constexpr std::array<std::size_t, 6> kOrder = {0, 1, 2, 5, 3, 4};
  std::int32_t bits = 0;
  for (std::size_t position = 0; position < kOrder.size(); ++position) {
    // Six IVs of 31 give 63 for every bit, hence type 63 * 15 / 63 = 15 and power 70.
    bits |= ((ivs[kOrder[position]] >> bit) & 1) << position;
  }
  return bits;
}

std::int32_t hiddenPowerType(const StatArray& ivs) { return hiddenPowerBits(ivs, 0) * 15 / 63; }

std::int32_t hiddenPowerPower(const StatArray& ivs) { return hiddenPowerBits(ivs, 1) * 40 / 63 + 30; }

}  // namespace yorl::gen4
