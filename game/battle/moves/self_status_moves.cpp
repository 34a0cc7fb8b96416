// The user's own status and stat moves: Refresh, Belly Drum, Acupressure, Psycho Shift and Yawn.
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/stage_messages.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/status_rules.h"

namespace yorl::detail {

// Runs the programs for self-effect classes 1 to 5 and returns an empty optional when there is no
// move row or the class has no program here. Each program tests its conditions before it changes
// the user or the target, and ends in failEffect, finishEffect or plainCopy, which supply the
// result. Classes 4 and 5 go on to psychoShift and yawn, which also act on the target and ask the
// shared status rules with the same Safeguard turns and uproar flags.
std::optional<AttackResult> EffectCall::selfStatusPrograms() {
  if (row_ == nullptr) {
    return std::nullopt;
  }
  const std::map<std::string, BattleMessageParameter> userSubject{{"userSubject", userRole(0, true)}};
  switch (selfEffectClass(effect_)) {
    case 1:
      // Only statuses 1 to 3 (poison, burn, paralysis) can be cured this way. Status 0, sleep (4)
      // and freeze (5) all end in the failure message.
      if (user_.status < 1 || user_.status > 3) {
        return failEffect(singleBattleMessage("battle.effect.refresh_failed", "Refresh has no effect. "));
      }
      clearPrimaryStatus(user_);
      return finishEffect(singleBattleMessage("battle.effect.refresh", "{userSubject} is healthy again. ", userSubject),
                          false);
    case 2: {
      const std::int32_t half = halfMaxHp(maxHp(user_));
      // The user must have strictly more HP than it pays, so it cannot faint from the cost. With a
      // half of 50, a user at 50 HP is refused and one at 51 is left with 1.
      if (user_.stages[0] == 6 || user_.hp <= half) {
        return failEffect(singleBattleMessage("battle.effect.belly_drum_failed", "Belly Drum has no effect. "));
      }
      user_.stages[0] = 6;
      markHitByHpChange(user_, -half);
      user_.hp -= half;
      return finishEffect(singleBattleMessage("battle.effect.belly_drum",
                                              "{userSubject} sacrifices HP and maximizes its Attack. ", userSubject),
                          false);
    }
    case 3:
      // The stat was settled before this point and nothing is drawn here; an empty value means
      // there is no stat to raise.
      if (!acupressureStat_.has_value()) {
        return failEffect(singleBattleMessage("battle.effect.acupressure_failed", "Acupressure has no effect. "));
      }
      changeStatStage(user_, true, *acupressureStat_, 2, StatusSource::Move, true);
      return plainCopy();
    case 4:
      return psychoShift();
    case 5:
      return yawn();
    default:
      return std::nullopt;
  }
}

AttackResult EffectCall::psychoShift() {
  const auto refuse = [this] {
    return failEffect(singleBattleMessage("battle.effect.psycho_shift_failed", "Psycho Shift has no effect. "));
  };
  // Only a user with a status other than freeze, against a target with none and no substitute, can hand it over.
  if (user_.status == 0 || user_.status == 5 || target_.status != 0 || target_.substituteHp >= 1) {
    return refuse();
  }
  // Sleep is the starting value and stays for status 4, which has no case of its own below.
  StatusKind kind = StatusKind::Sleep;
  switch (user_.status) {
    case 1:
      // Both poisons share status 1, and only a toxicCounter above 0 marks the bad one, so the
      // target gets the same sort of poison the user had.
      kind = user_.toxicCounter > 0 ? StatusKind::BadPoison : StatusKind::Poison;
      break;
    case 2:
      kind = StatusKind::Burn;
      break;
    case 3:
      kind = StatusKind::Paralysis;
      break;
    default:
      break;
  }
  // An answer of 0 means that the rules have already put the status on the target, which is why
  // target_.status can be read right after.
  if (checkPrimaryStatus(database_, target_, kind, random_, abilities_, weather_, StatusSource::Move,
                         safeguardTurnsOfTarget(), uproarFlags()) != 0) {
    return refuse();
  }
  result_.inflictedStatus = target_.status;
  // The user is cured last, so a refused transfer leaves it with its own status.
  clearPrimaryStatus(user_);
  return finishEffect(singleBattleMessage("battle.effect.psycho_shift",
                                          "{userSubject} transfers its status condition to {targetAcc} and recovers. ",
                                          {{"userSubject", userRole(0, true)}, {"targetAcc", targetRole(1, false)}}),
                      false);
}

AttackResult EffectCall::yawn() {
  if (battle_ == nullptr) {
    return finishEffect(singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."), true);
  }
  // The target is tested as if it were to fall asleep now, but only the yawn counter is set
  // afterwards; its status stays 0 in this method.
  if (target_.yawnTurns >= 1 || target_.status != 0 ||
      isStatusShielded(target_, safeguardTurnsOfTarget(), StatusKind::Sleep, StatusSource::Move) ||
      abilityPreventsStatus(abilities_, StatusKind::Sleep, StatusSource::Move, weather_) ||
      uproarPreventsSleep(abilities_.target, uproarFlags())) {
    return failEffect(singleBattleMessage("battle.effect.yawn_failed", "Yawn has no effect. "));
  }
  target_.yawnTurns = 2;
  return finishEffect(singleBattleMessage("battle.effect.yawn", "{user} makes {target} drowsy. ",
                                          {{"user", nameOf(user_)}, {"target", nameOf(target_)}}),
                      false);
}

}  // namespace yorl::detail
