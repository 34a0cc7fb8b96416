// Room tables: area weather, cities, maps, portals, room properties, battle terrains, exits, positions and stairs.
#include <gtest/gtest.h>

#include "content/database.h"
#include "content/tables/room_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addRoom;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::textRows;
using tablestest::Texts;

// Shared by the row tests below. An empty error means the load must return; otherwise the whole
// message is compared, so a row refused for the wrong reason fails too.
struct RoomLoadCase {
  const char* name;
  Table rows;
  std::string error;
};

// Hours are separated by commas, empty pieces are skipped, and each must be from 0 to 23 and occur
// once. Area names may not repeat even with a different weather. The text "stoi" is the standard
// library's own message, which the loader lets through unchanged.
TEST(TablesRoomsTest, AreaWeatherRows) {
  const std::vector<RoomLoadCase> cases = {
      {"rain all day", pipeRows({"coast|rain|"}), ""},
      {"hours with empty pieces", pipeRows({"coast|sun|6,7,,8,"}), ""},
      {"hour 24", pipeRows({"coast|rain|24"}), "Invalid area weather hour"},
      {"negative hour", pipeRows({"coast|rain|-1"}), "Invalid area weather hour"},
      {"hour twice", pipeRows({"coast|rain|5,5"}), "Invalid area weather hour"},
      {"capital weather", pipeRows({"coast|Rain"}), "Invalid area weather"},
      {"empty area", pipeRows({"|sun"}), "Invalid area weather"},
      {"area twice", pipeRows({"coast|sun", "coast|rain"}), "Invalid area weather"},
      {"hour without digits", pipeRows({"coast|sun|x"}), "stoi"},
  };
  for (const RoomLoadCase& c : cases) {
    Database database;
    EXPECT_EQ(errorOf([&] { loadAreaWeather(database, c.rows); }), c.error) << c.name;
  }
  Database database;
  // The first row splits into 6, 7, empty, 8 and empty, leaving three hours. The second has no
  // hours field at all, which gives an empty set, the form used for weather that lasts all day.
  loadAreaWeather(database, pipeRows({"coast|sun|6,7,,8,", "peak|hail"}));
  ASSERT_EQ(database.areaWeather.size(), 2u);
  EXPECT_EQ(database.areaWeather[0].weather, "sun");
  EXPECT_EQ(database.areaWeather[0].hours, (std::set<std::int32_t>{6, 7, 8}));
  EXPECT_EQ(database.areaWeather[1].area, "peak");
  EXPECT_TRUE(database.areaWeather[1].hours.empty());
}

TEST(TablesRoomsTest, CitiesCollapseRepeats) {
  Database database;
  // The first field alone counts, and the set absorbs the second "town_a" where other tables would
  // refuse a repeated row.
  loadCities(database, pipeRows({"town_a|ignored", "town_b", "town_a"}));
  EXPECT_EQ(database.cities, (std::set<std::string>{"town_a", "town_b"}));
}

