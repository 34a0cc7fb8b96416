// The opponent's move for a round: a forced slot, the scored choice of trained opponents, else the plain choice.
#include "game/battle/ai/enemy_choice.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/state.h"
#include "game/battle/battle_feature.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {

namespace {

// The forced, encored or fallback slot of a selection; nothing when the battler may choose.
std::optional<std::uint64_t> forcedEnemySlot(const gen4::BattleMoveSelection& moves) {
  // A forced slot outranks an encored one, so the order of these two lines decides when both are
  // set.
  if (moves.forcedSlot) return moves.forcedSlot;
  if (moves.encoreSlot) return moves.encoreSlot;
  // The selection is forced or Struggle is due, but no slot is named, so slot 0 stands in for it.
  if (moves.forced || moves.mustStruggle) return 0;
  // An empty usable list ends here too, because none_of is true for an empty range.
  if (std::none_of(moves.usable.begin(), moves.usable.end(), [](bool usable) { return usable; })) return 0;
  return std::nullopt;
}

// Walks the maps until the first actor with this id and lets that one decide. Later actors with
// the same id are not consulted, even when the first is untrained. An id found nowhere counts as
// untrained.
bool trainedActor(const Database& database, const std::string& id) {
  for (const auto& [room, map] : database.maps) {
    for (const Actor& actor : map.actors) {
      if (actor.id == id) return actor.trainerOptions.ai == 1;
    }
  }
  return false;
}

}  // namespace

bool knowsStatusMove(const std::vector<ZevuduzMove>& moves) {
  return std::any_of(moves.begin(), moves.end(), [](const ZevuduzMove& entry) {
    const gen4::MoveData* data = gen4::findMoveData(entry.id);
    // A move without built-in data is passed over and does not count as a power 0 move.
    return data != nullptr && data->power == 0;
  });
}

bool scoredChoiceApplies(const Database& database, const BattleState& battle) {
  // Being wild settles the answer before the trainer id is looked at.
  if (battle.wild) return false;
  const std::string& id = battle.trainerId;
  if (id == "mirror:zavuziz" || id == "zavuziz_mirror") return true;
  // The id may be the key of an arena or, in the loop below, one of the trainers listed under a
  // key.
  if (database.arenas.contains(id)) return true;
  for (const auto& [leader, trainers] : database.arenas) {
    if (std::find(trainers.begin(), trainers.end(), id) != trainers.end()) return true;
  }
  // The league and tower ids match by prefix, so "trainer_league_3" passes, while the champion's
  // id must match exactly.
  if (id.starts_with("trainer_league") || id == "trainer_champion" || id.starts_with("tower_fighter")) return true;
  // Comes last because it may have to walk the actors of the whole database.
  return trainedActor(database, id);
}

std::uint64_t plainEnemyChoice(const Database& database, const Zevuduz& battler, const std::vector<bool>& usable,
                               bool wild, Random& random) {
  const std::int32_t maxHp = zevuduzStat(database.species.at(battler.species), battler, 0);
  // This start value is also the lowest penalty that can still qualify: -10 equals it and is
  // collected, anything lower is not.
  std::int32_t best = -10;
  std::vector<std::uint64_t> candidates;
  // Both lengths bound the loop, since the usable list and the battler's moves may differ in size.
  for (std::size_t slot = 0; slot < usable.size() && slot < battler.moves.size(); ++slot) {
    if (!usable[slot]) continue;
    std::int32_t penalty = 0;
    if (!wild) {
      // A move without data keeps penalty 0 and competes as an ordinary move.
      if (const gen4::MoveData* data = gen4::findMoveData(battler.moves[slot].id)) {
        penalty = stockpilePenalty(stockpileKind(data->effect), battler.stockpileCount, battler.stockpileDefense,
                                   battler.stockpileSpecialDefense, battler.hp, maxHp);
      }
    }
    // A better penalty throws out what was collected so far. With penalties -10, 0, 0, slot 0 is
    // collected first, slot 1 raises best to 0 and clears the list, slot 2 joins, and the draw is
    // between slots 1 and 2.
    if (penalty > best) {
      best = penalty;
      candidates.clear();
    }
    if (penalty == best) candidates.push_back(slot);
  }
  // Returns before the draw, whose upper bound would otherwise be -1.
  if (candidates.empty()) return 0;
  const std::int32_t pick = random.nextInRange(0, static_cast<std::int32_t>(candidates.size()) - 1);
  return candidates.at(static_cast<std::size_t>(pick));
}

std::uint64_t scoreAiMoves(const Database& database, const Zevuduz& battler, const Zevuduz& foe,
                           const std::string& weatherName, Random& random, const std::vector<Zevuduz>* party,
                           std::int32_t activeIndex, bool wishPending, const BattleState* battle, std::int32_t side) {
  if (side != 0 && side != 1) throw std::invalid_argument("Invalid AI battle side");
  // A forced slot returns before any scoring and without a draw here.
  if (const auto forced = forcedEnemySlot(usableBattleMoves(battler, battle, &foe, 0))) return *forced;
  const AiScoringInput input{weatherName, party, activeIndex, wishPending, battle, side};
  const std::vector<AiMoveScore> scores = aiMoveScores(database, battler, foe, input);
  // Starting at 0 means negative scores cannot set the best. If all scores are negative, the floor
  // stays 0, nothing qualifies and slot 0 is returned.
  double best = 0.0;
  for (const AiMoveScore& entry : scores) best = std::max(best, entry.score);
  // With scores 100, 92 and 85 the floor is 90, so the first two stay in the draw and the third
  // drops out.
  const double floor = 0.9 * best;
  std::vector<std::uint64_t> candidates;
  for (const AiMoveScore& entry : scores) {
    // Keeps the entry's own slot, not its position, because skipped moves leave gaps in the score
    // list.
    if (entry.score >= floor) candidates.push_back(entry.slot);
  }
  if (candidates.empty()) return 0;
  const std::int32_t pick = random.nextInRange(0, static_cast<std::int32_t>(candidates.size()) - 1);
  return candidates.at(static_cast<std::size_t>(pick));
}

std::uint64_t BattleFeature::chooseEnemyAction() {
  BattleState& battle = ctx_.tools.battle;
  const auto enemyIndex = static_cast<std::size_t>(battle.opponentActive);
  const auto playerIndex = static_cast<std::size_t>(battle.playerActive);
  const Zevuduz& enemy = battle.opponents.at(enemyIndex);
  const Zevuduz& player = ctx_.tools.state.party.at(playerIndex);
  const gen4::BattleMoveSelection moves = usableBattleMoves(enemy, &battle, &player, 0);
  // Asked before the choice of method, so a forced slot binds wild and trained opponents alike.
  if (const auto forced = forcedEnemySlot(moves)) return *forced;
  if (scoredChoiceApplies(ctx_.tools.database, battle)) {
    // The opponent is side 1 here, which is why its party, active index and wish counter are the
    // ones handed over.
    return scoreAiMoves(ctx_.tools.database, enemy, player, battle.weatherName, ctx_.tools.random, &battle.opponents,
                        battle.opponentActive, battle.wishTurns[1] > 0, &battle, 1);
  }
  return plainEnemyChoice(ctx_.tools.database, enemy, moves.usable, battle.wild, ctx_.tools.random);
}

}  // namespace yorl
