// Numbered routes with their rooms and connectivity, healer relocations, and the travel step of the load.
#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/tables/journey_tables.h"
#include "content/tables/timed_tables.h"

namespace yorl {
namespace {

// Other visibility values do not count, so a room may have a site and still return false.
bool hasDiscoveredSite(const Database& database, const std::string& room) {
  return std::any_of(database.atlasSites.begin(), database.atlasSites.end(),
                     [&](const AtlasSite& site) { return site.room == room && site.visibility == "discovered"; });
}

// A null id accepts any healer; otherwise the healer must also have that actor id.
// loadHealerRelocations uses both forms.
bool holdsHealer(const Map& room, const std::string* id) {
  return std::any_of(room.actors.begin(), room.actors.end(),
                     [&](const Actor& actor) { return actor.role == "healer" && (id == nullptr || actor.id == *id); });
}

}  // namespace

void loadRoutes(Database& database, const Table& rows) {
  std::set<std::int32_t> numbers;
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    NumberedRoute route;
    route.number = toIntOr(columnText(row, 2), 0);
    route.thirdText = columnText(row, 3);
    route.anchor = columnText(row, 4);
    route.region = columnText(row, 5);
    // Both the id and the number must be unique. The default of 0 for the number lies below 1 and
    // is refused. Whether the anchor belongs to this route cannot be tested yet, because the route
    // rooms load later; checkRoutes does it.
    if (id.empty() || route.number < 1 || route.thirdText.empty() || !database.maps.contains(route.anchor) ||
        !database.atlasRegions.contains(route.region) || database.routes.contains(id) ||
        !numbers.insert(route.number).second) {
      throw std::runtime_error("Invalid numbered route");
    }
    database.routes.emplace(id, std::move(route));
  }
}

void loadRouteRooms(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& id = columnText(row, 1);
    const std::string& routeId = columnText(row, 2);
    const std::string& passageColumn = columnText(row, 3);
    const auto room = database.maps.find(id);
    const bool passage = passageColumn == "passage";
    bool valid = room != database.maps.end() && database.routes.contains(routeId) && (passageColumn.empty() || passage);
    // The room is read only after the lookup has succeeded, since the iterator may be the end of
    // the map.
    if (valid) {
      const Map& map = room->second;
      // The column and the area kind must agree both ways: a cave has to be marked "passage", and
      // no other room may be.
      valid = map.terrain != "interior" && map.areaKind != "town" && map.weatherArea != "settlement" &&
              passage == (map.areaKind == "cave");
    }
    // A room belongs to one route, so a second row for it fails even when it names the same route.
    if (!valid || !database.routeRooms.emplace(id, routeId).second) {
      throw std::runtime_error("Invalid numbered route room: " + id);
    }
    // Only passages are tested here. Other route rooms may hold a discovered site unless they are
    // the anchor, which checkRoutes tests.
    if (passage && hasDiscoveredSite(database, id)) {
      throw std::runtime_error("Secret numbered route passage: " + id);
    }
  }
}

// Needs the routes, their rooms and the atlas rooms, so it runs after all of them are loaded.
void checkRoutes(const Database& database) {
  for (const auto& entry : database.routes) {
    const std::string& id = entry.first;
    const auto& route = entry.second;
    const auto anchor = database.routeRooms.find(route.anchor);
    const auto region = database.atlasRooms.find(route.anchor);
    // The anchor must be listed as a room of this very route, and the atlas must place it in the
    // region that the route names.
    if (anchor == database.routeRooms.end() || anchor->second != id || region == database.atlasRooms.end() ||
        region->second != route.region) {
      throw std::runtime_error("Invalid numbered route anchor: " + id);
    }
    if (hasDiscoveredSite(database, route.anchor)) {
      throw std::runtime_error("Secret route anchor: " + id);
    }
    const auto onRoute = [&](const std::string& room) {
      const auto found = database.routeRooms.find(room);
      return found != database.routeRooms.end() && found->second == id;
    };
    // Searches outward from the anchor along exits, entering only rooms of this route, so a link
    // that runs through another route does not count.
    std::set<std::string> reached{route.anchor};
    std::deque<std::string> waiting{route.anchor};
    while (!waiting.empty()) {
      // The reference points into the map of rooms, not into the queue, so it stays valid after
      // pop_front.
      const Map& room = database.maps.at(waiting.front());
      waiting.pop_front();
      for (const std::string& exit : room.exits) {
        // insert succeeds once per room, so each room is queued once and the search ends even when
        // the exits form a loop.
        if (!exit.empty() && onRoute(exit) && reached.insert(exit).second) {
          waiting.push_back(exit);
        }
      }
    }
    const auto routeSize = std::count_if(database.routeRooms.begin(), database.routeRooms.end(),
                                         [&](const auto& roomRoute) { return roomRoute.second == id; });
    // Every reached room is on the route, so the count cannot exceed routeSize. With five rooms
    // listed and four reached, one is cut off and the route is refused.
    if (static_cast<std::ptrdiff_t>(reached.size()) < routeSize) {
      throw std::runtime_error("Disconnected numbered route: " + id);
    }
  }
}

