// The pass after growth: each party member in order learns the moves it waits for, or the player picks a move to
// replace; outside battle a member marked by a level-up is offered its level evolution.
#include "game/moves/pending_learning.h"

#include <stdexcept>
#include <string>

#include "game/battle/flow/experience_awards.h"
#include "game/game.h"
#include "game/moves/evolution.h"
#include "game/moves/growth_text.h"
#include "game/moves/move_rules.h"
#include "game/party/party_feature.h"

namespace yorl {

namespace {

// Whether a level evolution applies to a copy of the member now; the member itself stays as it is.
bool levelEvolutionApplies(Game& game, const Zevuduz& member) {
  Zevuduz trial = member;
  return evolvesByLevel(game, trial);
}

}  // namespace

void advancePendingMove(Zevuduz& member) {
  member.pendingMove.clear();
  while (!member.pendingMoves.empty()) {
    std::string next = std::move(member.pendingMoves.front());
    member.pendingMoves.erase(member.pendingMoves.begin());
    if (!member.knowsMove(next)) {
      member.pendingMove = std::move(next);
      return;
    }
  }
}

bool runPendingLearning(Game& game) {
  std::vector<Zevuduz>& party = game.state.party;
  for (std::size_t index = 0; index < party.size(); ++index) {
    Zevuduz& member = party[index];
    while (!member.pendingMove.empty() && member.knowsMove(member.pendingMove)) advancePendingMove(member);
    if (member.pendingMove.empty()) {
      // In battle the marks wait for the battle's end.
      if (game.battleRunning() || !member.pendingEvolution) continue;
      member.pendingEvolution = false;
      if (!levelEvolutionApplies(game, member)) continue;
      offerLevelEvolution(game, index);
      return true;
    }
    if (member.moves.size() < kKnownMoveLimit) {
      const std::string move = member.pendingMove;
      learnMove(member, move, *game.database);
      advancePendingMove(member);
      game.present(growthEventText(game, GrowthEvent{GrowthEvent::Kind::Learned, member, move, 0}), AudioEvent::LevelUp,
                   true);
      // A member learned something: the pass starts over from the first one.
      index = static_cast<std::size_t>(-1);
      continue;
    }
    PartyFeature* owner = game.findFeature<PartyFeature>();
    if (owner == nullptr) throw std::logic_error("No party feature");
    owner->openMoveReplacementMenu("replace:" + std::to_string(index), member, member.pendingMove, true);
    return true;
  }
  return false;
}

}  // namespace yorl
