// The water travel tables: which neighbouring rooms are joined over water and how, the water area of each
// room, extra conditions on some connections, and where an older save standing on the water is moved to.
#include "content/tables/water_travel.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/table_files.h"
#include "core/data_file_error.h"

namespace yorl {
namespace {

using RoomPair = std::pair<std::string, std::string>;

// Each kind with the kind of its return edge.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kKinds = {{
    {"embark", "land"},
    {"land", "embark"},
    {"surf", "surf"},
    {"whirlpool", "whirlpool"},
    {"waterfall_up", "waterfall_down"},
    {"waterfall_down", "waterfall_up"},
    {"shore", "shore"},
}};

// The kind of the return edge, or nothing for a text that is no kind.
std::optional<std::string_view> mirroredKind(std::string_view kind) {
  for (const auto& [name, mirror] : kKinds) {
    if (name == kind) {
      return mirror;
    }
  }
  return std::nullopt;
}

bool isWaterRoom(const Map& room) { return room.terrain == "water"; }

// Whether the file is there at all; a file whose status cannot be read counts as there, so that it is
// refused as unreadable instead of being skipped as absent.
bool fileExists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return status.type() != std::filesystem::file_type::not_found;
}

// The rows of a table as the table reader gives them. Any failure to open or read the file is `openError`; a row the
// reader refuses stays its refusal, and so does a file the bounded reader refuses (it names its fault).
Table readRecordRows(const std::filesystem::path& path, const char* openError) {
  try {
    return readPipeTableWithText(path);
  } catch (const RefusedDataFile&) {
    throw;
  } catch (const DataFileError&) {
    throw DataFileError(path, {}, openError);
  }
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

bool isNeighbour(const Map& room, const std::string& other) {
  return !other.empty() && std::find(room.exits.begin(), room.exits.end(), other) != room.exits.end();
}

void require(bool condition, const char* message) {
  if (!condition) {
    throw std::runtime_error(message);
  }
}

// The four tables while they are built; the Database receives them only when every check has passed.
struct WaterTravelTables {
  std::map<RoomPair, std::string> connections;
  std::map<std::string, std::string> areas;
  std::map<RoomPair, WaterAccessRule> accessRules;
  std::map<std::string, std::string> legacyShores;
};

void giveArea(WaterTravelTables& tables, const std::string& room, const std::string& area) {
  const auto [entry, added] = tables.areas.emplace(room, area);
  require(added || entry->second == area, "Ambiguous water area");
}

void readConnections(const Database& database, WaterTravelTables& tables, const Table& rows) {
  for (const TableRow& fields : rows) {
    // A single "|" closing the row is allowed; anything after it is not.
    const bool fieldCount = fields.size() == 4 || (fields.size() == 5 && fields[4].empty());
    require(fieldCount, "Invalid water travel row");
    const std::string& from = fields[0];
    const std::string& to = fields[1];
    const std::string& kind = fields[2];
    const std::string& area = fields[3];
    const auto fromRoom = database.maps.find(from);
    const auto toRoom = database.maps.find(to);
    require(!area.empty() && mirroredKind(kind) && fromRoom != database.maps.end() && toRoom != database.maps.end(),
            "Invalid water travel row");
    require(isNeighbour(fromRoom->second, to), "Invalid water travel connection");
    require(tables.connections.emplace(RoomPair(from, to), kind).second, "Invalid water travel connection");

    const bool fromWater = isWaterRoom(fromRoom->second);
    const bool toWater = isWaterRoom(toRoom->second);
    bool terrainFits = fromWater && toWater;
    if (kind == "embark") {
      terrainFits = !fromWater && toWater;
    } else if (kind == "land") {
      terrainFits = fromWater && !toWater;
    } else if (kind == "shore") {
      terrainFits = !fromWater && !toWater;
    }
    require(terrainFits, "Water travel terrain mismatch");

    giveArea(tables, from, area);
    giveArea(tables, to, area);
  }
}

// Both rooms of a connection face each other, waterfalls climb northwards, and every connection can be
// travelled back with the mirrored kind.
void checkDirectionsAndReturns(const Database& database, const WaterTravelTables& tables) {
  for (const auto& [pair, kind] : tables.connections) {
    const Map& from = database.maps.at(pair.first);
    const Map& to = database.maps.at(pair.second);
    const auto exit = std::find(from.exits.begin(), from.exits.end(), pair.second);
    const auto direction = static_cast<std::size_t>(exit - from.exits.begin());
    // North and south, west and east are the pairs 0-1 and 2-3.
    const std::size_t opposite = direction ^ 1U;
    require(to.exits[opposite] == pair.first, "Invalid water directions");
    require(kind != "waterfall_up" || direction == kNorth, "Invalid water directions");
    const auto back = tables.connections.find(RoomPair(pair.second, pair.first));
    require(back != tables.connections.end() && back->second == *mirroredKind(kind),
            "Missing matching water return edge");
  }
}

bool occupiesWater(const Actor& actor) {
  return actor.role == "npc" || actor.role == "story" || actor.role == "trainer";
}

// A water room belongs to an area, takes its encounters from the water tables only, holds no one who could
// not be met from a boat, and every exit of it is a water connection.
void checkWaterRooms(const Database& database, const WaterTravelTables& tables) {
  for (const auto& [id, room] : database.maps) {
    if (!isWaterRoom(room)) {
      continue;
    }
    require(tables.areas.contains(id) && database.waterSites.contains(id) && room.encounters.empty(),
            "Invalid water room");
    require(std::all_of(room.actors.begin(), room.actors.end(), occupiesWater),
            "Only trainers, NPCs and story actors may occupy water rooms");
    for (const std::string& neighbour : room.exits) {
      require(neighbour.empty() || tables.connections.contains(RoomPair(id, neighbour)), "Unspecified water exit");
    }
  }
}

void readAccessRules(WaterTravelTables& tables, const Table& rows) {
  for (const TableRow& fields : rows) {
    require(fields.size() == 4 && !fields[3].empty(), "Invalid water access row");
    const RoomPair pair(fields[0], fields[1]);
    require(!isBlank(fields[2]) && !isBlank(fields[3]) && tables.connections.contains(pair) &&
                !tables.accessRules.contains(pair),
            "Invalid water access row");
    tables.accessRules.emplace(pair, WaterAccessRule{fields[0], fields[2], LocalizedText(fields[3])});
  }
}

void readLegacyShores(const Database& database, WaterTravelTables& tables, const Table& rows) {
  for (const TableRow& fields : rows) {
    require(fields.size() == 2, "Invalid legacy water shore");
    const std::string& legacy = fields[0];
    const std::string& current = fields[1];
    const auto currentRoom = database.maps.find(current);
    const auto legacyArea = tables.areas.find(legacy);
    const auto currentArea = tables.areas.find(current);
    const bool valid = legacy != current && database.maps.contains(legacy) && currentRoom != database.maps.end() &&
                       !isWaterRoom(currentRoom->second) && legacyArea != tables.areas.end() &&
                       currentArea != tables.areas.end() && currentArea->second == legacyArea->second &&
                       !tables.legacyShores.contains(legacy);
    require(valid, "Invalid legacy water position mapping");
    tables.legacyShores.emplace(legacy, current);
  }
}

}  // namespace

