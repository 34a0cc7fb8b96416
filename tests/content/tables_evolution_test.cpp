// Evolution places, the checks across the species, item, object, gift and contest tables, and breeding data.
#include <gtest/gtest.h>

#include <functional>

#include "content/database.h"
#include "content/tables/evolution_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addItems;
using tablestest::addRoom;
using tablestest::addSpecies;
using tablestest::errorOf;
using tablestest::pipeRows;

// Sets just the two members the cross-table checks are tested with; position and texts keep their
// defaults.
WorldObject object(const std::string& kind, const std::string& item) {
  WorldObject result;
  result.kind = kind;
  result.item = item;
  return result;
}

// The cases store the result under the same identifier it carries, as the items map is keyed by
// identifier.
Item machine(const std::string& id, const std::string& category, const std::string& move) {
  Item result;
  result.identifier = id;
  result.category = category;
  result.machineMove = move;
  return result;
}

// Species 1 and 2 with complete traits, wild items, one gift and a contest population that passes every check.
Database checkedDatabase() {
  Database database;
  addSpecies(database, 1);
  addSpecies(database, 2);
  addItems(database, {"potion", "fire_stone"});
  // The three trait tables need an entry for each species. Empty sets are enough, because presence
  // is checked and not content.
  for (const std::int32_t species : {1, 2}) {
    database.speciesTraitNumbers[species] = 255;
    database.speciesTraitSets[species] = {};
    database.wildItems[species] = {};
  }
  addRoom(database, "cave");
  database.zevuduzGifts["giver"] = ZevuduzGift{1, 5, ""};
  // The weights add up to 60 + 40 = 100, as the check demands. The second entry runs from level 10
  // to 10, so equal bounds are allowed.
  database.contestMons = {{1, 5, 8, 60}, {2, 10, 10, 40}};
  return database;
}

TEST(TablesEvolutionTest, EvolutionLocationRows) {
  struct LocationCase {
    const char* name;
    // Whole tables, since a room named twice can only be shown with two rows. It is refused even
    // when the kinds differ, so a room has at most one kind.
    Table rows;
    std::string error;
  };
  const std::vector<LocationCase> cases = {
      {"room and kind with a trailing bar", pipeRows({"cave|ice_rock|"}), ""},
      {"third column", pipeRows({"cave|ice_rock|x"}), "Invalid evolution location"},
      {"one column", pipeRows({"cave"}), "Invalid evolution location"},
      {"unknown kind", pipeRows({"cave|lava_rock"}), "Invalid evolution location"},
      {"unknown room", pipeRows({"sea|moss_rock"}), "Invalid evolution location"},
      {"room twice", pipeRows({"cave|moss_rock", "cave|ice_rock"}), "Invalid evolution location"},
  };
  for (const LocationCase& c : cases) {
    Database database = checkedDatabase();
    // A trailing bar adds an empty third column, which is accepted; any content there makes the
    // row invalid.
    EXPECT_EQ(errorOf([&] { loadEvolutionLocations(database, c.rows); }), c.error) << c.name;
  }
  Database database = checkedDatabase();
  loadEvolutionLocations(database, pipeRows({"cave|magnetic_field"}));
  EXPECT_EQ(database.evolutionLocations.at("cave"), "magnetic_field");
}

