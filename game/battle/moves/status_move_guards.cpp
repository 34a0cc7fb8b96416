// Turns Ghost Curse, Heal Block, the trapping moves, Nightmare and Attract away when the target cannot take them.
#include "content/zevuduz_rules.h"
#include "game/base/terms.h"
#include "game/battle/moves/effect_call.h"

namespace yorl::detail {

// Looks for reasons to reject certain status moves before their effects are applied, and returns
// either a failed result or an empty optional to let the move go on. It changes neither battler
// itself; the matching marks, such as cursed, nightmare and infatuated, are set in
// runStatusMoveProgram. Attract has the longest path, with ability or shield first, then gender,
// then existing infatuation.
std::optional<AttackResult> EffectCall::statusMoveGuards() {
  const std::string& word = move_.effect;
  const bool substitute = target_.substituteHp >= 1;
  const auto namedFailure = [this] {
    return failEffect(singleBattleMessage("battle.effect.named_move_failed", "{move} has no effect. ",
                                          {{"move", battleMove(move_.identifier)}}));
  };
  const std::map<std::string, BattleMessageParameter> targetSubject{{"targetSubject", targetRole(0, true)}};
  // A Curse that is not the ghost form skips this test, since it changes the user's stages and
  // puts no mark on the target.
  if (ghostCurse_ && (substitute || target_.cursed)) {
    return namedFailure();
  }
  if (effect_ == "BATTLE_EFFECT_PREVENT_HEALING" && (substitute || target_.healBlockTurns >= 1)) {
    return failEffect(singleBattleMessage("battle.effect.heal_block_failed", "Heal Block has no effect. "));
  }
  if (effect_ == "BATTLE_EFFECT_PREVENT_ESCAPE" && (substitute || target_.trappedBy.has_value())) {
    return failEffect(
        singleBattleMessage("battle.effect.cannot_trap", "{targetSubject} cannot be trapped. ", targetSubject));
  }
  // Nightmare needs a sleeping target, status 4, so any other status is refused along with a
  // substitute or a nightmare already running.
  if (word == "nightmare" && (substitute || target_.status != 4 || target_.nightmare)) {
    return namedFailure();
  }
  if (word != "attract") {
    return std::nullopt;
  }
  // The source must be set before statusKeptOff reads it. It is a member, so the value also
  // outlasts this call.
  statusSource_ = move_.power > 0 ? StatusSource::Secondary : StatusSource::Move;
  if (statusKeptOff(StatusKind::Infatuation)) {
    const std::int32_t ability = abilities_.target;
    return failEffect(singleBattleMessage(
        "battle.effect.attract_ability", "{targetSubject} is protected from infatuation by {ability}. ",
        {{"targetSubject", targetRole(0, true)}, {"ability", LocalizedText([ability](const Localization& localization) {
                                                    return localizedAbilityName(localization, ability);
                                                  })}}));
  }
  const Gender userGender = battleGender(user_);
  const Gender targetGender = battleGender(target_);
  // Both battlers need a gender and the two must differ. The genderless tests are separate because
  // a genderless and a male battler also differ.
  if (userGender == Gender::Genderless || targetGender == Gender::Genderless || userGender == targetGender) {
    return namedFailure();
  }
  if (target_.infatuated) {
    return failEffect(
        singleBattleMessage("battle.effect.attract_present", "{targetSubject} is already in love. ", targetSubject));
  }
  return std::nullopt;
}

}  // namespace yorl::detail
