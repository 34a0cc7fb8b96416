// Moves that restrict what the target may do next: Embargo, Torment, Taunt, Encore and Disable.
#include <string>

#include "content/gen4/move_effect_rules.h"
#include "game/battle/flow/battle_messages.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/move_state.h"

namespace yorl::detail {

// Applies a restricting effect to the target, or returns nothing when the effect is not one
// handled here, Imprison included. Embargo, Torment and Taunt finish inside the switch, while
// Encore and Disable break out of it because both first need the slot of the target's last used
// move. Each restriction fails if it is already in force, and the target's fields are written
// before the finishing call builds the result. Durations are drawn only after the failure tests,
// so a failed attempt takes no random number for one.
std::optional<AttackResult> EffectCall::restrictionPrograms() {
  const RestrictionKind kind = restrictionKind(effect_);
  const std::map<std::string, BattleMessageParameter> named{{"name", nameOf(target_)}};
  switch (kind) {
    case RestrictionKind::Embargo:
      // Embargo is the one restriction here that tests for a substitute and for quickClawActed;
      // Torment and Taunt look only at their own field.
      if (target_.substituteHp > 0 || target_.embargoTurns >= 1 || target_.quickClawActed) {
        return failEffect(singleBattleMessage("battle.effect.embargo_failed", "Embargo has no effect. "));
      }
      target_.embargoTurns = 5;
      return finishEffect(singleBattleMessage("battle.effect.embargo", "{name} can no longer use items. ", named),
                          false);
    case RestrictionKind::Torment:
      if (target_.torment) {
        return failEffect(singleBattleMessage("battle.effect.torment_failed", "Torment has no effect. "));
      }
      target_.torment = true;
      return finishEffect(
          singleBattleMessage("battle.effect.torment", "{name} cannot use the same move twice in a row. ", named),
          false);
    case RestrictionKind::Taunt:
      if (target_.tauntTurns >= 1) {
        return failEffect(singleBattleMessage("battle.effect.taunt_failed", "Taunt has no effect. "));
      }
      target_.tauntTurns = random_.nextInRange(3, 5);
      return finishEffect(singleBattleMessage("battle.effect.taunt", "{name} was taunted and can only attack. ", named),
                          false);
    case RestrictionKind::Encore:
    case RestrictionKind::Disable:
      break;
    default:
      return std::nullopt;
  }
  const std::optional<std::uint64_t> slot = lastUsedMoveSlot(target_);
  // The slot test must come first, since the PP check dereferences it. A last move that is gone
  // from the list or has no PP left fails both Encore and Disable.
  if (!slot.has_value() || target_.moves[*slot].pp < 1) {
    return failEffect(singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."));
  }
  const std::string moveId = target_.moves[*slot].id;
  const gen4::MoveData* row = gen4::findMoveData(moveId);
  if (kind == RestrictionKind::Encore) {
    // The null test guards the read of row->effect. Disable does not use the row, so it has no
    // such condition.
    if (row == nullptr || !target_.encoredMove.empty() || !isEncorableEffect(row->effect)) {
      return failEffect(singleBattleMessage("battle.effect.encore_failed", "Encore has no effect. "));
    }
    // Id and slot are stored together because lockedMoveSlot compares them each time and drops the
    // Encore if they disagree.
    target_.encoredMove = moveId;
    target_.encoreSlot = *slot;
    target_.encoreTurns = random_.nextInRange(3, 7);
    return finishEffect(
        singleBattleMessage("battle.effect.encore", "{name} must repeat its move because of Encore. ", named), false);
  }
  if (!target_.disabledMove.empty()) {
    return failEffect(singleBattleMessage("battle.effect.disable_failed", "Disable has no effect. "));
  }
  // The id is stored without its slot; moveSelectionBlock later turns it into a move number and
  // blocks by that number.
  target_.disabledMove = moveId;
  target_.disableTurns = random_.nextInRange(3, 6);
  return finishEffect(singleBattleMessage("battle.effect.disable", "{name} cannot use {move} because of Disable. ",
                                          {{"name", nameOf(target_)}, {"move", battleMove(moveId)}}),
                      false);
}

}  // namespace yorl::detail
