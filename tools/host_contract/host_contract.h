// Builds the host contract of "script_packages.json" from the content tables of the data folder.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/host_contract/content_files.h"

namespace yorl::tools {

// The identity of the game's own world; every package set shipped with it names the same one.
inline constexpr const char* kBaseWorld = "brindlewake";

// The package set shipped while no package is authored.
inline nlohmann::ordered_json emptyPackageSet() {
  // Each inner pair begins with a string, so the JSON library builds an object from the braces,
  // and the ordered type keeps the members in the order written here.
  return nlohmann::ordered_json{
      {"schema", 1}, {"baseWorld", kBaseWorld}, {"packages", nlohmann::ordered_json::array()}};
}

namespace detail {

// An empty exit, `up` or `down` means no way out on that side. A room listed in maps.txt but
// absent from rooms.txt keeps the terrain "interior", which makes it stable but not ordinary.
struct Room {
  int width = 0;
  int height = 0;
  std::array<std::string, 4> exits;  // north, south, west, east
  std::string up;
  std::string down;
  std::string terrain = "interior";
};

// Cuts a grid written on one line into its rows: "ab/cd" gives "ab" and "cd". A slash at the very
// end adds no row, a doubled slash gives an empty one, and an empty text gives none.
inline std::vector<std::string> splitGrid(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t slash = text.find('/', start);
    rows.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) {
      break;
    }
    start = slash + 1;
  }
  return rows;
}

// maps.txt decides which rooms exist; the later passes over rooms.txt and stairs.txt only fill in
// their exits and terrain, so they must run after it. A row there that names an unknown room
// throws std::out_of_range through `at`.
inline std::map<std::string, Room> readRooms(const std::filesystem::path& data) {
  std::map<std::string, std::string> gridPool;
  for (const Row& row : readOptionalRows(data / "room_grids.txt")) {
    gridPool[column(row, 1)] = column(row, 2);
  }
  std::map<std::string, Room> rooms;
  for (const Row& row : readRows(data / "maps.txt")) {
    std::string grid = column(row, 4);
    // A reference in column 8 wins over a grid written out in column 4, and one that the pool
    // lacks stops the run.
    if (!column(row, 8).empty()) {
      const auto found = gridPool.find(column(row, 8));
      if (found == gridPool.end()) {
        throw std::runtime_error("Unknown grid reference of room " + column(row, 1));
      }
      grid = found->second;
    }
    const std::vector<std::string> lines = splitGrid(grid);
    Room room;
    room.height = static_cast<int>(lines.size());
    // The first row alone sets the width. An empty grid gets width and height 0 and so fails the
    // range check below.
    room.width = lines.empty() ? 0 : static_cast<int>(lines.front().size());
    if (room.width < 1 || room.width > 1024 || room.height < 1 || room.height > 1024) {
      throw std::runtime_error("Room grid outside 1 to 1024 cells: " + column(row, 1));
    }
    // When an identifier comes twice, the first row's size stays, because emplace does not replace
    // an entry.
    rooms.emplace(column(row, 1), room);
  }
  for (const Row& row : readRows(data / "rooms.txt")) {
    Room& room = rooms.at(column(row, 1));
    // Columns 2 to 5 hold the exits in the array's order, so d = 2 reads column 4, the west exit.
    for (std::size_t d = 0; d < 4; ++d) {
      room.exits[d] = column(row, 2 + d);
    }
    room.terrain = column(row, 6);
  }
  for (const Row& row : readOptionalRows(data / "stairs.txt")) {
    Room& room = rooms.at(column(row, 1));
    room.up = column(row, 2);
    room.down = column(row, 3);
  }
  return rooms;
}

// Ordinary ground: land out of doors, where characters may roam.
inline bool ordinary(const Room& room) { return room.terrain != "water" && room.terrain != "interior"; }

}  // namespace detail

