// Water travel tables: connections, areas, access rules and legacy shores read from a small data folder,
// with the exact refusal of every kind of bad row.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/water_tables.h"
#include "content/tables/water_travel.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addRoom;
using tablestest::errorOf;

// The shore looks south onto the lake, whose south side is an island and whose east side is a bay; a
// waterfall climbs north from the bay. The dock lies east of the shore; the field stands apart.
//
//            shore - dock          falls
//              |                     |
//            lake ---------------- bay
//              |
//            isle
Database waterWorld() {
  Database database;
  // The four exits stand in the order north, south, west, east, and an empty string means no exit.
  // The shore thus has the lake to its south and the dock to its east.
  const auto room = [&database](const std::string& id, const std::string& terrain,
                                const std::array<std::string, 4>& exits) {
    Map& map = addRoom(database, id);
    map.terrain = terrain;
    map.exits = exits;
  };
  // Exits are entered from both sides and in opposite directions, since the loader refuses a
  // connection whose rooms do not face each other. Cases that need a broken world change it
  // afterwards.
  room("shore", "sand", {"", "lake", "", "dock"});
  room("dock", "interior", {"", "", "shore", ""});
  room("lake", "water", {"shore", "isle", "", "bay"});
  room("bay", "water", {"falls", "", "lake", ""});
  room("falls", "water", {"", "bay", "", ""});
  room("isle", "grass", {"lake", "", "", ""});
  // An empty terrain counts as land. With no exits and no travel row the field also has no area,
  // which the legacy cases use.
  room("field", "", {"", "", "", ""});
  // A water room needs a site to pass the travel checks. Setting it directly lets these tests skip
  // the encounter files; the profile pond has no populations here, and the travel loader does not
  // ask for them.
  for (const char* water : {"lake", "bay", "falls"}) {
    database.waterSites[water] = "pond";
  }
  return database;
}

const std::string kTravel =
    "# from|to|kind|area\n"
    "shore|lake|embark|mere\n"
    "lake|shore|land|mere\n"
    "lake|isle|land|mere\n"
    "isle|lake|embark|mere\n"
    "lake|bay|surf|mere\n"
    "bay|lake|surf|mere\n"
    "bay|falls|waterfall_up|mere\n"
    "falls|bay|waterfall_down|mere\n"
    "shore|dock|shore|mere\n"
    "dock|shore|shore|mere\n";
// The fields are the two rooms, the condition and the text shown. The pair must be a connection of
// the travel table.
const std::string kAccess = "shore|lake|badges:1|The boatman waits.\n";
// The first room is the old position and the second the land room that takes its place. Both must
// belong to the same area.
const std::string kLegacy = "lake|shore\n";

// The text with its first occurrence of `from` replaced; the case is broken if `from` is not there.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // An edit that finds nothing would leave valid text behind, and a case expecting success would
  // then pass without testing its rule. Throwing makes a stale edit visible.
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    throw std::logic_error("no " + from);
  }
  return text.replace(at, from.size(), to);
}

// Stands for a file that exists but cannot be read: a folder of that name.
const std::string kUnreadable = "<folder>";

// For the three files, nullopt means that the file is not created, which differs from an empty
// file. The change is applied to the world before loading. The error may contain the mark
// {folder}, because the path of the temporary folder is not known until the case runs.
struct WaterCase {
  const char* name;
  std::optional<std::string> travel;
  std::optional<std::string> access;
  std::optional<std::string> legacy;
  std::function<void(Database&)> change;
  std::string error;
};

// Covers the three states of a file: absent, present with the given bytes, or a folder in its
// place. The mark for the folder is compared as a whole, so a table text cannot be mistaken for it
// unless it is exactly that string.
void writeFile(const testing::TempFolder& folder, const char* name, const std::optional<std::string>& bytes) {
  if (!bytes) {
    return;
  }
  if (*bytes == kUnreadable) {
    std::filesystem::create_directories(folder.path(name));
  } else {
    folder.write(name, *bytes);
  }
}

// Looks at the four tables together, because a late failure, such as a bad legacy row, must not
// leave the connections or areas of the earlier files behind.
void expectNoWaterTables(const Database& database, const char* name) {
  EXPECT_TRUE(database.waterConnections.empty()) << name;
  EXPECT_TRUE(database.waterAreas.empty()) << name;
  EXPECT_TRUE(database.waterAccessRules.empty()) << name;
  EXPECT_TRUE(database.legacyWaterShores.empty()) << name;
}

