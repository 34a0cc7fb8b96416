// The breadth-first search behind the atlas's nearby services: step distances from the player's room.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace yorl {

class Database;
struct Map;

// Distances in room-to-room steps from `start` to every room reachable under `allowed`, trying north, south,
// west, east, stairs up, stairs down, then (unless `onFoot`) the train and ferry connections of the room in id
// order. On foot, a neighbour that a connection leads to from the room is never taken.
std::map<std::string, int> nearbyDistances(const Database& database, const std::string& start,
                                           const std::function<bool(const Map&, const Map&)>& allowed, bool onFoot);

}  // namespace yorl
