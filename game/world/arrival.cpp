// The arrival held for package trainers seen only in the player's personal view, its settling, and the idle test the
// resumed settling asks.
#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/multiplayer_links.h"
#include "game/links/naming_links.h"
#include "game/links/script_links.h"
#include "game/links/tower_links.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// A package trainer who may stop the player here: one who battles only when talked to never holds an arrival.
bool unbeatenTrainer(const State& state, const Actor* actor) {
  return actor != nullptr && actor->trainerOptions.automatic && !actor->team.empty() &&
         !state.defeated.contains(actor->id);
}

}  // namespace

bool WorldFeature::trainerSightCheck() {
  pendingArrival.clear();
  if (tools_.state.party.empty()) return false;
  for (const auto& [order, actor] : links_.get<ScriptPackages>().packagePresencesInRoom(tools_.state.map)) {
    if (!unbeatenTrainer(tools_.state, actor)) continue;
    pendingArrival = tools_.state.map;
    return completeArrival(false);
  }
  return false;
}

bool WorldFeature::packageTrainerViewsCurrent() const {
  const scriptPackages::PackageRegistry& registry = links_.get<ScriptPackages>().packageRegistry();
  for (const auto& [order, actor] : links_.get<ScriptPackages>().packagePresencesInRoom(tools_.state.map)) {
    if (!unbeatenTrainer(tools_.state, actor)) continue;
    const scriptPackages::ActorDeclaration* declared = registry.findActor(actor->id);
    if (declared == nullptr || !declared->personalVisibility) continue;
    const PersonalViews* views = links_.find<PersonalViews>();
    if (views != nullptr && !views->personalViewCurrent(std::string(declared->package))) return false;
  }
  return true;
}

bool WorldFeature::completeArrival(bool resumed) {
  if (pendingArrival.empty()) return false;
  if (pendingArrival != tools_.state.map || tools_.battleRunning() || !tools_.menus.current().empty() ||
      links_.get<ScriptOperations>().scriptInteractionActive() || core_.atStartScreen() || core_.requestHandedOver()) {
    pendingArrival.clear();
    return false;
  }
  // The arrival waits; the player may still act meanwhile.
  if (!packageTrainerViewsCurrent()) return true;
  if (resumed) {
    if (!RoomAnswers(links_).arrivalReady()) return true;
    if (!gameIdle() || !tools_.outputs.pendingOutputs().empty()) return true;
  }
  pendingArrival.clear();
  if (const Actor* trainer = waitingTrainer(tools_.database.maps.at(tools_.state.map))) {
    core_.interact(*trainer);
    return true;
  }
  if (!resumed) return false;
  // The step's skipped encounter check runs now; what it says is released one output at a time like any other.
  OutputQueue& queue = tools_.outputs;
  const std::size_t before = queue.outputs().size();
  checkStepEncounter();
  queue.deferAfter(before);
  queue.releasePending();
  return false;
}

bool WorldFeature::gameIdle() const {
  if (!links_.get<ScriptOperations>().scriptInteractionAllowsSave()) return false;
  if (RoomAnswers(links_).scriptQueryPending()) return false;
  // The journey introduction's name and a rename both run through the player name entry.
  if (links_.get<NameEntries>().entersPlayerName()) return false;
  if (tools_.state.trade) return false;
  if (core_.onlineScreenActive()) return false;
  if (core_.atStartScreen()) return false;
  if (links_.get<TowerChallenge>().towerChallengeRunning()) return false;
  if (tools_.battleRunning()) return false;
  if (tools_.outputs.waiting()) return false;
  // No event rounds exist in this game, so none can be running.
  return tools_.outputs.deferredSteps().empty();
}

}  // namespace yorl