// The expected messages also pin the order of the checks. Field counts come before the content of
// a row, and terrain comes before the return edge. The direction of an edge is looked at before
// its return: with the two waterfall kinds swapped they still match each other, yet the error is
// about directions, since falls lies north of bay and waterfall_up must lead north. With
// waterfall_up both ways, the edge from bay has the right direction and fails on its return.
TEST(WaterTravel, RowsAndTheirRefusals) {
  // A change that does nothing lets the loop call the function without a test; calling an empty
  // std::function would throw.
  const auto none = [](Database&) {};
  // Edits are kept to one rule where possible, and some need two replacements to get there. For
  // two areas, both rows between shore and dock become coast, so they still agree with each other;
  // the conflict arises at the shore, which the embark row has already put into mere. Replacing
  // "mere\n" alters just the first row, so a mixed file with one carriage return is accepted,
  // while a second one leaves "mere\r" as a different area name.
  const std::vector<WaterCase> cases = {
      // Files present or absent.
      // Without the travel table no room is checked, although the water rooms have no area.
      {"no files", std::nullopt, std::nullopt, std::nullopt, none, ""},
      {"access without travel", std::nullopt, kAccess, std::nullopt, none, "Water access requires water travel data"},
      {"legacy without travel is not read", std::nullopt, std::nullopt, "nonsense", none, ""},
      {"all three files", kTravel, kAccess, kLegacy, none, ""},
      {"travel alone", kTravel, std::nullopt, std::nullopt, none, ""},
      // A folder at a table's name is the bounded reader's refusal, which names the file and its fault.
      {"unreadable travel", kUnreadable, std::nullopt, std::nullopt, none,
       "Cannot read {folder}/water_travel.txt: not a regular file"},
      {"unreadable access", kTravel, kUnreadable, kLegacy, none,
       "Cannot read {folder}/water_access.txt: not a regular file"},
      {"unreadable legacy", kTravel, kAccess, kUnreadable, none,
       "Cannot read {folder}/water_legacy_shores.txt: not a regular file"},
      // Line rules.
      {"carriage returns, comments and empty lines", "#x\r\n\r\n" + replaced(kTravel, "mere\n", "mere\r\n"),
       "# none\n\n" + kAccess, kLegacy, none, ""},
      {"blank before # is a row", kTravel + " # note\n", std::nullopt, std::nullopt, none,
       "line 12: 1 field, where the rows of water_travel.txt have 4 or 5"},
      // Only one carriage return is removed; the other stays in the area, which then differs.
      {"two carriage returns", replaced(kTravel, "mere\n", "mere\r\r\n"), std::nullopt, std::nullopt, none,
       "Ambiguous water area"},
      // Rows of the travel table.
      {"closing bar accepted", replaced(kTravel, "embark|mere\n", "embark|mere|\n"), kAccess, kLegacy, none, ""},
      {"fifth field", replaced(kTravel, "embark|mere\n", "embark|mere|x\n"), std::nullopt, std::nullopt, none,
       "Invalid water travel row"},
      // The table reader refuses rows of other counts of fields, naming their lines.
      {"two closing bars", replaced(kTravel, "embark|mere\n", "embark|mere||\n"), std::nullopt, std::nullopt, none,
       "line 2: 6 fields, where the rows of water_travel.txt have 4 or 5"},
      {"three fields", replaced(kTravel, "embark|mere\n", "embark\n"), std::nullopt, std::nullopt, none,
       "line 2: 3 fields, where the rows of water_travel.txt have 4 or 5"},
      {"empty area", replaced(kTravel, "embark|mere\n", "embark|\n"), std::nullopt, std::nullopt, none,
       "Invalid water travel row"},
      {"unknown kind", replaced(kTravel, "|surf|", "|swim|"), std::nullopt, std::nullopt, none,
       "Invalid water travel row"},
      {"kind in capitals", replaced(kTravel, "|surf|", "|Surf|"), std::nullopt, std::nullopt, none,
       "Invalid water travel row"},
      {"unknown room", kTravel + "lake|sea|surf|mere\n", std::nullopt, std::nullopt, none, "Invalid water travel row"},
      {"not neighbours", kTravel + "shore|isle|shore|mere\n", std::nullopt, std::nullopt, none,
       "Invalid water travel connection"},
      {"pair written twice", kTravel + "lake|bay|surf|mere\n", std::nullopt, std::nullopt, none,
       "Invalid water travel connection"},
      {"embark between water rooms", replaced(kTravel, "lake|bay|surf", "lake|bay|embark"), std::nullopt, std::nullopt,
       none, "Water travel terrain mismatch"},
      {"land onto water", replaced(kTravel, "lake|shore|land", "lake|shore|surf"), std::nullopt, std::nullopt, none,
       "Water travel terrain mismatch"},
      {"shore onto water", replaced(kTravel, "shore|lake|embark", "shore|lake|shore"), std::nullopt, std::nullopt, none,
       "Water travel terrain mismatch"},
      {"surf between land rooms", replaced(kTravel, "shore|dock|shore", "shore|dock|surf"), std::nullopt, std::nullopt,
       none, "Water travel terrain mismatch"},
      {"empty terrain is land", replaced(kTravel, "shore|dock|shore", "shore|dock|embark"), std::nullopt, std::nullopt,
       [](Database& d) { d.maps.at("dock").terrain = ""; }, "Water travel terrain mismatch"},
      {"two areas for one room",
       replaced(replaced(kTravel, "shore|dock|shore|mere", "shore|dock|shore|coast"), "dock|shore|shore|mere",
                "dock|shore|shore|coast"),
       std::nullopt, std::nullopt, none, "Ambiguous water area"},
      {"one-sided neighbours", kTravel, std::nullopt, std::nullopt,
       [](Database& d) {
         // The dock still leads to the shore, but north instead of west. The rooms remain
         // neighbours, so the connection check passes; the directions fail because the shore
         // reaches the dock by going east.
         d.maps.at("dock").exits = {"shore", "", "", ""};
       },
       "Invalid water directions"},
      {"waterfall up leads south",
       replaced(replaced(kTravel, "bay|falls|waterfall_up", "bay|falls|waterfall_down"), "falls|bay|waterfall_down",
                "falls|bay|waterfall_up"),
       std::nullopt, std::nullopt, none, "Invalid water directions"},
      // Embarking from the water is refused by its terrain before any return edge is looked at.
      {"embark returned as embark", replaced(kTravel, "lake|shore|land", "lake|shore|embark"), std::nullopt,
       std::nullopt, none, "Water travel terrain mismatch"},
      {"waterfall up returned as waterfall up", replaced(kTravel, "falls|bay|waterfall_down", "falls|bay|waterfall_up"),
       std::nullopt, std::nullopt, none, "Missing matching water return edge"},
      {"return row missing", replaced(kTravel, "dock|shore|shore|mere\n", ""), std::nullopt, std::nullopt, none,
       "Missing matching water return edge"},
      {"surf returned as whirlpool", replaced(kTravel, "bay|lake|surf", "bay|lake|whirlpool"), std::nullopt,
       std::nullopt, none, "Missing matching water return edge"},
      // Water rooms.
      {"water room without area", kTravel, std::nullopt, std::nullopt,
       [](Database& d) { addRoom(d, "pool").terrain = "water"; }, "Invalid water room"},
      {"water room without site", kTravel, std::nullopt, std::nullopt, [](Database& d) { d.waterSites.erase("falls"); },
       "Invalid water room"},
      {"water room with land encounters", kTravel, std::nullopt, std::nullopt,
       [](Database& d) {
         // Species 129 is not part of this world. An entry in the list of land encounters is
         // enough for the refusal, whatever it names.
         d.maps.at("bay").encounters.push_back({129, 5, 5, 10});
       },
       "Invalid water room"},
      {"trainer, npc and story actors on the water", kTravel, kAccess, kLegacy,
       [](Database& d) {
         // The three permitted kinds are spread over two water rooms, and the other files are
         // present too, so the load must succeed to its end.
         addActor(d, "lake", "swimmer", "trainer");
         addActor(d, "lake", "fisher", "npc");
         addActor(d, "bay", "ferryman", "story");
       },
       ""},
      {"guide on the water", kTravel, std::nullopt, std::nullopt,
       [](Database& d) {
         // The trainer comes first on purpose: the room then holds a permitted actor and a refused
         // one, and a check that stopped at the first actor would miss the guide.
         addActor(d, "bay", "swimmer", "trainer");
         addActor(d, "bay", "helper", "guide");
       },
       "Only trainers, NPCs and story actors may occupy water rooms"},
      {"guide on land", kTravel, std::nullopt, std::nullopt,
       [](Database& d) { addActor(d, "shore", "helper", "guide"); }, ""},
      {"exit without connection", kTravel, std::nullopt, std::nullopt,
       [](Database& d) {
         // The exits are set on both sides so that they face each other. What remains wrong is
         // that an exit of a water room has no row in the travel table. Stairs, tried in the next
         // case, need no such row.
         d.maps.at("lake").exits[kWest] = "field";
         d.maps.at("field").exits[kEast] = "lake";
       },
       "Unspecified water exit"},
      {"stairs of a water room", kTravel, std::nullopt, std::nullopt,
       [](Database& d) { d.maps.at("lake").stairsDown = "field"; }, ""},
      // Access rules.
      {"access row with closing bar", kTravel, "shore|lake|badges:1|The boatman waits.|\n", std::nullopt, none,
       "line 1: 5 fields, where the rows of water_access.txt have 4"},
      {"access row of three fields", kTravel, "shore|lake|badges:1\n", std::nullopt, none,
       "line 1: 3 fields, where the rows of water_access.txt have 4"},
      {"access row of five fields", kTravel, "shore|lake|badges:1|Wait.|Later.\n", std::nullopt, none,
       "line 1: 5 fields, where the rows of water_access.txt have 4"},
      {"blank condition", kTravel, "shore|lake| \t|Wait.\n", std::nullopt, none, "Invalid water access row"},
      {"blank text", kTravel, "shore|lake|badges:1|\t \n", std::nullopt, none, "Invalid water access row"},
      {"access without connection", kTravel, "shore|falls|badges:1|Wait.\n", std::nullopt, none,
       "Invalid water access row"},
      {"access rule twice", kTravel, kAccess + "shore|lake|badges:2|Later.\n", std::nullopt, none,
       "Invalid water access row"},
      {"access rule per direction", kTravel, kAccess + "lake|shore|badges:2|Later.\n", kLegacy, none, ""},
      // Legacy shores.
      {"legacy without bar", kTravel, kAccess, "lake\n", none,
       "line 1: 1 field, where the rows of water_legacy_shores.txt have 2"},
      {"legacy with two bars", kTravel, kAccess, "lake|shore|\n", none,
       "line 1: 3 fields, where the rows of water_legacy_shores.txt have 2"},
      {"legacy onto itself", kTravel, kAccess, "shore|shore\n", none, "Invalid legacy water position mapping"},
      {"legacy onto water", kTravel, kAccess, "lake|bay\n", none, "Invalid legacy water position mapping"},
      {"legacy from unknown room", kTravel, kAccess, "sea|shore\n", none, "Invalid legacy water position mapping"},
      {"legacy onto unknown room", kTravel, kAccess, "lake|harbour\n", none, "Invalid legacy water position mapping"},
      {"legacy room without area", kTravel, kAccess, "field|shore\n", none, "Invalid legacy water position mapping"},
      {"current room without area", kTravel, kAccess, "lake|field\n", none, "Invalid legacy water position mapping"},
      {"current room of another area", kTravel + "field|meadow|shore|far\nmeadow|field|shore|far\n", kAccess,
       "lake|field\n",
       [](Database& d) {
         // The two rooms must face each other, or the added rows would fail as connections before
         // the legacy file is looked at. With them the field has the area far, so the refusal
         // comes from the lake being in mere and not from a missing area.
         d.maps.at("field").exits[kEast] = "meadow";
         addRoom(d, "meadow").exits[kWest] = "field";
       },
       "Invalid legacy water position mapping"},
      {"legacy room mapped twice", kTravel, kAccess, "lake|shore\nlake|dock\n", none,
       "Invalid legacy water position mapping"},
      {"land legacy room of the area", kTravel, kAccess, "isle|shore\nbay|dock\n", none, ""},
  };
  for (const WaterCase& entry : cases) {
    // Created anew for each case, because absent files are part of what is tested and a file from
    // the case before would fill the gap.
    testing::TempFolder folder;
    writeFile(folder, "water_travel.txt", entry.travel);
    writeFile(folder, "water_access.txt", entry.access);
    writeFile(folder, "water_legacy_shores.txt", entry.legacy);
    Database database = waterWorld();
    // Must run between building the world and loading, since the loader checks the rooms, sites
    // and actors as they stand at the call.
    entry.change(database);
    std::string expected = entry.error;
    // The mark {folder} is 8 characters long, which is the count replaced by the real path.
    // Messages without the mark are compared as written.
    if (const std::size_t at = expected.find("{folder}"); at != std::string::npos) {
      expected.replace(at, 8, folder.root().string());
    }
    EXPECT_EQ(errorOf([&] { loadWaterTravel(database, folder.root()); }), expected) << entry.name;
    // Two situations leave the tables empty: a refusal, and a load without a travel file. The
    // second has no error, as in the case where the legacy text is nonsense and is not read.
    if (!entry.error.empty() || !entry.travel) {
      expectNoWaterTables(database, entry.name);
      // The lookup must answer with an empty kind when there is no data, so callers can ask
      // without testing for the tables first.
      EXPECT_EQ(database.waterConnectionKind("shore", "lake"), "") << entry.name;
    }
  }
}