// Rows of four, five or eight fields are accepted here and six are refused. The cases use textRows
// because trailing empty fields decide the count: "r1|two|||" has five. In the eight-field form
// the sixth field refers to a shared text and the eighth to a shared grid, which is required.
TEST(TablesRoomsTest, MapRows) {
  const std::vector<RoomLoadCase> cases = {
      {"five fields without grid", textRows({"r1|two|||"}), ""},
      {"four fields", textRows({"r1|two||ab/cd"}), ""},
      {"eight fields with grid reference", textRows({"r1|two||||||g1"}), ""},
      {"eight fields without grid", textRows({"r1|two||||||"}), "Missing referenced map grid: r1"},
      {"six fields", textRows({"r1|two||||"}), "Invalid room description columns: maps"},
      {"unequal rows", textRows({"r1|two||abc/de|"}), "Unequal map width: r1"},
      {"missing identifier", textRows({"|two|||"}), "Duplicate or missing map ID"},
      {"identifier twice", textRows({"r1|a|||", "r1|b|||"}), "Duplicate or missing map ID"},
      {"inline description without text", textRows({"r2|two|words||"}),
       "Missing English world text: world.room.r2.base.description"},
      {"inline and reference", textRows({"r1|two|words|||t1||g1"}),
       "Room description has both inline text and reference: t1"},
      {"unknown grid reference", textRows({"r1|two||||||gx"}), "Unknown room description reference: gx"},
  };
  // The grid pool is passed to loadMaps directly, while the pool of room texts is bound into the
  // text builders, so "g1" and "t1" are looked up in different places.
  const RoomDescriptionPool grids = {{"g1", "ab/cd"}};
  for (const RoomLoadCase& c : cases) {
    Database database;
    // Holds a description for "r1" but none for "r2", which is what makes the inline text of "r2"
    // fail.
    Texts texts({"world.room.r1.base.description"}, {{"t1", "pool words"}});
    EXPECT_EQ(errorOf([&] { loadMaps(database, c.rows, texts.keys(), grids); }), c.error) << c.name;
  }
}

TEST(TablesRoomsTest, MapRecordFromRow) {
  Database database;
  // The catalog renders each key as itself, so the checks below show which key a text was built
  // from and not the words written in the row or pool.
  Texts texts({"world.room.r1.base.description", "world.room.r1.base.long_description", "world.room_text.t1"},
              {{"t1", "pool words"}});
  // The grid ends in a slash, which must not add an empty fourth row. The three rows cover inline
  // text, no text or grid, and references.
  loadMaps(database, textRows({"r1|second text|inline|abc/def/ghi/|long", "r2|x|||", "r3|y||||t1||g1"}), texts.keys(),
           {{"g1", "xy"}});
  const Map& room = database.maps.at("r1");
  EXPECT_EQ(room.secondText, "second text");
  EXPECT_EQ(room.grid, (std::vector<std::string>{"abc", "def", "ghi"}));
  // Both sizes come from the grid: the width from the length of its rows, the height from their
  // number.
  EXPECT_EQ(room.width, 3);
  EXPECT_EQ(room.height, 3);
  EXPECT_EQ(texts.render(room.description), "world.room.r1.base.description");
  EXPECT_EQ(texts.render(room.longDescription), "world.room.r1.base.long_description");
  const Map& bare = database.maps.at("r2");
  EXPECT_EQ(bare.width, 0);
  EXPECT_EQ(bare.height, 0);
  EXPECT_EQ(texts.render(bare.description), "");
  // The map table does not carry these two values, so they are still at their defaults here and
  // are filled by the room and battle terrain tables.
  EXPECT_EQ(bare.terrain, "interior");
  EXPECT_EQ(bare.battleTerrain, gen4::BattleTerrain::Building);
  const Map& referenced = database.maps.at("r3");
  EXPECT_EQ(texts.render(referenced.description), "world.room_text.t1");
  EXPECT_EQ(referenced.grid, (std::vector<std::string>{"xy"}));
}

// A portal row holds room, column, row, target room, target column and target row.
TEST(TablesRoomsTest, PortalRows) {
  Database database;
  addRoom(database, "r1");
  // "r9" is not a room, yet the row loads, as this step does not check targets. The bare "r1"
  // shows that missing fields still give a portal, one with an empty target.
  loadPortals(database, pipeRows({"r1|1|2|r9|3|4", "r1"}));
  ASSERT_EQ(database.maps.at("r1").portals.size(), 2u);
  const Portal& portal = database.maps.at("r1").portals[0];
  EXPECT_EQ(std::tie(portal.x, portal.y, portal.target, portal.targetX, portal.targetY),
            std::make_tuple(1, 2, std::string("r9"), 3, 4));
  EXPECT_EQ(database.maps.at("r1").portals[1].target, "");
  // An unknown room surfaces as the exception of the map lookup, without a message of the loader's
  // own.
  EXPECT_THROW(loadPortals(database, pipeRows({"rx|1|2|r1"})), std::out_of_range);
  // Both the room and the number are wrong here. Getting invalid_argument shows that the numbers
  // are read before the room is looked up.
  EXPECT_THROW(loadPortals(database, pipeRows({"rx|a"})), std::invalid_argument);
}

