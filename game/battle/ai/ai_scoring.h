// The shared view of one scoring pass of the opponent's choice: the battlers, their sides and the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "game/base/battle_state.h"
#include "game/battle/ai/enemy_choice.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {

struct AiScoringPass {
  const Database& database;
  const Zevuduz& battler;
  const Zevuduz& foe;
  const AiScoringInput& input;
  const gen4::BattleMoveSelection& usable;
  std::int32_t maxHp = 1;
  bool healthy = false;

  std::size_t ownSide() const { return static_cast<std::size_t>(input.side); }
  std::size_t foeSide() const { return static_cast<std::size_t>(1 - input.side); }
  std::int32_t ownTailwind() const;
  std::int32_t foeTailwind() const;
  bool gravity() const { return input.battle != nullptr && input.battle->calling.gravityTurns > 0; }
  // The product of the two type factors of a move type against the foe, in hundredths; `added` adds the
  // identification (1) or Miracle Eye (2) condition.
  std::int32_t typeProduct(std::int32_t moveType, std::int32_t added = 0) const;
};

// One move as the rules read it after its preparation.
struct AiPreparedMove {
  const Move* content = nullptr;
  const gen4::MoveData* data = nullptr;
  std::string effect;
  std::int32_t type = 0;
  std::int32_t power = 0;
};

// Whether lowering the foe's stat (0..6 in stage order) by `amount` stages would take hold against its and the
// scoring battler's abilities, its side's Mist and its substitute.
bool statDropWouldApply(const AiScoringPass& pass, std::int32_t stat, std::int32_t amount);

// The score of a status move or Bide; false when a rule skips the move.
bool scoreAiStatusMove(const AiScoringPass& pass, const AiPreparedMove& move, double& score);

}  // namespace yorl
