// The target's one chance to be immune: Magnet Rise against Ground moves, the absorbing and nullifying abilities.
#include <algorithm>

#include "content/battle_rules.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/variable_power.h"

namespace yorl::detail {

// The target's ability by name, for the texts that say which ability stopped the move.
std::map<std::string, BattleMessageParameter> EffectCall::targetAbilityParameters() {
  // The number is copied into the lambda, so the ability's name can be looked up once a
  // localization is supplied, without reaching back into this object.
  const std::int32_t ability = abilities_.target;
  return {{"targetGen", targetRole(3, false)}, {"ability", LocalizedText([ability](const Localization& localization) {
                                                  return localizedAbilityName(localization, ability);
                                                })}};
}

// The shared ending for a block that changes nothing on the target. Besides a plain immunity it
// also serves an absorbing target at full HP and one whose Fire boost is already on.
AttackResult EffectCall::finishAbilityImmunity() {
  result_.noMoveCue = true;
  return finishEffect(singleBattleMessage("battle.effect.ability_immunity", "{targetGen} {ability} blocks the move.",
                                          targetAbilityParameters()),
                      true);
}

// An empty result lets the move go on; a filled one ends it. The check also acts on the target by
// healing it, setting its Fire boost or raising its Speed, so it is not a query to repeat freely.
std::optional<AttackResult> EffectCall::typeImmunityCheck() {
  // Without a row no range bit is set, so the range cannot exempt the move from the check.
  const auto bits = row_ != nullptr ? static_cast<std::uint32_t>(row_->range) : 0U;
  // Only moves of power 0 qualify, and Bide is left to its own test below. A range of 0x40 gives a
  // non-zero mask and skips the check, while 0x10 gives 0 and stays in it.
  const bool notAimed =
      move_.power == 0 && !bide_ &&
      ((bits & 0xE0U) != 0 || move_.effect == "psych_up" || (move_.effect == "curse" && !ghostCurse_));
  const bool presentHeals = effect_ == "BATTLE_EFFECT_RANDOM_POWER_MAYBE_HEAL" && move_.power == 0;
  // A later hit phase skips the check, so one use of a move cannot heal or boost the target again
  // at each phase.
  if (notAimed || hitPhase_ != 0 || struggle_ || presentHeals || bide_) {
    return std::nullopt;
  }
  const bool gravity = battle_ != nullptr && battle_->calling.gravityTurns >= 1;
  const bool ironBall = effectiveHeldItem(target_) == "iron_ball";
  // Ingrain, Gravity or an effective Iron Ball each cancel the protection. With magnetRiseTurns at
  // 3 a Ground move of power 40 stops here, before any ability is asked; with gravityTurns at 1 as
  // well it goes on to the ability check.
  if (move_.type == 8 && move_.power >= 1 && target_.magnetRiseTurns >= 1 && !target_.ingrain && !gravity &&
      !ironBall) {
    result_.noMoveCue = true;
    return finishEffect(singleBattleMessage("battle.effect.magnet_rise_immunity",
                                            "Magnet Rise protects {targetAcc} from the Ground-type move. ",
                                            {{"targetAcc", targetRole(1, false)}}),
                        true);
  }
  TypeImmunityContext context;
  context.abilities = abilities_;
  context.moveType = move_.type;
  // The power of the row takes precedence; move_.power stands in only when there is no row.
  context.power = row_ != nullptr ? row_->power : move_.power;
  context.targetStatus = statusConditionCode(target_);
  context.sound = row_ != nullptr && row_->sound;
  context.willOWisp = move_.identifier == "will_o_wisp";
  context.gravity = gravity;
  context.ironBall = ironBall;
  const std::map<std::string, BattleMessageParameter> targetSubject{{"targetSubject", targetRole(0, true)}};
  // Case 1 is a plain block, 2 heals, 3 strengthens Fire moves and 4 raises Speed. Any other
  // number means that no ability stops the move.
  switch (typeImmunityAbility(context)) {
    case 1:
      result_.noMoveCue = true;
      // A move that crashes on a miss must end through finishCrash when blocked, so it takes a
      // different ending from other blocked moves.
      if (effect_ == "BATTLE_EFFECT_CRASH_ON_MISS") {
        return finishCrash(singleBattleMessage("battle.effect.ability_immunity_spaced",
                                               "{targetGen} {ability} blocks the move. ", targetAbilityParameters()),
                           true);
      }
      return finishAbilityImmunity();
    case 2: {
      const std::int32_t maximum = maxHp(target_);
      if (target_.hp == maximum) {
        return finishAbilityImmunity();
      }
      result_.noMoveCue = true;
      // A quarter of the maximum, rounded down, at least 1 and never more than the missing HP.
      // With 120 of 150 HP the quarter is 37 but only 30 are missing, so 30 are healed; with 1 of
      // 3 HP the quarter rounds to 0 and becomes 1.
      const std::int32_t heal = std::min(std::max(maximum / 4, 1), maximum - target_.hp);
      markHitByHpChange(target_, heal);
      target_.hp += heal;
      return finishEffect(singleBattleMessage("battle.effect.ability_absorb",
                                              "{targetSubject} absorbs the move and recovers.", targetSubject),
                          true);
    }
    case 3:
      // The boost is a flag and does not stack, so a second absorbed move is only blocked.
      if (target_.flashFireBoost) {
        return finishAbilityImmunity();
      }
      target_.flashFireBoost = true;
      result_.noMoveCue = true;
      return finishEffect(
          singleBattleMessage("battle.effect.flash_fire",
                              "{targetSubject} absorbs the flames. Its Fire-type moves become stronger.",
                              targetSubject),
          true);
    case 4: {
      result_.noMoveCue = true;
      const std::map<std::string, BattleMessageParameter> named = targetAbilityParameters();
      // Stage 6 is the ceiling: from 5 the Speed still rises to 6, and at 6 the move is merely
      // made useless.
      if (target_.stages[4] < 6) {
        changeStatStage(target_, false, 4, 1, StatusSource::Ability, false);
        // The list is copied after the stage change, so messages already in the result come first
        // and the ability's line last.
        BattleMessages events = result_.messages;
        const BattleMessages raised =
            singleBattleMessage("battle.effect.ability_speed_raised", "{targetGen} {ability} raises its Speed!", named);
        events.insert(events.end(), raised.begin(), raised.end());
        return finishEffect(std::move(events), true);
      }
      return finishEffect(singleBattleMessage("battle.effect.ability_move_useless",
                                              "{targetGen} {ability} makes the move useless.", named),
                          true);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace yorl::detail
