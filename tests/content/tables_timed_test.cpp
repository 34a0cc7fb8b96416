// Timed encounter populations and timed room descriptions.
#include <gtest/gtest.h>

#include "content/database.h"
#include "content/tables/timed_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addRoom;
using tablestest::addSpecies;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::textRows;
using tablestest::Texts;

// Feeds small tables and files to the loaders of timed encounters and timed room texts, and
// compares the resulting error text, where an empty string means the load succeeded. A case holds
// a name for the failure output, the rows to load and the expected error. The tables are run in a
// loop against a fresh database, after which one valid load is inspected slot by slot. Period 0 is
// morning, 1 is day and 2 is night, and these numbers index the stored slots. The last test goes
// through real files to show the order in which the combined loader reads them.
struct TimedLoadCase {
  const char* name;
  Table rows;
  std::string error;
};

// Species 16 and the rooms meadow and lake are the known names. The cases rely on species 17 and
// the room nowhere being absent, so adding either here would turn refusals into successes.
Database timedDatabase() {
  Database database;
  addSpecies(database, 16);
  addRoom(database, "meadow");
  addRoom(database, "lake");
  return database;
}

TEST(TablesTimedTest, TimeEncounterRows) {
  // Most refusals give a single row for period 0. They expect the row's own error and not "Missing
  // time population", which fixes that rows are checked before completeness. The weight 0 row
  // stops after its maximum, so the absent sixth field has to be refused like a zero weight. The
  // text "stoi" comes from the exception of std::stoi as libstdc++ words it, so the loader passes
  // a failed conversion on unchanged.
  const std::vector<TimedLoadCase> cases = {
      {"each period", pipeRows({"meadow|0|16|5|5|1", "meadow|1|16|2|4|10", "meadow|2|16|2|100|3"}), ""},
      {"night missing", pipeRows({"meadow|0|16|5|5|1", "meadow|1|16|2|4|10"}), "Missing time population"},
      {"period 3", pipeRows({"meadow|3|16|5|5|1"}), "Invalid time encounter"},
      {"period -1 in an unknown room", pipeRows({"nowhere|-1|16|5|5|1"}), "Invalid time encounter"},
      {"unknown room", pipeRows({"nowhere|0|16|5|5|1"}), "Invalid time encounter"},
      {"unknown species", pipeRows({"meadow|0|17|5|5|1"}), "Invalid timed population"},
      {"maximum 101", pipeRows({"meadow|0|16|5|101|1"}), "Invalid timed population"},
      {"minimum 0", pipeRows({"meadow|0|16|0|5|1"}), "Invalid timed population"},
      {"maximum below minimum", pipeRows({"meadow|0|16|6|5|1"}), "Invalid timed population"},
      {"weight 0", pipeRows({"meadow|0|16|5|5"}), "Invalid timed population"},
      {"period without digits", pipeRows({"meadow|x|16|5|5|1"}), "stoi"},
  };
  for (const TimedLoadCase& c : cases) {
    // A new database per case keeps a period stored by an earlier case from hiding the one that
    // "night missing" leaves out.
    Database database = timedDatabase();
    EXPECT_EQ(errorOf([&] { loadTimeEncounters(database, c.rows); }), c.error) << c.name;
  }
  Database database = timedDatabase();
  // Two rows name period 0 and both are kept in row order, giving 5 to 5 with weight 1 and then 7
  // to 9 with weight 2. The maximum of 100 is the highest accepted value, as 101 is refused above.
  loadTimeEncounters(database,
                     pipeRows({"meadow|0|16|5|5|1", "meadow|1|16|2|4|10", "meadow|2|16|2|100|3", "meadow|0|16|7|9|2"}));
  const auto& periods = database.timeEncounters.at("meadow");
  EXPECT_EQ(periods[0], (std::vector<EncounterSlot>{{16, 5, 5, 1}, {16, 7, 9, 2}}));
  EXPECT_EQ(periods[2], (std::vector<EncounterSlot>{{16, 2, 100, 3}}));
  // Completeness is asked of rooms that have rows. The lake has none, so it loads without an error
  // and gets no entry.
  EXPECT_FALSE(database.timeEncounters.contains("lake"));
}

