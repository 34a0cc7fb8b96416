// Guidance texts: the route description toward a room and the short status toward the marked destination.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/term_keys.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/tower_links.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Step directions from 0 to 3 are the four ways directionWord names; these codes continue after
// them for steps that have no such word.
constexpr std::int32_t kTransit = 4;
constexpr std::int32_t kStairsUp = 5;
constexpr std::int32_t kStairsDown = 6;

}  // namespace

// Accepts 0 to 3 only. Any other value, a negative one included, becomes an index outside the
// table and at() throws, so callers sort out transit and stairs steps first.
std::string WorldFeature::directionWord(std::int32_t direction) const {
  static constexpr std::array<std::array<const char*, 2>, 4> kWords{{{"navigation.up", "up"},
                                                                     {"navigation.down", "down"},
                                                                     {"navigation.left", "left"},
                                                                     {"navigation.right", "right"}}};
  const auto& word = kWords.at(static_cast<std::size_t>(direction));
  return text(word[0], word[1]);
}

namespace {

// The boarding hint of a train or ferry step: the line its link runs on, and the link's attendant when the origin
// room has one. The line is named as a term, so that a translation may follow its gender. The route graph makes a
// transit step only from a link, and every room is the origin of one link at most.
std::string transitLinkId(const Database& database, const std::string& room, const RouteStep& step) {
  // Both ends are compared, so a link that runs the opposite way does not match.
  const auto link = std::find_if(database.transits.begin(), database.transits.end(), [&](const auto& entry) {
    return entry.second.origin == room && entry.second.destination == step.room;
  });
  // A transit step without a link means that graph and content disagree; throwing keeps a wrong
  // line from being announced.
  if (link == database.transits.end()) throw std::logic_error("No transit link from " + room + " to " + step.room);
  return link->first;
}

std::string transitHint(const Toolbox& tools, const std::string& room, const RouteStep& step) {
  const Database& database = tools.database;
  const std::string id = transitLinkId(database, room, step);
  const std::string lineKey = checkWorldTextContext("world.transits." + id + ".line");
  const std::string line = localizeKey(lineKey, tools.localization);
  for (const Actor& actor : database.maps.at(room).actors) {
    // The attendant is recognised by bearing the same id as the link. Without such an actor in the
    // room, the loop ends and the shorter boarding hint below is used.
    if (actor.id != id) continue;
    return tools.localize("transit.navigation", "Speak to {person} here and take the {line} to {destination}.",
                          {{"person", actor.name.render(tools.localization)},
                           {"line", line},
                           {"destination", localizedRoomName(tools.localization, step.room)}},
                          {{"line", lineKey}, {"destination", roomTerm(step.room)}});
  }
  return tools.localize("transit.board_here", "Board the {line} here.", {{"line", line}}, {{"line", lineKey}});
}

}  // namespace