// After the room come four exits, terrain, area kind, surface, encounter chance, music, weather
// area, gate trainer, gate message and gate target. The chance runs from 0 to 100 inclusive.
TEST(TablesRoomsTest, RoomPropertyRows) {
  const std::vector<RoomLoadCase> cases = {
      {"full row", pipeRows({"r1|n|s|w|e|grass|forest|water|15|theme|coast|trainer_a|closed|r2"}), ""},
      {"rate 0", pipeRows({"r1|||||t|a|s|0"}), ""},
      {"rate 100", pipeRows({"r1|||||t|a|s|100"}), ""},
      {"rate -1", pipeRows({"r1|||||t|a|s|-1"}), "Invalid encounter chance"},
      {"rate 101", pipeRows({"r1|||||t|a|s|101"}), "Invalid encounter chance"},
      {"gate text missing", pipeRows({"r2|||||t|a|s|0||||x"}),
       "Missing English world text: world.room.r2.gate_message"},
  };
  for (const RoomLoadCase& c : cases) {
    Database database;
    addRoom(database, "r1");
    addRoom(database, "r2");
    // A filled gate message field demands a text in the catalog, and only "r1" has one, so the
    // same field on "r2" is an error.
    Texts texts({"world.room.r1.gate_message"});
    EXPECT_EQ(errorOf([&] { loadRooms(database, c.rows, texts.keys()); }), c.error) << c.name;
  }
  Database database;
  addRoom(database, "r1");
  addRoom(database, "r2");
  addRoom(database, "r3");
  Texts texts({"world.room.r1.gate_message"});
  // Unlike the map table, this one adds no rooms: a row must name a room that is already loaded.
  EXPECT_THROW(loadRooms(database, pipeRows({"rx|a"}), texts.keys()), std::out_of_range);
  // "r2" appears twice to show that a later row replaces an earlier one, and its second row stops
  // after the exits to show what missing fields become.
  loadRooms(database,
            pipeRows({"r1|n|s|w|e|grass|forest|water|15|theme|coast|trainer_a|closed|r2", "r2|x|||", "r2|n|s|w|e"}),
            texts.keys());
  const Map& full = database.maps.at("r1");
  // The exits are stored in the order north, south, west, east, the order of the fields in the
  // row.
  EXPECT_EQ(full.exits, (std::array<std::string, 4>{"n", "s", "w", "e"}));
  EXPECT_EQ(std::tie(full.terrain, full.areaKind, full.surface, full.music, full.weatherArea, full.gateTrainer,
                     full.gateTarget),
            std::make_tuple("grass", "forest", "water", "theme", "coast", "trainer_a", "r2"));
  EXPECT_EQ(full.encounterRate, 15);
  // The row says "closed", but the text is taken from the catalog under the room's key; the field
  // merely tells that there is a message.
  EXPECT_EQ(texts.render(full.gateMessage), "world.room.r1.gate_message");
  // The last row wins, and a short row empties what it leaves out except the weather area.
  const Map& shortRow = database.maps.at("r2");
  // The earlier row for "r2" had set this exit to "x".
  EXPECT_EQ(shortRow.exits[0], "n");
  EXPECT_EQ(std::tie(shortRow.terrain, shortRow.areaKind, shortRow.surface, shortRow.music, shortRow.weatherArea),
            std::make_tuple("", "", "", "", "settlement"));
  EXPECT_EQ(texts.render(shortRow.gateMessage), "");
  // A room without any row keeps the defaults of Map. That differs from a short row, which
  // overwrites terrain, area kind and surface with empty texts.
  const Map& untouched = database.maps.at("r3");
  EXPECT_EQ(std::tie(untouched.terrain, untouched.areaKind, untouched.surface),
            std::make_tuple("interior", "town", "none"));
}