TEST(TablesTimedTest, TimeRoomRows) {
  // The rows are cut at every bar, so a closing bar adds an empty field: "meadow|0|" has three
  // fields and "meadow|0|||" has five. Three, four and six are accepted, five is not.
  const std::vector<TimedLoadCase> cases = {
      {"three fields", textRows({"meadow|0|"}), ""},
      {"four fields", textRows({"meadow|1|words|"}), ""},
      {"six fields", textRows({"meadow|2||||t1"}), ""},
      {"five fields", textRows({"meadow|0|||"}), "Invalid room description columns: rooms_time"},
      {"period 3", textRows({"meadow|3|"}), "Invalid or duplicate timed description"},
      {"unknown room", textRows({"nowhere|0|"}), "Invalid or duplicate timed description"},
      {"same period twice", textRows({"meadow|0|", "meadow|0|"}), "Invalid or duplicate timed description"},
      {"two periods", textRows({"meadow|0|", "meadow|2|"}), ""},
      {"text missing", textRows({"lake|0|words|"}), "Missing English world text: world.room.lake.morning.description"},
      {"unknown reference", textRows({"meadow|0||||tx"}), "Unknown room description reference: tx"},
  };
  for (const TimedLoadCase& c : cases) {
    Database database = timedDatabase();
    // The day text of the meadow exists but no morning text of the lake, which is why the
    // four-field case uses period 1 and the missing-text case names the lake.
    Texts texts({"world.room.meadow.day.description", "world.room_text.t1"}, {{"t1", "pool"}});
    EXPECT_EQ(errorOf([&] { loadTimeRooms(database, c.rows, texts.keys()); }), c.error) << c.name;
  }
  Database database = timedDatabase();
  Texts texts({"world.room.meadow.day.description", "world.room.meadow.night.long_description", "world.room_text.t1"},
              {{"t1", "pool"}});
  // A filled text column does not supply the wording: it makes the loader look up the key built
  // from room, period and column. In the second row the description column is empty and the fifth
  // field, t1, supplies the description instead, while the long description keeps its own key.
  loadTimeRooms(database, textRows({"meadow|1|words|", "meadow|2||words|t1|"}), texts.keys());
  const auto& slots = database.timeRooms.at("meadow");
  // Period 0 has no row here. Unlike encounters, room texts may leave periods out, and such a slot
  // renders as empty text.
  EXPECT_EQ(texts.render(slots[0].description), "");
  EXPECT_EQ(texts.render(slots[1].description), "world.room.meadow.day.description");
  EXPECT_EQ(texts.render(slots[1].longDescription), "");
  EXPECT_EQ(texts.render(slots[2].description), "world.room_text.t1");
  EXPECT_EQ(texts.render(slots[2].longDescription), "world.room.meadow.night.long_description");
}

TEST(TablesTimedTest, StepReadsTimedEncountersThenWater) {
  testing::TempFolder folder;
  folder.write("encounters_time.txt", "meadow|0|16|5|5|1\nmeadow|1|16|5|5|1\nmeadow|2|16|5|5|1\n");
  Database database = timedDatabase();
  // The error names the water file, so the timed encounters were read first. They stay in the
  // database although the later step failed.
  EXPECT_EQ(errorOf([&] { loadTimedEncounterAndWaterTables(database, folder.root()); }),
            "Cannot open " + folder.path("water_encounters.txt").string());
  EXPECT_EQ(database.timeEncounters.size(), 1u);
  // Surfing accepts equal bounds or bounds four apart, so 5 to 9 passes where 5 to 7 would be
  // refused.
  folder.write("water_encounters.txt", "pond|surfing|0|16|5|5|1\npond|surfing|1|16|5|5|1\npond|surfing|2|16|5|9|1\n");
  folder.write("water_sites.txt", "lake|pond\n");
  Database loaded = timedDatabase();
  ASSERT_EQ(errorOf([&] { loadTimedEncounterAndWaterTables(loaded, folder.root()); }), "");
  EXPECT_EQ(loaded.waterSites.at("lake"), "pond");
}

}  // namespace
}  // namespace yorl
