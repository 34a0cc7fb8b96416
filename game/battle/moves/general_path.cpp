// The dispatcher's general path: Rest refusals, full-HP healing, stat swaps, Grudge, Spite, Destiny Bond, and the
// hand-off to the damage or the status-move program.
#include <string>

#include "content/database.h"
#include "game/base/terms.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/turn_order.h"

namespace yorl::detail {

// Shared by the full-HP check in generalPath and by the recovery kinds of healingPrograms, so both
// refuse with the same text.
AttackResult EffectCall::finishUserHpFull() {
  return failEffect(singleBattleMessage("battle.effect.user_hp_full", "{userGen} HP is already full. ",
                                        {{"userGen", userRole(3, false)}}));
}

// Works through the cases in order and returns at the first that applies: refusals, effects known
// by name, damage, then status programs. The refusals come first so that a refused move has
// changed nothing on either battler.
AttackResult EffectCall::generalPath() {
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  if (move_.identifier == "rest") {
    // The user's ability fills both places because Rest puts the user itself to sleep. A Rest that
    // passes these checks is not finished here; it continues down the general path.
    if (abilityPreventsStatus({abilities_.user, abilities_.user}, StatusKind::Sleep, StatusSource::Self, weather_)) {
      // The lambda captures this local copy by value, so the text can be produced later without
      // reaching back into the call object.
      const std::int32_t ability = abilities_.user;
      return failEffect(singleBattleMessage(
          "battle.effect.rest_ability", "{userSubject} stays awake because of {ability}. ",
          {{"userSubject", userRole(0, true)}, {"ability", LocalizedText([ability](const Localization& localization) {
                                                  return localizedAbilityName(localization, ability);
                                                })}}));
    }
    if (user_.status == 4) {
      return failEffect(
          singleBattleMessage("battle.effect.rest_asleep", "{userSubject} is already asleep. ", userSubject));
    }
    // Uproar is battle state, so a call without a battle skips this check.
    if (battle_ != nullptr && uproarPreventsSleep(abilities_.user, uproarFlags())) {
      return failEffect(singleBattleMessage("battle.effect.rest_uproar", "The uproar keeps {userAcc} awake. ",
                                            {{"userAcc", userRole(1, false)}}));
    }
  }
  if (move_.effect == "heal" && user_.hp >= maxHp(user_)) {
    return finishUserHpFull();
  }
  // The named effects below are tried only when the move has a row; without one, control goes
  // straight on to the power check.
  if (row_ != nullptr) {
    const std::int32_t swap = statSwapKind(effect_);
    if (swap == 3) {
      // A toggle: using the move a second time switches the exchange off again. It is handled
      // before the other swaps because it concerns the user alone.
      user_.powerTrick = !user_.powerTrick;
      result_.messages =
          singleBattleMessage("battle.effect.power_trick", "{userSubject} swaps its Attack and Defense. ", userSubject);
      return plainCopy();
    }
    if (swap != 0) {
      // Both battlers' stages and critical-hit bonuses are handed over together, and the swap
      // number selects what is exchanged. The branches below only choose the message.
      exchangeStages(swap, user_.stages, user_.critStageBonus, target_.stages, target_.critStageBonus);
      if (swap == 1) {
        result_.messages =
            singleBattleMessage("battle.effect.power_swap", "The changes to Attack and Sp. Atk were swapped. ");
      } else if (swap == 2) {
        result_.messages =
            singleBattleMessage("battle.effect.guard_swap", "The changes to Defense and Sp. Def were swapped. ");
      } else {
        result_.messages = singleBattleMessage("battle.effect.heart_swap", "All stat changes and focus were swapped. ");
      }
      return plainCopy();
    }
    if (effect_ == "BATTLE_EFFECT_REMOVE_ALL_PP_ON_DEFEAT") {
      // The flag is a yes or no state, so a second use while it is set is refused and nothing
      // stacks.
      if (user_.grudge) {
        return finishEffect(singleBattleMessage("battle.effect.grudge_present", "Grudge is already prepared. "), true);
      }
      user_.grudge = true;
      result_.messages =
          singleBattleMessage("battle.effect.grudge_ready", "{userSubject} prepares a grudge. ", userSubject);
      return plainCopy();
    }
    if (effect_ == "BATTLE_EFFECT_DECREASE_LAST_MOVE_PP") {
      // The slot is empty when the target's last move offers nothing to reduce, and the move then
      // fails. Otherwise it carries both the PP left, which is stored, and the PP lost, which is
      // shown in the message.
      const std::optional<LastMoveSlot> slot = grudgeSlotOfLastMove(target_.moves, target_.lastUsedMove);
      if (!slot.has_value()) {
        return failEffect(singleBattleMessage("battle.effect.spite_failed", "Spite has no effect. "));
      }
      target_.setMovePp(slot->slot, slot->remaining);
      // The id is copied into a string of its own because the lambda below may run after the
      // target's move list has changed.
      const std::string move = target_.moves[static_cast<std::size_t>(slot->slot)].id;
      result_.messages = singleBattleMessage("battle.effect.spite", "{name}: {move} loses {amount} PP. ",
                                             {{"name", nameOf(target_)},
                                              {"move", LocalizedText([move](const Localization& localization) {
                                                 return localizedMoveName(localization, move);
                                               })},
                                              {"amount", LocalizedText(std::to_string(slot->loss))}});
      return plainCopy();
    }
  }
  // The order matters: damage is applied first, and the after-hit and secondary steps then run on
  // the state it leaves behind. This branch returns before the "No effect" fallback at the end.
  if (move_.power != 0) {
    applyDamage();
    afterHitEffects();
    secondaryEffects();
    return plainCopy();
  }
  // This move is recognised by its number, not by its effect name, and it is reached only when its
  // power is 0.
  if (row_ != nullptr && row_->number == 194) {
    user_.destinyBond = true;
    result_.messages = singleBattleMessage("battle.effect.destiny_bond",
                                           "{userSubject} will take {targetAcc} down with it if it faints. ",
                                           {{"userSubject", userRole(0, true)}, {"targetAcc", targetRole(1, false)}});
  } else {
    // The source is set before the program starts so that the program runs with the move itself as
    // the cause.
    statusSource_ = StatusSource::Move;
    runStatusMoveProgram();
  }
  // The fallback text appears only if the program left no trace at all. An inflicted status or a
  // forced switch counts as an effect even when no message came with it.
  if (result_.messages.empty() && result_.inflictedStatus == 0 && !result_.forcedSwitch) {
    result_.messages.push_back(singleBattleMessage("battle.effect.no_effect", "No effect. ").front());
  }
  return plainCopy();
}

}  // namespace yorl::detail
