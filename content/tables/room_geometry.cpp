// The room geometry steps of the load: battle terrains, exits, positions, directions and stairs.
#include <array>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "content/database.h"
#include "content/tables/actor_tables.h"
#include "content/tables/room_tables.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// The exit that leads back for each direction: south for north, north for south, east for west, west for east.
constexpr std::array<std::size_t, 4> kOpposite = {kSouth, kNorth, kEast, kWest};
// Indexed by direction in the order north, south, west, east, the same order as a room's exits.
// North lowers y and south raises it: from (4, 7), north is (4, 6) and east is (5, 7).
constexpr std::array<std::int32_t, 4> kStepX = {0, 0, -1, 1};
constexpr std::array<std::int32_t, 4> kStepY = {-1, 1, 0, 0};

// A whole field as one decimal int32; leading white space and a sign are allowed.
std::int32_t wholeCoordinate(const std::string& field) {
  // stoi stops at the first character that is no digit, so "12a" would pass as 12; comparing the
  // used length, 2, with the field length, 3, refuses it. Text without a number, or one out of
  // range, makes stoi itself throw.
  std::size_t used = 0;
  const int value = std::stoi(field, &used);
  if (used != field.size()) {
    throw TableFieldError("Invalid spatial coordinate");
  }
  return value;
}

}  // namespace

// Collects the terrains in a local map and writes them to the rooms only once the table has proved
// complete, so a bad row leaves no room changed.
void loadBattleTerrains(Database& database, const std::filesystem::path& path) {
  std::map<std::string, gen4::BattleTerrain> terrains;
  for (const TableRow& row : readPipeTableWithText(path)) {
    if (row.size() != 2) {
      // Puts the fields back together with "|" so that the message shows the whole row.
      std::string line = row.front();
      for (std::size_t field = 1; field < row.size(); ++field) line += "|" + row[field];
      throw std::runtime_error("Invalid battle terrain row: " + line);
    }
    const std::string& room = row[0];
    const auto terrain = gen4::battleTerrainFromName(row[1]);
    if (!terrain || !database.maps.contains(room) || terrains.contains(room)) {
      throw std::runtime_error("Invalid or duplicate battle terrain: " + room);
    }
    terrains.emplace(room, *terrain);
  }
  // Each key is a known room and occurs once, so equal counts mean that every room has its
  // terrain.
  if (terrains.size() != database.maps.size()) {
    throw std::runtime_error("Incomplete battle terrain table");
  }
  for (const auto& [room, terrain] : terrains) {
    database.maps.at(room).battleTerrain = terrain;
  }
}

// Points a room row that names no room of the maps, or an exit to no room, at its line and field, before the
// rows are loaded and the whole-world checks can only name the room.
static void checkRoomRows(const Database& database, const Table& rows) {
  // The order matches columns 2 to 5 of the row, so the field named in the error is the column
  // that was read.
  static constexpr std::array<std::string_view, 4> kExitFields = {"north", "south", "west", "east"};
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    if (!database.maps.contains(id)) rowError(row, "room", "there is no room \"" + id + "\" in maps.txt");
    for (std::size_t direction = 0; direction < kExitFields.size(); ++direction) {
      const std::string& exit = columnText(row, 2 + direction);
      if (!exit.empty() && !database.maps.contains(exit)) {
        rowError(row, kExitFields[direction], "there is no room \"" + exit + "\"");
      }
    }
  }
}

// An empty exit means there is no way in that direction. This has to pass before
// checkRoomDirections, which looks up the position of each exit's room with at().
void checkRoomExits(const Database& database) {
  for (const auto& [id, room] : database.maps) {
    for (const std::string& exit : room.exits) {
      if (!exit.empty() && !database.maps.contains(exit)) {
        throw std::runtime_error("Unknown room exit: " + id + " -> " + exit);
      }
    }
  }
}

RoomPositions loadPositions(Database& database, const Table& rows) {
  RoomPositions positions;
  // The floor is part of the key, so (2, 3) may be used on floor 0 and again on floor 1, but not
  // twice on one floor.
  std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> occupied;
  for (const TableRow& row : rows) {
    if (row.size() != 3 && row.size() != 4) {
      throw std::runtime_error("Invalid room position columns");
    }
    RoomPosition position;
    position.x = wholeCoordinate(row[1]);
    position.y = wholeCoordinate(row[2]);
    // A row of three columns puts the room on floor 0.
    position.floor = row.size() == 4 ? wholeCoordinate(row[3]) : 0;
    if (position.floor < -100 || position.floor > 100) {
      throw std::runtime_error("Invalid room floor");
    }
    const std::string& id = row[0];
    const auto room = database.maps.find(id);
    // The place is claimed last, after the room has been found and shown to have no position yet.
    // Any of the three failures stops the load.
    if (room == database.maps.end() || positions.contains(id) ||
        !occupied.emplace(position.x, position.y, position.floor).second) {
      throw std::runtime_error("Overlapping or invalid room position: " + id);
    }
    room->second.floor = position.floor;
    positions.emplace(id, position);
  }
  // Positions are distinct known rooms, so an equal count proves that none is missing; the later
  // checks rely on this when they call positions.at().
  if (positions.size() != database.maps.size()) {
    throw std::runtime_error("Missing room positions");
  }
  return positions;
}