// Each case changes a Database that passes every check; the first failing check names itself.
TEST(TablesEvolutionTest, ChecksAcrossTables) {
  struct CheckCase {
    const char* name;
    // Breaks or extends the passing database in one place. Cases with an empty error show input
    // close to a rule that must still be accepted.
    std::function<void(Database&)> change;
    std::string error;
  };
  // Builds a change that gives species 1 one more evolution, by default into species 2. The inner
  // lambda must capture by copy, because it runs long after these parameters are gone.
  const auto evolution = [](std::string method, std::string argument, std::int32_t target = 2) {
    return [=](Database& database) { database.evolutions[1].push_back(Evolution{method, argument, target, 16}); };
  };
  const std::vector<CheckCase> cases = {
      {"passes", [](Database&) {}, ""},
      {"level", evolution("level", ""), ""},
      {"unknown species",
       [](Database& d) {
         // Species 3 has no entry in the species table, so the evolving side is refused even
         // though the target 2 exists.
         d.evolutions[3].push_back(Evolution{"level", "", 2, 16});
       },
       "Unknown evolution species"},
      {"unknown target", evolution("level", "", 3), "Unknown evolution target"},
      {"item", evolution("item", "fire_stone"), ""},
      {"unknown item", evolution("item", "moon_stone"), "Unknown evolution item"},
      {"trade without item", evolution("trade", ""), ""},
      {"trade with unknown item", evolution("trade", "metal_coat"), "Unknown evolution item"},
      {"male item unknown", evolution("item_male", "dawn_stone"), "Unknown evolution item"},
      {"location kind", evolution("level_location", "moss_rock"), ""},
      {"unknown location kind", evolution("level_location", "lava"), "Unknown evolution location kind"},
      {"move", evolution("level_move", "tackle"), ""},
      {"unknown move", evolution("level_move", "ancient_power"), "Unknown evolution move"},
      {"held by day", evolution("level_held_day", "potion"), ""},
      {"held by day without item", evolution("level_held_day", ""), "Missing evolution held item"},
      {"held by night without item", evolution("level_held_night", ""), "Missing evolution held item"},
      {"held by night unknown item", evolution("level_held_night", "razor_fang"), "Unknown evolution item"},
      {"party species", evolution("level_party", "2"), ""},
      {"party species with leading zero", evolution("level_party", "02"), "Unknown evolution party species"},
      {"party species unknown", evolution("level_party", "3"), "Unknown evolution party species"},
      {"method without its own check", evolution("happiness", "anything"), ""},
      {"trait numbers short", [](Database& d) { d.speciesTraitNumbers.erase(2); }, "Incomplete species traits"},
      {"wild items too many", [](Database& d) { d.wildItems[3] = {}; }, "Incomplete species traits"},
      {"trait set for another species",
       [](Database& d) {
         // Exchanging species 2 for 3 keeps the number of sets at two. The count check passes, and
         // the gap shows only when each species is looked up, hence the different message.
         d.speciesTraitSets.erase(2);
         d.speciesTraitSets[3] = {};
       },
       "Missing species traits"},
      {"field discovery", [](Database& d) { d.maps.at("cave").objects.push_back(object("hm_tackle", "potion")); }, ""},
      {"field discovery unknown move",
       [](Database& d) { d.maps.at("cave").objects.push_back(object("hm_surf", "potion")); },
       "Unknown field discovery"},
      {"field discovery unknown item",
       [](Database& d) { d.maps.at("cave").objects.push_back(object("hm_tackle", "hm03")); },
       "Unknown field discovery"},
      {"kind without underscore", [](Database& d) { d.maps.at("cave").objects.push_back(object("hmsurf", "")); }, ""},
      {"machine", [](Database& d) { d.items["tm01"] = machine("tm01", "tm", "tackle"); }, ""},
      {"machine unknown move", [](Database& d) { d.items["hm01"] = machine("hm01", "hm", "cut"); },
       "Unknown machine move"},
      {"gift at level 0", [](Database& d) { d.zevuduzGifts["giver"].level = 0; }, "Invalid Zevuduz gift: giver"},
      {"gift at level 101", [](Database& d) { d.zevuduzGifts["giver"].level = 101; }, "Invalid Zevuduz gift: giver"},
      {"gift of unknown species", [](Database& d) { d.zevuduzGifts["giver"].species = 3; },
       "Invalid Zevuduz gift: giver"},
      {"gift character with gift", [](Database& d) { addActor(d, "cave", "giver", "gift"); }, ""},
      {"gift character without gift", [](Database& d) { addActor(d, "cave", "other", "gift"); },
       "Missing Zevuduz gift in zevuduz_gifts.txt: other"},
      {"story character with its step",
       [](Database& d) {
         // A character with the role "story" needs a step stored under its own identifier. The
         // next case leaves the step out and is refused.
         addActor(d, "cave", "parcel_request", "story");
         d.story["parcel_request"] = StoryEntry{"", "potion", "potion", 2, false};
       },
       ""},
      {"story character without its step", [](Database& d) { addActor(d, "cave", "parcel_request", "story"); },
       "Missing story step in story.txt: parcel_request"},
      {"story step naming an unknown item",
       [](Database& d) {
         // The second member is a comma-separated list whose items are checked one by one:
         // "potion" is known, so the message names "parcel".
         d.story["parcel_report"] = StoryEntry{"", "potion,parcel", "", 1, false};
       },
       "Unknown item in story.txt: parcel_report names parcel"},
      {"story step rewarding an unknown item",
       [](Database& d) {
         // The third member, the reward, is checked against the items as well and gives the same
         // message.
         d.story["parcel_report"] = StoryEntry{"", "", "greatball", 1, false};
       },
       "Unknown item in story.txt: parcel_report names greatball"},
      {"no contest population", [](Database& d) { d.contestMons.clear(); }, "Contest probabilities must total 100"},
      {"contest weights 60 and 50", [](Database& d) { d.contestMons[1].weight = 50; },
       "Contest probabilities must total 100"},
      {"contest levels 10 to 9", [](Database& d) { d.contestMons[1].maxLevel = 9; }, "Invalid contest entry"},
      {"contest level above 100", [](Database& d) { d.contestMons[1].maxLevel = 101; }, "Invalid contest entry"},
      {"contest weight 0",
       [](Database& d) {
         // The total stays 60 + 40 + 0 = 100, so the sum cannot reveal this entry. Each weight has
         // to be checked by itself.
         d.contestMons.push_back({1, 5, 5, 0});
       },
       "Invalid contest entry"},
      {"contest unknown species", [](Database& d) { d.contestMons[0].species = 3; }, "Invalid contest entry"},
  };
  for (const CheckCase& c : cases) {
    Database database = checkedDatabase();
    c.change(database);
    // The whole message is compared, so moving one check ahead of another can change a result when
    // a case breaks more than one rule.
    EXPECT_EQ(errorOf([&] { checkSpeciesAndGiftTables(database); }), c.error) << c.name;
  }
}

