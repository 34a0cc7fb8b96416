// Fixed battle rules keyed by move effect name or move number that the content needs: damage preparation
// programs, the moves Gravity and Heal Block stop, and the effects Encore cannot repeat.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace yorl {

// One effect name with the damage preparation program its moves run.
struct DamagePreparationEntry {
  std::string_view effect;
  // 0 no damage step, 1 the ordinary formula, 2 the formula without a random roll, 3 fixed damage,
  // 4 Present, 5 one-hit knock-out, 6 Beat Up.
  std::int32_t program = 0;
};

// The whole table, in its search order (every "BATTLE_EFFECT_" name that has a program).
std::span<const DamagePreparationEntry> damagePreparationTable() noexcept;
// The program of an effect name, compared exactly; std::invalid_argument
// "Unknown original damage preparation program" for a name without one.
std::int32_t damagePreparationProgram(std::string_view effect);

// Fly, Jump Kick, Hi Jump Kick, Splash, Bounce and Magnet Rise.
bool isGravityBlockedMove(std::int32_t move) noexcept;
// The healing moves that Heal Block stops.
bool isHealBlockMove(std::int32_t move) noexcept;
// False for the effects that Encore cannot repeat (and Mirror Move cannot copy).
bool isEncorableEffect(std::string_view effect) noexcept;

}  // namespace yorl
