// The opponent's choice of move: the plain random choice and the scored choice of trained opponents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;
class Random;
struct BattleState;

// One scored move slot.
struct AiMoveScore {
  std::uint64_t slot = 0;
  double score = 0.0;
};

// What the scored choice reads besides the two battlers. `party` and `battle` may be null.
struct AiScoringInput {
  std::string weatherName;
  const std::vector<Zevuduz>* party = nullptr;
  std::int32_t activeIndex = 0;
  bool wishPending = false;
  const BattleState* battle = nullptr;
  // 0 or 1.
  std::int32_t side = 1;
};

// The score of every usable move slot in slot order; a move that a rule skips has no entry. The scores are
// computed in a fixed order of double operations so that two machines choose alike.
std::vector<AiMoveScore> aiMoveScores(const Database& database, const Zevuduz& battler, const Zevuduz& foe,
                                      const AiScoringInput& input);
// A forced or encored slot; else one of the moves scoring at least nine tenths of the best, drawn 0..n-1.
// std::invalid_argument "Invalid AI battle side" for a side other than 0 or 1.
std::uint64_t scoreAiMoves(const Database& database, const Zevuduz& battler, const Zevuduz& foe,
                           const std::string& weatherName, Random& random, const std::vector<Zevuduz>* party,
                           std::int32_t activeIndex, bool wishPending, const BattleState* battle, std::int32_t side);
// True when the built-in data of one of the moves has power 0.
bool knowsStatusMove(const std::vector<ZevuduzMove>& moves);
// Whether the opponent of the running battle chooses by score: trained trainers, arena and league trainers, tower
// fighters and the practice battle.
bool scoredChoiceApplies(const Database& database, const BattleState& battle);
// The plain choice: among the usable moves with the highest Stockpile penalty (every penalty is 0 in a wild
// battle), one drawn 0..n-1; slot 0 without any usable move.
std::uint64_t plainEnemyChoice(const Database& database, const Zevuduz& battler, const std::vector<bool>& usable,
                               bool wild, Random& random);

}  // namespace yorl
