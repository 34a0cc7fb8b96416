// Usable moves: the restrictions on each learned move, the Choice lock, forced moves, and the refusal texts.
#include "game/battle/rules/usable_moves.h"

#include <algorithm>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/tables.h"
#include "core/localization.h"
#include "game/base/battle_state.h"
#include "game/base/terms.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/rules/held_item_rules.h"

namespace yorl {

namespace {

// A remembered rolling move forces the next turn only if its table entry has this effect.
constexpr std::string_view kRollingLockEffect = "BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO";

// An id without a table entry throws, so one unknown move makes the whole selection fail instead
// of dropping out of it quietly.
const gen4::MoveData& learnedMoveData(const ZevuduzMove& move) {
  const gen4::MoveData* data = gen4::findMoveData(move.id);
  if (data == nullptr) throw std::invalid_argument("Unknown learned move");
  return *data;
}

bool gravityBars(const BattleState* field, std::int32_t moveNumber) {
  return field != nullptr && field->calling.gravityTurns != 0 && isGravityBlockedMove(moveNumber);
}

// The move the battler must go on with, or empty.
std::string moveToContinue(const Zevuduz& battler) {
  // The order of these tests is a ranking: the first state that holds names the move and hides
  // those below it. A locked-move record with an empty name does not count and falls through.
  if (battler.lockedMove && !battler.lockedMove->move.empty()) return battler.lockedMove->move;
  // A charged two-turn move strikes next turn; choosing another would leave the battler hidden for good.
  if (!battler.chargingMove.empty()) return battler.chargingMove;
  // Bide, rampage and Uproar need both turns left and a name, so a name left over at 0 turns
  // forces nothing.
  if (battler.bideTurns >= 1 && !battler.bideMove.empty()) return battler.bideMove;
  if (battler.rampageTurns >= 1 && !battler.rampageMove.empty()) return battler.rampageMove;
  if (battler.uproarTurns >= 1 && !battler.uproarMove.empty()) return battler.uproarMove;
  // The table lookup may find nothing for the remembered name; the null test then means that no
  // streak is running.
  const gen4::MoveData* rolling = gen4::findMoveData(battler.rollingMove);
  if (rolling != nullptr && rolling->effect == kRollingLockEffect && battler.consecutiveHits > 0) {
    return battler.rollingMove;
  }
  return {};
}

// The continued move has a slot: its locked-move record names a slot of the list, or the move is learned.
bool hasContinuationSlot(const Zevuduz& battler, const std::string& move) {
  // Only the slot's range is tested, not which move sits there, because a move called by another
  // runs under a slot that holds a different move. With four learned moves slot 3 passes and slot
  // 4 does not.
  if (battler.lockedMove && battler.lockedMove->move == move && battler.lockedMove->slot < battler.moves.size()) {
    return true;
  }
  return std::any_of(battler.moves.begin(), battler.moves.end(),
                     [&](const ZevuduzMove& learned) { return learned.id == move; });
}

}  // namespace

bool releaseUnlearnedContinuation(Zevuduz& battler) {
  bool released = false;
  // Ending one state can uncover another that it was hiding, so the search repeats. Each pass
  // clears at least the state that supplied the name, which guarantees an end. The loop stops at
  // the first continuation that has a slot and leaves that one running. The name is held as a
  // copy, so clearing the fields does not change what is compared.
  for (std::string continued = moveToContinue(battler); !continued.empty() && !hasContinuationSlot(battler, continued);
       continued = moveToContinue(battler)) {
    released = true;
    // These are separate tests and not a chain, since the same move can be recorded in several
    // states at once and all of them must go.
    if (battler.lockedMove && battler.lockedMove->move == continued) battler.lockedMove.reset();
    if (battler.chargingMove == continued) battler.chargingMove.clear();
    // The stored damage and its target go with the turns, so nothing of the ended Bide carries
    // over into a later one.
    if (battler.bideMove == continued) {
      battler.bideTurns = 0;
      battler.bideMove.clear();
      battler.bideDamage = 0;
      battler.bideTarget.reset();
    }
    if (battler.rampageMove == continued) {
      battler.rampageTurns = 0;
      battler.rampageMove.clear();
    }
    if (battler.uproarMove == continued) {
      battler.uproarTurns = 0;
      battler.uproarMove.clear();
    }
    if (battler.rollingMove == continued) {
      battler.rollingMove.clear();
      // A streak counts as running while this is above 0, so it is reset together with the name.
      battler.consecutiveHits = 0;
    }
  }
  return released;
}

// Works in three stages: the restrictions on each move, the Choice rule over the whole list, then
// a forced continuation that overrides both. The battler is not changed; a caller that wants to
// keep the resulting Choice lock must store it.
gen4::BattleMoveSelection usableBattleMoves(const Zevuduz& battler, const BattleState* field, const Zevuduz* opponent,
                                            std::int32_t mode) {
  // Five entries still pass; six throw.
  if (battler.moves.size() > 5) throw std::invalid_argument("Too many learned moves");
  std::vector<MoveOption> options;
  for (const ZevuduzMove& move : battler.moves) {
    const gen4::MoveData& data = learnedMoveData(move);
    bool allowed = true;
    // The tests only decide yes or no here, so which one bars the move is lost.
    // moveSelectionFailure works out the reason again, and a restriction added here needs a
    // matching test there or it is reported as kind 13.
    if (moveSelectionBlock(battler, opponent, data.number, data.power != 0) != 0) {
      allowed = false;
    } else if (battler.torment && move.id == battler.tormentLastMove) {
      allowed = false;
    } else if (!battler.encoredMove.empty() && move.id != battler.encoredMove) {
      allowed = false;
    } else if (battler.healBlockTurns != 0 && isHealBlockMove(data.number)) {
      allowed = false;
    } else if (gravityBars(field, data.number)) {
      allowed = false;
    }
    // A barred move is still added, so that the index of an option equals its slot. A move with 0
    // PP goes in as 0 in mode 0 and as 1 in mode 1.
    options.push_back(MoveOption{data.number, mode == 1 ? 1 : move.pp, allowed});
  }
  // The item in force: none under Klutz or Embargo.
  const ChoiceLockResult lock = applyChoiceLock(effectiveHeldItemKind(battler), battler.choiceLockedMove, options);
  gen4::BattleMoveSelection selection;
  selection.usable = lock.usable;
  selection.choiceLockedMove = lock.lockedMove;
  selection.mustStruggle = lock.noneUsable;
  // Mode 1 leaves before the forced part: forced stays false and both slots stay empty, even in
  // the middle of a rampage.
  if (mode == 1) return selection;

  const std::string continued = moveToContinue(battler);
  // The Encore slot is reported only if it lies within the list and the battler does not have to
  // use Struggle.
  if (!selection.mustStruggle && !battler.encoredMove.empty() && battler.encoreSlot &&
      *battler.encoreSlot < battler.moves.size()) {
    selection.encoreSlot = battler.encoreSlot;
  }
  selection.forced = battler.rechargeTurns >= 1 || !continued.empty();
  if (!selection.forced) return selection;
  // A continued move goes on even when nothing could be chosen. With every PP at 0 the Choice rule
  // may ask for Struggle, but a running rampage takes precedence.
  selection.mustStruggle = false;
  std::fill(selection.usable.begin(), selection.usable.end(), false);
  // A recharging battler has no move at all: it is forced, every slot is unusable and forcedSlot
  // stays empty.
  if (battler.rechargeTurns >= 1) return selection;
  std::optional<std::uint64_t> slot;
  // The slot in the locked-move record comes first, because a called move need not appear in the
  // list by name. Otherwise the first slot with that move is taken.
  if (battler.lockedMove && battler.lockedMove->move == continued && battler.lockedMove->slot < battler.moves.size()) {
    slot = battler.lockedMove->slot;
  } else {
    for (std::size_t i = 0; i < battler.moves.size(); ++i) {
      if (battler.moves[i].id == continued) {
        slot = i;
        break;
      }
    }
  }
  // Reached when a continuation has no slot. releaseUnlearnedContinuation applies the same slot
  // rule and ends such states, so it has to run before a mode 0 selection.
  if (!slot) throw std::logic_error("Forced move is not learned");
  // Continuing slot 2 of four moves leaves only the third entry true and sets forcedSlot to 2.
  selection.usable[*slot] = true;
  selection.forcedSlot = slot;
  return selection;
}

// The selection alone decides whether the slot is accepted; the tests after it only find the
// reason. Their order matters, since the first match is the one told: a move barred by Torment
// that also has no PP gives 5, not 10.
MoveSelectionFailure moveSelectionFailure(const Database& database, const Zevuduz& battler, std::uint64_t slot,
                                          const BattleState* field, const Zevuduz* opponent) {
  const gen4::BattleMoveSelection selection = usableBattleMoves(battler, field, opponent, 0);
  if (selection.forced) {
    // The forced slot itself is accepted. While recharging there is no forced slot, so every
    // choice is refused with kind 1.
    if (selection.forcedSlot && *selection.forcedSlot == slot) return {};
    return {battler.rechargeTurns > 0 ? 1 : 2, {}, {}};
  }
  // With only Struggle left any slot is accepted, even one outside the list, because this comes
  // before the range test.
  if (selection.mustStruggle) return {};
  // Must come before the two lookups by slot below.
  if (slot >= battler.moves.size()) return {3, {}, {}};
  if (selection.usable[slot]) return {};
  const ZevuduzMove& move = battler.moves[slot];
  const gen4::MoveData& data = learnedMoveData(move);
  if (!battler.disabledMove.empty() && move.id == battler.disabledMove) return {4, {}, {}};
  if (battler.torment && move.id == battler.tormentLastMove) return {5, {}, {}};
  if (battler.tauntTurns > 0 && data.power == 0) return {6, {}, {}};
  if (isImprisonedMove(opponent, data.number)) return {7, {}, {}};
  if (!battler.encoredMove.empty()) return {8, {}, {}};
  if (field != nullptr && field->calling.gravityTurns > 0 && isGravityBlockedMove(data.number)) return {9, {}, {}};
  if (move.pp == 0) return {10, {}, {}};
  if (battler.healBlockTurns > 0 && isHealBlockMove(data.number)) return {11, {}, {}};
  const std::string item(activeItemView(battler));
  // The lock is kept as a move number while the text needs the move's id, so the learned moves are
  // searched for that number.
  for (const ZevuduzMove& learned : battler.moves) {
    const gen4::MoveData* learnedData = gen4::findMoveData(learned.id);
    if (learnedData == nullptr || learnedData->number != selection.choiceLockedMove) continue;
    // Both names must exist in the database for the Choice text; otherwise the refusal falls back
    // to kind 13.
    if (database.items.count(item) > 0 && database.moves.count(learned.id) > 0) return {12, item, learned.id};
  }
  return {13, {}, {}};
}

// An empty text means that the move was accepted. A new kind needs its own case here, as an
// unknown one throws.
std::string moveSelectionFailureText(const Localization& localization, const MoveSelectionFailure& failure) {
  switch (failure.kind) {
    case 0:
      return {};
    case 1:
      return localization.text("battle_menu.recharge_error", "The Dizirud must recharge.");
    case 2:
      return localization.text("battle_menu.continue_error", "The Dizirud is continuing its move.");
    case 3:
      return localization.text("battle_menu.missing", "No move selected.");
    case 4:
      return localization.text("battle_menu.disabled", "Disable prevents this move.");
    case 5:
      return localization.text("battle_menu.torment", "Torment prevents repeating this move.");
    case 6:
      return localization.text("battle_menu.taunt", "Taunt prevents this move.");
    case 7:
      return localization.text("battle_menu.imprison", "Imprison prevents this move.");
    case 8:
      return localization.text("battle_menu.encore", "Encore makes the Dizirud use its previous move.");
    case 9:
      return localization.text("battle_menu.gravity", "Gravity prevents this move.");
    case 10:
      return localization.text("battle_menu.no_pp", "No PP left.");
    case 11:
      return localization.text("battle_menu.heal_block", "Heal Block prevents this move.");
    case 12:
      return localization.text("battle_menu.choice", "Because of {item}, the Dizirud can only use {move}.",
                               {{"item", localizedItemName(localization, failure.item)},
                                {"move", localizedMoveName(localization, failure.move)}});
    case 13:
      return localization.text("battle_menu.unavailable", "This move cannot be used right now.");
    default:
      throw std::invalid_argument("Unknown move selection failure");
  }
}

std::string moveRestrictionText(const Localization& localization, const Database& database, const Zevuduz& battler,
                                std::uint64_t slot, const BattleState* field, const Zevuduz* opponent) {
  return moveSelectionFailureText(localization, moveSelectionFailure(database, battler, slot, field, opponent));
}

}  // namespace yorl