void loadHealerRelocations(Database& database, const Table& rows) {
  // Remembers every source, including those that are not stored below because they still hold a
  // healer, so a repeated row is always found.
  std::set<std::string> sources;
  for (const TableRow& row : rows) {
    const std::string& healer = columnText(row, 1);
    const std::string& source = columnText(row, 2);
    const std::string& target = columnText(row, 3);
    if (!sources.insert(source).second) {
      throw std::runtime_error("Duplicate healer rest source: " + source);
    }
    const auto sourceRoom = database.maps.find(source);
    const auto targetRoom = database.maps.find(target);
    // The named healer must already stand in the target room, so the actors have to be loaded
    // before this table.
    if (sourceRoom == database.maps.end() || targetRoom == database.maps.end() ||
        !holdsHealer(targetRoom->second, &healer)) {
      throw std::runtime_error("Invalid healer relocation: " + healer);
    }
    // A source that still holds any healer needs no relocation; its row is checked but leaves no
    // entry.
    if (!holdsHealer(sourceRoom->second, nullptr)) {
      database.healerRelocations[source] = target;
    }
  }
  // A stored source holds no healer while each target does, so a room should not be both. This
  // pass asserts that rule over the finished map, so following one entry is enough to reach the
  // final room.
  for (const auto& [source, target] : database.healerRelocations) {
    if (database.healerRelocations.contains(target)) {
      throw std::runtime_error("Chained healer rest migration: " + source);
    }
  }
}

void loadTravelTables(Database& database, const std::filesystem::path& dataFolder, const WorldTextKeys& texts,
                      const Localization& english) {
  // A missing file gives an empty table, so its loader still runs but gets no rows. Only the
  // sealed regions and the region travel are read this way.
  const auto optionalTable = [&dataFolder](const char* name) {
    const std::filesystem::path path = dataFolder / name;
    return std::filesystem::exists(path) ? readPipeTable(path) : Table();
  };
  loadTimeRooms(database, readPipeTableWithText(dataFolder / "rooms_time.txt"), texts);
  loadJourney(database, readPipeTable(dataFolder / "journey.txt"), texts);
  loadEvents(database, readPipeTable(dataFolder / "events.txt"));
  checkEventAndPastimeActors(database);
  loadAtlasRegions(database, readPipeTable(dataFolder / "atlas_regions.txt"));
  loadSealedRegions(database, optionalTable("sealed_regions.txt"));
  loadAtlasRooms(database, readPipeTable(dataFolder / "atlas_rooms.txt"));
  loadAtlasSites(database, readPipeTable(dataFolder / "atlas_sites.txt"));
  checkAtlas(database);
  loadRegionTravel(database, optionalTable("region_travel.txt"), english);
  // Follows the atlas steps: loadRoutes looks up the regions, loadRouteRooms the sites and
  // checkRoutes the atlas rooms. Running it earlier would refuse valid routes or miss discovered
  // sites.
  loadRoutes(database, readPipeTable(dataFolder / "routes.txt"));
  loadRouteRooms(database, readPipeTable(dataFolder / "route_rooms.txt"));
  checkRoutes(database);
  loadHealerRelocations(database, readPipeTable(dataFolder / "healer_relocations.txt"));
}

}  // namespace yorl
