// The moves a battler may choose this round, and why a chosen move is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;
class Localization;
struct BattleState;

namespace gen4 {

struct BattleMoveSelection {
  // One bit per learned move, in learned order.
  std::vector<bool> usable;
  // No learned move can be used: only Struggle remains.
  bool mustStruggle = false;
  // The battler must continue a move or recharge and cannot choose.
  bool forced = false;
  std::optional<std::uint64_t> forcedSlot;
  // The Choice lock as the Choice rule leaves it.
  std::int32_t choiceLockedMove = 0;
  std::optional<std::uint64_t> encoreSlot;
};

}  // namespace gen4

// 0 accepted, 1 recharge, 2 continuing, 3 no move there, 4 Disable, 5 Torment, 6 Taunt, 7 Imprison, 8 Encore,
// 9 Gravity, 10 no PP, 11 Heal Block, 12 a Choice item, 13 any other reason.
struct MoveSelectionFailure {
  std::int32_t kind = 0;
  // Kind 12 only: the Choice item and the move it holds the battler to.
  std::string item;
  std::string move;

  bool operator==(const MoveSelectionFailure&) const = default;
};

// Ends a charge, rampage, Uproar, Bide or rolling streak of a move the battler does not know (one another
// move called), so the next turn cannot be forced onto a move that has no slot; true when one was ended.
bool releaseUnlearnedContinuation(Zevuduz& battler);
// Mode 0 the normal computation; mode 1 counts every PP as 1 and stops after the Choice rule (the moves a
// calling move may pick). `field` may be null (no Gravity), `opponent` null (no Imprison).
gen4::BattleMoveSelection usableBattleMoves(const Zevuduz& battler, const BattleState* field, const Zevuduz* opponent,
                                            std::int32_t mode);
MoveSelectionFailure moveSelectionFailure(const Database& database, const Zevuduz& battler, std::uint64_t slot,
                                          const BattleState* field, const Zevuduz* opponent);
std::string moveSelectionFailureText(const Localization& localization, const MoveSelectionFailure& failure);
std::string moveRestrictionText(const Localization& localization, const Database& database, const Zevuduz& battler,
                                std::uint64_t slot, const BattleState* field, const Zevuduz* opponent);

}  // namespace yorl
