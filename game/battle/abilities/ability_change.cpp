// The rule of the moves that copy, swap, replace or suppress an ability, and the once-per-entry ability bits.
#include "game/battle/abilities/ability_change.h"

#include <stdexcept>

#include "content/battle_rules.h"

namespace yorl {

namespace {

// Decides what an ability-changing move does, without touching either combatant. An effect name
// becomes a kind, abilityChangeInputOf gathers both sides' state, and abilityChangeRule returns a
// result whose flags tell the caller what to apply. Switch-in abilities are mapped separately to
// bits of a mask.
constexpr std::int32_t kChangeInsomnia = 15;
constexpr std::int32_t kChangeWonderGuard = 25;
constexpr std::int32_t kChangeTruant = 54;
constexpr std::int32_t kChangeMultitype = 121;

}  // namespace

// Zero means the effect is no ability change. The caller must stop there, because
// abilityChangeRule throws for kind 0.
std::int32_t abilityChangeKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_COPY_ABILITY") return 1;
  if (effect == "BATTLE_EFFECT_SWITCH_ABILITIES") return 2;
  if (effect == "BATTLE_EFFECT_SET_ABILITY_TO_INSOMNIA") return 3;
  if (effect == "BATTLE_EFFECT_SUPRESS_ABILITY") return 4;
  return 0;
}

// The result starts with both abilities unchanged, and flags are set only after every check has
// passed, so a refusal carries the original abilities and no flags. The order of checks picks the
// code: for kind 3, a target with ability 121 behind a substitute gives 4, not 1.
AbilityChangeResult abilityChangeRule(std::int32_t kind, const AbilityChangeInput& input) {
  if (input.userAbility < 0 || input.userAbility > 123 || input.targetAbility < 0 || input.targetAbility > 123) {
    throw std::invalid_argument("Invalid Generation IV ability ID");
  }
  AbilityChangeResult result;
  result.userAbility = input.userAbility;
  result.targetAbility = input.targetAbility;
  const auto refuse = [&result](std::int32_t code) {
    result.code = code;
    return result;
  };
  const auto either = [&input](std::int32_t ability) {
    return input.userAbility == ability || input.targetAbility == ability;
  };
  switch (kind) {
    case 1:
      // Wonder Guard blocks copying only on the target; a user who has it may give it up.
      if (either(kChangeMultitype) || input.targetAbility == kChangeWonderGuard) return refuse(1);
      if (input.userGriseousOrb) return refuse(2);
      if (input.targetAbility == 0) return refuse(3);
      result.userAbility = input.targetAbility;
      result.setUser = true;
      return result;
    case 2:
      if (either(kChangeWonderGuard) || either(kChangeMultitype)) return refuse(1);
      if (input.userGriseousOrb || input.targetGriseousOrb) return refuse(2);
      // One side without an ability is enough for a swap: 0 and 22 become 22 and 0.
      if (input.userAbility == 0 && input.targetAbility == 0) return refuse(3);
      result.userAbility = input.targetAbility;
      result.targetAbility = input.userAbility;
      result.setUser = true;
      result.setTarget = true;
      return result;
    case 3:
      if (input.targetSubstitute) return refuse(4);
      if (input.targetAbility == kChangeMultitype || input.targetAbility == kChangeTruant) return refuse(1);
      if (input.targetGriseousOrb) return refuse(2);
      result.targetAbility = kChangeInsomnia;
      result.setTarget = true;
      return result;
    case 4:
      if (input.targetSubstitute) return refuse(4);
      if (input.targetSuppressed) return refuse(5);
      if (input.targetAbility == kChangeMultitype) return refuse(1);
      // The target's ability number stays in the result; only the flag reports the suppression.
      result.suppressTarget = true;
      return result;
    default:
      throw std::invalid_argument("Invalid ability change rule");
  }
}

// Each value is a separate power of two, so several fit in one mask. Abilities 45 and 117 share
// bit 2, so marking one marks the other.
std::int32_t switchInAbilityFlag(std::int32_t ability) {
  switch (ability) {
    case 36:
      return 1;
    case 45:
    case 117:
      return 2;
    case 22:
      return 4;
    case 88:
      return 8;
    case 108:
      return 16;
    case 119:
      return 32;
    case 104:
      return 64;
    case 46:
      return 128;
    case 107:
      return 256;
    default:
      return 0;
  }
}

AbilityChangeInput abilityChangeInputOf(const Zevuduz& user, const Zevuduz& target) {
  AbilityChangeInput input;
  input.userAbility = currentAbility(user);
  input.targetAbility = currentAbility(target);
  input.userGriseousOrb = activeItemView(user) == "griseous_orb";
  input.targetGriseousOrb = activeItemView(target) == "griseous_orb";
  // A substitute counts while it has at least 1 HP left.
  input.targetSubstitute = target.substituteHp >= 1;
  input.targetSuppressed = target.abilitySuppressed;
  return input;
}

}  // namespace yorl
