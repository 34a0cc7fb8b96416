// The table steps as the content load runs them: catalogs, pools and the English view bound into each step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/database_load.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addItems;
using tablestest::addSpecies;
using tablestest::errorOf;

// A data folder whose tables pass every step from the shops to the healer relocations.
void writeDataFolder(const testing::TempFolder& folder) {
  nlohmann::json catalog = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "world"}, {"language", "en"}};
  catalog["messages"] = nlohmann::json::object();
  for (const char* key : {"world.room_text.t1", "world.actor.guide.name", "world.actor.giver.name",
                          "world.pastimes.guide.talk.label", "world.pastimes.guide.talk.description",
                          "world.pastimes.guide.talk.response"}) {
    catalog["messages"][key] = {{"source", "Text"}, {"forms", {"Text"}}};
  }
  folder.write("locales/en.json", catalog.dump());
  folder.write("room_texts.txt", "t1|A hall.\n");
  folder.write("room_grids.txt", "g1|ab/cd\n");
  folder.write("shops.txt", "mart|potion\n");
  folder.write("story.txt", "");
  folder.write("pastimes.txt", "guide|l|d|r||||talk\n");
  folder.write("story_gates.txt", "");
  folder.write("room_after.txt", "");
  folder.write("chapters.txt", "");
  folder.write("area_weather.txt", "field|rain|\n");
  folder.write("zevuduz_gifts.txt", "giver|1|5\n");
  folder.write("contest_mons.txt", "1|5|5|100\n");
  folder.write("cities.txt", "hall\n");
  folder.write("maps.txt", "hall|h||||t1||g1\nyard|y|||\n");
  folder.write("portals.txt", "");
  folder.write("actors.txt", "hall|guide||pastime|0|0\nyard|giver||gift|1|1\n");
  folder.write("encounters.txt", "yard|1|2|3|10\n");
  folder.write("objects.txt", "");
  folder.write("rooms.txt", "hall|yard||||interior|town|none|0\nyard||hall|||grass|route|none|10||field\n");
  folder.write("battle_terrains.txt", "hall|building\nyard|grass\n");
  folder.write("positions.txt", "hall|0|0\nyard|0|-1\n");
  folder.write("evolution_locations.txt", "");
  folder.write("breeding.txt", "1|20\n");
  folder.write("encounters_time.txt", "");
  folder.write("water_encounters.txt", "pond|old_rod|0|1|5|5|1\npond|old_rod|1|1|5|5|1\npond|old_rod|2|1|5|5|1\n");
  folder.write("water_sites.txt", "yard|pond\n");
  folder.write("water_travel.txt", "hall|yard|shore|grounds\nyard|hall|shore|grounds\n");
  folder.write("rooms_time.txt", "");
  folder.write("journey.txt", "");
  folder.write("events.txt", "");
  folder.write("atlas_regions.txt", "north|x|hall|x\n");
  folder.write("atlas_rooms.txt", "hall|north\nyard|north\n");
  folder.write("atlas_sites.txt", "");
  folder.write("routes.txt", "route1|1|x|yard|north\n");
  folder.write("route_rooms.txt", "yard|route1\n");
  folder.write("healer_relocations.txt", "");
}

TEST(TablesLoadStepsTest, StepsRunWithTheLoadsTextsAndPools) {
  testing::TempFolder folder;
  writeDataFolder(folder);
  Database database;
  addSpecies(database, 1);
  addItems(database, {"potion"});
  database.speciesTraitNumbers[1] = 255;
  database.speciesTraitSets[1] = {};
  database.wildItems[1] = {};
  ContentLoad load(database, folder.root());
  // The steps need the text builders, which exist only after the English view.
  EXPECT_THROW(load.storyAndServiceTables(), std::logic_error);
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  load.storyAndServiceTables();
  load.roomTables();
  load.evolutionAndBreedingTables();
  load.timedEncounterAndWaterTables();
  load.travelTables();
  EXPECT_EQ(errorOf([&] { load.laterTables(); }), "Cannot open " + folder.path("lesson_ids.txt").string());

  const Map& hall = database.maps.at("hall");
  EXPECT_EQ(hall.grid, (std::vector<std::string>{"ab", "cd"}));
  EXPECT_EQ(hall.description.render(database.localization), "Text");
  EXPECT_EQ(database.maps.at("yard").actors.at(0).role, "gift");
  EXPECT_EQ(database.breeding.size(), 1u);
  EXPECT_EQ(database.waterSites.at("yard"), "pond");
  EXPECT_EQ(database.waterConnectionKind("yard", "hall"), "shore");
  EXPECT_EQ(database.routeRooms.at("yard"), "route1");
  EXPECT_EQ(database.pastimes.at("guide").size(), 1u);
}

}  // namespace
}  // namespace yorl
