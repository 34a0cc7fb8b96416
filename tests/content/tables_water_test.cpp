// Water encounter profiles and water sites: the strict reader, the strict integers and the checks between them.
#include <gtest/gtest.h>

#include "content/database.h"
#include "content/tables/water_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addRoom;
using tablestest::addSpecies;
using tablestest::errorOf;

// Rows of water records written as lines cut at every "|".
Table records(std::initializer_list<std::string> lines) { return tablestest::textRows(lines); }

// A method of a profile with one slot in each period.
std::vector<std::string> fullMethod(const std::string& profile, const std::string& method) {
  std::vector<std::string> lines;
  for (const char* period : {"0", "1", "2"}) {
    // Equal bounds satisfy the surfing rule as well as the rods, so the same row works for both.
    // The weight of 10 is what the overflow case below adds to.
    lines.push_back(profile + "|" + method + "|" + period + "|129|5|5|10");
  }
  return lines;
}

// Flattens the groups in the order given. That order matters, because a row added after a full
// method must become the second slot of its period.
Table recordsOf(const std::vector<std::vector<std::string>>& groups) {
  Table rows;
  for (const auto& group : groups) {
    for (const std::string& line : group) {
      rows.push_back(records({line}).front());
    }
  }
  return rows;
}

// Species 130 and the room river stay unknown, which the refusal cases depend on.
Database waterDatabase() {
  Database database;
  addSpecies(database, 129);
  addRoom(database, "lake");
  addRoom(database, "bay");
  return database;
}

