// Resolving a calling move in battle: the move of a slot, Sleep Talk's slots and the called move of each program.
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz.h"

namespace yorl {

// Finds the move a battler really uses: the one in its slot, the one a lock holds it to, or the
// one a calling move leads to. resolveCallingMove checks its program and side, builds the
// catalogue and the condition flags, and then hands each program the data it reads. The helpers
// before it turn move names into numbers and copy battle state into the plain views that the
// pickers take. Unknown move names mostly end in exceptions, while a call that finds nothing
// returns a default result with found false.
std::string moveInSlot(const Zevuduz& battler, std::uint64_t slot, bool forced) {
  if (forced) {
    return "struggle";
  }
  if (slot >= battler.moves.size()) {
    throw std::invalid_argument("Invalid calling owner slot");
  }
  // A lock counts only for its own slot and only while one of these states still runs. With slot 2
  // locked and rampageTurns at 1 the locked move is returned; once all are empty or zero, moves[2]
  // is used again, even if lockedMove is still set.
  if (battler.lockedMove && battler.lockedMove->slot == slot) {
    const bool binds = !battler.chargingMove.empty() || !battler.rollingMove.empty() || battler.bideTurns > 0 ||
                       battler.rampageTurns > 0 || battler.uproarTurns > 0;
    if (binds) {
      return battler.lockedMove->move;
    }
  }
  return battler.moves[slot].id;
}

namespace gen4 {
namespace {

// The fourth-generation number of a move name, or 0 when the name has no row.
std::int32_t moveNumberOf(std::string_view name) {
  const MoveData* row = findMoveData(name);
  return row == nullptr ? 0 : row->number;
}

// The caller passes the message, so the exception tells which rule met the unknown name.
std::int32_t requiredMoveNumber(std::string_view name, const char* message) {
  const MoveData* row = findMoveData(name);
  if (row == nullptr) {
    throw std::invalid_argument(message);
  }
  return row->number;
}

// Indexes two-element arrays by targetSide without a check; resolveCallingMove has already refused
// sides above 1.
MeFirstView meFirstView(const CallingBattleContext& context, std::uint64_t targetSide, const Zevuduz& target) {
  MeFirstView view;
  const CommittedAction& action = context.committed[targetSide];
  view.committedMove = action.kind == 1 ? action.move : 0;
  view.sideFlag = context.roundFlags[targetSide];
  view.actionFlag = action.flag;
  view.encoredMove = target.encoredMove.empty() ? 0 : requiredMoveNumber(target.encoredMove, "Invalid Me First slots");
  view.encoreActive = target.encoreSlot.has_value() && target.encoreTurns > 0;
  // A missing slot also becomes 0, so encoreSlot means something only while encoreActive is true.
  view.encoreSlot = target.encoreSlot.value_or(0);
  for (const ZevuduzMove& move : target.moves) {
    view.targetMoves.push_back(requiredMoveNumber(move.id, "Invalid Me First slots"));
  }
  return view;
}

// Keeps one member per party place, empty ones included, so that activeIndex still points at the
// same battler in the result.
std::vector<AssistMember> assistParty(std::span<const Zevuduz> party) {
  std::vector<AssistMember> members;
  members.reserve(party.size());
  for (const Zevuduz& zevuduz : party) {
    AssistMember member;
    member.present = zevuduz.species != 0;
    member.egg = zevuduz.eggSteps > 0;
    for (const ZevuduzMove& move : zevuduz.moves) {
      member.moves.push_back(requiredMoveNumber(move.id, "Unknown Assist party move"));
    }
    members.push_back(std::move(member));
  }
  return members;
}

// Keeps found and move in step: no value gives move 0 with found false.
CallingResult foundMove(std::optional<std::int32_t> move) {
  return move ? CallingResult{*move, true, false} : CallingResult{};
}

}  // namespace

std::vector<bool> sleepTalkSlots(const Zevuduz& user, const CallingBattleContext* context, const Zevuduz& target,
                                 const UsableMovesRule& usableMoves) {
  if (!usableMoves) {
    throw std::logic_error("Sleep Talk needs the usable move rule");
  }
  std::vector<bool> allowed = usableMoves(user, context, &target);
  // This pass can only take slots away. A slot the rule refused stays refused, and one past the
  // move list or without a move row is cleared.
  for (std::size_t slot = 0; slot < allowed.size(); ++slot) {
    if (!allowed[slot]) {
      continue;
    }
    const MoveData* row = slot < user.moves.size() ? findMoveData(user.moves[slot].id) : nullptr;
    allowed[slot] = row != nullptr && isSleepTalkCallable(row->number, row->effect);
  }
  return allowed;
}

std::optional<std::uint64_t> pickSleepTalkSlot(const Zevuduz& user, Random& random, const CallingBattleContext* context,
                                               const Zevuduz& target, const UsableMovesRule& usableMoves) {
  return pickCallingSlot(sleepTalkSlots(user, context, target, usableMoves), random);
}

CallingResult resolveCallingMove(const Database& database, const Zevuduz& user, const Zevuduz& target,
                                 CallingProgram program, Random& random, const CallingBattleContext* context,
                                 std::uint64_t targetSide, const CallingCallbacks& callbacks) {
  const auto programNumber = static_cast<std::int32_t>(program);
  if (programNumber < 0 || programNumber > 6) {
    throw std::invalid_argument("Invalid calling program");
  }
  if (targetSide > 1) {
    throw std::invalid_argument("Invalid calling history side");
  }
  // Flips the side: target side 0 gives user side 1, and 1 gives 0.
  const std::uint64_t userSide = targetSide ^ 1U;
  const CallingCatalogue catalogue = callingCatalogue(database, false);
  std::uint32_t flags = 0;
  // Gravity comes from the battle and needs a context, whereas Heal Block is the user's own. Both
  // together give 1 | 256 = 257.
  if (context != nullptr && context->gravityTurns > 0) {
    flags |= kCallingGravity;
  }
  if (user.healBlockTurns > 0) {
    flags |= kCallingHealBlock;
  }

  switch (program) {
    case CallingProgram::None:
      return {};
    case CallingProgram::Metronome: {
      std::vector<std::int32_t> userMoves;
      for (const ZevuduzMove& move : user.moves) {
        userMoves.push_back(requiredMoveNumber(move.id, "Unknown Metronome user move"));
      }
      return CallingResult{pickMetronomeMove(metronomeCatalogue(database), userMoves, random, flags), true, false};
    }
    case CallingProgram::MirrorMove:
      if (context == nullptr) {
        return {};
      }
      // With the target on side 0 the user is side 1, so this reads entry 5 + 1 = 6.
      return foundMove(mirrorMoveResult(context->history.entries[5 + userSide], catalogue));
    case CallingProgram::Copycat:
      if (context == nullptr) {
        return {};
      }
      return foundMove(copycatResult(context->history.entries[0], catalogue, flags));
    case CallingProgram::MeFirst: {
      if (context == nullptr) {
        return {};
      }
      CallingResult result = foundMove(meFirstResult(meFirstView(*context, targetSide, target), catalogue));
      // Set after the lookup, so a failed Me First leaves both flags false.
      result.meFirst = result.found;
      return result;
    }
    case CallingProgram::Assist: {
      if (context == nullptr || !callbacks.party) {
        return {};
      }
      const std::vector<AssistMember> party = assistParty(callbacks.party(userSide));
      return foundMove(pickAssistMove(party, context->activeIndex[userSide], random, flags));
    }
    case CallingProgram::SleepTalk: {
      // Returns before the usable-move rule is asked, so a missing rule throws only for a user
      // that gets past this test.
      if (user.status != 4) {
        return {};
      }
      const std::optional<std::uint64_t> slot = pickSleepTalkSlot(user, random, context, target, callbacks.usableMoves);
      if (!slot) {
        return {};
      }
      // sleepTalkSlots allows only slots inside the move list whose move has a row, so the number
      // lookup finds one here.
      return CallingResult{moveNumberOf(user.moves.at(*slot).id), true, false};
    }
  }
  return {};
}

}  // namespace gen4
}  // namespace yorl
