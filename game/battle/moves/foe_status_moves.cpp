// Foe stat-lowering and confusing moves: Tickle, Captivate, Flatter, Swagger and the confusion moves.
#include "core/localized_text.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/stage_rules.h"

namespace yorl::detail {

// Returns nullopt for effects outside this group, leaving result_ untouched so that another
// program can take the move. For its own effects it either stops with a refusal message or applies
// the changes and returns a copy of the accumulated result.
std::optional<AttackResult> EffectCall::foeStatusPrograms() {
  const std::int32_t kind = confusionMoveKind(effect_);
  if (kind == 0) {
    return std::nullopt;
  }
  // Set before any change is tried, because a successful changeStatStage call clears it again.
  result_.noMoveCue = true;
  switch (kind) {
    case 1:
      // Stops only when both stats are at the bottom. With Attack at -6 and Defense at 0 the move
      // goes on: Attack reports its limit and Defense still falls.
      if (target_.stages[0] == -6 && target_.stages[1] == -6) {
        return finishEffect(
            singleBattleMessage("battle.effect.memento_limit", "{targetGen} Attack and Defense won't go any lower. ",
                                {{"targetGen", targetRole(3, false)}}),
            true);
      }
      changeStatStage(target_, false, 0, -1, StatusSource::Move, true);
      // Announcing is off for the second stat so that a substitute or Mist is reported once and
      // not twice. A Defense drop that succeeds still gets its own message.
      changeStatStage(target_, false, 1, -1, StatusSource::Move, false);
      return plainCopy();
    case 2: {
      // Outcomes 1 and 2 each end the move with their own text before any stage is touched; other
      // outcomes let Sp. Atk fall by two stages.
      const std::int32_t outcome =
          captivateOutcome(abilities_, captivateGenderNumber(user_), captivateGenderNumber(target_));
      if (outcome == 1) {
        return finishEffect(
            singleBattleMessage("battle.effect.captivate_oblivious",
                                "{name} is protected from Captivate by Oblivious. ", {{"name", nameOf(target_)}}),
            true);
      }
      if (outcome == 2) {
        return finishEffect(singleBattleMessage("battle.effect.captivate_failed", "Captivate has no effect on {name}. ",
                                                {{"name", nameOf(target_)}}),
                            true);
      }
      changeStatStage(target_, false, 2, -2, StatusSource::Move, true);
      return plainCopy();
    }
    case 3:
    // Both kinds share one path and differ in stat and strength: kind 3 raises Sp. Atk by one
    // stage, kind 4 raises Attack by two.
    case 4: {
      const bool flatter = kind == 3;
      const std::int32_t stat = flatter ? 2 : 0;
      // The verdict is taken from the target's state before the raise, so the stage change below
      // cannot influence whether confusion is tried.
      const SwaggerOutcome outcome = swaggerOutcome(target_.stages[static_cast<std::size_t>(stat)],
                                                    target_.confusionTurns >= 1, target_.substituteHp >= 1);
      if (outcome.blocked) {
        return finishEffect(
            singleBattleMessage("battle.effect.substitute_blocks", "The substitute protects {targetAcc}. ",
                                {{"targetAcc", targetRole(1, false)}}),
            true);
      }
      if (outcome.fails) {
        const LocalizedText statName = flatter ? localizedText("battle.stat_bare.special_attack", "Sp. Atk", {})
                                               : localizedText("battle.stat_bare.attack", "Attack", {});
        return finishEffect(
            singleBattleMessage("battle.effect.swagger_limit",
                                "{targetSubject} is already confused. Its {stat} cannot rise any higher. ",
                                {{"targetSubject", targetRole(0, true)}, {"stat", statName}}),
            true);
      }
      // Raising and confusing are decided separately, so a target may get one without the other.
      if (outcome.raise) {
        changeStatStage(target_, false, stat, flatter ? 1 : 2, StatusSource::Move, true);
      }
      // The && keeps inflictConfusion from running when confusion was not called for. If it runs
      // and does not succeed, the move counts as failed even though a raise made just above stays
      // in place.
      if (outcome.confuse && !inflictConfusion(StatusSource::Move)) {
        result_.failed = true;
      }
      return plainCopy();
    }
    // The remaining kinds do nothing but confuse, so the success of that one step decides the
    // failed flag.
    default:
      if (!inflictConfusion(StatusSource::Move)) {
        result_.failed = true;
      }
      return plainCopy();
  }
}

}  // namespace yorl::detail
