// The arrival held for package trainers seen only in the player's personal view, its settling, and the idle test the
// resumed settling asks.
#include <exception>

#include "content/database.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/script/script_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

bool unbeatenTrainer(const Game& game, const Actor* actor) {
  return actor != nullptr && !actor->team.empty() && !game.state.defeated.contains(actor->id);
}

}  // namespace

bool WorldFeature::trainerSightCheck() {
  pendingArrival.clear();
  if (game_.state.party.empty()) return false;
  for (const auto& [order, actor] : game_.packagePresencesInRoom(game_.state.map)) {
    if (!unbeatenTrainer(game_, actor)) continue;
    pendingArrival = game_.state.map;
    return completeArrival(false);
  }
  return false;
}

bool WorldFeature::packageTrainerViewsCurrent() const {
  const scriptPackages::PackageRegistry& registry = game_.packageRegistry();
  const ScriptFeature& scripts = game_.scriptFeature();
  for (const auto& [order, actor] : game_.packagePresencesInRoom(game_.state.map)) {
    if (!unbeatenTrainer(game_, actor)) continue;
    const scriptPackages::ActorDeclaration* declared = registry.findActor(actor->id);
    if (declared == nullptr || !declared->personalVisibility) continue;
    const std::string package(declared->package);
    const auto found = scripts.personalViews().find(package);
    if (found == scripts.personalViews().end()) return false;
    const PersonalViewEntry& entry = found->second;
    if (entry.stateGeneration != game_.stateGeneration || entry.room != game_.state.map) return false;
    try {
      if (entry.values != scripts.personalViewValues(package)) return false;
    } catch (const std::exception&) {
      // Values that cannot be worked out now cannot confirm the view either.
      return false;
    }
    if (entry.remote && (!game_.onlineViewConfirmed || !game_.onlineViewConfirmed(package))) return false;
  }
  return true;
}

bool WorldFeature::completeArrival(bool resumed) {
  if (pendingArrival.empty()) return false;
  if (pendingArrival != game_.state.map || game_.battleRunning() || !game_.menus().menuId.empty() ||
      game_.scriptInteractionActive() || game_.atStartScreen || game_.requestedAction) {
    pendingArrival.clear();
    return false;
  }
  // The arrival waits; the player may still act meanwhile.
  if (!packageTrainerViewsCurrent()) return true;
  if (resumed) {
    if (game_.arrivalReadiness && !game_.arrivalReadiness()) return true;
    if (!gameIdle() || !game_.outputQueue().pendingOutputs.empty()) return true;
  }
  pendingArrival.clear();
  if (const Actor* trainer = waitingTrainer(game_.database->maps.at(game_.state.map))) {
    game_.interact(*trainer);
    return true;
  }
  if (!resumed) return false;
  // The step's skipped encounter check runs now; what it says is released one output at a time like any other.
  OutputQueue& queue = game_.outputQueue();
  const std::size_t before = queue.outputs.size();
  checkStepEncounter();
  queue.truncate(before);
  queue.releasePending();
  return false;
}

bool WorldFeature::gameIdle() const {
  if (!game_.scripts().scriptInteractionAllowsSave()) return false;
  if (game_.pendingScriptQuery && game_.pendingScriptQuery()) return false;
  // The journey introduction's name and a rename both run through the player name entry.
  if (game_.nameEntry().entersPlayerName()) return false;
  if (game_.state.trade) return false;
  if (game_.onlineScreenActive) return false;
  if (game_.atStartScreen) return false;
  if (game_.towerRun().active) return false;
  if (game_.battleRunning()) return false;
  if (game_.outputQueue().waiting) return false;
  // No event rounds exist in this game, so none can be running.
  return game_.outputQueue().deferredSteps.empty();
}

}  // namespace yorl
