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
void writeShopToHealerFolder(const testing::TempFolder& folder) {
  nlohmann::json catalog = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "world"}, {"language", "en"}};
  catalog["messages"] = nlohmann::json::object();
  for (const char* key :
       {"world.room_text.t1", "world.actor.guide.name", "world.actor.giver.name", "world.pastimes.guide.talk.label",
        "world.pastimes.guide.talk.description", "world.pastimes.guide.talk.response"}) {
    catalog["messages"][key] = {{"source", "Text"}, {"forms", {"Text"}}};
  }
  folder.write("locales/en.json", catalog.dump());
  tablestest::writeTwoRoomTables(folder);
  folder.write("water_travel.txt", "hall|yard|shore|grounds\nyard|hall|shore|grounds\n");
}

TEST(TablesLoadStepsTest, StepsRunWithTheLoadsTextsAndPools) {
  testing::TempFolder folder;
  writeShopToHealerFolder(folder);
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
  EXPECT_EQ(errorOf([&] { load.lessonQuizAndContactTables(); }),
            "Cannot open " + folder.path("lesson_ids.txt").string());

  const Map& hall = database.maps.at("hall");
  EXPECT_EQ(hall.grid, (std::vector<std::string>{"#####", "#...#", "#...#"}));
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
