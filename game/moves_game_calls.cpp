// The moves group's steps for callers that still hold the whole game: each asks the group through its link.
#include <stdexcept>

#include "game/game.h"
#include "game/links/moves_links.h"
#include "game/links/pending_learning.h"
#include "game/moves/evolution.h"
#include "game/moves/growth_text.h"

namespace yorl {

namespace {

MoveLearning& moveLearning(const Game& game) {
  MoveLearning* found = game.findFeature<MoveLearning>();
  if (found == nullptr) throw std::logic_error("No feature runs the moves");
  return *found;
}

}  // namespace

std::string growthEventText(const Game& game, const GrowthEvent& event) {
  return moveLearning(game).growthEventText(event);
}

TableData moveDetailTable(const Game& game, const Zevuduz& member, int index) {
  return moveLearning(game).moveDetailTable(member, index);
}

std::string moveFullDetail(const Game& game, const Zevuduz& member, int index) {
  return moveLearning(game).moveFullDetail(member, index);
}

void beginEvolution(Game& game, const Zevuduz& before, const Zevuduz& after) {
  moveLearning(game).beginEvolution(before, after);
}

bool runPendingLearning(Game& game) { return moveLearning(game).runPendingLearning(); }

}  // namespace yorl
