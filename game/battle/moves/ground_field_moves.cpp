// Moves that change the ground rules of the field: Gravity, Magnet Rise, the entry hazards and Defog.
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/stage_messages.h"
#include "game/battle/rules/hazards_durations.h"

namespace yorl::detail {

// Returns nullopt for effects outside this group so that another program can take the move. Magnet
// Rise is settled first because it needs only the user; the others read or write battle state and
// have to wait for the check of battle_.
std::optional<AttackResult> EffectCall::groundFieldPrograms() {
  const bool gravity = effect_ == "BATTLE_EFFECT_GRAVITY";
  const bool magnetRise = effect_ == "BATTLE_EFFECT_GIVE_GROUND_IMMUNITY";
  const bool spikes = effect_ == "BATTLE_EFFECT_SET_SPIKES";
  const bool toxicSpikes = effect_ == "BATTLE_EFFECT_TOXIC_SPIKES";
  const bool stealthRock = effect_ == "BATTLE_EFFECT_STEALTH_ROCK";
  const bool defog = effect_ == "BATTLE_EFFECT_REMOVE_HAZARDS_SCREENS_EVA_DOWN";
  if (!gravity && !magnetRise && !spikes && !toxicSpikes && !stealthRock && !defog) {
    return std::nullopt;
  }
  if (magnetRise) {
    // A running counter, Levitate and the roots set by Ingrain each refuse the move. The first of
    // these also means that repeated use cannot refresh the five turns.
    if (user_.magnetRiseTurns >= 1 || abilities_.user == kLevitate || user_.ingrain) {
      return failEffect(singleBattleMessage("battle.effect.magnet_rise_failed", "Magnet Rise has no effect. "));
    }
    user_.magnetRiseTurns = 5;
    return finishEffect(singleBattleMessage("battle.effect.magnet_rise", "{userSubject} levitates with Magnet Rise. ",
                                            {{"userSubject", userRole(0, true)}}),
                        false);
  }
  // Without a battle there is no field to change, so the move ends here with a message and battle_
  // can be used freely below.
  if (battle_ == nullptr) {
    return finishEffect(singleBattleMessage("battle.effect.move_no_effect", "The move has no effect."), true);
  }
  if (gravity) {
    // A running Gravity is not restarted; its counter keeps the turns it has left.
    if (battle_->calling.gravityTurns >= 1) {
      return failEffect(singleBattleMessage("battle.effect.gravity_present", "Gravity is already intensified. "));
    }
    battle_->calling.gravityTurns = 5;
    // Both battlers are affected, the user included. A fainted one is skipped and keeps its fields
    // as they are.
    for (Zevuduz* battler : {&user_, &target_}) {
      if (battler->hp < 1) {
        continue;
      }
      // Gravity ends a Magnet Rise that is already running on either battler.
      battler->magnetRiseTurns = 0;
      // A battler up in the air from a two-turn move is pulled down and loses the charge.
      if (battler->chargingMove == "fly" || battler->chargingMove == "bounce") {
        // The three fields are reset together so that no half-finished multi-turn move remains
        // once the charge is gone.
        battler->chargingMove.clear();
        battler->rollingMove.clear();
        battler->consecutiveHits = 0;
      }
    }
    return finishEffect(singleBattleMessage("battle.effect.gravity", "Gravity intensifies. "), false);
  }
  // A reference into the battle, not a copy: the changes below take effect directly on the
  // target's side.
  EntryHazards& hazards = battle_->hazards[static_cast<std::size_t>(targetSide_)];
  if (defog) {
    // The evasiveness drop runs before Mist is cleared, so a Mist still active on the target's
    // side counts against it. The return value is ignored on purpose of flow: the clearing below
    // happens even if the drop is refused.
    changeStatStage(target_, false, 6, -1, StatusSource::Move, true);
    const auto side = static_cast<std::size_t>(targetSide_);
    // Only the target's side loses its protections, and each one that was active adds its closing
    // line in this order. Inactive ones stay silent.
    endCounterWithMessages(battle_->reflectTurns[side],
                           singleBattleMessage("battle.effect.reflect_end", "Reflect wore off. "), result_.messages);
    endCounterWithMessages(battle_->lightScreenTurns[side],
                           singleBattleMessage("battle.effect.light_screen_end", "Light Screen wore off. "),
                           result_.messages);
    endCounterWithMessages(battle_->mistTurns[side], singleBattleMessage("battle.effect.mist_end", "Mist faded. "),
                           result_.messages);
    endCounterWithMessages(battle_->safeguardTurns[side],
                           singleBattleMessage("battle.effect.safeguard_end", "Safeguard wore off. "),
                           result_.messages);
    const BattleMessages removed = hazardRemovalMessages(hazards);
    result_.messages.insert(result_.messages.end(), removed.begin(), removed.end());
    // Fog belongs to the whole battle and not to one side, so it is cleared once, outside the
    // per-side counters.
    if (battle_->fog) {
      battle_->fog = false;
      result_.messages.push_back(singleBattleMessage("battle.effect.fog_removed", "The deep fog cleared. ").front());
    }
    return plainCopy();
  }
  checkEntryHazards(hazards);
  const std::map<std::string, BattleMessageParameter> targetDat{{"targetDat", targetRole(4, false)}};
  const std::map<std::string, BattleMessageParameter> targetAcc{{"targetAcc", targetRole(1, false)}};
  if (spikes) {
    // Spikes hold up to three layers. With two laid, this use makes three and the next one is
    // refused.
    if (hazards.spikes >= 3) {
      return failEffect(singleBattleMessage("battle.effect.spikes_full", "There are already enough Spikes. "));
    }
    ++hazards.spikes;
    return finishEffect(
        singleBattleMessage("battle.effect.spikes", "Spikes were scattered in front of {targetDat}. ", targetDat),
        false);
  }
  if (toxicSpikes) {
    // Toxic Spikes stop at two layers and are counted apart from ordinary Spikes, so both kinds
    // can lie on one side.
    if (hazards.toxicSpikes >= 2) {
      return failEffect(
          singleBattleMessage("battle.effect.toxic_spikes_full", "There are already enough Toxic Spikes. "));
    }
    ++hazards.toxicSpikes;
    return finishEffect(singleBattleMessage("battle.effect.toxic_spikes",
                                            "Toxic Spikes were scattered in front of {targetDat}. ", targetDat),
                        false);
  }
  // Stealth Rock is what remains once the other effects have returned. It is a single flag without
  // layers, so a second use is refused.
  if (hazards.stealthRock) {
    return failEffect(singleBattleMessage("battle.effect.stealth_rock_present",
                                          "Pointed stones already float around {targetAcc}. ", targetAcc));
  }
  hazards.stealthRock = true;
  return finishEffect(
      singleBattleMessage("battle.effect.stealth_rock", "Pointed stones float around {targetAcc}. ", targetAcc), false);
}

}  // namespace yorl::detail
