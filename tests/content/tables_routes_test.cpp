// Numbered routes, their rooms and connectivity, healer relocations, and the whole travel step of the load.
#include <gtest/gtest.h>

#include <functional>

#include "content/database.h"
#include "content/tables/journey_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addRoom;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::Texts;

// With the default area kind the result is a room that loadRouteRooms accepts without a passage
// mark. Callers use the returned reference to set exits or to change one property, so that a
// refused room differs from an accepted one in a known way.
Map& addOpenRoom(Database& database, const std::string& id, const std::string& areaKind = "route") {
  Map& room = addRoom(database, id);
  room.terrain = "grass";
  room.areaKind = areaKind;
  room.weatherArea = "field";
  return room;
}

// West to east: a - b - c, and d east of c with only a way from d back to c; "tunnel" is a cave room, "inn" an
// interior, "square" a town room. All rooms lie in region "north"; "far" lies in region "south".
Database routeDatabase() {
  Database database;
  addOpenRoom(database, "a").exits[kEast] = "b";
  Map& b = addOpenRoom(database, "b");
  b.exits[kWest] = "a";
  b.exits[kEast] = "c";
  addOpenRoom(database, "c").exits[kWest] = "b";
  // Room c gets no east exit, so a walk that starts at c cannot reach d, while one that starts at
  // d reaches c. Two of the connection cases depend on this one-way link.
  addOpenRoom(database, "d").exits[kWest] = "c";
  addOpenRoom(database, "tunnel", "cave");
  addOpenRoom(database, "far");
  // Built with addRoom alone, so it does not get the terrain, area kind and weather area that
  // addOpenRoom sets.
  addRoom(database, "inn");
  addOpenRoom(database, "square", "town");
  // Keeps the area kind "route" and differs from an accepted room only in its weather area, so
  // that property alone accounts for its refusal.
  addOpenRoom(database, "hamlet").weatherArea = "settlement";
  database.atlasRegions["north"] = AtlasRegion{"", "a", ""};
  database.atlasRegions["south"] = AtlasRegion{"", "far", ""};
  // This has to run after the last room is added, because a room added later would have no region
  // in atlasRooms.
  for (const auto& [id, room] : database.maps) {
    database.atlasRooms[id] = id == "far" ? "south" : "north";
  }
  return database;
}

// The columns are identifier, number, third text, anchor room and region. Number and identifier
// must each be unique in the table, and the anchor and the region must already be in the database.
// Whether the anchor lies in that region is not decided here but in checkRoutes.
TEST(TablesRoutesTest, RouteRows) {
  struct RouteCase {
    const char* name;
    Table rows;
    std::string error;
  };
  // An empty error means that the rows load. "stoi" is the text of the exception that std::stoi
  // throws in libstdc++, so a number without digits surfaces as that exception and not as the
  // loader's own message.
  const std::vector<RouteCase> cases = {
      {"two routes", pipeRows({"route1|1|x|a|north", "route2|2|x|far|south"}), ""},
      {"same number", pipeRows({"route1|1|x|a|north", "route2|1|x|far|south"}), "Invalid numbered route"},
      {"same identifier", pipeRows({"route1|1|x|a|north", "route1|2|x|far|south"}), "Invalid numbered route"},
      {"empty identifier", pipeRows({"|1|x|a|north"}), "Invalid numbered route"},
      {"number 0", pipeRows({"route1|0|x|a|north"}), "Invalid numbered route"},
      {"empty third column", pipeRows({"route1|1||a|north"}), "Invalid numbered route"},
      {"unknown anchor", pipeRows({"route1|1|x|moon|north"}), "Invalid numbered route"},
      {"unknown region", pipeRows({"route1|1|x|a|west"}), "Invalid numbered route"},
      {"number without digits", pipeRows({"route1|one|x|a|north"}), "stoi"},
  };
  for (const RouteCase& c : cases) {
    // Each case needs its own database, since a route1 left by the case before would make the next
    // route1 a duplicate.
    Database database = routeDatabase();
    EXPECT_EQ(errorOf([&] { loadRoutes(database, c.rows); }), c.error) << c.name;
  }
  Database database = routeDatabase();
  loadRoutes(database, pipeRows({"route1|7|third|a|north"}));
  const NumberedRoute& route = database.routes.at("route1");
  EXPECT_EQ(std::tie(route.number, route.thirdText, route.anchor, route.region),
            std::make_tuple(7, "third", "a", "north"));
}