// The "host" member of "script_packages.json" for the tables of a data folder.
inline nlohmann::ordered_json buildHostContract(const std::filesystem::path& data) {
  using nlohmann::ordered_json;
  // The map is sorted by identifier, so the room lists below do not depend on the order of rows in
  // the tables.
  const std::map<std::string, detail::Room> rooms = detail::readRooms(data);

  std::set<std::string> items;
  for (const Row& row : readRows(data / "items.txt")) {
    items.insert(column(row, 1));
  }
  std::set<std::string> music;
  for (const Row& row : readRows(data / "rooms.txt")) {
    if (!column(row, 10).empty()) {
      music.insert(column(row, 10));
    }
  }
  // Held as numbers, so 2 comes before 10, where text would sort "10" first. A first column that
  // does not start with a number makes stoll throw.
  std::set<std::int64_t> species;
  for (const Row& row : readRows(data / "zevuduz.txt")) {
    species.insert(std::stoll(column(row, 1)));
  }
  std::set<std::string> sealedRegions;
  for (const Row& row : readOptionalRows(data / "sealed_regions.txt")) {
    sealedRegions.insert(column(row, 1));
  }
  // A room is sealed through its region, so the regions have to be collected first. Without
  // sealed_regions.txt no room is sealed.
  std::set<std::string> sealedRooms;
  for (const Row& row : readRows(data / "atlas_rooms.txt")) {
    if (sealedRegions.count(column(row, 2)) != 0) {
      sealedRooms.insert(column(row, 1));
    }
  }
  const std::set<std::string> textKeys = englishCatalogKeys(data / "locales");

  ordered_json roomList = ordered_json::array();
  ordered_json ordinaryRooms = ordered_json::array();
  ordered_json stableRooms = ordered_json::array();
  ordered_json bounds = ordered_json::object();
  ordered_json exits = ordered_json::object();
  // Sets, so two exits of a room to the same neighbour give one edge here, while "roomExits" still
  // shows both.
  std::set<std::pair<std::string, std::string>> directed;
  std::set<std::pair<std::string, std::string>> ordinaryEdges;
  for (const auto& [id, room] : rooms) {
    roomList.push_back(id);
    if (detail::ordinary(room)) {
      ordinaryRooms.push_back(id);
    }
    // Interiors count as stable too, so every ordinary room is also in this list.
    if (room.terrain != "water") {
      stableRooms.push_back(id);
    }
    bounds[id] = ordered_json::array({room.width, room.height});
    // Places are fixed: north, south, west, east, an entry that is always empty, up, down. A
    // missing exit stays as an empty string so that the later ones keep their index.
    exits[id] =
        ordered_json::array({room.exits[0], room.exits[1], room.exits[2], room.exits[3], "", room.up, room.down});
    for (const std::string& to : {room.exits[0], room.exits[1], room.exits[2], room.exits[3], room.up, room.down}) {
      if (to.empty()) {
        continue;
      }
      directed.emplace(id, to);
      // Both ends must be ordinary: a way from land into an interior is in "directedExits" only.
      if (detail::ordinary(room) && detail::ordinary(rooms.at(to))) {
        ordinaryEdges.emplace(id, to);
      }
    }
  }
  auto edgeList = [](const std::set<std::pair<std::string, std::string>>& edges) {
    ordered_json list = ordered_json::array();
    for (const auto& [from, to] : edges) {
      list.push_back(ordered_json::array({from, to}));
    }
    return list;
  };

  ordered_json baseActors = ordered_json::array();
  ordered_json physical = ordered_json::array();
  for (const Row& row : readRows(data / "actors.txt")) {
    const std::string& id = column(row, 2);
    // A dig site is played through the script package that stands in for it under the same identifier, so it is
    // none of the game's own characters.
    if (column(row, 4) == "excavation") continue;
    baseActors.push_back(id);
    // The key is named only when column 16 has text; otherwise the entry holds an empty string.
    // For an actor "x" the key is "world.actor.x.short_description".
    const std::string description = column(row, 16).empty() ? "" : "world.actor." + id + ".short_description";
    physical.push_back(ordered_json::array({id, id, column(row, 1), "world.actor." + id + ".name", description}));
  }

  // Members are written out in the order they are assigned here, and the sets become sorted
  // arrays.
  ordered_json host = ordered_json::object();
  host["baseWorld"] = kBaseWorld;
  host["rooms"] = roomList;
  host["items"] = items;
  host["audio"] = ordered_json::array();
  host["music"] = music;
  host["textKeys"] = textKeys;
  host["clientCapabilities"] = ordered_json::array();
  host["baseActors"] = baseActors;
  host["ordinaryRooms"] = ordinaryRooms;
  host["stableRooms"] = stableRooms;
  host["sealedRooms"] = sealedRooms;
  host["roomBounds"] = bounds;
  host["roomExits"] = exits;
  host["directedExits"] = edgeList(directed);
  host["ordinaryExits"] = edgeList(ordinaryEdges);
  host["species"] = species;
  host["basePhysicalActors"] = physical;
  return host;
}

// The whole "script_packages.json": the generated host contract and the given package set.
inline nlohmann::ordered_json buildBootstrap(const std::filesystem::path& data, nlohmann::ordered_json packageSet) {
  // The package set goes in as given, without being checked against the host contract.
  return nlohmann::ordered_json{{"schema", 1}, {"host", buildHostContract(data)}, {"registry", std::move(packageSet)}};
}

}  // namespace yorl::tools