void checkRoomDirections(const Database& database, const RoomPositions& positions) {
  for (const auto& [id, room] : database.maps) {
    const RoomPosition& here = positions.at(id);
    for (std::size_t direction = 0; direction < room.exits.size(); ++direction) {
      const std::string& exit = room.exits[direction];
      if (exit.empty()) {
        continue;
      }
      const RoomPosition& there = positions.at(exit);
      // For a north exit from (4, 7) on floor 0, the other room must lie at (4, 6) on floor 0, and
      // its south exit must name this room. A change of floor is left to stairs.
      const bool adjacent =
          there.x == here.x + kStepX[direction] && there.y == here.y + kStepY[direction] && there.floor == here.floor;
      if (!adjacent || database.maps.at(exit).exits[kOpposite[direction]] != id) {
        throw std::runtime_error("Inconsistent room direction: " + id);
      }
    }
  }
}

void loadStairs(Database& database, const Table& rows) {
  std::set<std::string> seen;
  for (const TableRow& row : rows) {
    // An empty row has no first field to look up, so it is treated like an unknown room and
    // refused below.
    const auto room = row.empty() ? database.maps.end() : database.maps.find(row[0]);
    if ((row.size() != 2 && row.size() != 3) || room == database.maps.end() || !seen.insert(row[0]).second) {
      throw std::runtime_error("Invalid stair row");
    }
    room->second.stairsUp = columnText(row, 2);
    room->second.stairsDown = columnText(row, 3);
  }
}

// Also runs when there is no stairs table. Both directions of each room are tested, which needs
// the positions of all rooms.
void checkStairs(const Database& database, const RoomPositions& positions) {
  for (const auto& [id, room] : database.maps) {
    for (const bool up : {true, false}) {
      const std::string& target = up ? room.stairsUp : room.stairsDown;
      if (target.empty()) {
        continue;
      }
      // loadStairs stores destinations without looking them up, so an unknown room is found here,
      // before positions.at() needs it.
      const auto found = database.maps.find(target);
      if (found == database.maps.end()) {
        throw std::runtime_error("Unknown stair destination");
      }
      const Map& other = found->second;
      const RoomPosition& here = positions.at(id);
      const RoomPosition& there = positions.at(target);
      // Going up from floor 0 must reach floor 1 at the same x and y, and the stairs down of that
      // room must lead back here.
      const bool straight = there.x == here.x && there.y == here.y && there.floor == here.floor + (up ? 1 : -1);
      const std::string& back = up ? other.stairsDown : other.stairsUp;
      if (!straight || back != id || room.terrain == "water" || other.terrain == "water") {
        throw std::runtime_error("Inconsistent stairs: " + id);
      }
    }
  }
}

// Gathers the rooms from the cities, the placed healers and the healers declared by script
// packages into one set, so a room with several reasons is tested once.
void checkArrivalSpots(const Database& database) {
  std::set<std::string> rooms(database.cities.begin(), database.cities.end());
  rooms.insert("morgenau");
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "healer") rooms.insert(id);
    }
  }
  // The package registry may be absent, in which case only the actors of the rooms count.
  if (database.packageRegistry) {
    for (const scriptPackages::WorldActorDeclaration& actor : database.packageRegistry->worldActors()) {
      if (actor.kind == "healer") rooms.insert(std::string(actor.room));
    }
  }
  for (const std::string& id : rooms) {
    const auto room = database.maps.find(id);
    // A name in the set without a room is skipped, not refused.
    if (room == database.maps.end()) continue;
    const std::vector<std::string>& grid = room->second.grid;
    // Rows and columns count from 0, so the grid needs at least three rows and its third row at
    // least four cells. The size tests come first because they guard the index that follows.
    if (grid.size() <= 2 || grid[2].size() <= 3 || grid[2][3] == '#') {
      throw std::runtime_error("Arrival spot at column 3, row 2 is not walkable: " + id);
    }
  }
}

// The order matters: loadMaps creates the rooms that the later steps look up, the exits are filled
// and checked before positions are compared, and the healers must be placed before the arrival
// check. loadCities is not called here, so it has to run earlier for the cities to be covered.
void loadRoomTables(Database& database, const std::filesystem::path& dataFolder, const WorldTextKeys& texts,
                    const RoomDescriptionPool& grids) {
  loadMaps(database, readPipeTableWithText(dataFolder / "maps.txt"), texts, grids);
  loadPortals(database, readPipeTable(dataFolder / "portals.txt"));
  loadActors(database, readPipeTable(dataFolder / "actors.txt"), texts);
  loadEncounters(database, readPipeTable(dataFolder / "encounters.txt"));
  loadObjects(database, readPipeTable(dataFolder / "objects.txt"), texts);
  const Table rooms = readPipeTable(dataFolder / "rooms.txt");
  // Runs before loadRooms, whose at() would otherwise throw on an unknown room without naming the
  // row or field.
  checkRoomRows(database, rooms);
  loadRooms(database, rooms, texts);
  loadBattleTerrains(database, dataFolder / "battle_terrains.txt");
  checkRoomExits(database);
  const RoomPositions positions = loadPositions(database, readPipeTable(dataFolder / "positions.txt"));
  checkRoomDirections(database, positions);
  const std::filesystem::path stairs = dataFolder / "stairs.txt";
  if (std::filesystem::exists(stairs)) {
    loadStairs(database, readPipeTable(stairs));
  }
  checkStairs(database, positions);
  checkArrivalSpots(database);
}

}  // namespace yorl
