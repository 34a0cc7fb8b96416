// Hazard damage and effect durations.
#include "game/battle/rules/hazards_durations.h"

#include <array>
#include <stdexcept>

namespace yorl {

// Checks hazard layers, works out the HP that Spikes and Stealth Rock take, and maps move effects
// to a kind and its number of turns. Both damage functions divide with truncation and then raise
// the result to at least 1. sideFieldMoveKind yields the number that sideFieldDuration switches
// on, so the two must keep the same numbering.
void checkEntryHazards(const EntryHazards& hazards) {
  if (hazards.spikes > 3 || hazards.toxicSpikes > 2) {
    throw std::invalid_argument("Invalid entry hazards");
  }
}

std::int32_t spikesDamage(std::int32_t maxHp, std::uint32_t layers) {
  if (maxHp <= 0 || layers > 3) {
    throw std::invalid_argument("Invalid spikes input");
  }
  // Must come before the table lookup, since layers - 1 would wrap around for an unsigned zero.
  if (layers == 0) {
    return 0;
  }
  // One, two and three layers take 12, 16 and 25 of 100 maximum HP.
  constexpr std::array<std::int32_t, 3> kDivisors = {8, 6, 4};
  const std::int32_t damage = maxHp / kDivisors[layers - 1];
  return damage < 1 ? 1 : damage;
}

std::int32_t stealthRockDamage(std::int32_t maxHp, std::int32_t factor1, std::int32_t factor2) {
  if (maxHp <= 0) {
    throw std::invalid_argument("Invalid maximum HP");
  }
  const auto valid = [](std::int32_t factor) { return factor == 5 || factor == 10 || factor == 20; };
  if (!valid(factor1) || !valid(factor2)) {
    throw std::invalid_argument("Invalid rock factor");
  }
  // The factor product 25, 50, 100, 200 or 400 gives the divisor 32, 16, 8, 4 or 2. The check
  // above rejects a zero factor, which would divide by zero here.
  const std::int32_t damage = maxHp / (800 / (factor1 * factor2));
  return damage < 1 ? 1 : damage;
}

SideFieldMoveKind sideFieldMoveKind(std::string_view effect) {
  constexpr std::array<std::string_view, 10> kKinds = {
      "BATTLE_EFFECT_SET_REFLECT",          "BATTLE_EFFECT_SET_LIGHT_SCREEN",  "BATTLE_EFFECT_PREVENT_CRITS",
      "BATTLE_EFFECT_DOUBLE_SPEED_3_TURNS", "BATTLE_EFFECT_TRICK_ROOM",        "BATTLE_EFFECT_WEATHER_SUN",
      "BATTLE_EFFECT_WEATHER_RAIN",         "BATTLE_EFFECT_WEATHER_SANDSTORM", "BATTLE_EFFECT_WEATHER_HAIL",
      "BATTLE_EFFECT_REMOVE_SCREENS"};
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i] == effect) {
      // The position in the table plus one is the kind, so reordering the names changes the
      // results.
      return static_cast<SideFieldMoveKind>(i + 1);
    }
  }
  return 0;
}

std::int32_t sideFieldDuration(SideFieldMoveKind kind, std::string_view heldItem) {
  const auto extended = [&](std::string_view item) { return heldItem == item ? 8 : 5; };
  switch (kind) {
    case 1:
    case 2:
      return extended("light_clay");
    case 3:
    case 5:
      return 5;
    case 4:
      return 3;
    case 6:
      return extended("heat_rock");
    case 7:
      return extended("damp_rock");
    case 8:
      return extended("smooth_rock");
    case 9:
      return extended("icy_rock");
    default:
      // Kinds 0 and 10 have no duration and end up here.
      throw std::invalid_argument("No duration for this side/field move");
  }
}

}  // namespace yorl