// The third column must be exactly "passage" for a cave room and must stay empty for other rooms.
// The error names the room, even when the route is what is unknown. A room may appear only once,
// so in "room twice" the first row loads and the second one fails.
TEST(TablesRoutesTest, RouteRoomRows) {
  struct RoomCase {
    const char* name;
    Table rows;
    std::string error;
  };
  const std::vector<RoomCase> cases = {
      {"open room and passage", pipeRows({"a|route1", "tunnel|route1|passage"}), ""},
      {"capital passage", pipeRows({"tunnel|route1|Passage"}), "Invalid numbered route room: tunnel"},
      {"passage outside a cave", pipeRows({"a|route1|passage"}), "Invalid numbered route room: a"},
      {"cave without passage", pipeRows({"tunnel|route1"}), "Invalid numbered route room: tunnel"},
      {"interior", pipeRows({"inn|route1"}), "Invalid numbered route room: inn"},
      {"town", pipeRows({"square|route1"}), "Invalid numbered route room: square"},
      {"settlement", pipeRows({"hamlet|route1"}), "Invalid numbered route room: hamlet"},
      {"unknown room", pipeRows({"moon|route1"}), "Invalid numbered route room: moon"},
      {"unknown route", pipeRows({"a|route9"}), "Invalid numbered route room: a"},
      {"room twice", pipeRows({"a|route1", "a|route1"}), "Invalid numbered route room: a"},
  };
  for (const RoomCase& c : cases) {
    Database database = routeDatabase();
    // Routes come first because a room row that names a route not yet loaded is refused.
    loadRoutes(database, pipeRows({"route1|1|x|a|north"}));
    EXPECT_EQ(errorOf([&] { loadRouteRooms(database, c.rows); }), c.error) << c.name;
  }
  Database database = routeDatabase();
  loadRoutes(database, pipeRows({"route1|1|x|a|north"}));
  // The row "tunnel|route1|passage" loads in the first case above. Here the site marked
  // "discovered" is the only difference, and it turns the same row into an error. The site must be
  // loaded before the route rooms for loadRouteRooms to see it.
  loadAtlasSites(database, pipeRows({"tunnel|x|cave|x|x|discovered"}));
  EXPECT_EQ(errorOf([&] { loadRouteRooms(database, pipeRows({"tunnel|route1|passage"})); }),
            "Secret numbered route passage: tunnel");
}

// A route is connected when its rooms can all be reached from the anchor by following exits in
// their own direction, without leaving the route. With rooms a and c only, the east exit of a
// leads to b, which is not on the route, so c is never reached.
TEST(TablesRoutesTest, RoutesAreConnectedAroundTheirAnchor) {
  struct ConnectionCase {
    const char* name;
    std::string routes;
    std::vector<std::string> rooms;
    std::function<void(Database&)> change;
    std::string error;
  };
  // Cases without a change still need something to call, because invoking an empty std::function
  // throws std::bad_function_call.
  const auto none = [](Database&) {};
  // Rooms c and d appear twice with different anchors: from c the only exit leads west to b, so d
  // is missed, but from d the west exit leads to c and the route holds together. An anchor may
  // carry a site marked "always" but not one marked "discovered".
  const std::vector<ConnectionCase> cases = {
      {"one stretch", "route1|1|x|a|north", {"a|route1", "b|route1", "c|route1"}, none, ""},
      {"two stretches", "route1|1|x|a|north", {"a|route1", "c|route1"}, none, "Disconnected numbered route: route1"},
      {"only a way from the far room back",
       "route1|1|x|c|north",
       {"c|route1", "d|route1"},
       none,
       "Disconnected numbered route: route1"},
      {"reached the other way", "route1|1|x|d|north", {"c|route1", "d|route1"}, none, ""},
      {"anchor on another route",
       "route1|1|x|a|north\nroute2|2|x|b|north",
       {"a|route2", "b|route2"},
       none,
       "Invalid numbered route anchor: route1"},
      {"anchor not on the route", "route1|1|x|a|north", {"b|route1"}, none, "Invalid numbered route anchor: route1"},
      {"anchor in another region", "route1|1|x|a|south", {"a|route1"}, none, "Invalid numbered route anchor: route1"},
      {"anchor with a secret site",
       "route1|1|x|a|north",
       {"a|route1"},
       [](Database& d) { loadAtlasSites(d, pipeRows({"a|x|shop|x|x|discovered"})); },
       "Secret route anchor: route1"},
      {"anchor with a listed site",
       "route1|1|x|a|north",
       {"a|route1"},
       [](Database& d) { loadAtlasSites(d, pipeRows({"a|x|shop|x|x|always"})); },
       ""},
  };
  for (const ConnectionCase& c : cases) {
    Database database = routeDatabase();
    Table routeRows;
    // One string holds the whole route table of a case: line breaks separate the rows and bars
    // separate the columns.
    for (const std::string& line : split(c.routes, '\n')) {
      routeRows.push_back(split(line, '|'));
    }
    // The loaders run outside errorOf, so the rows of a case must be acceptable to both of them.
    // Even an anchor in the wrong region gets through here, and only checkRoutes may report it.
    loadRoutes(database, routeRows);
    Table roomRows;
    for (const std::string& line : c.rooms) {
      roomRows.push_back(split(line, '|'));
    }
    loadRouteRooms(database, roomRows);
    // The change comes after both loads and before the check, so it can add sites that checkRoutes
    // sees but the loaders did not.
    c.change(database);
    EXPECT_EQ(errorOf([&] { checkRoutes(database); }), c.error) << c.name;
  }
}

