// The research observation table: rows to tasks, habitats, availability by method and period, and each refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/services_fixture.h"
#include "content/tables/content_loader.h"

namespace yorl {
namespace {

using servicestest::actorOf;
using servicestest::expectTableCases;
using servicestest::rowsOf;
using servicestest::TableCase;

// Town has wild Beaverlet; a second station stands on the lake.
Database researchWorld() {
  Database database = servicestest::serviceWorld();
  // Walking needs a rate above zero as well as a list; with the rate at 0 the same list is refused
  // near the end of this file's availability test.
  database.maps.at("town").encounterRate = 5;
  database.maps.at("town").encounters = {{399, 2, 3, 10}};
  // With this second station each table must have a row for both station_a and station_b. That is
  // why nearly every case below carries the lake row along.
  tablestest::addActor(database, "lake", "station_b", "research_station");
  return database;
}

// The columns are station, researcher, room, species, method, periods, label, description,
// response and extra text, with an optional eleventh for habitats. This row has no eleventh, so
// its own room becomes its only habitat.
const std::string kLakeRow = "station_b|prof|lake|129|fishing|012|L|D|R|";

// Gives the loader the shape that expectTableCases calls.
void load(ContentTables& tables, const Table& rows) { loadResearchObservations(tables, rows); }

TEST(ResearchTables, TasksAndTheirHabitats) {
  Database database = researchWorld();
  // The tables work on this database: the loader is handed only them, and the results are then
  // read from the database itself.
  ContentTables tables = indexContentTables(database);
  loadResearchObservations(
      tables, rowsOf({"station_a|prof|town|399|walking|20|Label|Describe|Respond|extra|town,route", kLakeRow}));
  const ResearchObservation& task = database.researchObservations.at("station_a");
  EXPECT_EQ(task.researcher, "prof");
  EXPECT_EQ(task.room, "town");
  EXPECT_EQ(task.species, 399);
  EXPECT_EQ(task.method, "walking");
  // The digits are kept as written, so "20" is neither sorted nor turned into numbers.
  EXPECT_EQ(task.periods, "20");
  EXPECT_EQ(task.label, "Label");
  EXPECT_EQ(task.description, "Describe");
  EXPECT_EQ(task.response, "Respond");
  EXPECT_EQ(task.extraText, "extra");
  EXPECT_EQ(task.habitats, (std::vector<std::string>{"town", "route"}));
  // No habitat column was given, so the list falls back to the room of the row.
  EXPECT_EQ(database.researchObservations.at("station_b").habitats, std::vector<std::string>{"lake"});
  // One researcher can have several stations, kept here in the order of the rows.
  EXPECT_EQ(database.researcherStations.at("prof"), (std::vector<std::string>{"station_a", "station_b"}));
}

TEST(ResearchTables, RowRefusals) {
  // A valid row to vary: each refused row below differs from it in one column or is missing its
  // partner.
  const std::string ok = "station_a|prof|town|399|walking|0|L|D|R|";
  // Periods are the digits 0 to 2, each at most once, so "00" and "3" fail. A species number has
  // to be in range before the species itself is looked up: 494 is a bad number, while 25 is a good
  // number but a refused species. A habitat list must include the row's own room, name no room
  // twice and hold only connected rooms; an empty eleventh column counts as no list. After the
  // rows, each station must have been defined.
  expectTableCases(
      researchWorld, load,
      {
          {{ok, kLakeRow}, ""},
          {{ok + "|", kLakeRow}, ""},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,route", kLakeRow}, ""},
          {{"prof|prof|town|399|walking|0|L|D|R|"}, "Invalid content: actor prof"},
          {{"station_a|elder|town|399|walking|0|L|D|R|"}, "Invalid content: actor elder"},
          {{"station_a|prof|route|399|walking|0|L|D|R|"}, "Invalid content: research room"},
          {{"station_a|prof|cave|399|walking|0|L|D|R|"}, "Invalid content: research room"},
          {{"station_a|prof|town|494|walking|0|L|D|R|"}, "Invalid content number"},
          {{"station_a|prof|town||walking|0|L|D|R|"}, "Invalid content number"},
          {{"station_a|prof|town|25|walking|0|L|D|R|"}, "Invalid content: research species"},
          {{"station_a|prof|town|399|running|0|L|D|R|"}, "Invalid content: research method"},
          {{"station_a|prof|town|399|walking|00|L|D|R|"}, "Invalid content: research periods"},
          {{"station_a|prof|town|399|walking|3|L|D|R|"}, "Invalid content: research periods"},
          {{"station_a|prof|town|399|walking||L|D|R|"}, "Invalid content: research periods"},
          {{"station_a|prof|town|399|walking|0|L||R|"}, "Invalid content: research text"},
          {{"station_a|prof|town|399|walking|0|L|D|R||route,lake"}, "Invalid content: research habitat list"},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,route,town"}, "Invalid content: research habitat list"},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,cave"}, "Invalid content: unknown research habitat"},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,,route"}, "Invalid content: unknown research habitat"},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,lake"}, "Invalid content: disconnected research habitat"},
          {{"station_a|prof|town|399|walking|0|L|D|R||town,far"}, "Invalid content: disconnected research habitat"},
          {{ok, ok}, "Invalid content: duplicate research station"},
          {{ok}, "Invalid content: missing definition station_b"},
          {{kLakeRow}, "Invalid content: missing definition station_a"},
      });
}