TEST(TablesWaterTest, StrictIntegers) {
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int
  // before the minus sign is applied. Leading zeros are accepted and do not switch to octal.
  const std::vector<std::pair<std::string, std::int32_t>> accepted = {
      {"0", 0}, {"-5", -5}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
  for (const auto& [text, value] : accepted) {
    EXPECT_EQ(waterInteger(text), value) << text;
  }
  // Both limits are passed by exactly one, and the twenty-digit number exceeds 64 bits too, so
  // parsing into a wider type and comparing afterwards would not be enough. The brackets in the
  // message make blanks visible.
  for (const char* text : {"", "-", "+5", " 5", "5 ", "5a", "2147483648", "-2147483649", "99999999999999999999"}) {
    EXPECT_EQ(errorOf([&] { waterInteger(text); }), "Invalid water integer") << "[" << text << "]";
  }
}

TEST(TablesWaterTest, ReaderCutsAtEveryBarAndCountsFields) {
  testing::TempFolder folder;
  // The comment and the empty line yield no rows, and the carriage return is removed before the
  // cut; otherwise the third field of the lake row would hold it instead of being empty.
  const auto path = folder.write("water_sites.txt", "# rooms\r\nlake|pond|\r\n\nbay|pond\n");
  const Table rows = readWaterTable(path, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (TableRow{"lake", "pond", ""}));
  EXPECT_EQ(rows[1], (TableRow{"bay", "pond"}));
  // With three fields wanted, "lake|pond|" qualifies through its empty last field, but "bay|pond"
  // has two and the table is refused.
  EXPECT_EQ(errorOf([&] { readWaterTable(path, 3); }), "Invalid water data columns: " + path.string());
  // The closing bar makes an eighth field. Site rows may carry one field more than the two asked
  // for, but encounter rows must have exactly seven.
  const auto seven = folder.write("water_encounters.txt", "pond|surfing|0|129|5|5|10|\n");
  EXPECT_EQ(errorOf([&] { readWaterTable(seven, 7); }),
            "line 1: 8 fields, where the rows of water_encounters.txt have 7");
  EXPECT_EQ(errorOf([&] { readWaterTable(folder.path("none.txt"), 7); }),
            "Cannot open " + folder.path("none.txt").string());
  // A folder at the name is refused: that is no empty table.
  const auto unreadable = folder.path("unreadable.txt");
  std::filesystem::create_directory(unreadable);
  EXPECT_EQ(errorOf([&] { readWaterTable(unreadable, 2); }),
            "Cannot read " + unreadable.string() + ": not a regular file");
}

TEST(TablesWaterTest, EncounterRecords) {
  struct RecordCase {
    const char* name;
    std::string line;
    std::string error;
  };
  // The first four cases fix the range rule: surfing takes a difference of 0 or 4, so 20 to 22
  // fails, while a rod takes the same range. A blank inside a number gives the message of the
  // strict integer parser, not that of the record check.
  const std::vector<RecordCase> cases = {
      {"surfing 20 to 24", "pond|surfing|0|129|20|24|1", ""},
      {"surfing 20 to 20", "pond|surfing|0|129|20|20|1", ""},
      {"surfing 20 to 22", "pond|surfing|0|129|20|22|1", "Invalid water encounter"},
      {"rod 20 to 22", "pond|old_rod|0|129|20|22|1", ""},
      {"empty profile", "|old_rod|0|129|5|5|1", "Invalid water encounter"},
      {"unknown method", "pond|net|0|129|5|5|1", "Invalid water encounter"},
      {"period 3", "pond|old_rod|3|129|5|5|1", "Invalid water encounter"},
      {"unknown species", "pond|old_rod|0|130|5|5|1", "Invalid water encounter"},
      {"maximum 101", "pond|old_rod|0|129|5|101|1", "Invalid water encounter"},
      {"minimum 0", "pond|old_rod|0|129|0|5|1", "Invalid water encounter"},
      {"maximum below minimum", "pond|old_rod|0|129|6|5|1", "Invalid water encounter"},
      {"weight 0", "pond|old_rod|0|129|5|5|0", "Invalid water encounter"},
      {"blank in a number", "pond|old_rod|0|129| 5|5|1", "Invalid water integer"},
  };
  for (const RecordCase& c : cases) {
    Database database = waterDatabase();
    // The other two periods are filled so that only the record under test can fail.
    Table rows = records({c.line});
    // This must be a copy: push_back below can move the rows to new storage and leave a reference
    // into the first row dangling.
    const std::string method = rows[0][1];
    for (const char* period : {"1", "2"}) {
      rows.push_back(records({"pond|" + method + "|" + period + "|129|5|5|1"}).front());
    }
    EXPECT_EQ(errorOf([&] { loadWaterEncounterRecords(database, rows); }), c.error) << c.name;
  }
}

TEST(TablesWaterTest, EveryPeriodOfEveryMethodIsFilled) {
  Database database = waterDatabase();
  // The old rod lacks period 2 and surfing lacks periods 1 and 2. The old rod is the one reported.
  const Table rows = records({"pond|old_rod|0|129|5|5|1", "pond|old_rod|1|129|5|5|1", "pond|surfing|0|129|5|5|1"});
  EXPECT_EQ(errorOf([&] { loadWaterEncounterRecords(database, rows); }), "Missing water time population: pond:old_rod");
  Database heavy = waterDatabase();
  // The large weight is a valid integer by itself. Added to the 10 already in period 1 it makes
  // 2147483657, past the 32-bit limit of 2147483647, so the limit applies to the sum of a period.
  const Table heavyRows = recordsOf({fullMethod("pond", "old_rod"), {"pond|old_rod|1|129|5|5|2147483647"}});
  EXPECT_EQ(errorOf([&] { loadWaterEncounterRecords(heavy, heavyRows); }), "Water population weight overflow");
  Database loaded = waterDatabase();
  loadWaterEncounterRecords(loaded, recordsOf({fullMethod("pond", "old_rod"), {"pond|old_rod|0|129|7|9|3"}}));
  EXPECT_EQ(loaded.waterPopulations.at("pond").at("old_rod")[0],
            (std::vector<WaterEncounterSlot>{{129, 5, 5, 10}, {129, 7, 9, 3}}));
}

TEST(TablesWaterTest, SiteRecords) {
  struct SiteCase {
    const char* name;
    Table sites;
    std::string error;
  };
  // A profile counts as used when a site names it as its own or as its swarm, so "lake|pond|swarm"
  // leaves just sea unused. In the last case sea has a good rod and swarm does not, which is
  // refused. The surfing that swarm has and pond lacks is no fault: the rods of the room's profile
  // are what the swarm must cover.
  const std::vector<SiteCase> cases = {
      {"every profile used", records({"lake|pond|swarm", "bay|sea"}), ""},
      {"second record of a room still uses its profile", records({"lake|pond|swarm", "lake|sea"}), ""},
      {"unknown room", records({"river|pond"}), "Invalid water site"},
      {"unknown profile", records({"lake|puddle"}), "Invalid water site"},
      {"unknown swarm profile", records({"lake|pond|puddle"}), "Unknown water swarm profile"},
      {"unused profile", records({"lake|pond|swarm"}), "Unused water profile: sea"},
      {"swarm without a rod of the room", records({"lake|sea|swarm", "bay|pond"}),
       "Missing swarm rod population: lake:good_rod"},
  };
  for (const SiteCase& c : cases) {
    Database database = waterDatabase();
    // The populations go in first, because site records look their profile names up among them.
    loadWaterEncounterRecords(
        database, recordsOf({fullMethod("pond", "old_rod"), fullMethod("sea", "old_rod"), fullMethod("sea", "good_rod"),
                             fullMethod("swarm", "old_rod"), fullMethod("swarm", "surfing")}));
    EXPECT_EQ(errorOf([&] { loadWaterSiteRecords(database, c.sites); }), c.error) << c.name;
  }
  Database database = waterDatabase();
  loadWaterEncounterRecords(database, recordsOf({fullMethod("pond", "old_rod"), fullMethod("sea", "old_rod"),
                                                 fullMethod("swarm", "old_rod")}));
  // The first record of a room wins: the lake keeps pond and swarm although a later row names sea.
  // That later row still marks sea as used, and its empty third field does not clear the swarm.
  loadWaterSiteRecords(database, records({"lake|pond|swarm", "lake|sea|", "bay|sea"}));
  EXPECT_EQ(database.waterSites.at("lake"), "pond");
  EXPECT_EQ(database.waterSwarmProfiles.at("lake"), "swarm");
  EXPECT_FALSE(database.waterSwarmProfiles.contains("bay"));
}

}  // namespace
}  // namespace yorl