// The path must have at least one step, which the callers check. Each step holds the room it leads
// into, so the starting room is not in the list and has to be passed separately.
std::string WorldFeature::routeText(const std::string& room, const RouteSearchResult& path) const {
  const Database& database = tools_.database;
  const RouteStep& first = path.steps.front();
  std::string section;
  if (first.direction <= 3) {
    // The section is the opening stretch of the route. With a length of 3, it ends in the room of
    // steps[2], and that room is named as its destination.
    const std::size_t length = routeSectionLength(path.steps);
    const std::string& end = path.steps[length - 1].room;
    section = tools_.localize("navigation.section", "{count} {direction} to {destination}.",
                              {{"count", std::to_string(length)},
                               {"direction", directionWord(first.direction)},
                               {"destination", roomName(end)}},
                              {{"destination", roomTerm(end)}});
  } else if (first.direction == kTransit) {
    section = transitHint(tools_, room, first);
  } else if (first.direction == kStairsUp) {
    section = text("navigation.stairs_up_to", "Stairs up: {destination}.", {{"destination", roomName(first.room)}});
  } else if (first.direction == kStairsDown) {
    section = text("navigation.stairs_down_to", "Stairs down: {destination}.", {{"destination", roomName(first.room)}});
  }
  // Only the first step gets a water label, because the text describes what to do next from this
  // room.
  const std::string label = waterMoveLabel(room, first.room);
  if (!label.empty()) section += " " + label + ".";
  bool water = false;
  std::string linkMode;
  std::string from = room;
  for (const RouteStep& step : path.steps) {
    // Rooms entered count, the starting room does not: leaving water straight for land is not a
    // route by water.
    water = water || database.maps.at(step.room).terrain == "water";
    // A line names its own kind (a train, a ferry), as it names itself: the first line the route boards says how
    // the route goes.
    if (step.direction == kTransit && linkMode.empty()) {
      // The link is found by its origin, so the room before this step is needed, not the start of
      // the route. That is why "from" moves along at the end of each pass.
      linkMode = localizeKey(checkWorldTextContext("world.transits." + transitLinkId(database, from, step) + ".mode"),
                             tools_.localization);
    }
    from = step.room;
  }
  // Water takes precedence over a line, and a line over walking: a route with a ferry and one
  // water room reads "By water".
  const std::string mode = water               ? text("navigation.mode.water", "By water")
                           : !linkMode.empty() ? linkMode
                                               : text("navigation.mode.walk", "On foot");
  // This counts the steps of the whole route, while the section above counts its first stretch
  // only.
  const std::string distance = tools_.localization.countedText("navigation.distance", "{count} path segment",
                                                               "{count} path segments", path.steps.size());
  std::string result = text("navigation.route", "{mode}: {distance}. Next section: {next}",
                            {{"mode", mode}, {"distance", distance}, {"next", section}});
  std::string regions;
  // Starting with the region of the origin keeps it out of the list unless the route leaves it and
  // comes back.
  std::string last = database.atlasRooms.at(room);
  for (const RouteStep& step : path.steps) {
    const std::string& region = database.atlasRooms.at(step.room);
    // Only a change of region adds a name. From a start in A, rooms in A, B, B and A give "B; A".
    if (region == last) continue;
    const std::string name =
        localizeKey(checkWorldTextContext("world.atlas_regions." + region + ".name"), tools_.localization);
    regions += (regions.empty() ? "" : "; ") + name;
    last = region;
  }
  if (!regions.empty())
    result += " " + text("navigation.regions", "Travel regions: {regions}.", {{"regions", regions}});
  return result;
}

// Explains why no permitted route was found. It reads the graph member directly, and routeGuidance
// obtains the graph through routeGraph() before calling it.
std::string WorldFeature::blockedRouteText(const std::string& room) const {
  const Database& database = tools_.database;
  // The search runs without routePermission(), so it finds the way as if nothing were blocked. If
  // even this fails, the map itself has no connection.
  const RouteSearchResult open = graph_->find(tools_.state.map, room, {});
  if (!open.found) return text("navigation.no_path", "There is no connected route to this destination on the map.");
  const Map* previous = &database.maps.at(tools_.state.map);
  for (const RouteStep& step : open.steps) {
    const Map& next = database.maps.at(step.room);
    // Steps are checked in travel order, so the reason given is that of the first block.
    // "previous" is then the last room before it.
    const std::string reason = routeBlockReason(*previous, next, {});
    if (!reason.empty()) {
      // A block further on (a ferry that sails only by day) still leaves the way to it: that way comes first.
      const RouteSearchResult way = previous->id == tools_.state.map
                                        ? RouteSearchResult{}
                                        : graph_->find(tools_.state.map, previous->id, routePermission());
      // The way is empty when the block is right next to the player, or when no permitted route
      // leads to the room before it. Then only the reason is told.
      if (way.found && !way.steps.empty()) {
        return text("navigation.path_blocked_beyond",
                    "{way} {place}: the route on from there is still blocked. {reason}",
                    {{"way", routeText(tools_.state.map, way)}, {"place", roomName(previous->id)}, {"reason", reason}});
      }
      // No way to describe first, so the answer is the bare reason for the block.
      return text("navigation.path_blocked", "The route is still blocked. {reason}", {{"reason", reason}});
    }
    previous = &next;
  }
  // Reached when no step of the open route names a reason, although the permitted search failed.
  return text("navigation.unreachable", "This destination is currently unreachable.");
}

