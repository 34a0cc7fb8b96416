// The counters closing a round: delayed hits strike, Perish Song counts down, Trick Room ends, the round advances.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/turn_order.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Closes a round as a small state machine whose position (phase, step, first side) lives in the
// battle state. Phase 0 lets due delayed hits strike, phase 1 counts down Perish Song, phase 2
// shortens Trick Room, and the last pass raises the round number, drops stale recharges and
// settles pending entries. The first two phases visit both sides, beginning with the side given at
// the start. A delayed hit gets its own accuracy, substitute, held-item and rage handling, because
// it does not pass through the attack routine of an ordinary move.
constexpr std::int32_t kCountersFutureSightNumber = 248;

}  // namespace

// The position must be reset before the loop runs, since the loop continues from whatever phase
// and step it finds.
void BattleFeature::startRoundCounters(bool firstSide) {
  BattleState& battle = ctx_.tools.battle;
  battle.countersActive = true;
  battle.countersPhase = 0;
  battle.countersStep = 0;
  battle.countersFirstSide = firstSide;
  advanceRoundCounters();
}

void BattleFeature::advanceRoundCounters() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  // The battle may stop in the middle of a phase, for example when a hit settles a faint, so
  // running is tested again on each turn of the loop.
  while (battle.running && battle.countersActive) {
    if (battle.countersPhase <= 1) {
      // Steps 0 and 1 are the two sides; step 2 means both are done and moves on to the next
      // phase.
      if (battle.countersStep >= 2) {
        battle.countersStep = 0;
        ++battle.countersPhase;
        continue;
      }
      const bool side = battle.countersStep == 0 ? battle.countersFirstSide : !battle.countersFirstSide;
      // Advanced before the work, so a nested or later call goes on with the next side and does
      // not repeat this one.
      ++battle.countersStep;
      Zevuduz& battler = activeBattler(side);
      // Read before the step changes HP. It tells a battler that was already down from one that
      // falls now, and only a battler that stood here reaches the announcement below.
      const bool fainted = battler.hp <= 0;
      if (battle.countersPhase == 0) {
        // The entry belongs to the side being struck, with side true at index 0. The attacking
        // side is kept inside the hit itself.
        const std::optional<FutureHit> due = advanceFutureHit(battle.futureHits[side ? 0 : 1], fainted ? 2 : 0);
        if (due) resolveFutureAttacks(*due, side);
      } else {
        const std::optional<PerishCount> step = perishCountdown(battler, fainted ? 2 : 0);
        if (step) {
          ctx_.tools.present(
              ctx_.tools.localize("battle.round.perish", "{name}: the Perish Song count fell to {count}.",
                                  {{"name", battlerRoleText(battler, side, BattleRole::Subject, true)},
                                   {"count", std::to_string(step->count)}}),
              AudioEvent::MenuMove, false);
          if (step->faints) {
            // The mark needs the HP still left, so it comes before HP is set to 0.
            markHitByHpChange(battler, -battler.hp);
            battler.hp = 0;
            settleFaints();
          }
        }
      }
      // The hook runs for a battler that stood when the step began, whether or not the step
      // brought it down.
      if (!fainted && announceFainted) announceFainted(side);
      continue;
    }
    if (battle.countersPhase == 2) {
      battle.countersPhase = 3;
      if (battle.trickRoomTurns > 0) {
        // At 1 the decrement below reaches 0, so the end is told in this round.
        if (battle.trickRoomTurns == 1) {
          ctx_.tools.present(
              ctx_.tools.localize("battle.round.trick_room_end", "The twisted dimensions returned to normal."),
              AudioEvent::MenuMove, false);
        }
        --battle.trickRoomTurns;
      }
      continue;
    }
    battle.countersActive = false;
    ++battle.roundNumber;
    for (const bool side : {true, false}) {
      Zevuduz& battler = activeBattler(side);
      // The round number has already risen. A recharge set in round 5 survives the change to 6 (5
      // + 1 < 6 is false) and is cleared at the change to 7, if still there.
      if (battler.rechargeTurns > 0 && battler.rechargeRound && *battler.rechargeRound + 1 < battle.roundNumber) {
        battler.rechargeTurns = 0;
        battler.rechargeRound.reset();
        battler.rechargeMove.clear();
      }
    }
    settlePendingEntries();
  }
}

