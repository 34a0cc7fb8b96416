// The small world of the location, presence, room screen and guidance tests, without a game object: its
// catalog, its rooms and the helpers that add characters and Zevuduz. A town, a route, a forest, a cave, water, a
// house with stairs, and "route1"; a conditional transit, a story gate, a gate trainer and morning rain.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/small_database.h"
#include "content/wild_field_rules.h"
#include "game/support/test_content.h"

namespace yorl::test {

inline Messages worldMessages() {
  Messages messages = englishMessages();
  for (const char* room : {"town", "lab", "route1", "forest", "cave", "shore", "lake", "house", "attic", "far", "port",
                           "island", "meadow", "tower_floor3", "tower_floor4", "tower_floor5", "league"}) {
    messages[std::string("world.room.") + room + ".name"] = std::string(room) + " name";
  }
  messages["world.routes.route_1.name"] = "Dawn Path";
  messages["world.atlas_regions.north.name"] = "North";
  messages["world.atlas_regions.south.name"] = "South";
  messages["world.transits.ferry.blocked"] = "The ferry is not running.";
  messages["world.transits.ferry.line"] = "Island Ferry";
  messages["world.transits.ferry.mode"] = "By ferry";
  messages["terms.move.fly"] = "Fly";
  messages["terms.item.potion"] = "Potion";
  messages["terms.item.berry"] = "Berry";
  return messages;
}

// Joins two rooms both ways: `to` lies in `direction` from `from`.
inline void linkRooms(Database& database, const std::string& from, ExitDirection direction, const std::string& to) {
  database.maps[from].exits[direction] = to;
  static constexpr ExitDirection kOpposite[] = {kSouth, kNorth, kEast, kWest};
  database.maps[to].exits[kOpposite[direction]] = from;
}

inline Zevuduz member(std::int32_t level = 5) {
  Zevuduz zevuduz;
  zevuduz.species = 25;
  zevuduz.level = level;
  zevuduz.hp = 20;
  return zevuduz;
}

inline Actor character(const std::string& id, const std::string& role, const std::string& name) {
  Actor actor;
  actor.id = id;
  actor.role = role;
  actor.name = LocalizedText(name);
  return actor;
}

// Lets wild Zevuduz of a species be made: the items they may carry exist in the content.
inline void allowWildSpecies(Database& database, std::int32_t species) {
  database.species.erase(species);
  testing::addBuiltInSpecies(database, species);
  const gen4::SpeciesData* data = gen4::findSpeciesData(species);
  for (std::string_view constant : {data->commonItem, data->rareItem}) {
    const std::string item = originalItemId(constant);
    if (!item.empty()) database.items[item].identifier = item;
  }
}

inline void addPluralDistance(Database& database) {
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "plural"}, {"language", "en"}};
  root["messages"]["navigation.distance"] = {{"source", "{count} path segment"},
                                             {"sourcePlural", "{count} path segments"},
                                             {"forms", {"{count} path segment", "{count} path segments"}}};
  const std::string document = root.dump();
  database.localization.addCatalog({{"plural", {document}}});
}

// Fills the database with the small world: the test content, the world's catalog with the plural distance, and
// its rooms and routes.
inline void buildSmallWorld(Database& database) {
  fillDatabase(database);
  // The plural form of the distance comes from the catalog, so both forms are given there.
  const std::string english = catalogDocument("en", worldMessages(), worldMessages());
  database.localization = Localization();
  database.localization.addCatalog({{"game", {english}}});
  addPluralDistance(database);
  //            far (isolated)        attic
  //              |                     ^ stairs up
  //   forest - town - route1 - meadow  house
  //              |       |
  //            lab     cave - shore ~ lake
  for (const char* id : {"town", "lab", "route1", "forest", "cave", "shore", "lake", "house", "attic", "far", "port",
                         "island", "meadow", "tower_floor3", "tower_floor4", "tower_floor5", "league"}) {
    Map map;
    map.id = id;
    map.terrain = "route";
    map.description = LocalizedText(std::string(id) + " description.");
    database.maps[id] = map;
    database.atlasRooms[id] = "north";
  }
  linkRooms(database, "town", kWest, "forest");
  linkRooms(database, "town", kSouth, "lab");
  linkRooms(database, "town", kEast, "route1");
  linkRooms(database, "route1", kEast, "meadow");
  linkRooms(database, "route1", kSouth, "cave");
  linkRooms(database, "cave", kEast, "shore");
  linkRooms(database, "shore", kEast, "lake");
  linkRooms(database, "lake", kEast, "island");
  linkRooms(database, "tower_floor3", kEast, "tower_floor4");
  linkRooms(database, "tower_floor4", kEast, "tower_floor5");
  database.maps["lake"].terrain = "water";
  database.maps["house"].terrain = "interior";
  database.maps["house"].stairsUp = "attic";
  database.maps["attic"].stairsDown = "house";
  database.waterConnections[{"shore", "lake"}] = "embark";
  database.waterConnections[{"lake", "shore"}] = "land";
  database.waterConnections[{"lake", "island"}] = "land";
  database.waterConnections[{"island", "lake"}] = "embark";
  database.atlasRooms["meadow"] = "south";
  database.routeRooms["route1"] = "route_1";
  database.routeRooms["meadow"] = "route_1";
  database.routes["route_1"].number = 1;
  database.maps["cave"].weatherArea = "valley";
  database.areaWeather.push_back({"valley", "rain", {6, 7}});
  database.cities.insert("far");
  // A ferry from the town's port that runs once the captain's flag is set.
  database.maps["port"].terrain = "route";
  linkRooms(database, "town", kNorth, "port");
  database.transits["ferry"] = TransitLink{"port", "far", "flag:ferry_open", {}};
  // The forest opens after the story step; the meadow is guarded by a trainer standing on route1.
  database.storyGates["forest"] = StoryGate{"town", "flag:story:forest", LocalizedText("The forest is closed.")};
  database.maps["meadow"].gateTrainer = "ranger";
  database.maps["meadow"].gateTarget = "route1";
}

}  // namespace yorl::test
