// The checks before a move in their fixed order, each drawing from the game's random source in the same order.
#include "game/battle/flow/move_checks.h"

#include <algorithm>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/flow/end_of_round.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/damage_formula.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/item_ledger.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {

namespace {

// Decides whether a battler may carry out its move this turn. The checks run in a fixed order,
// from sleep and freeze through recharge, flinching and blocked moves to confusion, infatuation
// and paralysis. After the initial HP test, a check that stops the battler shows its message,
// calls abandonMove to clear what the move had built up and returns false. Checks that pass may
// still change the battler, such as waking it or counting down its confusion. Since random numbers
// are drawn along the way, moving a check or a draw changes the results of those after it.
constexpr std::int32_t kCheckStatusParalysis = 3;
constexpr std::int32_t kCheckStatusSleep = 4;
constexpr std::int32_t kCheckStatusFreeze = 5;

void sayCheckMessage(FeatureContext& ctx, const std::string& key, const std::string& english, const std::string& name) {
  ctx.tools.present(ctx.tools.localize(key, english, {{"name", name}}), AudioEvent::MenuMove, false);
}

// Takes a null record as "no", so an unknown move does not thaw its user.
bool isThawingMove(const gen4::MoveData* data) {
  return data != nullptr &&
         (data->effect == "BATTLE_EFFECT_THAW_AND_BURN_HIT" || data->effect == "BATTLE_EFFECT_RECOIL_BURN_HIT");
}

}  // namespace

void dropStaleRecharge(Zevuduz& battler, std::int32_t round) {
  // A recharge noted in round 3 still holds in round 4 and is dropped in round 5. This must happen
  // before the move is chosen, because a pending recharge replaces the selected one.
  if (!battler.rechargeRound.has_value() || *battler.rechargeRound + 1 >= round) return;
  battler.rechargeTurns = 0;
  battler.rechargeRound.reset();
  battler.rechargeMove.clear();
}

// Resets what depends on a move being carried out. The calls below pass kind 0 for sleep, 1 for
// freeze, recharge, Gravity and Heal Block, and 2 for flinching, blocked moves, confusion,
// infatuation and paralysis.
void abandonMove(const std::string& move, Zevuduz& battler, FeatureContext& ctx, bool side, std::int32_t kind) {
  const auto found = ctx.tools.database.moves.find(move);
  if (found != ctx.tools.database.moves.end()) {
    const gen4::MoveData* data = gen4::findMoveData(found->second.identifier);
    // Without a Metronome the repeat count is lost. With one it drops by a single step, say from 3
    // to 2, if the same move failed outside a multi-turn lock and for a reason other than sleep.
    if (effectiveHeldItem(battler) != "metronome") {
      battler.repeatedMoveCount = 0;
    } else if (!isInMultiTurnLock(battler) && battler.repeatedMoveCount != 0 && data != nullptr &&
               battler.repeatedMove == static_cast<std::uint32_t>(data->number) && kind != 0) {
      --battler.repeatedMoveCount;
    }
  }
  if (kind == 2) {
    clearBide(battler);
    // The rampage or uproar is only marked as interrupted; its turn counters are left as they are.
    if (battler.rampageTurns > 0 || battler.uproarTurns > 0) battler.lockInterrupted = true;
  }
  battler.tormentLastMove.clear();
  battler.lockedMove.reset();
  // An entry with just the side filled in goes into the calling history, so the lost turn is
  // recorded without a move.
  gen4::CallingRecord record;
  record.side = side ? 0 : 1;
  gen4::recordCallingMove(ctx.tools.battle.calling.history, record);
  battler.lastHitMove.clear();
  battler.lastHitType = 0;
  battler.lastHitSide.reset();
  battler.damageTaken = 0;
  battler.damageSource.reset();
  battler.chargingMove.clear();
  battler.rollingMove.clear();
  battler.consecutiveHits = 0;
}