// This loader takes a path and reads the file itself, so the cases are raw bytes. Comment lines,
// blank lines and Windows line ends are accepted. Each room must occur exactly once: a repeat, an
// unknown room and a room left out are all refused.
TEST(TablesRoomsTest, BattleTerrainFile) {
  struct FileCase {
    const char* name;
    std::string bytes;
    std::string error;
  };
  const std::vector<FileCase> cases = {
      {"every room", "# rooms\r\nr1|grass\r\n\r\nr2|water\n", ""},
      // The table reader refuses a row of another count of fields, naming its line.
      {"two bars", "r1|grass|x\nr2|water\n", "line 1: 3 fields, where the rows of battle_terrains.txt have 2"},
      {"no bar", "r1|grass\nr2 water\n", "line 2: 1 field, where the rows of battle_terrains.txt have 2"},
      {"capital terrain", "r1|Grass\nr2|water\n", "Invalid or duplicate battle terrain: r1"},
      {"unknown room", "r1|grass\nrx|water\n", "Invalid or duplicate battle terrain: rx"},
      {"room twice", "r1|grass\nr1|cave\n", "Invalid or duplicate battle terrain: r1"},
      {"room missing", "r1|grass\n", "Incomplete battle terrain table"},
  };
  for (const FileCase& c : cases) {
    testing::TempFolder folder;
    Database database;
    addRoom(database, "r1");
    addRoom(database, "r2");
    const auto path = folder.write("battle_terrains.txt", c.bytes);
    EXPECT_EQ(errorOf([&] { loadBattleTerrains(database, path); }), c.error) << c.name;
    // Both rooms have a terrain to compare only after a file that was accepted in full.
    if (c.error.empty()) {
      EXPECT_EQ(database.maps.at("r1").battleTerrain, gen4::BattleTerrain::Grass);
      EXPECT_EQ(database.maps.at("r2").battleTerrain, gen4::BattleTerrain::Water);
    }
  }
  // A missing file is an error that names the full path; this table is not optional.
  testing::TempFolder folder;
  Database database;
  EXPECT_EQ(errorOf([&] { loadBattleTerrains(database, folder.path("battle_terrains.txt")); }),
            "Cannot open " + folder.path("battle_terrains.txt").string());
}

TEST(TablesRoomsTest, ExitsNameRooms) {
  Database database;
  // The four places are north, south, west and east. An empty one means there is no way out on
  // that side and must not be looked up as a room.
  addRoom(database, "a").exits = {"", "b", "", ""};
  addRoom(database, "b");
  EXPECT_EQ(errorOf([&] { checkRoomExits(database); }), "");
  database.maps.at("b").exits[kEast] = "nowhere";
  EXPECT_EQ(errorOf([&] { checkRoomExits(database); }), "Unknown room exit: b -> nowhere");
}

