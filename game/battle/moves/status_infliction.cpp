// Putting a primary status or confusion on the target, with the reason spoken when the move's own effect fails.
#include <string>

#include "content/database.h"
#include "core/random.h"
#include "game/base/terms.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/rules/status_rules.h"

namespace yorl::detail {

namespace {

// The primary status kind an effect word names; empty for any other word.
std::optional<StatusKind> primaryStatusOfWord(std::string_view word) {
  // Words are matched exactly, and two of them, "paralyze" and "thunder", lead to the same kind.
  // An empty answer is normal here, because inflictPrimaryStatus is also called with stat words
  // and other effects.
  if (word == "poison") return StatusKind::Poison;
  if (word == "toxic") return StatusKind::BadPoison;
  if (word == "burn") return StatusKind::Burn;
  if (word == "paralyze" || word == "thunder") return StatusKind::Paralysis;
  if (word == "sleep") return StatusKind::Sleep;
  if (word == "freeze") return StatusKind::Freeze;
  return std::nullopt;
}

// Turns a nonzero answer from the status check into the text for the player. The target's status
// matters only for answer 4, where it picks which existing condition is named, and the ability
// only for answer 2.
BattleMessages statusRefusal(std::int32_t answer, std::int32_t targetStatus, std::int32_t ability) {
  const std::map<std::string, BattleMessageParameter> subject{{"targetSubject", targetRole(0, true)}};
  switch (answer) {
    case 2:
      return singleBattleMessage(
          "battle.effect.status_ability", "{targetGen} {ability} prevents the status condition. ",
          {{"targetGen", targetRole(3, false)}, {"ability", LocalizedText([ability](const Localization& localization) {
                                                   return localizedAbilityName(localization, ability);
                                                 })}});
    case 4:
      switch (targetStatus) {
        case 1:
          return singleBattleMessage("battle.effect.already_poisoned", "{targetSubject} is already poisoned. ",
                                     subject);
        case 2:
          return singleBattleMessage("battle.effect.already_burned", "{targetSubject} already has a burn. ", subject);
        case 3:
          return singleBattleMessage("battle.effect.already_paralyzed", "{targetSubject} is already paralyzed. ",
                                     subject);
        case 4:
          return singleBattleMessage("battle.effect.already_asleep", "{targetSubject} is already asleep. ", subject);
        // A status outside 1 to 4, such as freeze, gives an empty list. The caller then keeps the
        // messages that are already in the result.
        default:
          return {};
      }
    case 5:
      return singleBattleMessage("battle.effect.no_effect", "No effect. ");
    case 7:
      return singleBattleMessage("battle.effect.status_safeguard", "{targetSubject} is protected by Safeguard. ",
                                 subject);
    case 8:
      return singleBattleMessage("battle.effect.status_uproar", "The uproar keeps {targetAcc} awake. ",
                                 {{"targetAcc", targetRole(1, false)}});
    default:
      return singleBattleMessage("battle.effect.status_failed", "But it failed! ");
  }
}

}  // namespace

// Without a battle state this gives 0, which the status rules receive as a Safeguard that is not
// running.
std::int32_t EffectCall::safeguardTurnsOfTarget() const {
  return battle_ != nullptr ? battle_->safeguardTurns[static_cast<std::size_t>(targetSide_)] : 0;
}

// The flags are indexed by side number and not by user or target role, so the same array is right
// whichever side is acting. Without a battle state both flags stay false, even if a battler has
// uproar turns left.
UproarFlags EffectCall::uproarFlags() const {
  UproarFlags flags{};
  if (battle_ != nullptr) {
    // The side's flag stands while its active battler keeps up an uproar.
    flags[static_cast<std::size_t>(userSide_)] = user_.uproarTurns > 0;
    flags[static_cast<std::size_t>(targetSide_)] = target_.uproarTurns > 0;
  }
  return flags;
}

// Reads statusSource_, so a caller must set that member before asking, as the Attract guard does.
// It covers shields and abilities but does not pass on the uproar flags.
bool EffectCall::statusKeptOff(StatusKind kind) const {
  return isStatusShielded(target_, safeguardTurnsOfTarget(), kind, statusSource_) ||
         abilityPreventsStatus(abilities_, kind, statusSource_, weather_);
}

// Puts the primary status named by the word on the target and records the outcome in result_.
// Words that name no primary status return before anything is changed, so it may be called for
// every status program.
void EffectCall::inflictPrimaryStatus(std::string_view word) {
  const std::optional<StatusKind> kind = primaryStatusOfWord(word);
  if (!kind.has_value()) {
    return;
  }
  std::int32_t answer = 0;
  const Species species = effectiveSpecies(database_, target_);
  // Type 8 counts in either slot, but the second slot is read only when hasSecondType says that it
  // is filled.
  const bool groundTarget = species.firstType == 8 || (species.hasSecondType && species.secondType == 8);
  // This pairing is settled before the general check and gets answer 5, "No effect". Paralysis
  // from a move of another type, or another status from a type 3 move, still goes through
  // checkPrimaryStatus.
  if (*kind == StatusKind::Paralysis && move_.type == 3 && groundTarget) {
    answer = 5;
  } else {
    answer = checkPrimaryStatus(database_, target_, *kind, random_, abilities_, weather_, statusSource_,
                                safeguardTurnsOfTarget(), uproarFlags());
  }
  if (answer == 0) {
    // The check has already written the status to the target, so the result takes it from there.
    // Bad poison and poison are therefore both reported by the number stored in target_.status.
    result_.inflictedStatus = target_.status;
    return;
  }
  // When the status is not the move's own effect, a refusal is silent: the move does not count as
  // failed and its messages stay as they are.
  if (statusSource_ != StatusSource::Move) {
    return;
  }
  result_.failed = true;
  result_.noMoveCue = true;
  BattleMessages refusal = statusRefusal(answer, target_.status, activeAbility(target_));
  // A refusal replaces the earlier messages, but only if it has a text, so an empty one cannot
  // wipe them out.
  if (!refusal.empty()) {
    result_.messages = std::move(refusal);
  }
}

// Tries to confuse the target and returns whether it worked. The source comes in as a parameter
// and is used instead of statusSource_, and unlike inflictPrimaryStatus this method adds to the
// messages and never sets result_.failed.
bool EffectCall::inflictConfusion(StatusSource source) {
  const bool own = source == StatusSource::Move;
  // Reasons for a refusal are spoken only when confusion is the move's own effect; otherwise the
  // caller just gets false.
  const auto refuse = [&](BattleMessages message) {
    if (own) {
      result_.messages.push_back(message.front());
    }
    return false;
  };
  // The order of the four checks decides which reason is told. A target that has a substitute and
  // is already confused gets the substitute message.
  if (abilityPreventsStatus(abilities_, StatusKind::Confusion, source, weather_)) {
    return refuse(singleBattleMessage("battle.effect.confusion_ability", "{targetGen} Ability prevents confusion. ",
                                      {{"targetGen", targetRole(3, false)}}));
  }
  if (target_.substituteHp >= 1) {
    return refuse(singleBattleMessage("battle.effect.confusion_substitute",
                                      "The substitute protects {targetAcc} from confusion. ",
                                      {{"targetAcc", targetRole(1, false)}}));
  }
  if (target_.confusionTurns >= 1) {
    return refuse(singleBattleMessage("battle.effect.already_confused", "{targetSubject} is already confused. ",
                                      {{"targetSubject", targetRole(0, true)}}));
  }
  if (isStatusShielded(target_, safeguardTurnsOfTarget(), StatusKind::Confusion, source)) {
    return refuse(singleBattleMessage("battle.effect.confusion_safeguard",
                                      "Safeguard protects {targetAcc} from confusion. ",
                                      {{"targetAcc", targetRole(1, false)}}));
  }
  // The duration is drawn from the range 2 to 5 only after every check has passed, so a refusal
  // makes no draw for it. Moving the draw up would shift the later random numbers.
  target_.confusionTurns = random_.nextInRange(2, 5);
  if (own) {
    result_.noMoveCue = false;
  }
  result_.messages.push_back(singleBattleMessage("battle.effect.confused", "{targetSubject} became confused. ",
                                                 {{"targetSubject", targetRole(0, true)}})
                                 .front());
  return true;
}

}  // namespace yorl::detail
