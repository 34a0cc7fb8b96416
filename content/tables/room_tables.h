// Loaders and checks of the room tables: rooms, portals, room properties, battle terrains, positions and
// stairs, and the small area weather and city tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "content/table_files.h"
#include "content/world_text_keys.h"

namespace yorl {

class Database;

// A room's place in the lattice while the content loads; only the floor is kept afterwards.
struct RoomPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t floor = 0;
};
using RoomPositions = std::map<std::string, RoomPosition>;

void loadAreaWeather(Database& database, const Table& rows);
void loadCities(Database& database, const Table& rows);

// "maps.txt": creates the rooms, with their descriptions and text grids.
void loadMaps(Database& database, const Table& rows, const WorldTextKeys& texts, const RoomDescriptionPool& grids);
void loadPortals(Database& database, const Table& rows);
// "rooms.txt": exits, terrain, area, music, weather area, encounter rate and gate of existing rooms.
void loadRooms(Database& database, const Table& rows, const WorldTextKeys& texts);
// Reads "battle_terrains.txt" itself: exactly one terrain line per room.
void loadBattleTerrains(Database& database, const std::filesystem::path& path);
// Every exit names a room.
void checkRoomExits(const Database& database);
// "positions.txt": one distinct position per room; sets each room's floor.
RoomPositions loadPositions(Database& database, const Table& rows);
// Exits are two-way and lead one step in their direction on the same floor.
void checkRoomDirections(const Database& database, const RoomPositions& positions);
void loadStairs(Database& database, const Table& rows);
// Stairs lead straight up or down one floor, both ways, never into or out of water.
void checkStairs(const Database& database, const RoomPositions& positions);
// Flights and rest stops put the player at column 3 of row 2: every Fly destination ("morgenau" and the cities)
// and every room with a healer must have a walkable cell there.
void checkArrivalSpots(const Database& database);

// The room steps of the load in their order, from "maps.txt" to the stairs check; "stairs.txt" is optional.
void loadRoomTables(Database& database, const std::filesystem::path& dataFolder, const WorldTextKeys& texts,
                    const RoomDescriptionPool& grids);

}  // namespace yorl
