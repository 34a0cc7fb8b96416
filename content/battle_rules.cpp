// Battle rules shared by the Zevuduz views and the battle code.
#include "content/battle_rules.h"

#include <array>
#include <stdexcept>
#include <string>

namespace yorl {
namespace {

// Gives the battle code its checks and whole-number arithmetic for abilities, items, stages and
// Speed. The calculations take plain numbers and return the new value, so a caller can chain them;
// the ability factors multiply through scaleByAbility. Input out of range throws instead of being
// corrected, while stage results are clamped.
constexpr std::int32_t kSwiftSwim = 33;
constexpr std::int32_t kChlorophyll = 34;
constexpr std::int32_t kSimple = 86;
constexpr std::int32_t kQuickFeet = 95;

[[noreturn]] void invalidAbilityContext() { throw std::invalid_argument("Invalid Gen4 ability context"); }

// The negative test comes before the cast to unsigned. Ability 0 passes, because the optional is
// tested for holding a value, not for the value itself.
bool isAbility(std::int32_t ability) { return ability >= 0 && toGen4Ability(static_cast<std::uint32_t>(ability)); }

}  // namespace

std::optional<std::int32_t> toGen4Ability(std::uint32_t number) {
  constexpr std::array<std::uint32_t, 13> kMissing = {2, 16, 25, 54, 57, 58, 59, 63, 70, 76, 96, 112, 118};
  if (number > 120) {
    return std::nullopt;
  }
  // The gaps lie inside the range, so the upper bound alone is not enough: 25 gives nothing, 26
  // gives 26.
  for (const std::uint32_t missing : kMissing) {
    if (number == missing) {
      return std::nullopt;
    }
  }
  return static_cast<std::int32_t>(number);
}

std::int32_t statusConditionCode(const Zevuduz& battler) {
  switch (battler.status) {
    case 0:
      return 0;
    case 1:
      // The toxic counter splits the one stored poison status into two codes, which moves the
      // later ones up by one: stored 3 becomes 4, the code statusSpeed quarters on.
      return battler.toxicCounter > 0 ? 2 : 1;
    case 2:
      return 3;
    case 3:
      return 4;
    case 4:
      return 5;
    case 5:
      return 6;
    default:
      throw std::invalid_argument("Invalid status");
  }
}

// The three ledger fields must be set together or not at all; a partial set throws. The returned
// view owns no text, so it must not outlive the string it points to.
std::string_view activeItemView(const Zevuduz& battler) {
  const bool item = battler.battleItem.has_value();
  const bool side = battler.itemLedgerSide.has_value();
  const bool slot = battler.itemLedgerSlot.has_value();
  if (item && side && slot) {
    return *battler.battleItem;
  }
  if (!item && !side && !slot) {
    return battler.heldItem;
  }
  throw std::logic_error("Incomplete active item view");
}

// Move, turn count and slot of a restriction are cleared together, so no count is left running
// without its move.
void clearMoveRestrictions(Zevuduz& battler) {
  battler.tormentLastMove.clear();
  battler.disabledMove.clear();
  battler.encoredMove.clear();
  battler.disableTurns = 0;
  battler.encoreTurns = 0;
  battler.tauntTurns = 0;
  battler.encoreSlot.reset();
  battler.torment = false;
  battler.imprison = false;
  battler.embargoTurns = 0;
}

std::int32_t abilityScaledStageChange(std::int32_t stage, std::int32_t ability) {
  if (stage < -6 || stage > 6 || !isAbility(ability)) {
    invalidAbilityContext();
  }
  const std::int32_t scaled = ability == kSimple ? stage * 2 : stage;
  // Stage 4 under Simple becomes 8 and is cut to 6; -4 becomes -8 and is cut to -6.
  return scaled > 6 ? 6 : scaled < -6 ? -6 : scaled;
}

std::int32_t applyStatStage(std::int32_t stat, std::int32_t stage) {
  if (stat < 1 || stat > 65535 || stage < -6 || stage > 6) {
    throw std::invalid_argument("Invalid Generation IV damage input");
  }
  // Multiplying before dividing keeps the precision: 101 at stage 1 gives 303 / 2 = 151, at stage
  // -1 it gives 202 / 3 = 67. A stat of 1 at stage -6 would round to 0, hence the floor of 1.
  const std::int32_t value = stage >= 0 ? stat * (2 + stage) / 2 : stat * 2 / (2 - stage);
  return value < 1 ? 1 : value;
}

std::int32_t scaleByAbility(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
  if (value < 0 || numerator < 0 || denominator < 1) {
    invalidAbilityContext();
  }
  // The product of two 31-bit values fits in 64 bits, so only the quotient needs a range check.
  // For example, 101 x 15 / 10 gives 151.
  const std::uint64_t scaled = static_cast<std::uint64_t>(value) * static_cast<std::uint64_t>(numerator) /
                               static_cast<std::uint64_t>(denominator);
  if (scaled >= std::uint64_t{1} << 31) {
    throw std::overflow_error("Gen4 ability arithmetic overflow");
  }
  return static_cast<std::int32_t>(scaled);
}

std::int32_t weatherSpeed(std::int32_t value, std::int32_t ability, std::int32_t weatherKind) {
  if (value < 0 || value > 1000000 || !isAbility(ability) || weatherKind < 0 || weatherKind > 4) {
    invalidAbilityContext();
  }
  if ((ability == kSwiftSwim && weatherKind == 2) || (ability == kChlorophyll && weatherKind == 1)) {
    return scaleByAbility(value, 2, 1);
  }
  return value;
}

std::int32_t statusSpeed(std::int32_t value, std::int32_t ability, std::int32_t statusCode) {
  if (value < 0 || value > 1000000 || !isAbility(ability) || statusCode < 0 || statusCode > 6) {
    invalidAbilityContext();
  }
  // Tested before paralysis, so Quick Feet replaces the quartering: a paralysed 100 becomes 150,
  // not 25.
  if (ability == kQuickFeet && statusCode != 0) {
    return scaleByAbility(value, 15, 10);
  }
  if (statusCode == 4) {
    return value / 4;
  }
  return value;
}

std::int32_t choiceScarfSpeed(std::int32_t heldItemKind, std::int32_t value) {
  if (value < 0) {
    throw std::invalid_argument("held-item stat must be positive");
  }
  if (value == 0) {
    return 0;
  }
  if (heldItemKind == 3) {
    // The largest value that still fits is 1431655765, which gives 2147483647 after rounding down;
    // one more would pass the 32-bit range.
    if (value >= 1431655766) {
      throw std::overflow_error("held-item stat overflow");
    }
    return static_cast<std::int32_t>(std::int64_t{value} * 15 / 10);
  }
  return value;
}

std::int32_t heldItemSpeed(std::string_view effectiveItem, std::int32_t battleSpecies, std::int32_t value) {
  if (value < 0) {
    throw std::invalid_argument("invalid staged speed");
  }
  // Compared by name, because effectiveHeldItemKind has no number for this item.
  if (effectiveItem == "quick_powder" && battleSpecies == 132) {
    const std::int64_t doubled = std::int64_t{value} * 2;
    if (doubled >= std::int64_t{1} << 31) {
      throw std::overflow_error("held-item speed overflow");
    }
    return static_cast<std::int32_t>(doubled);
  }
  return value;
}

// Only the index is swapped, not a stat; 3 to 5 come back unchanged.
std::int32_t rawBattleStatIndex(std::int32_t statIndex, bool powerTrick) {
  if (statIndex < 1 || statIndex > 5) {
    throw std::invalid_argument("Invalid raw battle stat");
  }
  if (powerTrick && statIndex == 1) {
    return 2;
  }
  if (powerTrick && statIndex == 2) {
    return 1;
  }
  return statIndex;
}

}  // namespace yorl
