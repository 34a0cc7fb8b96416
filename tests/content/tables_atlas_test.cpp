// Atlas regions, sealed regions, the region of every room, atlas sites and region travel.
#include <gtest/gtest.h>

#include <functional>

#include "content/database.h"
#include "content/tables/journey_tables.h"
#include "tables_fixture.h"

namespace yorl {
namespace {

using tablestest::addRoom;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::Texts;

// Rooms "town" and "shore" (water) in region "north", "field" in region "south"; region "empty" has no room.
Database atlasDatabase() {
  Database database;
  addRoom(database, "town");
  // The one water room, needed for the case in which a region may not be entered there.
  addRoom(database, "shore").terrain = "water";
  addRoom(database, "field");
  // The anchor of "empty" is a room of "south". The atlas check accepts this, as an anchor must be
  // a known room but need not lie in its own region, and a region may be without rooms.
  loadAtlasRegions(database, pipeRows({"north|two|town|four", "south|x|field", "empty|x|field"}));
  loadAtlasRooms(database, pipeRows({"town|north", "shore|north", "field|south"}));
  loadAtlasSites(database, pipeRows({"town|two|center|four|five|discovered"}));
  return database;
}

TEST(TablesAtlasTest, RowsFillTheMembers) {
  Database database = atlasDatabase();
  // Loading again replaces the row with the same key and leaves the others alone, so "north" keeps
  // its values. The loader does not check the anchor; checkAtlas does that later.
  loadAtlasRegions(database, pipeRows({"south|second|town"}));
  EXPECT_EQ(database.atlasRegions.at("south").anchor, "town");
  EXPECT_EQ(database.atlasRegions.at("south").secondText, "second");
  EXPECT_EQ(database.atlasRegions.at("north").fourthText, "four");
  loadAtlasRooms(database, pipeRows({"field|north"}));
  EXPECT_EQ(database.atlasRooms.at("field"), "north");
  // Only the first column counts, and because the regions form a set, naming one twice has no
  // effect.
  loadSealedRegions(database, pipeRows({"south|ignored", "south"}));
  EXPECT_EQ(database.sealedRegions, (std::set<std::string>{"south"}));
  ASSERT_EQ(database.atlasSites.size(), 1u);
  const AtlasSite& site = database.atlasSites[0];
  EXPECT_EQ(std::tie(site.room, site.secondText, site.kind, site.fourthText, site.fifthText, site.visibility),
            std::make_tuple("town", "two", "center", "four", "five", "discovered"));
}

TEST(TablesAtlasTest, AtlasCheck) {
  struct AtlasCase {
    const char* name;
    // Damages one thing in a complete atlas, so that the expected message can come from a single
    // broken rule.
    std::function<void(Database&)> change;
    std::string error;
  };
  const std::vector<AtlasCase> cases = {
      {"complete", [](Database&) {}, ""},
      {"room without region", [](Database& d) { d.atlasRooms.erase("field"); }, "Incomplete regional atlas"},
      {"extra unknown room", [](Database& d) { d.atlasRooms["moon"] = "north"; }, "Incomplete regional atlas"},
      {"unknown room in place of a real one",
       [](Database& d) {
         // Removing one room and adding another keeps the count at three. The comparison of counts
         // that reports an incomplete atlas is passed, and the fault is found only when the rooms
         // are looked up one by one.
         d.atlasRooms.erase("field");
         d.atlasRooms["moon"] = "south";
       },
       "Invalid atlas room"},
      {"unknown region", [](Database& d) { d.atlasRooms["field"] = "west"; }, "Invalid atlas room"},
      {"anchor not a room", [](Database& d) { d.atlasRegions["south"].anchor = "moon"; }, "Invalid atlas anchor"},
      {"site not a room", [](Database& d) { loadAtlasSites(d, pipeRows({"moon"})); }, "Invalid atlas destination"},
  };
  for (const AtlasCase& c : cases) {
    Database database = atlasDatabase();
    // Runs outside errorOf, so a loader used in a change must accept its row. The site "moon"
    // loads without complaint and is refused by checkAtlas.
    c.change(database);
    EXPECT_EQ(errorOf([&] { checkAtlas(database); }), c.error) << c.name;
  }
}

TEST(TablesAtlasTest, RegionTravelRows) {
  struct TravelCase {
    const char* name;
    // A whole table and not a single line, because the case with a repeated region needs two rows.
    Table rows;
    // All refusals share one message that names the region, so it does not tell which column was
    // at fault.
    std::string error;
  };
  const std::vector<TravelCase> cases = {
      {"stable", pipeRows({"north|town|travel.north|stable|badges:1"}), ""},
      {"experimental", pipeRows({"south|field|travel.south|experimental"}), ""},
      {"capital status", pipeRows({"north|town|travel.north|Stable"}), "Invalid region travel: north"},
      {"entry in another region", pipeRows({"north|field|travel.north|stable"}), "Invalid region travel: north"},
      {"entry on water", pipeRows({"north|shore|travel.north|stable"}), "Invalid region travel: north"},
      {"entry not in the atlas", pipeRows({"north|moon|travel.north|stable"}), "Invalid region travel: north"},
      {"description missing", pipeRows({"north|town|travel.west|stable"}), "Invalid region travel: north"},
      {"region twice", pipeRows({"north|town|travel.north|stable", "north|town|travel.north|stable"}),
       "Invalid region travel: north"},
  };
  for (const TravelCase& c : cases) {
    // The atlas must be loaded before region travel: the entry room is compared with the region
    // atlasRooms gives it, and its terrain must not be water.
    Database database = atlasDatabase();
    // There is no text for "travel.west", so the row that uses it as its description key is
    // refused.
    Texts texts({"travel.north", "travel.south"});
    EXPECT_EQ(errorOf([&] { loadRegionTravel(database, c.rows, texts.english()); }), c.error) << c.name;
  }
  Database database = atlasDatabase();
  Texts texts({"travel.north", "travel.south"});
  // The columns are region, entry room, description key, status and condition. The status must be
  // exactly "stable" or "experimental", and the last column may be left out.
  loadRegionTravel(database,
                   pipeRows({"north|town|travel.north|stable|badges:1", "south|field|travel.south|experimental"}),
                   texts.english());
  // Entries keep the order of their rows, which the lookups by index below rely on.
  ASSERT_EQ(database.regionTravel.size(), 2u);
  const RegionTravel& north = database.regionTravel[0];
  EXPECT_EQ(std::tie(north.region, north.entryRoom, north.descriptionKey, north.condition),
            std::make_tuple("north", "town", "travel.north", "badges:1"));
  EXPECT_FALSE(north.experimental);
  EXPECT_TRUE(database.regionTravel[1].experimental);
}

}  // namespace
}  // namespace yorl
