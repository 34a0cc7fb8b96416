// The player's name rule, the game's script environment (made on first use, kept up to date with the package
// registry, advanced by the ambient tick), the room setter every move goes through, and the journey's entry points,
// which the naming group answers.
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/script/environment_services.h"
#include "game/script/script_links.h"
#include "game/world/world_feature.h"
#include "script/environment/script_environment.h"

namespace yorl {

namespace {

EnvironmentLimits gameEnvironmentLimits() {
  EnvironmentLimits limits;
  limits.maxActors = 64;
  limits.maxParticipants = 4096;
  limits.roomCapacity = 256;
  limits.maxPathRooms = 64;
  limits.maxActivationsPerTick = 32;
  limits.minDelayMs = 100;
  limits.maxDelayMs = 3600000;
  return limits;
}

}  // namespace

std::string Game::playerName() const {
  if (!state.playerName.empty()) return state.playerName;
  if (!state.multiplayerName.empty()) return state.multiplayerName;
  return kDefaultPlayerName;
}

ScriptEnvironment& Game::scriptEnvironment() {
  if (!scriptEnvironment_) {
    scriptEnvironment_ = std::make_unique<ScriptEnvironment>(
        makeEnvironmentServices(*featureContext_), gameEnvironmentLimits(), ScriptBudgets{16777216, 100000, 10000});
    worldFeature_->attachEnvironment(scriptEnvironment_.get());
  }
  // The current view's character first, else the content's.
  const auto hasCharacter = [this](const std::string& id) {
    return packageActor(id) != nullptr || worldFeature_->findActor(id) != nullptr;
  };
  updateScriptEnvironment(*scriptEnvironment_, packageRegistry(), hasCharacter);
  return *scriptEnvironment_;
}

void Game::resetScriptState() {
  scripts().endScriptInteraction();
  // The session is bound to the environment's runtime and goes with the environment's state.
  featureContext_->links.get<ScriptEnvironmentSteps>().dropLocalSession();
  if (scriptEnvironment_) scriptEnvironment_->clear();
  environmentClock = 0;
  worldFeature_->environmentStarted = false;
  worldFeature_->environmentSuspended = false;
}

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