// The battler is both attacker and target, so Attack, Defense and both stages come from itself.
// Abilities and items are applied before the shared damage formula runs.
std::int32_t confusionSelfHitDamage(const Species& species, const Zevuduz& battler, Random& random) {
  const std::int32_t ability = activeAbility(battler);
  const std::string_view item = effectiveHeldItem(battler);
  const std::int32_t battleSpecies = battler.battleSpeciesId();
  Gen4DamageInput input;
  input.level = battler.level;
  std::int32_t attack = battleStat(species, battler, 1);
  std::int32_t defense = battleStat(species, battler, 2);
  std::int32_t attackStage = battler.stages[0];
  std::int32_t defenseStage = battler.stages[1];
  // Simple doubles both stages within the usual limits: +2 counts as +4, and +4 as +6 rather than
  // +8.
  if (ability == kSimple) {
    attackStage = std::clamp(attackStage * 2, -6, 6);
    defenseStage = std::clamp(defenseStage * 2, -6, 6);
  }
  if (ability == kUnaware) {
    attackStage = 0;
    defenseStage = 0;
  }
  if (ability == kHugePower || ability == kPurePower) attack *= 2;
  std::int32_t power = 40;
  const gen4::ItemData* itemData = item.empty() ? nullptr : gen4::findItemData(item);
  if (itemData != nullptr && itemData->holdEffect == "HOLD_EFFECT_STRENGTHEN_NORMAL") {
    // A hold parameter of 20 gives (20 + 100) * 40 / 100 = 48 power.
    power = (itemData->holdParameter + 100) * 40 / 100;
  }
  if (effectiveHeldItemKind(battler) == 1) attack = attack * 3 / 2;
  if (battleSpecies == 25 && item == "light_ball") power *= 2;
  if ((battleSpecies == 104 || battleSpecies == 105) && item == "thick_club") attack *= 2;
  if (battleSpecies == 132 && item == "metal_powder") defense *= 2;
  if (ability == kHustle || (ability == kGuts && battler.status != 0)) attack = attack * 150 / 100;
  // The battler shares its own gender, so Rivalry strengthens the hit for all but genderless ones:
  // 40 power becomes 50.
  if (ability == kRivalry && battleGender(battler) != Gender::Genderless) power = power * 125 / 100;
  input.power = static_cast<std::uint32_t>(power);
  // The floor of 1 is applied before the conversion to unsigned, where a negative value would turn
  // into a huge one.
  input.attack = static_cast<std::uint32_t>(std::max(attack, 1));
  input.defense = static_cast<std::uint32_t>(std::max(defense, 1));
  input.attackStage = attackStage;
  input.defenseStage = defenseStage;
  input.category = 0;
  input.burned = battler.status == 2;
  input.guts = ability == kGuts;
  // The roll lies between 85 and 100 and is the one random number drawn in this function.
  input.roll = static_cast<std::uint32_t>(100 - random.nextInRange(0, 15));
  return gen4Damage(input);
}