// A row is room, column, row and an optional floor, which counts as 0 when left out. That is why
// "b|0|0|0" collides with "a|0|0", while "b|0|0|1" lies above it and is accepted. Floors reach
// from -100 to at least 1, and 101 is refused.
TEST(TablesRoomsTest, PositionRows) {
  const std::vector<RoomLoadCase> cases = {
      {"floors", pipeRows({"a|0|0", "b|0|0|1", "c| -2|+3|-100"}), ""},
      {"same place", pipeRows({"a|0|0", "b|0|0|0", "c|1|1"}), "Overlapping or invalid room position: b"},
      {"room twice", pipeRows({"a|0|0", "a|1|0", "c|1|1"}), "Overlapping or invalid room position: a"},
      {"unknown room", pipeRows({"x|0|0"}), "Overlapping or invalid room position: x"},
      {"letter after digits", pipeRows({"a|1a|0"}), "Invalid spatial coordinate"},
      {"blank after digits", pipeRows({"a|1 |0"}), "Invalid spatial coordinate"},
      {"empty coordinate", pipeRows({"a||0"}), "stoi"},
      {"floor 101", pipeRows({"a|0|0|101"}), "Invalid room floor"},
      {"two fields", pipeRows({"a|0"}), "Invalid room position columns"},
      {"five fields", pipeRows({"a|0|0|0|0"}), "Invalid room position columns"},
      {"room without position", pipeRows({"a|0|0", "b|1|0"}), "Missing room positions"},
  };
  for (const RoomLoadCase& c : cases) {
    Database database;
    // The load demands a position for each room in the database, so an accepted case has to place
    // all three.
    for (const char* id : {"a", "b", "c"}) {
      addRoom(database, id);
    }
    EXPECT_EQ(errorOf([&] { loadPositions(database, c.rows); }), c.error) << c.name;
  }
  Database database;
  for (const char* id : {"a", "b", "c"}) {
    addRoom(database, id);
  }
  // A leading blank or plus sign is accepted in a number, while anything after the digits is
  // refused.
  const RoomPositions positions = loadPositions(database, pipeRows({"a|0|0", "b|0|0|1", "c| -2|+3|-100"}));
  // The floor is also stored in the room itself, whereas column and row are read here from the
  // returned positions, which the direction and stair checks take as input.
  EXPECT_EQ(database.maps.at("b").floor, 1);
  EXPECT_EQ(database.maps.at("c").floor, -100);
  EXPECT_EQ(positions.at("c").x, -2);
  EXPECT_EQ(positions.at("c").y, 3);
}

// Room "a" at (0, 0) with one exit to "b"; the case places "b" and sets its way back.
TEST(TablesRoomsTest, DirectionsAreTwoWayAndAdjacent) {
  // The position is given as column, row and floor.
  struct DirectionCase {
    const char* name;
    std::size_t direction;
    RoomPosition there;
    std::size_t back;
    std::string error;
  };
  // Going north lowers the row number and going east raises the column number. "b" at (0, 1) is
  // therefore south of "a", and a north exit leading there is refused, as is any change of floor.
  const std::vector<DirectionCase> cases = {
      {"north", kNorth, {0, -1, 0}, kSouth, ""},
      {"south", kSouth, {0, 1, 0}, kNorth, ""},
      {"west", kWest, {-1, 0, 0}, kEast, ""},
      {"east", kEast, {1, 0, 0}, kWest, ""},
      {"north but lower row", kNorth, {0, 1, 0}, kSouth, "Inconsistent room direction: a"},
      {"north on another floor", kNorth, {0, -1, 1}, kSouth, "Inconsistent room direction: a"},
      {"way back on the wrong side", kNorth, {0, -1, 0}, kNorth, "Inconsistent room direction: a"},
  };
  for (const DirectionCase& c : cases) {
    Database database;
    addRoom(database, "a").exits[c.direction] = "b";
    // With back set to north, "b" does lead to "a" but from the side where "a" does not lie, so
    // merely having a way back is not enough.
    addRoom(database, "b").exits[c.back] = "a";
    const RoomPositions positions = {{"a", {0, 0, 0}}, {"b", c.there}};
    EXPECT_EQ(errorOf([&] { checkRoomDirections(database, positions); }), c.error) << c.name;
  }
}

