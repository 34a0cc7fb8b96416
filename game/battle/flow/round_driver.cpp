// The turn driver: the turn menu, the committed round for both sides and the round in which only the opponent
// acts, played one step per deferred step.
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/faint_handling.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {

namespace {

// Turns the chosen actions into a committed round and plays it out. combatTurn and
// beginEnemyOnlyRound clear the per-round state and record both commitments; advanceCommittedRound
// walks the step list kept in the battle state. A local battle queues a new call after a step,
// while a link battle loops on within one call. A pending switch or sacrifice leaves the round
// marked as in progress, so it can be taken up again. A local round closes through roundEnd, which
// runs the end-of-round hook and faint handling before the next menu.
constexpr std::int32_t kFocusPunchNumber = 264;

// Gives the index into the per-side arrays: 0 for the player, 1 for the opponent.
std::size_t roundSideNumber(bool side) { return side ? 0 : 1; }

}  // namespace

void BattleFeature::presentBattleTurn() {
  BattleState& battle = ctx_.tools.battle;
  // Steps still queued belong to the current turn, so no menu is drawn over them.
  if (!ctx_.tools.outputs.deferredSteps().empty()) return;
  // Pending replacements come before the turn menu, and the sacrifice comes before the switch
  // caused by an attack. Side 0 picks its replacement from a menu; the other side's is resolved
  // directly.
  if (battle.sacrificePending) {
    if (battle.sacrifice.side == 0) {
      switchMenu(ctx_.tools.state.party, battle.playerActive, "sacrificepick", true);
      return;
    }
    // The opponent's replacement waited for a learning menu; it is drawn now and the round goes on.
    resolveSacrificeReplacement();
    if (battle.sacrificePending || !battle.running) return;
    // A round interrupted by the replacement is resumed through the queue; outside a round the
    // code falls through to the checks for the menu.
    if (battle.roundInProgress) {
      ctx_.tools.queueStep([this] { advanceCommittedRound(); });
      return;
    }
  }
  if (battle.attackSwitchPending) {
    switchMenu(ctx_.tools.state.party, battle.playerActive, "pivotpick", true);
    return;
  }
  if (!battle.running) return;
  const Zevuduz& battler = activeBattler(true);
  const bool bound = mustContinueMove();
  // A battle menu already open on its first entry is left as it is. A battler bound to continue
  // its move still gets the forced-turn menu.
  if (ctx_.tools.menus.current() == "battle" && ctx_.tools.menus.selection() == 0 && !bound) return;
  battleMainMenu(battler, false, bound ? "forcedturn" : "battle");
}

void BattleFeature::combatTurn(int moveSelection) {
  BattleState& battle = ctx_.tools.battle;
  Zevuduz& player = activeBattler(true);
  Zevuduz* opponent = battle.running ? &activeBattler(false) : nullptr;
  auto selection = static_cast<std::uint64_t>(moveSelection);
  const gen4::BattleMoveSelection playerMoves = usableBattleMoves(player, &battle, opponent, 0);
  // A forced slot wins over an Encore slot, and either one replaces what the player picked.
  if (playerMoves.forcedSlot) {
    selection = *playerMoves.forcedSlot;
  } else if (playerMoves.encoreSlot) {
    selection = *playerMoves.encoreSlot;
  }
  const bool playerStruggle = playerMoves.mustStruggle;
  const bool playerRecharges = player.rechargeTurns > 0;
  // The refusal comes before any round state is reset, so a forbidden pick costs no turn and
  // changes no commitment. Struggle and a recharge do not use the picked slot, so its restrictions
  // do not matter.
  if (!playerStruggle && !playerRecharges) {
    const std::string refusal =
        moveRestrictionText(ctx_.tools.localization, ctx_.tools.database, player, selection, &battle, opponent);
    if (!refusal.empty()) {
      ctx_.tools.present(refusal, AudioEvent::MenuMove, false);
      return;
    }
  }
  // Must come before the commitments below, which it would otherwise wipe.
  resetRoundState();
  if (!playerStruggle && !playerRecharges && selection < player.moves.size()) {
    player.lastMove = player.moves[selection].id;
  }
  Zevuduz& enemy = activeBattler(false);
  const bool enemyStruggle = usableBattleMoves(enemy, &battle, &player, 0).mustStruggle;
  const std::uint64_t enemySlot = chooseEnemyAction();
  const auto priorityOf = [this](const Zevuduz& battler, std::uint64_t slot, bool struggle) {
    // A recharging battler is ordered with priority 0 without looking up a move, since it will not
    // use one.
    if (battler.rechargeTurns > 0) return 0;
    return ctx_.tools.database.moves.at(moveInSlot(battler, slot, struggle)).priority;
  };
  commitRoundAction(true, 1, selection, playerStruggle);
  commitRoundAction(false, 1, enemySlot, enemyStruggle);
  // Relies on the move numbers just committed; a recharging battler has 0 there.
  refreshRage(player, battle.committed[0].moveNumber);
  refreshRage(enemy, battle.committed[1].moveNumber);
  const TurnOrder order = compareTurnOrder(
      ctx_.tools.database, player, enemy, priorityOf(player, selection, playerStruggle),
      priorityOf(enemy, enemySlot, enemyStruggle), ctx_.tools.random, battle.orderWords.data(), 0, battle.weatherName,
      {battle.playerTailwind > 0, battle.opponentTailwind > 0, battle.trickRoomTurns > 0});
  player.quickClawActed = order.firstQuickClaw;
  enemy.quickClawActed = order.secondQuickClaw;
  // Holds the side number of the slower battler: 1, the opponent, when the player moves first.
  battle.speedOrderSecond = order.firstMovesFirst ? 1 : 0;
  // The round is ordered with the words drawn before it; refreshes during the round read these.
  for (std::uint16_t& word : battle.orderWords)
    word = static_cast<std::uint16_t>(ctx_.tools.random.nextInRange(0, 65535));
  // Both announcements come before any move is played, in the order in which the sides will act.
  announceFocusPunch(order.firstMovesFirst);
  announceFocusPunch(!order.firstMovesFirst);
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  // A step remembers which party slot was active when it was planned, so a battler sent in later
  // does not carry out its predecessor's action.
  const RoundStep playerStep{true, 1, selection, battle.playerActive, playerStruggle};
  const RoundStep enemyStep{false, 1, enemySlot, battle.opponentActive, enemyStruggle};
  battle.steps = order.firstMovesFirst ? std::array<RoundStep, 2>{playerStep, enemyStep}
                                       : std::array<RoundStep, 2>{enemyStep, playerStep};
  battle.stepIndex = 0;
  battle.stepCount = 2;
  // Set before the step is queued, as advanceCommittedRound returns at once when no round is in
  // progress.
  battle.roundInProgress = true;
  ctx_.tools.queueStep([this] { advanceCommittedRound(); });
}

// Records what a side will do, starting from an empty commitment so nothing of an earlier one
// remains. Only kind 1, a move, is looked up; other kinds keep just their kind and selection.
void BattleFeature::commitRoundAction(bool side, std::int32_t kind, std::uint64_t selection, bool struggle) {
  BattleState& battle = ctx_.tools.battle;
  const std::size_t number = roundSideNumber(side);
  RoundCommitment& action = battle.committed[number];
  action = RoundCommitment{};
  action.kind = kind;
  action.selection = selection;
  if (kind == 1) {
    Zevuduz& battler = activeBattler(side);
    if (battler.rechargeTurns > 0) {
      // A recharge turns the move into kind 5 and leaves move number and power at their defaults.
      // The committed slot is not written either.
      action.kind = 5;
    } else {
      const Move& move = ctx_.tools.database.moves.at(moveInSlot(battler, selection, struggle));
      const gen4::MoveData* data = gen4::findMoveData(move.identifier);
      if (data == nullptr) throw std::logic_error("Missing committed original move");
      action.moveNumber = data->number;
      action.power = move.power;
      action.struggle = struggle;
      battle.committedSlot[number] = selection;
    }
  }
  // The move-calling rules read their own copy, which has to be renewed together with the
  // commitment.
  battle.calling.committed[number] = gen4::CommittedAction{action.kind, action.moveNumber, action.struggle};
}

void BattleFeature::resetRoundState() {
  BattleState& battle = ctx_.tools.battle;
  // Clears what the last round left on both active battlers and in the battle state: commitments,
  // damage records, protection and the flags for having acted.
  bindActiveBattleItems();
  battle.committedEnemy.reset();
  battle.actedThisRound = {};
  battle.committed = {};
  battle.committedSlot = {};
  battle.calling.committed = {};
  for (const bool side : {true, false}) {
    Zevuduz& battler = activeBattler(side);
    battler.quickClawActed = false;
    battler.damageTaken = 0;
    battler.damageSource.reset();
    battler.physicalDamageTaken = 0;
    battler.physicalDamageSource.reset();
    battler.specialDamageTaken = 0;
    battler.specialDamageSource.reset();
    battler.hitThisRound = false;
    battler.protecting = false;
    battler.enduring = false;
    // Status 4 breaks off Bide and a rampage, so the battler is not held to either once that
    // status ends.
    if (battler.status == 4) {
      clearBide(battler);
      battler.rampageTurns = 0;
      battler.rampageMove.clear();
    }
  }
}

void BattleFeature::announceFocusPunch(bool side) {
  const RoundCommitment& action = ctx_.tools.battle.committed[roundSideNumber(side)];
  const Zevuduz& battler = activeBattler(side);
  // The announcement needs a real Focus Punch: not Struggle, and not from a battler that is down
  // or has status 4.
  if (action.kind != 1 || action.moveNumber != kFocusPunchNumber || action.struggle || battler.hp <= 0 ||
      battler.status == 4) {
    return;
  }
  ctx_.tools.present(ctx_.tools.localize("final_visible.focus_punch", "{zevuduz} is focusing on its Focus Punch.",
                                         {{"zevuduz", battlerRoleText(battler, side, BattleRole::Subject, true)}}),
                     AudioEvent::MenuMove, false);
}

// Plays the next step of the round, or closes the round when none is left. It can be called at any
// time, since it returns without effect while a replacement menu is open locally, while the battle
// is stopped or when no round is in progress.
void BattleFeature::advanceCommittedRound() {
  BattleState& battle = ctx_.tools.battle;
  if (!linkBattle && ctx_.tools.menus.current().starts_with("replace:")) return;
  if (!battle.running) return;
  const bool held = battle.attackSwitchPending || battle.sacrificePending;
  // A pending switch or sacrifice postpones this test, as the side is still waiting for its next
  // battler.
  if (battle.roundInProgress && !held && (!partyCanFight(true) || !partyCanFight(false))) {
    battle.roundInProgress = false;
    if (!linkBattle) runFaintHandling();
    return;
  }
  if (!battle.roundInProgress) return;
  for (;;) {
    if (battle.attackSwitchPending || battle.sacrificePending) return;
    // Faints are settled before a step is chosen, so the skip test below sees the current
    // battlers.
    settleFaints();
    if (battle.stepIndex >= battle.stepCount) {
      // Cleared before the closing work, so a further queued call cannot close the same round
      // twice.
      battle.roundInProgress = false;
      if (linkBattle) {
        // As at the end of a local round: a move called by another move has no slot to continue in next round.
        for (const bool side : {true, false}) releaseUnlearnedContinuation(activeBattler(side));
        if (applyEndOfRound) applyEndOfRound();
        return;
      }
      postRoundEnd();
      return;
    }
    // The order is refreshed before the step is read. The step is then copied and the index
    // advanced before it is played, so a call made during or after the action goes on with the
    // next step.
    updateTurnOrder();
    const RoundStep step = battle.steps[static_cast<std::size_t>(battle.stepIndex)];
    ++battle.stepIndex;
    Zevuduz& battler = activeBattler(step.side);
    const std::int32_t activeIndex = step.side ? battle.playerActive : battle.opponentActive;
    // A step is dropped when its side has already acted, its battler is down, or another party
    // slot is now active.
    const bool skipped =
        battle.actedThisRound[roundSideNumber(step.side)] || battler.hp <= 0 || step.battlerSlot != activeIndex;
    if (!skipped) {
      if (step.kind == 2) {
        performVoluntarySwitch(step.side, static_cast<int>(step.selection));
      } else {
        // Only a move from a real slot is remembered; a recharge or Struggle leaves the last move
        // alone.
        if (battler.rechargeTurns <= 0 && !step.struggle && step.selection < battler.moves.size()) {
          battler.lastMove = battler.moves[step.selection].id;
        }
        resolveAttack(step.side, step.selection, step.struggle, AttackExecutionMode::Normal, true);
      }
    }
    // The round stays in progress here, so the remaining step is played once the replacement has
    // been chosen.
    if (!battle.running || battle.attackSwitchPending || battle.sacrificePending) return;
    if (!linkBattle && ctx_.tools.menus.current().starts_with("replace:")) return;
    if (!partyCanFight(true) || !partyCanFight(false)) {
      battle.roundInProgress = false;
      if (!linkBattle) runFaintHandling();
      return;
    }
    // A local battle gives control back after one step, so queued output and menus get their turn;
    // a link battle goes straight on to the next one.
    if (!linkBattle) {
      ctx_.tools.queueStep([this] { advanceCommittedRound(); });
      return;
    }
    if (!battle.running || !battle.roundInProgress) return;
  }
}

void BattleFeature::postRoundEnd() {
  ctx_.tools.queueStep([this] { roundEnd(); });
}

// Closes a local round: hook first, then faints, then the next menu. The two try blocks are
// separate, so an error in the hook does not keep faints from being handled.
void BattleFeature::roundEnd() {
  if (!ctx_.tools.battle.running) return;
  // A move called by another move has no slot to continue in next round.
  for (const bool side : {true, false}) releaseUnlearnedContinuation(activeBattler(side));
  // A broken step of the round close is logged; the player still reaches a turn menu or the battle's end.
  try {
    if (applyEndOfRound) applyEndOfRound();
  } catch (const std::exception& error) {
    if (attackErrorLog) attackErrorLog(std::string("ROUND ERROR: end of round: ") + error.what());
  }
  bool handled = false;
  try {
    handled = runFaintHandling();
  } catch (const std::exception& error) {
    if (attackErrorLog) attackErrorLog(std::string("ROUND ERROR: faints: ") + error.what());
    // If faint handling failed while a side has nobody left, the default rule ends the battle; a
    // turn menu would have no battler to act with.
    if (ctx_.tools.battle.running && (!partyCanFight(true) || !partyCanFight(false))) {
      defaultFaintHandling();
      handled = true;
    }
  }
  if (!handled) presentBattleTurn();
}

bool BattleFeature::runFaintHandling() { return handleFaints ? handleFaints() : defaultFaintHandling(); }

bool BattleFeature::defaultFaintHandling() {
  // Until fainted battlers are replaced and rewarded, a side that cannot fight ends the battle.
  if (partyCanFight(true) && partyCanFight(false)) return false;
  // The argument is true when the player's party can still fight. If both parties are down it is
  // false.
  endBattle(partyCanFight(true));
  return true;
}

// Prepares a round in which the player does not act and keeps the opponent's choice for
// runEnemyOnlyRound, which must be called afterwards to play it.
void BattleFeature::beginEnemyOnlyRound() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  resetRoundState();
  const std::uint64_t slot = chooseEnemyAction();
  Zevuduz& player = activeBattler(true);
  Zevuduz& enemy = activeBattler(false);
  const bool struggle = usableBattleMoves(enemy, &battle, &player, 0).mustStruggle;
  battle.committedEnemy = CommittedEnemySelection{slot, struggle};
  // Kind 3 with move number 0 stands for the player's side, so rules that read both commitments
  // find no move there.
  battle.committed[0] = RoundCommitment{3, 0, 0, 0, false};
  battle.calling.committed[0] = gen4::CommittedAction{3, 0, false};
  commitRoundAction(false, 1, slot, struggle);
  refreshRage(player, 0);
  refreshRage(enemy, battle.committed[1].moveNumber);
  // The words are drawn before the order is updated, so the update works with this round's values.
  for (std::uint16_t& word : battle.orderWords)
    word = static_cast<std::uint16_t>(ctx_.tools.random.nextInRange(0, 65535));
  updateTurnOrder();
  announceFocusPunch(false);
}

void BattleFeature::runEnemyOnlyRound() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  if (!partyCanFight(true) || !partyCanFight(false)) {
    battle.committedEnemy.reset();
    runFaintHandling();
    return;
  }
  // The stored choice is used up below, so a second call without a new beginEnemyOnlyRound throws
  // here.
  if (!battle.committedEnemy) throw std::logic_error("Missing committed enemy action");
  const CommittedEnemySelection enemy = *battle.committedEnemy;
  battle.committedEnemy.reset();
  // Marking the player as having acted makes the skip test pass over a player step, whatever the
  // order of the two entries.
  battle.actedThisRound[0] = true;
  battle.steps[0] = RoundStep{false, 1, enemy.slot, battle.opponentActive, enemy.struggle};
  battle.steps[1] = RoundStep{true, 1, 0, 0, false};
  battle.stepIndex = 0;
  // With a count of 1 only the first entry is played; the second merely fills the array.
  battle.stepCount = 1;
  battle.roundInProgress = true;
  advanceCommittedRound();
}

void BattleFeature::announceFaint(bool side) { yorl::announceFainted(ctx_, *this, side); }

void BattleFeature::releaseFaintedBindings() { yorl::releaseFaintedLinks(ctx_, *this); }

}  // namespace yorl
