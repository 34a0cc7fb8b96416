// Personal destinations: the record, its "waypoint:" progress flag, the strict check over all such flags, and
// the repairs that loading and sealed regions ask for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class Database;
class State;

struct Waypoint {
  // 1 to 100, unique within a state.
  std::int32_t number = 0;
  // 0 red, 1 orange, 2 yellow, 3 green, 4 blue, 5 purple, 6 white.
  std::int32_t color = 0;
  std::string room;
  // Empty: the room's name stands for it.
  std::string name;
};

inline constexpr std::int32_t kMostWaypoints = 100;

// "waypoint:" + number + ":" + color + ":" + hex(room) + ":" + hex(name), lower-case hex of the UTF-8 bytes.
std::string waypointKey(const Waypoint& waypoint);

// Throws std::runtime_error with the player's refusal: not more than 192 bytes of well-formed UTF-8, no control or
// direction characters, at most 48 characters.
void checkWaypointName(std::string_view name);

// Every "waypoint:" flag read strictly, sorted by number; throws std::runtime_error on the first bad flag.
// `allowUnknownRooms` accepts rooms the content does not hold (for the repairs below).
std::vector<Waypoint> parseWaypoints(const State& state, const Database& database, bool allowUnknownRooms);

// The strict check that loading and saving run.
void validateWaypoints(const State& state, const Database& database);

// Moves every destination whose room the content no longer holds to the fallback room (std::logic_error "Invalid
// waypoint fallback" when the content does not hold that either).
void relocateWaypoints(State& state, const Database& database, const std::string& fallback);

// Erases every destination whose room the predicate accepts.
void removeWaypointsIf(State& state, const Database& database, const std::function<bool(const std::string&)>& drop);

}  // namespace yorl