TEST(WaterTravel, KeepsTheTablesAndLooksUpKinds) {
  testing::TempFolder folder;
  folder.write("water_travel.txt", kTravel);
  // The second rule belongs to a surf connection, so rules are not limited to embarking. Its
  // condition is of another form than badges:1 and is kept as written.
  folder.write("water_access.txt", kAccess + "lake|bay|flag:starter|A current pulls east.\n");
  // The isle is land and lies in mere like the bay, which makes it a valid target beside the
  // shore.
  folder.write("water_legacy_shores.txt", kLegacy + "bay|isle\n");
  Database database = waterWorld();
  loadWaterTravel(database, folder.root());

  EXPECT_EQ(database.waterConnections.size(), 10U);
  // The last four pairs have no connection for different reasons: rooms that are not neighbours, a
  // room paired with itself, a room without rows and an unknown room. They give an empty kind
  // instead of an exception.
  const std::vector<std::array<const char*, 3>> kinds = {{"shore", "lake", "embark"},
                                                         {"lake", "shore", "land"},
                                                         {"lake", "bay", "surf"},
                                                         {"bay", "falls", "waterfall_up"},
                                                         {"falls", "bay", "waterfall_down"},
                                                         {"dock", "shore", "shore"},
                                                         {"shore", "isle", ""},
                                                         {"lake", "lake", ""},
                                                         {"field", "shore", ""},
                                                         {"nowhere", "lake", ""}};
  for (const auto& [from, to, kind] : kinds) {
    EXPECT_EQ(database.waterConnectionKind(from, to), kind) << from << " to " << to;
  }
  // A shore row gives both of its land rooms the area.
  const std::map<std::string, std::string> areas = {{"bay", "mere"},  {"dock", "mere"}, {"falls", "mere"},
                                                    {"isle", "mere"}, {"lake", "mere"}, {"shore", "mere"}};
  // Six of the seven rooms appear. The field has no travel row and must be missing from the map,
  // not present with an empty area.
  EXPECT_EQ(database.waterAreas, areas);
  ASSERT_EQ(database.waterAccessRules.size(), 2U);
  // Rules are found by the ordered pair of rooms, so a rule for shore to lake says nothing about
  // the way back.
  const WaterAccessRule& rule = database.waterAccessRules.at({"shore", "lake"});
  EXPECT_EQ(rule.from, "shore");
  EXPECT_EQ(rule.condition, "badges:1");
  EXPECT_EQ(rule.text.render(database.localization), "The boatman waits.");
  EXPECT_EQ(database.waterAccessRules.at({"lake", "bay"}).condition, "flag:starter");
  const std::map<std::string, std::string> shores = {{"bay", "isle"}, {"lake", "shore"}};
  EXPECT_EQ(database.legacyWaterShores, shores);
}