// The columns are healer, source room and target room. The target must hold an actor of that name
// whose role is healer; the guide in room d has the right name but the wrong role. A source that
// still has a healer of its own is skipped without an error, yet it counts for the duplicate
// check.
TEST(TablesRoutesTest, HealerRelocationRows) {
  struct HealerCase {
    const char* name;
    Table rows;
    std::string error;
  };
  const std::vector<HealerCase> cases = {
      {"moved healer", pipeRows({"nurse|a|b"}), ""},
      {"source still has a healer", pipeRows({"nurse|c|b"}), ""},
      {"same source twice even when ignored", pipeRows({"nurse|c|b", "nurse|c|b"}), "Duplicate healer rest source: c"},
      {"target without that healer", pipeRows({"other|a|b"}), "Invalid healer relocation: other"},
      {"target with a guide of that name", pipeRows({"guide|a|d"}), "Invalid healer relocation: guide"},
      {"unknown source", pipeRows({"nurse|moon|b"}), "Invalid healer relocation: nurse"},
      {"unknown target", pipeRows({"nurse|a|moon"}), "Invalid healer relocation: nurse"},
      // A target always holds a healer, so a row from it changes nothing and no chain can form.
      {"row from a target", pipeRows({"nurse|a|b", "keeper|b|d"}), ""},
  };
  for (const HealerCase& c : cases) {
    Database database = routeDatabase();
    addActor(database, "b", "nurse", "healer");
    addActor(database, "c", "old_nurse", "healer");
    addActor(database, "d", "keeper", "healer");
    addActor(database, "d", "guide", "guide");
    EXPECT_EQ(errorOf([&] { loadHealerRelocations(database, c.rows); }), c.error) << c.name;
  }
  Database database = routeDatabase();
  addActor(database, "b", "nurse", "healer");
  addActor(database, "c", "old_nurse", "healer");
  // Room a has no healer, so its row is kept. Room c still has old_nurse, so its row is dropped
  // and the map from source to target holds a single entry.
  loadHealerRelocations(database, pipeRows({"nurse|a|b", "nurse|c|b"}));
  // The extra parentheses keep the preprocessor from splitting the map type and its braces at
  // their commas.
  EXPECT_EQ(database.healerRelocations, (std::map<std::string, std::string>{{"a", "b"}}));
}

// The travel step over a small data folder; the optional tables may be absent.
TEST(TablesRoutesTest, TravelStepReadsItsFilesInOrder) {
  for (const bool optional : {false, true}) {
    // Each pass gets its own folder, so the first one runs without sealed_regions.txt and
    // region_travel.txt.
    testing::TempFolder folder;
    folder.write("rooms_time.txt", "a|0|\n");
    folder.write("journey.txt", "rival|a\n");
    folder.write("events.txt", "");
    folder.write("atlas_regions.txt", "north|x|a|x\n");
    folder.write("atlas_rooms.txt", "a|north\nb|north\n");
    folder.write("atlas_sites.txt", "b|x|shop|x|x|\n");
    folder.write("routes.txt", "route1|1|x|a|north\n");
    folder.write("route_rooms.txt", "a|route1|\nb|route1|\n");
    folder.write("healer_relocations.txt", "");
    if (optional) {
      folder.write("sealed_regions.txt", "north\n");
      folder.write("region_travel.txt", "north|a|travel.north|stable|\n");
    }
    Database database;
    // The exit from a to b is needed for the load to succeed, because route1 has its anchor at a
    // and also lists b.
    addOpenRoom(database, "a").exits[kEast] = "b";
    addOpenRoom(database, "b").exits[kWest] = "a";
    // The first key is built from the journey row "rival|a"; the second is named outright in the
    // region_travel.txt row and goes unused in the pass without that file.
    Texts texts({"world.journey.rival.a.hint", "travel.north"});
    ASSERT_EQ(errorOf([&] { loadTravelTables(database, folder.root(), texts.keys(), texts.english()); }), "")
        << optional;
    EXPECT_EQ(database.timeRooms.size(), 1u);
    EXPECT_EQ(database.journey.size(), 1u);
    EXPECT_EQ(database.routeRooms.size(), 2u);
    EXPECT_EQ(database.sealedRegions.size(), optional ? 1u : 0u);
    EXPECT_EQ(database.regionTravel.size(), optional ? 1u : 0u);
  }
  // Room b has no row in atlas_rooms.txt, which makes the atlas incomplete. This folder has no
  // route or healer files, so the atlas check must fail before a read of those files could.
  testing::TempFolder folder;
  folder.write("rooms_time.txt", "");
  folder.write("journey.txt", "");
  folder.write("events.txt", "");
  folder.write("atlas_regions.txt", "north|x|a|x\n");
  folder.write("atlas_rooms.txt", "a|north\n");
  folder.write("atlas_sites.txt", "");
  Database database;
  addOpenRoom(database, "a");
  addOpenRoom(database, "b");
  Texts texts({});
  EXPECT_EQ(errorOf([&] { loadTravelTables(database, folder.root(), texts.keys(), texts.english()); }),
            "Incomplete regional atlas");
}

}  // namespace
}  // namespace yorl
