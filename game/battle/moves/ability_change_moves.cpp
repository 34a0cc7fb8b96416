// Role Play, Skill Swap, Worry Seed and Gastro Acid carried out on the two battlers.
#include "content/battle_rules.h"
#include "game/battle/abilities/ability_change.h"
#include "game/battle/moves/effect_call.h"

namespace yorl::detail {

// Carries out the moves that copy, swap, replace or suppress an Ability. A rule function judges
// both battlers first and returns either a refusal code or the changes to make, so a refused move
// leaves both battlers untouched. The changes are then written as overrides or a suppression flag,
// the affected sides are noted in the result, and a message is chosen by kind. An effect of
// another kind, or a move without a row, returns no result, which leaves it to the caller.
std::optional<AttackResult> EffectCall::abilityChangePrograms() {
  const std::int32_t kind = row_ != nullptr ? abilityChangeKind(effect_) : 0;
  if (kind == 0) {
    return std::nullopt;
  }
  const AbilityChangeResult change = abilityChangeRule(kind, abilityChangeInputOf(user_, target_));
  // Code 4, a substitute in the way, gets its own text; the other non-zero codes share one.
  if (change.code == 4) {
    return failEffect(singleBattleMessage("battle.effect.ability_substitute",
                                          "The substitute protects {targetGen} Ability. ",
                                          {{"targetGen", targetRole(2, false)}}));
  }
  if (change.code != 0) {
    return failEffect(singleBattleMessage("battle.effect.ability_change_failed", "The Ability cannot be changed. "));
  }
  // Side 0 gives bit 1 and the other side bit 2, so a change to both battlers, as in a swap,
  // yields 3.
  const auto sideBit = [](std::int32_t side) { return side == 0 ? 1 : 2; };
  std::int32_t sides = 0;
  if (change.setUser) {
    user_.abilityOverride = toGen4Ability(static_cast<std::uint32_t>(change.userAbility)).value();
    user_.abilityOverridden = true;
    sides |= sideBit(userSide_);
  }
  if (change.setTarget) {
    target_.abilityOverride = toGen4Ability(static_cast<std::uint32_t>(change.targetAbility)).value();
    target_.abilityOverridden = true;
    sides |= sideBit(targetSide_);
  }
  if (change.suppressTarget) {
    target_.abilitySuppressed = true;
    sides |= sideBit(targetSide_);
  }
  result_.abilityEntrySides = sides;
  const std::map<std::string, BattleMessageParameter> both{{"user", nameOf(user_)}, {"target", nameOf(target_)}};
  const std::map<std::string, BattleMessageParameter> named{{"name", nameOf(target_)}};
  switch (kind) {
    case 3:
      return finishEffect(singleBattleMessage("battle.effect.worry_seed", "{name} acquired Insomnia. ", named), false);
    case 2:
      return finishEffect(
          singleBattleMessage("battle.effect.skill_swap", "{user} swaps Abilities with {target}. ", both), false);
    case 4:
      return finishEffect(
          singleBattleMessage("battle.effect.gastro_acid", "{name} has its Ability suppressed. ", named), false);
    // Reached by the kinds not named above, with the message for copying the target's Ability.
    default:
      return finishEffect(
          singleBattleMessage("battle.effect.role_play", "{user} copies the Ability of {target}. ", both), false);
  }
}

}  // namespace yorl::detail