// A row is room, stairs up and stairs down, and the last may be left out. The loader checks the
// room that has the stairs; where they lead is left to checkStairs.
TEST(TablesRoomsTest, StairRows) {
  const std::vector<RoomLoadCase> cases = {
      {"up and down", pipeRows({"a|b", "b||a"}), ""},
      {"one field", pipeRows({"a"}), "Invalid stair row"},
      {"four fields", pipeRows({"a|b|c|d"}), "Invalid stair row"},
      {"unknown room", pipeRows({"x|a"}), "Invalid stair row"},
      {"room twice", pipeRows({"a|b", "a|b"}), "Invalid stair row"},
  };
  for (const RoomLoadCase& c : cases) {
    Database database;
    addRoom(database, "a");
    addRoom(database, "b");
    EXPECT_EQ(errorOf([&] { loadStairs(database, c.rows); }), c.error) << c.name;
  }
  Database database;
  addRoom(database, "a");
  addRoom(database, "b");
  // The row for "b" leaves its second field empty, so a room can have stairs down without stairs
  // up.
  loadStairs(database, pipeRows({"a|b", "b||a"}));
  EXPECT_EQ(database.maps.at("a").stairsUp, "b");
  EXPECT_EQ(database.maps.at("a").stairsDown, "");
  EXPECT_EQ(database.maps.at("b").stairsDown, "a");
}

// Room "a" on floor 0 at (0, 0) with stairs up to "b"; the case places "b" and sets its stairs down.
TEST(TablesRoomsTest, StairsLeadStraightUpAndBack) {
  // The terrain belongs to "b", the room the stairs lead to.
  struct StairCase {
    const char* name;
    std::string up;
    RoomPosition there;
    std::string back;
    std::string terrain;
    std::string error;
  };
  // Stairs up must end exactly one floor higher at the same column and row, with stairs down
  // leading back, and not in a water room. From floor 0, floor 2 is too far and (1, 0) is beside
  // the stairs.
  const std::vector<StairCase> cases = {
      {"straight up", "b", {0, 0, 1}, "a", "cave", ""},
      {"two floors up", "b", {0, 0, 2}, "a", "cave", "Inconsistent stairs: a"},
      {"moved sideways", "b", {1, 0, 1}, "a", "cave", "Inconsistent stairs: a"},
      {"no way back", "b", {0, 0, 1}, "", "cave", "Inconsistent stairs: a"},
      {"into water", "b", {0, 0, 1}, "a", "water", "Inconsistent stairs: a"},
      {"unknown room", "x", {0, 0, 1}, "", "cave", "Unknown stair destination"},
  };
  for (const StairCase& c : cases) {
    Database database;
    addRoom(database, "a").stairsUp = c.up;
    Map& b = addRoom(database, "b");
    b.stairsDown = c.back;
    b.terrain = c.terrain;
    // The positions are given directly, so the floor is taken from here and the rooms need no call
    // of loadPositions first.
    const RoomPositions positions = {{"a", {0, 0, 0}}, {"b", c.there}};
    EXPECT_EQ(errorOf([&] { checkStairs(database, positions); }), c.error) << c.name;
  }
}

