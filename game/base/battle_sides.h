// The sides of a battle: one side, and a set of sides whose numbers are the bits of the battle's side masks.
#pragma once

#include <cstdint>

namespace yorl {

// One side of a battle, numbered as the battle records number the sides.
enum class BattleSide : std::int32_t { player = 0, opponent = 1 };

constexpr BattleSide battleSideOf(bool playerSide) { return playerSide ? BattleSide::player : BattleSide::opponent; }

// A set of sides; the values are the bits the battle state keeps in its side masks.
enum class BattleSides : std::uint32_t { none = 0, player = 1, opponent = 2, both = 3 };

// The set holding only the given side (true the player's).
constexpr BattleSides onlySide(bool playerSide) { return playerSide ? BattleSides::player : BattleSides::opponent; }

// The bits of a set, as the battle state stores them.
constexpr std::uint32_t sideMask(BattleSides sides) { return static_cast<std::uint32_t>(sides); }

// A stored mask as a set; values above both are refused where the set is used.
constexpr BattleSides sidesOfMask(std::uint32_t mask) { return static_cast<BattleSides>(mask); }

// Whether the set holds the given side (true the player's).
constexpr bool includesSide(BattleSides sides, bool playerSide) {
  return (sideMask(sides) & sideMask(onlySide(playerSide))) != 0;
}

}  // namespace yorl
