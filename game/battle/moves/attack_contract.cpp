// The parts of the move engine's contract that stand on their own: mode check, early results, callback calls.
#include "game/battle/moves/attack_contract.h"

#include <stdexcept>
#include <utility>

namespace yorl {

// Holds the small pieces the attack engine leans on at its edges. It refuses an unknown mode,
// turns a side into an index, builds the context an attack starts with and the record of an attack
// that ends before any hit, and wraps the optional callbacks. An absent std::function throws when
// it is called, so each wrapper tests the member first. Nothing here keeps state: the callers own
// the callbacks and the execution that results are appended to.
void checkAttackExecutionMode(AttackExecutionMode mode) {
  const auto value = static_cast<std::int32_t>(mode);
  if (value < 0 || value > 1) {
    throw std::invalid_argument("Invalid attack execution mode");
  }
}

// True gives 0, the reverse of a plain bool-to-int conversion, so a side must pass through here
// before it indexes a per-side record.
std::size_t attackSideNumber(bool side) { return side ? 0 : 1; }

// The values follow the order of the struct's fields, so an attack from the opponent's side starts
// as {false, true, false}.
AttackExecutionContext initialAttackContext(bool side) { return AttackExecutionContext{side, !side, side}; }

AttackResult earlyAttackResult(EarlyAttackEnd end, std::string move, const LocalizedText& blocker) {
  AttackResult result;
  result.move = std::move(move);
  // Only a selection block takes this back. recordMove later reads the flag to decide whether the
  // move becomes the user's last move.
  result.announced = true;
  switch (end) {
    case EarlyAttackEnd::SelectionBlock:
      result.announced = false;
      result.messages =
          singleBattleMessage("battle.effect.selection_block", "{move} prevents this move. ", {{"move", blocker}});
      break;
    case EarlyAttackEnd::NoPp:
      result.messages = singleBattleMessage("battle.effect.no_pp", "No PP left. ");
      break;
    case EarlyAttackEnd::NoTarget:
      result.messages = singleBattleMessage("battle.effect.no_target", "There is no target for this move. ");
      break;
    case EarlyAttackEnd::NoCallableMove:
      result.failed = true;
      result.messages = singleBattleMessage("battle.effect.no_callable_move", "No suitable move.");
      break;
    case EarlyAttackEnd::SleepOnly:
      result.failed = true;
      result.messages = singleBattleMessage("battle.effect.sleep_only", "Only works while asleep.");
      break;
    case EarlyAttackEnd::CalledMoveNoTarget:
      result.failed = true;
      result.messages = singleBattleMessage("battle.effect.no_target", "There is no target for this move. ");
      break;
    // The enum has a fixed underlying type, so a cast can produce a value that no case covers.
    default:
      throw std::invalid_argument("Invalid early attack end");
  }
  return result;
}

void reportAttackContext(const AttackExecutionCallbacks& callbacks, const AttackExecutionContext& context) {
  if (callbacks.reportContext) {
    callbacks.reportContext(context);
  }
}

bool attackSwitchPossible(const AttackExecutionCallbacks& callbacks, gen4::AttackSwitchKind kind) {
  return callbacks.switchPossible ? callbacks.switchPossible(kind) : false;
}

bool attackHasReserve(const AttackExecutionCallbacks& callbacks) {
  return callbacks.hasReserve ? callbacks.hasReserve() : false;
}

void attackUpdateChoiceLock(const AttackExecutionCallbacks& callbacks) {
  if (callbacks.updateChoiceLock) {
    callbacks.updateChoiceLock();
  }
}

void attackRefreshSnapshot(const AttackExecutionCallbacks& callbacks) {
  if (callbacks.refreshSnapshot) {
    callbacks.refreshSnapshot();
  }
}

BattleMessages attackCureParty(const AttackExecutionCallbacks& callbacks, PartyCureKind kind) {
  return callbacks.cureParty ? callbacks.cureParty(kind) : BattleMessages{};
}

std::span<const Zevuduz> attackParty(const AttackExecutionCallbacks& callbacks) {
  return callbacks.party ? callbacks.party() : std::span<const Zevuduz>{};
}

void appendAttackResult(AttackExecution& execution, AttackResult result, const AttackExecutionCallbacks& callbacks) {
  // The result is stored before it is narrated. The narrator gets a reference into the vector,
  // which a later push_back may invalidate.
  execution.results.push_back(std::move(result));
  if (callbacks.narrateResult) {
    callbacks.narrateResult(execution.results.back());
  }
}

}  // namespace yorl