bool checkBeforeMove(FeatureContext& ctx, BattleFeature& flow, bool side, std::uint64_t slot,
                     std::optional<bool> struggle) {
  BattleState& battle = ctx.tools.battle;
  Zevuduz& battler = flow.activeBattler(side);
  // Destiny Bond and Grudge end as soon as their user tries to act again, even if a check below
  // then stops it.
  battler.destinyBond = false;
  battler.grudge = false;
  battler.quickClawActed = false;
  const std::string name = flow.battlerRoleText(battler, side, BattleRole::Subject, true);
  if (battler.hp <= 0) return false;
  dropStaleRecharge(battler, battle.roundNumber);
  Zevuduz& opponent = flow.activeBattler(!side);
  const gen4::BattleMoveSelection usable = usableBattleMoves(battler, &battle, &opponent, 0);
  // A decision passed in by the caller wins over the one derived from the usable moves.
  const bool struggling = struggle.value_or(usable.mustStruggle);
  // While a recharge is pending the selected slot is ignored, and the checks work with the move
  // that caused it.
  const std::string move = battler.rechargeTurns < 1 ? moveInSlot(battler, slot, struggling) : battler.rechargeMove;
  const auto record = ctx.tools.database.moves.find(move);
  const Move* moveRecord = record != ctx.tools.database.moves.end() ? &record->second : nullptr;
  const gen4::MoveData* data = moveRecord != nullptr ? gen4::findMoveData(moveRecord->identifier) : nullptr;
  const std::int32_t ability = activeAbility(battler);

  if (battler.status == kCheckStatusSleep) {
    if (uproarPreventsSleep(ability, battle.uproar)) {
      battler.status = 0;
      battler.statusTurns = 0;
      battler.nightmare = false;
      sayCheckMessage(ctx, "battle.status.uproar_wakes", "{name} woke up in the uproar.", name);
    } else {
      // With 2 turns left, the first attempt still finds the battler asleep and the second wakes
      // it, and it can act at once. Early Bird takes off 2 and wakes it on the first attempt.
      battler.statusTurns -= ability == kEarlyBird ? 2 : 1;
      if (battler.statusTurns > 0) {
        // Sleep Talk and Snore go on to the later checks with the battler still asleep, unless it
        // has to recharge.
        if (!(battler.rechargeTurns < 1 && (move == "sleep_talk" || move == "snore"))) {
          sayCheckMessage(ctx, "battle.status.asleep", "{name} is fast asleep.", name);
          abandonMove(move, battler, ctx, side, 0);
          return false;
        }
      } else {
        battler.status = 0;
        battler.statusTurns = 0;
        battler.nightmare = false;
        sayCheckMessage(ctx, "battle.status.wakes", "{name} woke up!", name);
      }
    }
  }

  bool thawsItself = false;
  if (battler.status == kCheckStatusFreeze) {
    // The draw comes before the look at the move, so a thawing move uses up a random number like
    // any other. One result in five thaws the battler.
    const std::int32_t draw = ctx.tools.random.nextInRange(0, 4);
    const bool thawing = data != nullptr && battler.rechargeTurns == 0 && isThawingMove(data);
    if (draw == 0) {
      battler.status = 0;
      battler.freezeStarted = false;
      sayCheckMessage(ctx, "battle.status.thaws", "{name} thawed out!", name);
    } else if (thawing) {
      // The thaw is put off to the end: if a later check stops the move, the battler stays frozen.
      thawsItself = true;
    } else {
      sayCheckMessage(ctx, "battle.status.frozen", "{name} is frozen solid!", name);
      abandonMove(move, battler, ctx, side, 1);
      return false;
    }
  }

  // Sleep and freeze return earlier, so a turn lost to them does not use up the recharge here.
  if (battler.rechargeTurns > 0) {
    battler.rechargeTurns = 0;
    battler.rechargeRound.reset();
    battler.rechargeMove.clear();
    sayCheckMessage(ctx, "battle.status.recharge", "{name} must recharge!", name);
    abandonMove(move, battler, ctx, side, 1);
    return false;
  }

  if (battler.flinched) {
    // The flag is used up here, so one flinch costs one turn.
    battler.flinched = false;
    sayCheckMessage(ctx, "battle.status.flinch", "{name} flinched!", name);
    applyStatusReactions(ctx, flow, side, StatusKind::Flinch, side, StatusSource::Secondary, true);
    abandonMove(move, battler, ctx, side, 2);
    return false;
  }

  // An unknown move counts as number 0 in the checks that follow.
  const std::int32_t moveNumber = data != nullptr ? data->number : 0;
  const std::int32_t block =
      moveSelectionBlock(battler, &opponent, moveNumber, moveRecord != nullptr && moveRecord->power > 0);
  if (block != 0) {
    static constexpr const char* kBlockingMoves[] = {"disable", "taunt", "imprison"};
    // The result is used as an index counted from 1, so 2 names Taunt. A new kind of block needs
    // an entry in this table too.
    const std::string reason = battleMove(kBlockingMoves[block - 1]).render(ctx.tools.localization);
    ctx.tools.present(
        ctx.tools.localize("battle.status.move_blocked", "{name} cannot use this move because of {reason}.",
                           {{"name", name}, {"reason", reason}}),
        AudioEvent::MenuMove, false);
    clearBide(battler);
    abandonMove(move, battler, ctx, side, 2);
    return false;
  }

  if (battle.calling.gravityTurns > 0 && isGravityBlockedMove(moveNumber)) {
    sayCheckMessage(ctx, "battle.status.gravity", "{name} can't use this move because of Gravity!", name);
    abandonMove(move, battler, ctx, side, 1);
    return false;
  }
  if (battler.healBlockTurns >= 1 && isHealBlockMove(moveNumber)) {
    sayCheckMessage(ctx, "battle.status.heal_block", "{name} can't use this move because of Heal Block!", name);
    abandonMove(move, battler, ctx, side, 1);
    return false;
  }

  if (battler.confusionTurns > 0) {
    // The counter falls before the test, so a battler with 1 turn left recovers without risking a
    // hit on itself.
    --battler.confusionTurns;
    if (battler.confusionTurns == 0) {
      sayCheckMessage(ctx, "battle.status.confusion_ends", "{name} snapped out of its confusion!", name);
    } else {
      sayCheckMessage(ctx, "battle.status.confused", "{name} is confused!", name);
      if (ctx.tools.random.nextInRange(0, 1) == 0) {
        const Species& species = ctx.tools.database.species.at(battler.species);
        const std::int32_t damage = confusionSelfHitDamage(species, battler, ctx.tools.random);
        const std::int32_t maxHp = zevuduzStat(species, battler, 0);
        std::int32_t focusCell = 0;
        // A focus item or the enduring state can change the damage, so the code below uses
        // focus.damage and not the value first computed.
        const FocusItemOutcome focus = focusItemOutcome(effectiveHeldItemKind(battler), battler.hp, maxHp, damage,
                                                        battler.enduring, true, ctx.tools.random, focusCell);
        // The item is used up before HP changes, so it is already gone when held items are
        // triggered below.
        if (focus.consume) consumeBattleItem(battler, &battle.itemLedger);
        const std::int32_t before = battler.hp;
        markHitByHpChange(battler, -focus.damage);
        battler.hp = std::max(before - focus.damage, 0);
        std::string text =
            ctx.tools.localize("battle.status.confusion_hit", "{name} hurt itself in its confusion!", {{"name", name}});
        if (focus.endured != 0) {
          text += ctx.tools.localize("battle.status.survives", " {name} hung on with 1 HP!", {{"name", name}});
        }
        ctx.tools.outputs.presentPersistent(battleHpChangeText(ctx, battler, before, text), AudioEvent::Damage, false);
        // The hit may have brought HP down to half, so a healing berry gets its chance now.
        flow.applyHeldItemTriggers(battleSideOf(side), side ? battle.playerActive : battle.opponentActive);
        abandonMove(move, battler, ctx, side, 2);
        return false;
      }
    }
  }

  if (battler.infatuated) {
    const BattlerLabel label = flow.battlerLabel(opponent, !side);
    const std::string beloved = battlerRolePhrase(label, BattleRole::Accusative, false).render(ctx.tools.localization);
    ctx.tools.present(ctx.tools.localize("battle.status.infatuated", "{name} is in love with {beloved}!",
                                         {{"name", name}, {"beloved", beloved}}),
                      AudioEvent::MenuMove, false);
    // The message of being in love appears either way; this draw decides whether the turn is lost.
    if (ctx.tools.random.nextInRange(0, 1) == 0) {
      sayCheckMessage(ctx, "battle.status.love_stops", "{name} is immobilized by love!", name);
      abandonMove(move, battler, ctx, side, 2);
      return false;
    }
  }

  // The draw comes last in the condition, so battlers that are not paralysed or have Magic Guard
  // take no random number. One in four attempts fails.
  if (battler.status == kCheckStatusParalysis && ability != kMagicGuard && ctx.tools.random.nextInRange(1, 4) == 1) {
    sayCheckMessage(ctx, "battle.status.paralyzed", "{name} is paralyzed! It can't move!", name);
    abandonMove(move, battler, ctx, side, 2);
    return false;
  }

  // Reached after the last check that can stop the move, so the cure comes with a move that goes
  // ahead.
  if (thawsItself) {
    battler.status = 0;
    battler.freezeStarted = false;
    sayCheckMessage(ctx, "battle.status.self_thaws", "{name} thawed itself out!", name);
  }
  return true;
}

}  // namespace yorl
