// Moves picked by their move number: Teleport, Mimic, the type changes; Transform and Sketch are handed on.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "game/battle/moves/effect_call.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/rules/escape_rules.h"
#include "game/battle/rules/move_copy_rules.h"

namespace yorl::detail {

// Returns a result for the moves handled here and nullopt for any other number, including 0 for a
// missing row, so the caller can tell that nothing was done.
std::optional<AttackResult> EffectCall::moveNumberPrograms() {
  const std::int32_t number = row_ != nullptr ? row_->number : 0;
  switch (number) {
    case 100:
      // Works only in a running wild battle. The test also covers a null battle_, which the escape
      // check below dereferences.
      if (battle_ == nullptr || !battle_->running || !battle_->wild) {
        return failEffect(singleBattleMessage("battle.effect.teleport_failed", "Teleport has no effect. "));
      }
      if (isEscapeBlocked(database_, user_, target_, battleAllowsFreeEscape(*battle_), battle_)) {
        return failEffect(singleBattleMessage("battle.effect.teleport_trapped",
                                              "{userSubject} is trapped and cannot escape. ",
                                              {{"userSubject", userRole(0, true)}}));
      }
      // Only marks the result; resolveAttackSteps finds the mark after the engine has finished and
      // then leaves the battle.
      result_.battleEnd = 1;
      return plainCopy();
    case 102:
      return mimic();
    case 144:
      return transform();
    case 166:
      return sketch();
    case 160:
    case 176:
    case 293:
      return typeChange(number);
    default:
      return std::nullopt;
  }
}

// Copies the target's last used move into one slot for this battle. Unlike sketch, it does not
// touch the saved list once that exists, so the original move is kept there.
AttackResult EffectCall::mimic() {
  MoveCopyCandidate candidate;
  candidate.name = target_.lastUsedMove;
  // An empty or unknown name leaves number and PP at their defaults, and moveCopyCheck has to
  // judge the candidate; nothing is thrown here.
  if (const gen4::MoveData* row = gen4::findMoveData(candidate.name); row != nullptr && !candidate.name.empty()) {
    candidate.number = row->number;
    candidate.pp = row->pp;
  }
  const MoveCopyCheck check = moveCopyCheck(user_.moves, candidate, user_.transformed, target_.substituteHp >= 1);
  if (check.code != 0) {
    return failEffect(singleBattleMessage("battle.effect.mimic_failed", "Mimic has no effect. "));
  }
  BattleMoveSet set;
  set.moves = user_.moves;
  // The marks mean something only while a saved list exists. Otherwise they start afresh, four
  // moves giving four false marks, before mimicReplacement works on the set.
  set.temporaryMarks =
      user_.savedMoves.has_value() ? user_.temporarySlots : std::vector<bool>(user_.moves.size(), false);
  set.transformed = user_.transformed;
  const BattleMoveSet copied = mimicReplacement(set, candidate, *check.slot);
  // Must come before the assignment below, or the copied move would be saved as a permanent one.
  // An existing list from an earlier copy is kept.
  if (!user_.savedMoves.has_value()) {
    user_.savedMoves = user_.moves;
  }
  user_.moves = copied.moves;
  user_.temporarySlots = copied.temporaryMarks;
  if (candidate.number == 387) {
    user_.usedMoveSlots.clear();
  }
  return finishEffect(singleBattleMessage("battle.effect.mimic", "{userSubject} copies {move} with Mimic. ",
                                          {{"userSubject", userRole(0, true)}, {"move", battleMove(candidate.name)}}),
                      false);
}

// Each of the three moves picks a type in its own way, and they share the ending: no type means
// failure, otherwise the user takes on that single type.
AttackResult EffectCall::typeChange(std::int32_t number) {
  const Species view = effectiveSpecies(database_, user_);
  // These are the types the user has now, with a single type repeated in both places. All three
  // pickers receive them.
  const BattleTypes types{view.firstType, view.hasSecondType ? view.secondType : view.firstType};
  std::optional<std::int32_t> type;
  if (number == 293) {
    if (battle_ == nullptr) {
      return finishEffect(singleBattleMessage("battle.effect.camouflage_failed", "Camouflage has no effect. "), true);
    }
    // Camouflage goes by the terrain of the battle, which is why it alone needs battle_.
    type = camouflageType(types, battle_->terrain);
  } else if (number == 160) {
    // Each of the user's moves needs both a table row for its number and a database entry for its
    // type. One that lacks either throws before anything has changed.
    std::vector<ConversionMove> moves;
    for (const ZevuduzMove& slot : user_.moves) {
      const gen4::MoveData* row = gen4::findMoveData(slot.id);
      const auto content = database_.moves.find(slot.id);
      if (row == nullptr || content == database_.moves.end()) {
        throw std::invalid_argument("Unknown Conversion move");
      }
      moves.push_back({row->number, content->second.type});
    }
    type = conversionType(types, moves, random_);
  } else {
    // The move that last hit the user; its user is the foe, who may still be charging or storing it.
    const bool hasMove = !user_.lastHitMove.empty();
    const gen4::MoveData* row = hasMove ? gen4::findMoveData(user_.lastHitMove) : nullptr;
    // True while the foe is still charging a two-turn move or storing Bide. Both need the matching
    // effect on the move that hit the user, so a foe charging something else does not count.
    const bool inProgress = row != nullptr && ((twoTurnMoveKind(row->effect) != 0 && !target_.chargingMove.empty()) ||
                                               (row->effect == "BATTLE_EFFECT_BIDE" && target_.bideTurns >= 1));
    type = conversion2Type(types, user_.lastHitType, hasMove, inProgress, false, typeChartRows(), random_);
  }
  if (!type.has_value()) {
    return failEffect(singleBattleMessage("battle.effect.type_change_failed", "The type change has no effect. "));
  }
  // Filling both places with the same type makes the user single-typed, whatever it was before.
  user_.overrideTypes = {*type, *type};
  user_.typeOverridden = true;
  return finishEffect(singleBattleMessage("battle.effect.type_changed", "{userSubject} changes its type. ",
                                          {{"userSubject", userRole(0, true)}}),
                      false);
}

}  // namespace yorl::detail