TEST(ResearchTables, AvailabilityByMethodAndPeriod) {
  const std::string town = "station_a|prof|town|399|walking|0|L|D|R|";
  // Builds a lake row that asks for all three periods and varies only species and method.
  const auto lake = [](const std::string& species, const std::string& method) {
    return "station_b|prof|lake|" + species + "|" + method + "|012|L|D|R|";
  };
  // In the lake, 54 is found by surfing and 129 by fishing. Swapping the two methods is refused,
  // while "ordinary" accepts either species there. Walking finds neither a surfing nor a fishing
  // species.
  expectTableCases(researchWorld, load,
                   {
                       {{town, lake("54", "surfing")}, ""},
                       {{town, lake("54", "ordinary")}, ""},
                       {{town, lake("129", "ordinary")}, ""},
                       {{town, lake("54", "fishing")}, "Invalid content: unavailable research species"},
                       {{town, lake("129", "surfing")}, "Invalid content: unavailable research species"},
                       {{town, lake("129", "walking")}, "Invalid content: unavailable research species"},
                       {{"station_a|prof|town|399|walking|0|L|D|R||town,route", lake("129", "fishing")}, ""},
                   });
  // Quakling is listed on the route with weight 0.
  expectTableCases(
      [] {
        Database database = researchWorld();
        // The species must be available in each listed habitat. Town now has 54 with weight 10, so
        // town alone passes; adding the route, where its weight is 0, makes the same row fail.
        database.maps.at("town").encounters.push_back({54, 2, 3, 10});
        return database;
      },
      load,
      {{{"station_a|prof|town|54|walking|0|L|D|R|", kLakeRow}, ""},
       {{"station_a|prof|town|54|walking|0|L|D|R||town,route", kLakeRow},
        "Invalid content: unavailable research species"}});
  // Surfing lists count only in a water room.
  expectTableCases(
      [] {
        Database database = researchWorld();
        // Only the terrain changes. The lake's lists are still there, so 54 by surfing is now
        // refused because the room is no longer water, while fishing for 129 goes on working.
        database.maps.at("lake").terrain = "beach";
        return database;
      },
      load,
      {{{town, lake("54", "surfing")}, "Invalid content: unavailable research species"},
       {{town, lake("129", "fishing")}, ""}});
  // A room with timed encounters is searched by the period's list alone.
  expectTableCases(
      [] {
        Database database = researchWorld();
        // Town's ordinary list still holds 399, but it is not consulted once timed lists exist:
        // 399 is accepted for period 2 and refused for period 0, where only 54 is listed.
        database.timeEncounters["town"][0] = {{54, 2, 3, 10}};
        database.timeEncounters["town"][2] = {{399, 2, 3, 10}};
        return database;
      },
      load,
      {{{"station_a|prof|town|399|walking|2|L|D|R|", kLakeRow}, ""},
       {{"station_a|prof|town|399|walking|0|L|D|R|", kLakeRow}, "Invalid content: unavailable research species"},
       {{"station_a|prof|town|54|walking|0|L|D|R|", kLakeRow}, ""}});
  // No encounter rate, no walking research.
  expectTableCases(
      [] {
        Database database = researchWorld();
        // Town still lists 399; the rate of 0 alone makes it unavailable.
        database.maps.at("town").encounterRate = 0;
        return database;
      },
      load, {{{town, kLakeRow}, "Invalid content: unavailable research species"}});
}

TEST(ResearchTables, ResearcherRewards) {
  const std::vector<TableCase> rows{{{"station_a|prof|town|399|walking|0|L|D|R|", kLakeRow}, ""}};
  const auto withReward = [](std::int32_t reward, const std::string& gift) {
    // Both values are captured by copy because the returned function runs after withReward has
    // ended, when references to its parameters would be dangling.
    return [reward, gift] {
      Database database = researchWorld();
      actorOf(database, "town", "prof").reward = reward;
      actorOf(database, "town", "prof").giftItem = gift;
      return database;
    };
  };
  // A reward may be 0 to 10000, both ends included; the refused cases below use 10001 and -1.
  expectTableCases(withReward(10000, "potion"), load, rows);
  expectTableCases(withReward(0, ""), load, rows);
  const std::vector<TableCase> refused{
      {{"station_a|prof|town|399|walking|0|L|D|R|", kLakeRow}, "Invalid content: research reward"}};
  expectTableCases(withReward(10001, ""), load, refused);
  expectTableCases(withReward(-1, ""), load, refused);
  // The reward of 5 is in range, so it is the gift item that causes the refusal.
  expectTableCases(withReward(5, "rare_candy"), load, refused);
  // A researcher without stations.
  expectTableCases(
      [] {
        Database database = researchWorld();
        // No row names this second researcher. The loader checks researchers as well as stations
        // for a definition, so the error gives prof2 although both station rows are valid.
        tablestest::addActor(database, "far", "prof2", "research");
        return database;
      },
      load, {{{"station_a|prof|town|399|walking|0|L|D|R|", kLakeRow}, "Invalid content: missing definition prof2"}});
}

}  // namespace
}  // namespace yorl
