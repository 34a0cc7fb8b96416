// The pass after growth: each party member in order learns the moves it waits for, or the player picks a move to
// replace; outside battle a member marked by a level-up is offered its level evolution.
#include "game/links/pending_learning.h"

#include <stdexcept>
#include <string>

#include "game/base/feature_links.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/battle_links.h"
#include "game/links/move_rules.h"
#include "game/links/party_links.h"
#include "game/moves/evolution.h"
#include "game/moves/growth_text.h"

namespace yorl {

namespace {

// Whether a level evolution applies to a copy of the member now; the member itself stays as it is.
bool levelEvolutionApplies(const Toolbox& tools, const Zevuduz& member) {
  Zevuduz trial = member;
  return evolvesByLevel(tools, trial);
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

bool runPendingLearning(const Toolbox& tools, const Links& links) {
  std::vector<Zevuduz>& party = tools.state.party;
  for (std::size_t index = 0; index < party.size(); ++index) {
    Zevuduz& member = party[index];
    while (!member.pendingMove.empty() && member.knowsMove(member.pendingMove)) advancePendingMove(member);
    if (member.pendingMove.empty()) {
      // In battle the marks wait for the battle's end.
      if (tools.battleRunning() || !member.pendingEvolution) continue;
      member.pendingEvolution = false;
      if (!levelEvolutionApplies(tools, member)) continue;
      offerLevelEvolution(tools, links, index);
      return true;
    }
    if (member.moves.size() < kKnownMoveLimit) {
      const std::string move = member.pendingMove;
      learnMove(member, move, tools.database);
      advancePendingMove(member);
      tools.present(growthEventText(tools, GrowthEvent{GrowthEvent::Kind::Learned, member, move, 0}),
                    AudioEvent::LevelUp, true);
      // A member learned something: the pass starts over from the first one.
      index = static_cast<std::size_t>(-1);
      continue;
    }
    MoveReplacementMenus* owner = links.find<MoveReplacementMenus>();
    if (owner == nullptr) throw std::logic_error("No party feature");
    owner->openMoveReplacementMenu("replace:" + std::to_string(index), member, member.pendingMove, true);
    return true;
  }
  return false;
}

}  // namespace yorl
