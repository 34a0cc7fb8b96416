// The approach key: which room the player stepped in from, kept for rooms that care where the player came from.
#include <algorithm>

#include "content/database.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/script_links.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// A room is watched when one of its characters has an option that asks where the player came from, or a script
// package declares an arrival edge into it.
bool watchedRoom(const Database& database, const scriptPackages::PackageRegistry& registry, const Map& room) {
  for (const Actor& actor : room.actors) {
    const auto options = database.explorationActions.find(actor.id);
    if (options == database.explorationActions.end()) continue;
    if (std::any_of(options->second.begin(), options->second.end(),
                    [](const ExplorationOption& option) { return !option.approachOrigin.empty(); })) {
      return true;
    }
  }
  for (const scriptPackages::PersonalStateDeclaration& declared : registry.personalStates()) {
    if (std::any_of(declared.arrivalEdges.begin(), declared.arrivalEdges.end(),
                    [&room](const scriptPackages::ArrivalEdgeDeclaration& edge) { return edge.to == room.id; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

void WorldFeature::recordApproach(const std::string& from, const std::string& to) {
  State& state = tools_.state;
  state.eraseApproachPaths();
  const Database& database = tools_.database;
  // The key names the actual origin; whoever reads it decides whether that origin counts.
  if (watchedRoom(database, links_.get<ScriptPackages>().packageRegistry(), database.maps.at(to))) {
    state.flags.insert("approach:" + from + ">" + to);
  }
}

}  // namespace yorl
