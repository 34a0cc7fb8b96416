// The room tables that create rooms and set their properties: "maps.txt", "portals.txt", "rooms.txt",
// and the small area weather and city tables.
#include "content/tables/room_tables.h"

#include <stdexcept>

#include "content/database.h"

namespace yorl {
namespace {

bool isWeatherName(const std::string& weather) {
  return weather == "sun" || weather == "sand" || weather == "rain" || weather == "hail";
}

// The pieces between "," with empty pieces left out.
std::vector<std::string> nonEmptyCommaPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // start may equal the text length after a trailing comma; the search then finds nothing and the
  // loop ends. "6,,18," gives "6" and "18".
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::size_t end = comma == std::string::npos ? text.size() : comma;
    if (end > start) {
      pieces.push_back(text.substr(start, end - start));
    }
    if (comma == std::string::npos) {
      break;
    }
    start = comma + 1;
  }
  return pieces;
}

}  // namespace

void loadAreaWeather(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    AreaWeather entry;
    entry.area = columnText(row, 1);
    entry.weather = columnText(row, 2);
    bool knownArea = false;
    // An area may have one entry only, so the rows already stored are searched for the same name.
    for (const AreaWeather& earlier : database.areaWeather) {
      knownArea = knownArea || earlier.area == entry.area;
    }
    if (entry.area.empty() || knownArea || !isWeatherName(entry.weather)) {
      throw std::runtime_error("Invalid area weather");
    }
    for (const std::string& piece : nonEmptyCommaPieces(columnText(row, 3))) {
      const std::int32_t hour = toIntOr(piece, 0);
      // Hours run from 0 to 23 and may not repeat: in "7,7" the second insert fails. An empty
      // column leaves the set of hours empty.
      if (hour < 0 || hour > 23 || !entry.hours.insert(hour).second) {
        throw std::runtime_error("Invalid area weather hour");
      }
    }
    database.areaWeather.push_back(std::move(entry));
  }
}

void loadCities(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    database.cities.insert(columnText(row, 1));
  }
}

void loadMaps(Database& database, const Table& rows, const WorldTextKeys& texts, const RoomDescriptionPool& grids) {
  for (const TableRow& row : rows) {
    checkRoomDescriptionColumns(row, 5, 8, "maps");
    Map room;
    room.id = columnText(row, 1);
    room.secondText = columnText(row, 2);
    room.description = texts.roomDescriptionText(row, 3, 6, "base", "description");
    room.longDescription = texts.roomDescriptionText(row, 5, 7, "base", "long_description");
    const std::string gridText = resolveRoomDescription(row, 4, 8, grids);
    // A row of eight columns takes its grid by reference, so empty text means that the reference
    // gave nothing. In the shorter form an empty grid is not refused here.
    if (row.size() == 8 && gridText.empty()) {
      throw std::runtime_error("Missing referenced map grid: " + room.id);
    }
    // Each "/" starts a new grid row: "###/#.#" gives height 2 and width 3.
    room.grid = split(gridText, '/');
    room.height = static_cast<std::int32_t>(room.grid.size());
    room.width = room.grid.empty() ? 0 : static_cast<std::int32_t>(room.grid.front().size());
    // The width is taken from the first row, so every other row must be as long for width to hold
    // for the whole grid.
    for (const std::string& gridRow : room.grid) {
      if (gridRow.size() != room.grid.front().size()) {
        throw std::runtime_error("Unequal map width: " + room.id);
      }
    }
    if (room.id.empty() || database.maps.contains(room.id)) {
      throw std::runtime_error("Duplicate or missing map ID");
    }
    // The key gets its own copy, so it does not depend on the id inside the room that is being
    // moved.
    std::string id = room.id;
    database.maps.emplace(std::move(id), std::move(room));
  }
}

// Adds to rooms that loadMaps has created; at() throws for an unknown one. A room may have several
// portals, kept in row order. The target room is stored without being looked up here.
void loadPortals(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    Portal portal;
    portal.x = toIntOr(columnText(row, 2), 0);
    portal.y = toIntOr(columnText(row, 3), 0);
    portal.target = columnText(row, 4);
    portal.targetX = toIntOr(columnText(row, 5), 0);
    portal.targetY = toIntOr(columnText(row, 6), 0);
    database.maps.at(columnText(row, 1)).portals.push_back(std::move(portal));
  }
}

// Fills in existing rooms and creates none, so loadMaps must have run.
void loadRooms(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    Map& room = database.maps.at(id);
    for (std::size_t direction = 0; direction < room.exits.size(); ++direction) {
      // Columns 2 to 5 hold north, south, west and east, the order on which the direction checks
      // depend. Whether an exit names a room is left to checkRoomExits.
      room.exits[direction] = columnText(row, 2 + direction);
    }
    room.terrain = columnText(row, 6);
    room.areaKind = columnText(row, 7);
    room.surface = columnText(row, 8);
    room.gateTrainer = columnText(row, 12);
    // Column 13 only decides whether there is a message; its own text is not used. For a room "x"
    // the message comes from the key "world.room.x.gate_message".
    room.gateMessage =
        columnText(row, 13).empty() ? emptyText() : texts.worldText("world.room." + id + ".gate_message");
    room.gateTarget = columnText(row, 14);
    room.encounterRate = toIntOr(columnText(row, 9), 0);
    room.music = columnText(row, 10);
    // An empty column becomes "settlement", and loadRouteRooms refuses rooms of that weather area,
    // so a room on a numbered route must name another one.
    room.weatherArea = columnText(row, 11).empty() ? "settlement" : columnText(row, 11);
    // 0 is valid and means that the research check finds no land encounters in the room.
    if (room.encounterRate < 0 || room.encounterRate > 100) {
      throw std::runtime_error("Invalid encounter chance");
    }
  }
}

}  // namespace yorl
