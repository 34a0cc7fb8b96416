// The rule of the moves that copy, swap, replace or suppress an ability, and the once-per-entry ability bits.
#pragma once

#include <cstdint>
#include <string_view>

namespace yorl {

class Zevuduz;

struct AbilityChangeInput {
  std::int32_t userAbility = 0;
  std::int32_t targetAbility = 0;
  bool userGriseousOrb = false;
  bool targetGriseousOrb = false;
  bool targetSubstitute = false;
  bool targetSuppressed = false;
};

struct AbilityChangeResult {
  // 0 applied; 1 an ability that cannot take part; 2 a Griseous Orb holder; 3 nothing to take; 4 substitute;
  // 5 already suppressed.
  std::int32_t code = 0;
  std::int32_t userAbility = 0;
  std::int32_t targetAbility = 0;
  bool setUser = false;
  bool setTarget = false;
  bool suppressTarget = false;

  bool operator==(const AbilityChangeResult&) const = default;
};

// 1 Role Play, 2 Skill Swap, 3 Worry Seed, 4 Gastro Acid; 0 for every other effect name.
std::int32_t abilityChangeKind(std::string_view effect);
AbilityChangeResult abilityChangeRule(std::int32_t kind, const AbilityChangeInput& input);
// The input of the rule for a move of `user` against `target` as they stand in battle.
AbilityChangeInput abilityChangeInputOf(const Zevuduz& user, const Zevuduz& target);

// The bit of a switch-in ability among those announced once per entry (Trace 1, the weather setters 2,
// Intimidate 4, Download 8, Forewarn 16, Frisk 32, Mold Breaker 64, Pressure 128, Anticipation 256); 0 for others.
std::int32_t switchInAbilityFlag(std::int32_t ability);

}  // namespace yorl