void loadWaterTravel(Database& database, const std::filesystem::path& dataFolder) {
  const std::filesystem::path travelPath = dataFolder / "water_travel.txt";
  const std::filesystem::path accessPath = dataFolder / "water_access.txt";
  const std::filesystem::path legacyPath = dataFolder / "water_legacy_shores.txt";
  if (!fileExists(travelPath)) {
    require(!fileExists(accessPath), "Water access requires water travel data");
    database.waterConnections.clear();
    database.waterAreas.clear();
    database.waterAccessRules.clear();
    database.legacyWaterShores.clear();
    return;
  }
  WaterTravelTables tables;
  readConnections(database, tables, readRecordRows(travelPath, "Cannot open water travel data"));
  checkDirectionsAndReturns(database, tables);
  checkWaterRooms(database, tables);
  if (fileExists(accessPath)) {
    readAccessRules(tables, readRecordRows(accessPath, "Cannot open water access data"));
  }
  if (fileExists(legacyPath)) {
    readLegacyShores(database, tables, readRecordRows(legacyPath, "Cannot open legacy water shores"));
  }
  database.waterConnections = std::move(tables.connections);
  database.waterAreas = std::move(tables.areas);
  database.waterAccessRules = std::move(tables.accessRules);
  database.legacyWaterShores = std::move(tables.legacyShores);
}

std::string Database::waterConnectionKind(const std::string& from, const std::string& to) const {
  const auto found = waterConnections.find(RoomPair(from, to));
  return found == waterConnections.end() ? std::string() : found->second;
}

}  // namespace yorl