// Flights and rest stops put the player at column 3 of row 2 without looking at the grid.
TEST(TablesRoomsTest, FlyAndRestRoomsHaveAWalkableArrivalSpot) {
  // Rows and columns count from 0, so the spot is the fourth character of the third row. In
  // "#...#" that is a floor cell, and in "#..##" it is a wall.
  const std::string open = "#####/#...#/#...#";
  struct ArrivalCase {
    const char* name;
    std::string grid;
    // "city", "morgenau", "healer" or "plain".
    std::string role;
    std::string error;
  };
  // A grid too small for the spot fails like a wall: two rows have no row 2, and "#.#" has no
  // column 3. The last case has the same wall as the second but is accepted, because nobody
  // arrives in a plain room.
  const std::vector<ArrivalCase> cases = {
      {"open city", open, "city", ""},
      {"city with a wall there", "#####/#...#/#..##", "city", "Arrival spot at column 3, row 2 is not walkable: a"},
      {"city of two rows", "#####/#...#", "city", "Arrival spot at column 3, row 2 is not walkable: a"},
      {"city of three columns", "###/#.#/#.#", "city", "Arrival spot at column 3, row 2 is not walkable: a"},
      {"the first Fly destination", "#####/#...#/#..##", "morgenau",
       "Arrival spot at column 3, row 2 is not walkable: morgenau"},
      {"a healer's room", "#####/#...#/#..##", "healer", "Arrival spot at column 3, row 2 is not walkable: a"},
      {"water counts as walkable", "~~~~~/~~~~~/~~~~~", "healer", ""},
      {"any other room", "#####/#...#/#..##", "plain", ""},
  };
  for (const ArrivalCase& c : cases) {
    Database database;
    // "morgenau" is checked because of its name alone; the test neither lists it as a city nor
    // gives it a healer.
    const std::string id = c.role == "morgenau" ? "morgenau" : "a";
    Map& room = addRoom(database, id);
    std::string rest = c.grid;
    // Cuts the grid text at each slash, so "###/#.#/#.#" gives three rows. The loop has no
    // condition of its own because the last piece, which has no slash after it, must still be
    // added.
    for (std::size_t slash = rest.find('/');; slash = rest.find('/')) {
      room.grid.push_back(rest.substr(0, slash));
      // Must come before the erase: npos + 1 wraps to 0, which would erase nothing and repeat the
      // last row without end.
      if (slash == std::string::npos) break;
      rest.erase(0, slash + 1);
    }
    if (c.role == "city") database.cities.insert(id);
    if (c.role == "healer") {
      // The room is recognised by the role of a character in it.
      Actor nurse;
      nurse.id = "nurse";
      nurse.role = "healer";
      room.actors.push_back(nurse);
    }
    EXPECT_EQ(errorOf([&] { checkArrivalSpots(database); }), c.error) << c.name;
  }
}

// The whole room step over a small data folder, with and without "stairs.txt".
TEST(TablesRoomsTest, RoomStepReadsItsFilesInOrder) {
  // The stairs file is optional, so the step must succeed without it and leave the stairs empty.
  for (const bool withStairs : {false, true}) {
    testing::TempFolder folder;
    folder.write("maps.txt", "hall|h||ab/cd|\nattic|a|||\nyard|y|||\n");
    // The files depend on each other: portals, room properties, terrains and positions all name
    // rooms that must already have come from "maps.txt".
    folder.write("portals.txt", "hall|0|1|yard|2|2\n");
    folder.write("actors.txt", "");
    folder.write("encounters.txt", "yard|25|2|4|10\n");
    folder.write("objects.txt", "");
    // The exits have to agree with the positions below: the hall leads north to the yard, which
    // lies one row up at -1 and leads south again. The hall and the attic leave their encounter
    // chance empty, which is accepted.
    folder.write("rooms.txt", "hall|yard||||||||||||\nyard||hall|||grass|route||20|||||\nattic|||||||||||||\n");
    folder.write("battle_terrains.txt", "hall|building\nattic|building\nyard|grass\n");
    // The attic shares the hall's column and row one floor higher, as the stairs written below
    // require.
    folder.write("positions.txt", "hall|0|0\nattic|0|0|1\nyard|0|-1\n");
    if (withStairs) {
      folder.write("stairs.txt", "hall|attic\nattic||hall\n");
    }
    Database database;
    // An empty catalog is enough, because no row here fills a description or gate message that
    // would need a text.
    Texts texts({});
    // Stops the test on an error, since the checks below look up rooms that a failed load may not
    // have made.
    ASSERT_EQ(errorOf([&] { loadRoomTables(database, folder.root(), texts.keys(), {}); }), "") << withStairs;
    EXPECT_EQ(database.maps.at("hall").grid.size(), 2u);
    // The slot keeps the four numbers in the order they follow the room name in the row.
    EXPECT_EQ(database.maps.at("yard").encounters, (std::vector<EncounterSlot>{{25, 2, 4, 10}}));
    EXPECT_EQ(database.maps.at("yard").battleTerrain, gen4::BattleTerrain::Grass);
    EXPECT_EQ(database.maps.at("attic").floor, 1);
    EXPECT_EQ(database.maps.at("hall").stairsUp, withStairs ? "attic" : "");
  }
}

}  // namespace
}  // namespace yorl
