// The game's side of its output queue: battle narration that waits or has gone stale, battle snapshots, the chimes
// that go with an output, and the window's tick that may queue an occasional observation.
#include <algorithm>
#include <limits>

#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "game/room_observations.h"

namespace yorl {

void Game::dropTransientOutputs() { outputQueue_.prune(); }

bool Game::ambientTick(std::uint64_t now, std::int32_t speechState) {
  const RequestHandOver::Scope handing(requests_);
  // While the multiplayer session holds the world or runs a shared conversation, nothing passing is said.
  const MultiplayerQuestions* room = multiplayerQuestions();
  if (room != nullptr && (!room->multiplayerSettled() || room->remoteInteractionActive())) {
    dropTransientOutputs();
    return false;
  }
  if (featureContext_->links.get<ScriptEnvironmentSteps>().tickScriptEnvironment(now, speechState)) return true;
  if (room != nullptr && room->multiplayerActive()) {
    dropTransientOutputs();
    return false;
  }
  const auto milliseconds = static_cast<std::int64_t>(
      std::min<std::uint64_t>(now, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)));
  return scheduleAmbientObservation(*this, milliseconds, speechState);
}

bool Game::battleMessageWaiting() const { return battleRunning() && outputQueue_.battleIntroWaiting(); }

bool Game::dropStaleBattleMessages() {
  if (!outputQueue_.inConversation() || battleRunning() || activity().holdsPlayer) return false;
  outputQueue_.discardPending();
  outputQueue_.endConversation();
  menus_.closeAfresh();
  battleSession().afterBattleText.clear();
  return true;
}

std::shared_ptr<const BattlePresentationState> Game::battlePresentationSnapshot() const {
  if (!screen_.presentBattleSnapshots || !battleRunning()) return nullptr;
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
