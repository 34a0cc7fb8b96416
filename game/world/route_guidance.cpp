// Route permission: why a step between two rooms is barred, and the step predicate of the path search.
#include <map>
#include <utility>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/links/league_links.h"
#include "game/links/tower_links.h"
#include "game/world/world_feature.h"

namespace yorl {

// Decides whether the player may step from one room to the next, and keeps the destination the
// player has chosen. routeBlockReason runs a fixed series of checks and returns the text of the
// first one that bars the step; routePermission turns that text into a yes or no and remembers the
// water answers. The destination is a "nav:" entry in the state's flags, which the navigation
// methods read, erase and write.
const RouteGraph& WorldFeature::routeGraph() {
  // Built on the first call and reused afterwards. If the constructor throws, call_once leaves the
  // flag unset and the next call tries again.
  std::call_once(*graphOnce_, [this] { graph_ = std::make_unique<RouteGraph>(tools_.database); });
  return *graph_;
}

// An empty result means the step is open, so a check that bars must return some text. When several
// checks would bar the same step, their order picks the text shown.
std::string WorldFeature::routeBlockReason(const Map& from, const Map& to, const WaterHelp& help) const {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  if (std::string water = waterAccessText(from, to, help); !water.empty()) return water;
  if (std::string door = links_.get<LeagueOperations>().leagueHallDoor(from.id, to.id).render(tools_.localization);
      !door.empty()) {
    return door;
  }
  for (const auto& [id, transit] : database.transits) {
    if (transit.origin != from.id || transit.destination != to.id) continue;
    if (!conditionHolds(transit.boardingCondition)) {
      return localizeKey(checkWorldTextContext("world.transits." + id + ".blocked"), tools_.localization);
    }
  }
  const auto gate = database.storyGates.find(to.id);
  // Gates are stored under the room they guard. An empty target closes it from every side;
  // otherwise the gate counts only when coming from the named room.
  if (gate != database.storyGates.end() && (gate->second.target.empty() || gate->second.target == from.id) &&
      !conditionHolds(gate->second.condition)) {
    std::string reason = storyGateReason(gate->second);
    // A closed gate always says so, even when neither the gate nor its terms give a reason.
    return reason.empty() ? text("world.route.blocked", "This path is still closed.") : reason;
  }
  if (!to.gateTrainer.empty() && (to.gateTarget.empty() || to.gateTarget == from.id) &&
      !state.defeated.contains(to.gateTrainer)) {
    std::string reason = to.gateMessage.render(tools_.localization);
    return reason.empty() ? text("world.route.blocked", "This path is still closed.") : reason;
  }
  if (to.id == "route1" && state.party.empty()) {
    return text("navigation.visit_professor", "Visit Professor Ziva first. From Dawnvale, go right to the lab.");
  }
  constexpr std::string_view kTowerFloor = "tower_floor";
  if (to.id.size() > 10 && to.id.starts_with(kTowerFloor)) {
    if (!links_.get<TowerChallenge>().towerChallengeRunning()) {
      return text("navigation.tower_register", "Tower Host Rivu: Please sign up at reception first.");
    }
    const long long floor = std::stoll(to.id.substr(kTowerFloor.size()));
    // With 3 wins, floors up to 4 are open and "tower_floor5" is barred: the next unbeaten floor
    // must stay reachable.
    if (floor > static_cast<long long>(links_.get<TowerChallenge>().towerWins()) + 1) {
      return text("navigation.tower_floor", "Complete the challenge on this floor first.");
    }
  }
  return {};
}

std::function<bool(const Map&, const Map&)> WorldFeature::routePermission() const {
  // One answer per (move, water area) for as long as the predicate lives; copies carry their own answers.
  auto cache = std::make_shared<std::map<std::pair<std::string, std::string>, bool>>();
  // Copies of the predicate share one map through the shared_ptr. Water answers are not asked
  // again, so fetch a new predicate once the player's means of crossing water may have changed. It
  // holds this and must not outlive the feature.
  return [this, cache](const Map& from, const Map& to) {
    const WaterHelp cached = [this, cache](const std::string& move, const std::string& room) {
      const auto area = tools_.database.waterAreas.find(room);
      // Rooms without a listed water area share one key per move, and so one answer.
      const std::pair<std::string, std::string> key{move, area == tools_.database.waterAreas.end() ? "" : area->second};
      const auto known = cache->find(key);
      if (known != cache->end()) return known->second;
      const bool answer = waterHelpAvailable(move, room);
      cache->emplace(key, answer);
      return answer;
    };
    return routeBlockReason(from, to, cached).empty();
  };
}

// Counts the leading steps that form one straight stretch. Directions 0, 0, 0, 1 give 3; a trainer
// waiting in the second room cuts that to 2, because the stretch ends in the trainer's room.
std::size_t WorldFeature::routeSectionLength(const std::vector<RouteStep>& steps) const {
  if (steps.empty()) return 0;
  const Database& database = tools_.database;
  const auto special = [&database](const std::string& from, const std::string& to) {
    const std::string kind = database.waterConnectionKind(from, to);
    return !kind.empty() && kind != "surf" && kind != "shore";
  };
  if (steps.front().direction > 3 || special(tools_.state.map, steps.front().room)) return 1;
  for (std::size_t k = 1;; ++k) {
    // Must come before the tests below, which read steps[k].
    if (k == steps.size()) return k;
    if (waitingTrainer(database.maps.at(steps[k - 1].room)) != nullptr) return k;
    if (steps[k].direction != steps.front().direction) return k;
    if (special(steps[k - 1].room, steps[k].room)) return k;
  }
}

std::string WorldFeature::navigationTarget() {
  const auto& flags = tools_.state.flags;
  // The flags are sorted, so lower_bound lands on the first "nav:" entry if there is one.
  // "nav:route1" gives "route1"; a room that is no longer known gives an empty string.
  const auto marker = flags.lower_bound("nav:");
  if (marker == flags.end() || !marker->starts_with("nav:")) return {};
  std::string room = marker->substr(4);
  return knownMap(room) ? room : std::string();
}

void WorldFeature::clearNavigationTarget() {
  auto& flags = tools_.state.flags;
  auto marker = flags.lower_bound("nav:");
  while (marker != flags.end() && marker->starts_with("nav:")) marker = flags.erase(marker);
}

void WorldFeature::setNavigationTarget(const std::string& room) {
  if (!knownMap(room)) {
    tools_.present(text("navigation.unknown_destination", "This destination is no longer on the map."),
                   AudioEvent::MenuMove, false);
    return;
  }
  // Clearing comes before the check for the current room, so choosing the room one stands in
  // cancels the old destination. An unknown room has returned earlier and leaves the old one in
  // place.
  clearNavigationTarget();
  tools_.menus.clearRows();
  tools_.menus.close();
  if (room == tools_.state.map) {
    tools_.present(text("navigation.already_here", "You are already at your destination."), AudioEvent::MenuConfirm,
                   true);
    return;
  }
  // Set before navigationStatus() is called below, so the guidance is asked for with the new
  // destination in place.
  tools_.state.flags.insert("nav:" + room);
  tools_.present(text("navigation.destination", "Destination: {destination}. {guidance}",
                      {{"destination", roomName(room)}, {"guidance", navigationStatus()}}),
                 AudioEvent::MenuConfirm, true);
}

}  // namespace yorl
