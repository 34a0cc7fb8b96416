// A small world for the tests of the town service and exploration tables: four rooms in a row, one actor
// of each service role, two objects, wild and water populations, and an English catalog of the given keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/content_loader.h"
#include "content/tables_fixture.h"

namespace yorl::servicestest {

using tablestest::errorOf;
using tablestest::textRows;

// town - route - lake (water) in a row from west to east; "far" stands apart.
inline Database serviceWorld(const std::vector<std::string>& englishKeys = {}) {
  Database database;
  for (const std::int32_t species : {399, 54, 129}) tablestest::addSpecies(database, species);
  tablestest::addItems(database, {"potion", "berry", "nugget"});
  database.items.at("potion").price = 300;

  Map& town = tablestest::addRoom(database, "town");
  town.exits[kEast] = "route";
  town.secondText = "Town square";
  Map& route = tablestest::addRoom(database, "route");
  route.exits[kWest] = "town";
  route.exits[kEast] = "lake";
  route.encounterRate = 20;
  route.encounters = {{399, 2, 4, 10}, {54, 3, 5, 0}};
  Map& lake = tablestest::addRoom(database, "lake");
  lake.exits[kWest] = "route";
  lake.terrain = "water";
  Map& far = tablestest::addRoom(database, "far");
  far.encounterRate = 10;
  far.encounters = {{399, 2, 4, 10}};

  WaterProfile water;
  for (std::size_t period = 0; period < kDayPeriods; ++period) {
    water["surfing"][period] = {{54, 20, 30, 10}};
    water["old_rod"][period] = {{129, 5, 10, 10}};
  }
  database.waterPopulations["lake_water"] = water;
  database.waterSites["lake"] = "lake_water";

  const std::vector<std::pair<std::string, std::string>> townActors{
      {"elder", "npc"},          {"station_a", "research_station"},
      {"prof", "research"},      {"giver", "gift"},
      {"salon", "zevuduz_care"}, {"studio", "memory_studio"},
      {"digger", "excavation"},  {"host", "raziz"},
      {"teacher", "tutor"},      {"clerk", "shop"},
      {"teller", "story"},       {"trainer_a", "trainer"}};
  for (const auto& [id, role] : townActors) tablestest::addActor(database, "town", id, role);
  tablestest::addActor(database, "route", "hiker", "npc");
  tablestest::addActor(database, "lake", "swimmer", "trainer");

  WorldObject ball;
  ball.id = "ball_item";
  ball.kind = "item";
  ball.item = "potion";
  WorldObject sign;
  sign.id = "sign";
  sign.kind = "sign";
  WorldObject hidden;
  hidden.id = "hidden_thing";
  hidden.kind = "hidden";
  hidden.item = "unknown_item";
  town.objects = {ball, sign, hidden};

  database.localization = tablestest::englishWith(englishKeys);
  return database;
}

inline Actor& actorOf(Database& database, const std::string& room, const std::string& id) {
  for (Actor& actor : database.maps.at(room).actors) {
    if (actor.id == id) return actor;
  }
  throw std::logic_error("no actor " + id);
}

// Lines cut as readContentTable cuts them.
inline Table rowsOf(const std::vector<std::string>& lines) {
  Table rows;
  for (const std::string& line : lines) {
    Table one = textRows({line});
    rows.push_back(std::move(one.front()));
  }
  return rows;
}

// One table case: the lines of a table, and the exact error it gives ("" when it loads).
struct TableCase {
  std::vector<std::string> lines;
  std::string error;
};

// Runs each case on a fresh world made by `world`, loading with `load`.
inline void expectTableCases(const std::function<Database()>& world,
                             const std::function<void(ContentTables&, const Table&)>& load,
                             const std::vector<TableCase>& cases) {
  for (const TableCase& c : cases) {
    Database database = world();
    ContentTables tables = indexContentTables(database);
    EXPECT_EQ(errorOf([&] { load(tables, rowsOf(c.lines)); }), c.error)
        << (c.lines.empty() ? std::string("(no rows)") : c.lines.back());
  }
}

}  // namespace yorl::servicestest
