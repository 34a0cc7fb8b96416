// The game's side of its output queue: battle narration that waits or has gone stale, and battle snapshots.
#include "game/battle/battle_links.h"
#include "game/battle/battle_state.h"
#include "game/game.h"

namespace yorl {

void Game::dropTransientOutputs() { outputQueue_.prune(); }

bool Game::battleMessageWaiting() const { return battleRunning() && outputQueue_.battleIntroWaiting(); }

bool Game::dropStaleBattleMessages() {
  if (!outputQueue_.conversationActive || battleRunning() || activity().holdsPlayer) return false;
  outputQueue_.discardPending();
  outputQueue_.conversationActive = false;
  menus_.clear();
  menus_.menuSearchText = nullptr;
  menus_.menuHistory.clear();
  menus_.menuKey.clear();
  battleSession().afterBattleText.clear();
  return true;
}

std::shared_ptr<const BattlePresentationState> Game::battlePresentationSnapshot() const {
  if (!presentBattleSnapshots || !battleRunning()) return nullptr;
  auto snapshot = std::make_shared<BattlePresentationState>();
  snapshot->party = state.party;
  snapshot->opponents = battle.opponents;
  snapshot->playerActive = battle.playerActive;
  snapshot->opponentActive = battle.opponentActive;
  snapshot->playerTailwind = battle.playerTailwind > 0;
  snapshot->opponentTailwind = battle.opponentTailwind > 0;
  // The weather kind and its negation come from the battle rules once battles run (weather stays none).
  return snapshot;
}

}  // namespace yorl