TEST(TablesEvolutionTest, BreedingRows) {
  struct BreedingCase {
    const char* name;
    // The columns are species, egg cycles, two egg groups, egg moves separated by commas, and a
    // sixth text.
    Table rows;
    std::string error;
  };
  const std::vector<BreedingCase> cases = {
      {"both species", pipeRows({"1|20|monster|plant|tackle,growl,|six", "2|120|monster"}), ""},
      {"cycles 121", pipeRows({"1|121", "2|20"}), "Invalid breeding species"},
      {"cycles 0", pipeRows({"1|0", "2|20"}), "Invalid breeding species"},
      {"cycles empty", pipeRows({"1|", "2|20"}), "Invalid breeding species"},
      {"unknown species", pipeRows({"3|20"}), "Invalid breeding species"},
      {"empty move between commas", pipeRows({"1|20|a|b|tackle,,growl"}), "Invalid egg move"},
      {"unknown move", pipeRows({"1|20|a|b|surf"}), "Invalid egg move"},
      {"one species missing", pipeRows({"1|20", "1|30"}), "Incomplete breeding data"},
  };
  for (const BreedingCase& c : cases) {
    Database database = checkedDatabase();
    // Cycles from 1 to 120 are valid, and an empty column is refused just as 0 is. The last case
    // has two rows but covers only species 1, so completeness depends on distinct species and not
    // on the number of rows.
    EXPECT_EQ(errorOf([&] { loadBreeding(database, c.rows); }), c.error) << c.name;
  }
  Database database = checkedDatabase();
  // The first row for a species wins: "1|30" changes nothing and the cycles remain 20. The gift
  // table does the opposite and keeps the last row.
  loadBreeding(database, pipeRows({"1|20|monster|plant|tackle,growl,|six", "1|30", "2|120|NONE"}));
  const BreedingData& first = database.breeding.at(1);
  EXPECT_EQ(first.eggCycles, 20);
  EXPECT_EQ(std::tie(first.eggGroup1, first.eggGroup2, first.sixthText), std::make_tuple("monster", "plant", "six"));
  // The comma after "growl" adds no empty move, while an empty entry between two commas is an
  // error.
  EXPECT_EQ(first.eggMoves, (std::set<std::string>{"growl", "tackle"}));
  // "NONE" is stored as ordinary text and not turned into an empty group.
  EXPECT_EQ(database.breeding.at(2).eggGroup1, "NONE");
  EXPECT_TRUE(database.breeding.at(2).eggMoves.empty());
}

TEST(TablesEvolutionTest, StepRunsTheChecksBetweenItsFiles) {
  testing::TempFolder folder;
  folder.write("evolution_locations.txt", "cave|ice_rock\n");
  folder.write("breeding.txt", "1|20||||\n2|20||||\n");
  Database database = checkedDatabase();
  // Breaks a rule that neither file touches, so the failure must come from the cross-table check
  // that runs between the two loads.
  database.contestMons.clear();
  EXPECT_EQ(errorOf([&] { loadEvolutionAndBreedingTables(database, folder.root()); }),
            "Contest probabilities must total 100");
  // The step does not undo its work on failure: the location read before the check stays in the
  // database, while the breeding file has not been loaded yet.
  EXPECT_EQ(database.evolutionLocations.size(), 1u);
  EXPECT_TRUE(database.breeding.empty());
  // The same folder with an intact database gets past the check, which shows that the files
  // themselves were not the cause.
  Database passing = checkedDatabase();
  ASSERT_EQ(errorOf([&] { loadEvolutionAndBreedingTables(passing, folder.root()); }), "");
  EXPECT_EQ(passing.breeding.size(), 2u);
}

}  // namespace
}  // namespace yorl
