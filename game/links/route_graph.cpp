// The room graph of the content and the breadth-first search over any room index.
#include "game/links/route_graph.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "content/database.h"

namespace yorl {

namespace {

// Follows the parents up to the room that is its own parent, and shortens the path by pointing
// each room it passes at its grandparent. With component {0, 0, 1, 2} and x = 3, room 3 is pointed
// at 1, then room 1 at 0, and 0 is returned.
std::int32_t rootOf(std::vector<std::int32_t>& component, std::int32_t x) {
  while (component[static_cast<std::size_t>(x)] != x) {
    const auto at = static_cast<std::size_t>(x);
    component[at] = component[static_cast<std::size_t>(component[at])];
    x = component[at];
  }
  return x;
}

}  // namespace

// Works in passes: number the rooms in record order, turn link names into those numbers, then
// group linked rooms. Numbering must finish first because a link may name a room that comes later
// in the records.
RouteRoomIndex buildRouteRoomIndex(std::vector<RouteRoom> records) {
  if (records.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("Too many route rooms");
  }
  RouteRoomIndex index;
  index.rooms.reserve(records.size());
  // Set before reserve, which sizes the buckets by this factor, so filling the map needs no
  // rehash.
  index.indexOf.max_load_factor(1.0F);
  index.indexOf.reserve(records.size());
  for (RouteRoom& record : records) {
    if (record.id.empty() || index.indexOf.contains(record.id)) {
      throw std::invalid_argument("Invalid or duplicate route room");
    }
    // The number is taken before the push, so it equals the position the id gets in rooms.
    index.indexOf.emplace(record.id, static_cast<std::int32_t>(index.rooms.size()));
    // The id is moved out here; the passes below read only the record's links.
    index.rooms.push_back(std::move(record.id));
  }
  index.links.resize(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RouteRoom& record = records[i];
    const std::array<const std::string*, kRouteLinks> targets{
        &record.north, &record.south, &record.west, &record.east, &record.transit, &record.up, &record.down};
    for (std::size_t k = 0; k < kRouteLinks; ++k) {
      // -1 marks a missing link. A link to a room that is not among the records throws
      // std::out_of_range.
      index.links[i][k] = targets[k]->empty() ? -1 : index.indexOf.at(*targets[k]);
    }
  }
  index.component.resize(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) index.component[i] = static_cast<std::int32_t>(i);
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const std::int32_t j : index.links[i]) {
      if (j < 0) continue;
      const std::int32_t a = rootOf(index.component, static_cast<std::int32_t>(i));
      const std::int32_t b = rootOf(index.component, j);
      // The smaller root wins, so a group's root is its lowest room number. Direction is ignored:
      // a one-way link joins both rooms too.
      if (a != b) index.component[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }
  }
  // Leaves the root itself in every entry, so that sameComponent can compare two entries without
  // walking parents.
  for (std::size_t i = 0; i < records.size(); ++i) {
    index.component[i] = rootOf(index.component, static_cast<std::int32_t>(i));
  }
  return index;
}

RouteGraph::RouteGraph(const Database& database) : database_(database) {
  std::unordered_map<std::string, std::string> transitOf;
  transitOf.max_load_factor(1.0F);
  transitOf.reserve(database.transits.size());
  for (const auto& [id, link] : database.transits) {
    if (!database.maps.contains(link.origin)) continue;
    // A later transit from the same origin replaces the earlier one, as a room has a single
    // transit link.
    transitOf[link.origin] = database.maps.at(link.destination).id;
  }
  std::vector<RouteRoom> records;
  records.reserve(database.maps.size());
  for (const auto& [id, room] : database.maps) {
    const auto transit = transitOf.find(id);
    records.push_back({id, room.exits[kNorth], room.exits[kSouth], room.exits[kWest], room.exits[kEast],
                       transit == transitOf.end() ? std::string() : transit->second, room.stairsUp, room.stairsDown});
  }
  index_ = buildRouteRoomIndex(std::move(records));
}

// False rules a route out. True does not promise one, since one-way links join groups and
// permissions are not considered here.
bool RouteGraph::sameComponent(const std::string& a, const std::string& b) const {
  const auto first = index_.indexOf.find(a);
  const auto second = index_.indexOf.find(b);
  if (first == index_.indexOf.end() || second == index_.indexOf.end()) return false;
  return index_.component[static_cast<std::size_t>(first->second)] ==
         index_.component[static_cast<std::size_t>(second->second)];
}

// Breadth first, so the route found has the fewest steps; between equally short ones, queue order
// and then link order decide. An unknown room gives an empty result, and from equal to to is found
// with no steps.
RouteSearchResult RouteGraph::search(const RouteRoomIndex& index, const std::string& from, const std::string& to,
                                     const IdPermission& allowed, std::size_t limit) {
  RouteSearchResult result;
  const auto start = index.indexOf.find(from);
  const auto goal = index.indexOf.find(to);
  if (start == index.indexOf.end() || goal == index.indexOf.end()) return result;
  std::vector<std::int32_t> parent(index.rooms.size(), -1);
  std::vector<std::int32_t> entered(index.rooms.size(), -1);
  std::vector<std::int32_t> queue{start->second};
  // The start is its own parent, which marks it as reached so that no link leads back into it.
  parent[static_cast<std::size_t>(start->second)] = start->second;
  // The limit counts rooms taken from the queue, the goal included: a neighbouring goal needs at
  // least 2.
  for (std::size_t read = 0; read < queue.size() && result.visited < limit; ++read) {
    const std::int32_t room = queue[read];
    ++result.visited;
    if (room == goal->second) {
      result.found = true;
      break;
    }
    const auto& links = index.links[static_cast<std::size_t>(room)];
    for (std::size_t k = 0; k < kRouteLinks; ++k) {
      const std::int32_t next = links[k];
      if (next < 0 || parent[static_cast<std::size_t>(next)] >= 0) continue;
      // A refused step leaves the room unmarked, so it can still be entered from another room.
      if (allowed &&
          !allowed(index.rooms[static_cast<std::size_t>(room)], index.rooms[static_cast<std::size_t>(next)])) {
        continue;
      }
      parent[static_cast<std::size_t>(next)] = room;
      entered[static_cast<std::size_t>(next)] = static_cast<std::int32_t>(k);
      queue.push_back(next);
    }
  }
  if (!result.found) return result;
  // Walks back from the goal, pairing each room with the link number that led into it; the start
  // gets no step. The reversal then puts the steps in walking order.
  for (std::int32_t x = goal->second; x != start->second; x = parent[static_cast<std::size_t>(x)]) {
    result.steps.push_back({index.rooms[static_cast<std::size_t>(x)], entered[static_cast<std::size_t>(x)]});
  }
  std::reverse(result.steps.begin(), result.steps.end());
  return result;
}

RouteSearchResult RouteGraph::find(const std::string& from, const std::string& to, const MapPermission& allowed) const {
  // Without a permission the search gets an empty one and skips the map lookups for each link.
  if (!allowed) return search(index_, from, to, {}, std::numeric_limits<std::size_t>::max());
  const IdPermission byId = [this, &allowed](const std::string& a, const std::string& b) {
    return allowed(database_.maps.at(a), database_.maps.at(b));
  };
  return search(index_, from, to, byId, std::numeric_limits<std::size_t>::max());
}

}  // namespace yorl
