// Battle rules that the Zevuduz views share with the battle code: abilities and held items in force,
// status codes, move restrictions, stat stages and the Speed factors.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "content/zevuduz.h"

namespace yorl {

// The number itself for 0 (no ability) and the abilities 1..120 of this battle system, else nothing.
std::optional<std::int32_t> toGen4Ability(std::uint32_t number);

// The changed ability while one is in force, else the species ability chosen by the personality.
std::int32_t currentAbility(const Zevuduz& battler);
// The ability that takes effect now: none while suppressed, none for Levitate while rooted.
std::int32_t activeAbility(const Zevuduz& battler);

// 0 none, 1 poison, 2 bad poison, 3 burn, 4 paralysis, 5 sleep, 6 freeze.
std::int32_t statusConditionCode(const Zevuduz& battler);

// The battle item while it is bound to the item ledger, else the held item.
std::string_view activeItemView(const Zevuduz& battler);
// Empty under Klutz or Embargo, else activeItemView.
std::string_view effectiveHeldItem(const Zevuduz& battler);
// 1 Choice Band, 2 Choice Specs, 3 Choice Scarf, 4 Life Orb, 5 Focus Sash, 6 Focus Band, else 0.
std::int32_t effectiveHeldItemKind(const Zevuduz& battler);

// Ends Torment, Disable, Encore, Taunt, Imprison and Embargo.
void clearMoveRestrictions(Zevuduz& battler);

// The stage change doubled under Simple, kept within -6..6.
std::int32_t abilityScaledStageChange(std::int32_t stage, std::int32_t ability);
// The stat scaled by a stage -6..6, at least 1.
std::int32_t applyStatStage(std::int32_t stat, std::int32_t stage);

// value x numerator / denominator in 64 bits, rounding down; the one scaling of every ability factor.
// std::invalid_argument for a negative value, std::overflow_error past the 32-bit range.
std::int32_t scaleByAbility(std::int32_t value, std::int32_t numerator, std::int32_t denominator);

// Chlorophyll in sun, Swift Swim in rain. The weather kind in force: 0 none (or negated), 1 sun, 2 rain,
// 3 sandstorm, 4 hail.
std::int32_t weatherSpeed(std::int32_t value, std::int32_t ability, std::int32_t weatherKind);
// Quick Feet with any status, else the paralysis quartering.
std::int32_t statusSpeed(std::int32_t value, std::int32_t ability, std::int32_t statusCode);
std::int32_t choiceScarfSpeed(std::int32_t heldItemKind, std::int32_t value);
std::int32_t heldItemSpeed(std::string_view effectiveItem, std::int32_t battleSpecies, std::int32_t value);

// The stat number whose value is read: Power Trick trades Attack (1) and Defense (2).
std::int32_t rawBattleStatIndex(std::int32_t statIndex, bool powerTrick);

}  // namespace yorl
