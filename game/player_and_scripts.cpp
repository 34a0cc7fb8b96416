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

// The environment and its clock are the script group's.
ScriptEnvironment& Game::scriptEnvironment() {
  return featureContext_->links.get<ScriptEnvironmentSteps>().scriptEnvironment();
}

void Game::resetScriptState() { featureContext_->links.get<ScriptEnvironmentSteps>().resetScriptState(); }

bool Game::tickScriptEnvironment(std::uint64_t now, std::int32_t speechState) {
  return featureContext_->links.get<ScriptEnvironmentSteps>().tickScriptEnvironment(now, speechState);
}

void Game::setCurrentRoom(const std::string& room, const std::optional<PlayerTravel>& travel) {
  if (room == state.map) return;
  pendingArrival().clear();
  state.map = room;
  if (roomChangeHandler) roomChangeHandler(room, travel);
  scripts().notifyCurrentRoom();
}

bool Game::startEnvironmentEncounter(const std::string& actor, const std::string& room, std::int32_t species,
                                     std::int32_t level) {
  return featureContext_->links.get<ScriptEnvironmentSteps>().startEnvironmentEncounter(actor, room, species, level);
}

std::optional<LocalizedMessage> Game::journeyIntroduction(const std::string& stage) {
  return nameEntry().journeyIntroduction(stage);
}

void Game::startJourney(const std::string& proposedName) { nameEntry().startJourney(proposedName); }

}  // namespace yorl