TEST(WaterTravel, LoadedLastWithTheWaterEncounters) {
  testing::TempFolder folder;
  // The profile has its three periods filled and is named by the sites below; a gap or an unused
  // profile would stop the load before the travel table is reached.
  folder.write("water_encounters.txt",
               "pond|surfing|0|129|5|5|1\npond|surfing|1|129|5|5|1\npond|surfing|2|129|5|5|1\n");
  folder.write("water_sites.txt", "lake|pond\nbay|pond\nfalls|pond\n");
  folder.write("water_travel.txt", kTravel);
  Database database = waterWorld();
  // The world comes with sites already set. They are removed so that the sites seen by the travel
  // checks can come from nothing but the file.
  database.waterSites.clear();
  tablestest::addSpecies(database, 129);
  // The access and legacy files are absent, which is allowed, so one call with the encounters,
  // sites and travel table completes the load.
  loadWaterEncounters(database, folder.root());
  EXPECT_EQ(database.waterConnectionKind("shore", "lake"), "embark");

  // The water rooms are checked against the water sites that were just read.
  folder.write("water_sites.txt", "lake|pond\nbay|pond\n");
  Database withoutFalls = waterWorld();
  // Without this the preset site of falls would remain, the room would pass its check and the
  // expected error would not appear.
  withoutFalls.waterSites.clear();
  tablestest::addSpecies(withoutFalls, 129);
  EXPECT_EQ(errorOf([&] { loadWaterEncounters(withoutFalls, folder.root()); }), "Invalid water room");
}

}  // namespace
}  // namespace yorl
