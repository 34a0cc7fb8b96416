// Lock-On, Memento's stat drop, Imprison and the future attacks of Future Sight and Doom Desire.
#include <algorithm>

#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/stage_messages.h"

namespace yorl::detail {

// Handles moves that leave a mark or a delayed hit, together with the two halves of Memento, the
// stat drop and the user's fainting. Future attacks are queued per target side, and futureSlotFree
// tells whether that side's queue is idle before futureAttackProgram fills it. The programs return
// an empty optional when the effect is not theirs, while mementoSelfFaint is a separate step that
// sets the user's HP to 0.
bool EffectCall::futureSlotFree() const {
  return delayedEffectKind(effect_) == 1 && battle_ != nullptr &&
         battle_->futureHits[static_cast<std::size_t>(targetSide_)].turns == 0;
}

std::optional<AttackResult> EffectCall::futureAttackProgram() {
  if (delayedEffectKind(effect_) != 1) {
    return std::nullopt;
  }
  // A true answer also proves that battle_ is not null, which the next line relies on.
  if (futureSlotFree()) {
    FutureHitQueue& queue = battle_->futureHits[static_cast<std::size_t>(targetSide_)];
    // The prepared value is raised to at least 1, so a 0 is queued as 1. If scheduling is refused,
    // control falls through to the same failure as a taken slot.
    if (scheduleFutureHit(queue, row_->number, userSide_, std::max(prepared_, 1))) {
      return finishEffect(
          singleBattleMessage("battle.effect.future_attack_ready", "{userSubject} prepares a delayed attack. ",
                              {{"userSubject", userRole(0, true)}}),
          false);
    }
  }
  // A peer replaying the battle draws here as well, so the draw stays although nothing uses it.
  random_.nextInRange(1, 100);
  // The boost for the next move is used up even though the attack could not be prepared.
  user_.accuracyBoostNextMove = false;
  return failEffect(singleBattleMessage("battle.effect.future_attack_present",
                                        "A delayed attack is already prepared for {targetAcc}. ",
                                        {{"targetAcc", targetRole(1, false)}}));
}

// Depends only on the effect class and does not look at whether the stat drop took hold, so
// calling it for a Memento always brings the user to 0 HP.
void EffectCall::mementoSelfFaint() {
  if (selfEffectClass(effect_) == 6) {
    user_.hp = 0;
    result_.memento = true;
  }
}

// Tries Lock-On, then Imprison, then the stat drop of class 6. The drop leaves the user's HP
// alone, which mementoSelfFaint deals with.
std::optional<AttackResult> EffectCall::targetMarkPrograms() {
  if (effect_ == "BATTLE_EFFECT_NEXT_ATTACK_ALWAYS_HITS") {
    if (target_.hp <= 0) {
      return finishEffect(singleBattleMessage("battle.effect.no_target", "There is no target for this move. "), true);
    }
    if (target_.substituteHp >= 1) {
      return failEffect(singleBattleMessage("battle.effect.lock_on_substitute", "The substitute prevents a lock-on. "));
    }
    target_.lockOnTurns = 2;
    // The mark sits on the target and names the side that took aim, so it can be told whose
    // attacks it concerns.
    target_.lockOnSource = userSide_;
    return finishEffect(singleBattleMessage("battle.effect.lock_on", "{user} takes aim at {target}. ",
                                            {{"user", nameOf(user_)}, {"target", nameOf(target_)}}),
                        false);
  }
  if (restrictionKind(effect_) == RestrictionKind::Imprison) {
    // Imprison needs at least one move known to both battlers; otherwise it fails and the user's
    // flag stays unset.
    if (sharesMoveWith(user_, target_)) {
      user_.imprison = true;
      return finishEffect(
          singleBattleMessage("battle.effect.imprison", "{userSubject} seals shared moves with Imprison. ",
                              {{"userSubject", userRole(0, true)}}),
          false);
    }
    return failEffect(singleBattleMessage("battle.effect.imprison_failed", "Imprison has no effect. "));
  }
  if (selfEffectClass(effect_) != 6) {
    return std::nullopt;
  }
  const auto refuse = [this] {
    return finishEffect(
        singleBattleMessage("battle.effect.stat_reduction_failed", "{targetGen} stats cannot be lowered. ",
                            {{"targetGen", targetRole(3, false)}}),
        true);
  };
  const bool attackFloor = target_.stages[0] == -6;
  // Refused here only when Attack and Sp. Atk are both at -6, since one stat above the floor can
  // still drop. This test precedes the substitute one, so such a target also sets noMoveCue.
  if (attackFloor && target_.stages[2] == -6) {
    result_.noMoveCue = true;
    return refuse();
  }
  if (target_.substituteHp >= 1) {
    return refuse();
  }
  // An Attack already at -6 is skipped so that no limit message appears for it. With Attack at -6
  // and Sp. Atk at 0, only the second call is made.
  if (!attackFloor) {
    changeStatStage(target_, false, 0, -2, StatusSource::Move, true);
  }
  // Made with announce off, unlike the Attack drop above.
  changeStatStage(target_, false, 2, -2, StatusSource::Move, false);
  return plainCopy();
}

}  // namespace yorl::detail