// Gives the full text for a room, going from the simplest answer to the costlier ones: already
// there, no connection, a permitted route, and at last the reason for a block.
std::string WorldFeature::routeGuidance(const std::string& room) {
  const std::string& here = tools_.state.map;
  if (room == here) return text("navigation.already_here", "You are already at your destination.");
  const Database& database = tools_.database;
  const RouteGraph& graph = routeGraph();
  // An unknown room skips this block, so sameComponent is asked only about rooms that the content
  // has.
  if (knownMap(room) && !graph.sameComponent(here, room)) {
    bool travelPoint = false;
    for (const RegionTravel& entry : database.regionTravel) {
      // Travel by menu or Fly helps if an entry room or a city lies in the destination's own
      // component, since the rest can then be walked. Whether the player has already unlocked that
      // point is not asked here.
      travelPoint = travelPoint || (knownMap(entry.entryRoom) && graph.sameComponent(entry.entryRoom, room));
    }
    for (const std::string& city : database.cities) {
      travelPoint = travelPoint || (knownMap(city) && graph.sameComponent(city, room));
    }
    if (travelPoint) {
      return text("navigation.separate",
                  "No path on foot or over water leads to this destination. Travel there from the game menu or "
                  "with {fly}.",
                  {{"fly", localizedMoveName(tools_.localization, "fly")}});
    }
    return text("navigation.no_path", "There is no connected route to this destination on the map.");
  }
  // This search respects what the player may pass now; a failure leads to the search for a reason.
  const RouteSearchResult path = graph.find(here, room, routePermission());
  if (path.found && !path.steps.empty()) return routeText(here, path);
  return blockedRouteText(room);
}

// The order of the checks decides what is told: a missing or reached target first, then a running
// challenge, then a waiting trainer, and only then the next step. Whatever has no simple next step
// goes to routeGuidance for the longer text.
std::string WorldFeature::navigationStatus() {
  const std::string target = navigationTarget();
  if (target.empty()) return text("navigation.no_destination", "No destination is selected.");
  const std::string& here = tools_.state.map;
  if (target == here) return text("navigation.arrived", "Destination reached.");
  if (links_.get<TowerChallenge>().towerChallengeRunning()) {
    return text("navigation.tower_pause", "Guidance will be available again after your Vodara Zozuv challenge.");
  }
  const Database& database = tools_.database;
  // The trainer comes before any direction, even when a route is open.
  if (const Actor* trainer = waitingTrainer(database.maps.at(here))) {
    return text("navigation.trainer_waits", "{trainer} is waiting to battle you.",
                {{"trainer", trainer->name.render(tools_.localization)}});
  }
  const RouteGraph& graph = routeGraph();
  if (!graph.sameComponent(here, target)) return routeGuidance(target);
  const RouteSearchResult path = graph.find(here, target, routePermission());
  // Covers a blocked route as well; routeGuidance searches again and explains it.
  if (!path.found || path.steps.empty()) return routeGuidance(target);
  const RouteStep& first = path.steps.front();
  // Transit and stairs must be answered before the direction word below, which has none for them
  // and would throw.
  if (first.direction == kTransit) return transitHint(tools_, here, first);
  if (first.direction == kStairsUp) return text("navigation.stairs_up", "Take the stairs up.");
  if (first.direction == kStairsDown) return text("navigation.stairs_down", "Take the stairs down.");
  // Only the first straight stretch is told, for example "3 up.", not the length of the whole
  // route.
  std::string status =
      text("navigation.step", "{count} {direction}.",
           {{"count", std::to_string(routeSectionLength(path.steps))}, {"direction", directionWord(first.direction)}});
  const std::string label = waterMoveLabel(here, first.room);
  if (!label.empty()) status += " " + label + ".";
  return status;
}

}  // namespace yorl
