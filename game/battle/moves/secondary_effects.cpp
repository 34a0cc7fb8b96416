// The end of a damaging hit: flinches, stat-change and status secondaries, Secret Power, Magnitude, Uproar and
// rampage starts, Rage, U-turn's switch request, the Rage boost and the thaw mark.
#include <array>
#include <stdexcept>
#include <string>

#include "core/random.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_state.h"

namespace yorl::detail {

// Turns the outcome of a damaging hit into its follow-up effects, in a fixed order: flinches, stat
// or status secondaries, the starts of lasting moves, then either a switch request or a Rage
// boost, and last the thaw mark. The hit kind in result_ gates these steps, with 0 stopping them.
// Status effects are run by writing a word into move_.effect before calling the status program,
// while the classification keeps reading effect_, which this code leaves unchanged.
void EffectCall::secondaryEffects() {
  const std::int32_t hit = result_.hitKind;
  const bool pursuit = mode_ == AttackExecutionMode::PursuitIntercept;
  const auto [flinchKind, flinchStatus] = flinchStatusKind(effect_);
  statusSource_ = StatusSource::Secondary;
  if (hit != 0 && flinchKind != 0) {
    if (rollEffectChance()) {
      if (flinchKind == 2) {
        applyTriAttackStatus();
      } else if (target_.hp > 0 && hit != 2) {
        static constexpr std::array<const char*, 3> kFlinchStatusWords{"burn", "freeze", "paralyze"};
        move_.effect = kFlinchStatusWords[static_cast<std::size_t>(flinchStatus)];
        runStatusMoveProgram();
      }
    }
    // Flinch kind 1 makes a second, separate roll, so the status and the flinch can occur
    // together, singly or not at all. The roll is made before the HP and hit-kind tests and is
    // used up even if they fail. A target that has already acted this round cannot flinch; without
    // a battle record that condition is passed over.
    if (flinchKind == 1 && rollEffectChance() && target_.hp > 0 && hit != 2 &&
        (battle_ == nullptr || !battle_->actedThisRound[static_cast<std::size_t>(targetSide_)]) &&
        !statusKeptOff(StatusKind::Flinch)) {
      target_.flinched = true;
    }
  }
  if (!pursuit && hit != 0 && flinchKind == 0) {
    const std::optional<StatChangeEffect> row =
        row_ != nullptr ? statChangeEffect(effect_) : std::optional<StatChangeEffect>();
    // Without a stat-change row the receiver is the target, which also keeps row->user from being
    // read on an empty optional.
    Zevuduz& receiver = row.has_value() && row->user ? user_ : target_;
    const bool receiverIsUser = &receiver == &user_;
    const auto applyRow = [&] {
      for (const StatChange& change : row->changes) {
        changeStatStage(receiver, receiverIsUser, change.stat, change.amount, StatusSource::Secondary, true);
      }
    };
    // Becomes true when the effect chance succeeded, either by a roll made now or by the earlier
    // one held in earlyRoll_. Certain rows are applied at once and leave it false, so the block
    // below cannot apply them a second time.
    bool checked = false;
    if (noEarlyRoll_) {
      if (row.has_value() && row->certain) {
        // A certain change skips the HP and hit-kind tests as well as the roll.
        applyRow();
      } else if (releasedTwoTurnKind_ != 6 && move_.effectChance > 0) {
        checked = rollEffectChance();
      }
    } else if (earlyRoll_) {
      if (row.has_value() && row->certain) {
        applyRow();
      } else {
        checked = true;
      }
    }
    // Hit kind 2 keeps secondaries off the target but still lets the user receive its own changes.
    if (checked && receiver.hp > 0 && (receiverIsUser || hit != 2)) {
      if (row.has_value()) {
        applyRow();
      } else if (specialPowerEffectKind(effect_) == 2) {
        if (battle_ == nullptr) {
          throw std::logic_error("Secret Power requires battle terrain");
        }
        const SecretPowerEffect terrain = secretPowerEffect(battle_->terrain);
        if (terrain.stat >= 0) {
          changeStatStage(target_, false, terrain.stat, terrain.amount, StatusSource::Secondary, true);
        } else {
          static constexpr std::array<const char*, 6> kTerrainWords{nullptr,  "sleep", "flinch",
                                                                    "freeze", nullptr, "paralyze"};
          // The null entries at 0 and 4 belong to effects that carry a stat and were handled
          // above. The range is tested before the index, so a row with neither a stat nor a known
          // word throws.
          if (terrain.effect < 1 || terrain.effect > 5 ||
              kTerrainWords[static_cast<std::size_t>(terrain.effect)] == nullptr) {
            throw std::logic_error("Invalid terrain secondary");
          }
          move_.effect = kTerrainWords[static_cast<std::size_t>(terrain.effect)];
          runStatusMoveProgram();
        }
      } else {
        runStatusMoveProgram();
      }
    }
  }
  if (specialPowerEffectKind(effect_) == 4 && hit != 0) {
    result_.preMessages = singleBattleMessage("battle.effect.magnitude", "Magnitude {amount}! ",
                                              {{"amount", LocalizedText(std::to_string(magnitudeNumber_))}});
  }
  // Starting only from 0 turns keeps later hits of the same uproar from drawing a new length; the
  // rampage start below follows the same rule.
  if (hit != 0 && effect_ == "BATTLE_EFFECT_UPROAR" && user_.uproarTurns == 0 && battle_ != nullptr) {
    user_.uproarTurns = random_.nextInRange(3, 6);
    user_.uproarMove = move_.identifier;
    result_.messages.push_back(singleBattleMessage("battle.effect.uproar", "{userSubject} causes an uproar. ",
                                                   {{"userSubject", userRole(0, true)}})
                                   .front());
  }
  if (hit != 0 && effect_ == "BATTLE_EFFECT_CONTINUE_AND_CONFUSE_SELF" && user_.rampageTurns == 0) {
    user_.rampageTurns = random_.nextInRange(2, 3);
    user_.rampageMove = move_.identifier;
  }
  if (row_ != nullptr && row_->number == 99 && hit != 0) {
    user_.rage = true;
  }
  std::int32_t recorded = 0;
  // Only hit kind 1 outside a Pursuit interception records damage. In the other cases it stays 0,
  // and rageStage then leaves the stage alone.
  if (hit == 1 && !pursuit && move_.damageClass <= 1) {
    recorded = move_.damageClass == 0 ? target_.physicalDamageTaken : target_.specialDamageTaken;
  }
  // When the switch can happen, the Rage damage is handed over in the result and no stage is
  // raised here. If no switch is possible, the move takes the ordinary Rage path.
  if (effect_ == "BATTLE_EFFECT_SWITCH_HIT" && hit != 0 &&
      attackSwitchPossible(callbacks_, gen4::AttackSwitchKind::UTurn)) {
    result_.switchKind = gen4::AttackSwitchKind::UTurn;
    result_.rageDamage = recorded;
  } else {
    const std::int32_t raised =
        rageStage(target_.stages[0], target_.rage, recorded, target_.hp > 0 && &target_ != &user_);
    // An unchanged stage means no boost was due or the limit of 6 was reached, so no message is
    // added.
    if (raised != target_.stages[0]) {
      target_.stages[0] = raised;
      result_.messages.push_back(singleBattleMessage("battle.effect.rage_boost", "{targetGen} rage raises its Attack. ",
                                                     {{"targetGen", targetRole(3, false)}})
                                     .front());
    }
  }
  // Sets a mark in the result only; the target's status is not touched here. It needs a hit of
  // kind 1, at least 1 damage, a surviving target and move type 1.
  result_.thawsTarget = hit == 1 && result_.damage >= 1 && target_.hp > 0 && move_.type == 1;
}

}  // namespace yorl::detail
