// The room graph: dense room numbers, seven links per room, connected parts and the breadth-first path search.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace yorl {

class Database;
struct Map;

// The seven link slots of a room; `none` holds the train or ferry connection.
enum class Direction : std::int32_t { north = 0, south = 1, west = 2, east = 3, none = 4, up = 5, down = 6 };

inline constexpr std::size_t kRouteLinks = 7;

// One room as handed to the index builder; an empty target means no link.
struct RouteRoom {
  std::string id;
  std::string north;
  std::string south;
  std::string west;
  std::string east;
  std::string transit;
  std::string up;
  std::string down;
};

struct RouteRoomIndex {
  std::vector<std::string> rooms;
  // The smallest room index of each room's connected part.
  std::vector<std::int32_t> component;
  // The target index of each slot, -1 for no link.
  std::vector<std::array<std::int32_t, kRouteLinks>> links;
  std::unordered_map<std::string, std::int32_t> indexOf;
};

struct RouteStep {
  std::string room;
  std::int32_t direction = 0;
};

struct RouteSearchResult {
  bool found = false;
  std::vector<RouteStep> steps;
  // Rooms taken from the queue, start and goal included.
  std::size_t visited = 0;
};

// Throws std::length_error "Too many route rooms", std::invalid_argument "Invalid or duplicate route room",
// or std::out_of_range for a link to a room the index does not hold.
RouteRoomIndex buildRouteRoomIndex(std::vector<RouteRoom> records);

class RouteGraph {
 public:
  using IdPermission = std::function<bool(const std::string&, const std::string&)>;
  using MapPermission = std::function<bool(const Map&, const Map&)>;

  explicit RouteGraph(const Database& database);

  bool sameComponent(const std::string& a, const std::string& b) const;
  // Breadth first, links tried in slot order; an empty permission allows every link.
  static RouteSearchResult search(const RouteRoomIndex& index, const std::string& from, const std::string& to,
                                  const IdPermission& allowed, std::size_t limit);
  RouteSearchResult find(const std::string& from, const std::string& to, const MapPermission& allowed) const;
  const RouteRoomIndex& index() const { return index_; }

 private:
  const Database& database_;
  RouteRoomIndex index_;
};

}  // namespace yorl
