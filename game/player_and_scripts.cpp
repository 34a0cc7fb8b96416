// The player's name rule, the game's script environment (made on first use, kept up to date with the package
// registry, advanced by the ambient tick), the room setter every move goes through, and the journey's entry points,
// which the naming group answers.
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/script/script_links.h"

namespace yorl {

std::string Game::playerName() const {
  if (!state.playerName.empty()) return state.playerName;
  if (!state.multiplayerName.empty()) return state.multiplayerName;
  return kDefaultPlayerName;
}

void Game::setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) {
  if (room == state.map) return;
  pendingArrival().clear();
  state.map = room;
  if (sessionHooks_.roomChangeHandler) sessionHooks_.roomChangeHandler(room, travel);
  scripts().notifyCurrentRoom();
}

void Game::startJourney(const std::string& proposedName) { nameEntry().startJourney(proposedName); }

}  // namespace yorl