void BattleFeature::resolveFutureAttacks(const FutureHit& attack, bool targetSide) {
  BattleState& battle = ctx_.tools.battle;
  const std::string moveId = attack.moveNumber == kCountersFutureSightNumber ? "future_sight" : "doom_desire";
  if (gen4::findMoveData(moveId) == nullptr) throw std::logic_error("Missing delayed-hit move");
  const Move& move = ctx_.tools.database.moves.at(moveId);
  Zevuduz& target = activeBattler(targetSide);
  // This is whoever is active on the attacking side now, which need not be the battler that
  // launched the hit. Accuracy and abilities are read from it, while the damage was fixed in the
  // stored amount.
  Zevuduz& attacker = activeBattler(attack.side == 0);
  const std::string name = battlerRoleText(target, targetSide, BattleRole::Subject, true);
  const std::string line =
      ctx_.tools.localize("battle.round.future_hit", "{name} took the {move} attack!",
                          {{"name", name}, {"move", localizedMoveName(ctx_.tools.localization, moveId)}});
  const BattleWeather weather = weatherOf(battle.weatherName, attacker, target);
  const std::int32_t chance =
      moveAccuracy(move, attacker, target, weather.negated ? std::string() : battle.weatherName, false, &battle);
  // Drawn even when the hit turns out to be sure, so the number of random draws does not depend on
  // abilities or lock-on. A chance of 90 hits on a roll of 90 and misses on 91.
  const std::int32_t roll = ctx_.tools.random.nextInRange(1, 100);
  // The boost has just been read by the accuracy calculation and is spent whether the hit lands or
  // not.
  attacker.accuracyBoostNextMove = false;
  const bool sureHit =
      noGuardApplies({activeAbility(attacker), activeAbility(target)}) || isLockedOnFrom(target, attack.side);
  // A sure hit overrides both reasons to miss; otherwise a semi-invulnerable target escapes
  // whatever the roll.
  if (!sureHit && ((!target.chargingMove.empty() && isSemiInvulnerableMove(target.chargingMove)) || chance < roll)) {
    ctx_.tools.present(line, AudioEvent::MenuMove, false);
    ctx_.tools.present(ctx_.tools.localize("battle.round.future_miss", "But the attack missed!"), AudioEvent::MenuMove,
                       false);
    return;
  }
  // The substitute absorbs the whole hit: with 30 HP left against 50 damage it drops to 0 and the
  // other 20 are lost. The early return skips held items, rage and faint settling, as the
  // battler's own HP is untouched.
  if (target.substituteHp >= 1) {
    ctx_.tools.present(line, AudioEvent::Attack, true);
    target.substituteHp = std::max(target.substituteHp - attack.amount, 0);
    ctx_.tools.present(target.substituteHp == 0
                           ? ctx_.tools.localize("battle.round.future_substitute_break", "The substitute faded!")
                           : ctx_.tools.localize("battle.round.future_substitute", "The substitute took the attack!"),
                       AudioEvent::Damage, true);
    return;
  }
  ctx_.tools.present(line, AudioEvent::Attack, true);
  const std::int32_t maxHp = zevuduzStat(effectiveSpecies(ctx_.tools.database, target), target, 0);
  std::int32_t focusCell = 0;
  // The held item must be judged on HP before the loss, because it can change the damage that is
  // then applied.
  const FocusItemOutcome focus = focusItemOutcome(effectiveHeldItemKind(target), target.hp, maxHp, attack.amount, false,
                                                  true, ctx_.tools.random, focusCell);
  if (focus.consume) consumeBattleItem(target, &battle.itemLedger);
  const std::int32_t before = target.hp;
  // Limited to the HP left, so the subtraction cannot go below 0 and the mark matches the real
  // loss.
  const std::int32_t dealt = std::min(focus.damage, target.hp);
  markHitByHpChange(target, -dealt);
  target.hp -= dealt;
  ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(target, before, name + ":"), AudioEvent::Damage, true);
  if (focus.endured == 2 || focus.endured == 3) {
    ctx_.tools.present(
        ctx_.tools.localize("battle.round.survives", "{name} hung on using its held item!", {{"name", name}}),
        AudioEvent::MenuMove, false);
  }
  // Only a survivor builds rage, and the stage stops at 6.
  if (target.hp > 0 && target.rage && target.stages[0] <= 5) {
    ++target.stages[0];
    ctx_.tools.present(
        ctx_.tools.localize("battle.round.rage", "{name} builds its rage! Its Attack rises.", {{"name", name}}),
        AudioEvent::MenuMove, false);
  }
  settleFaints();
}

}  // namespace yorl
