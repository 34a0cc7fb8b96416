// The small world of the atlas, nearby services, train line and region travel tests, without a game object: two
// walkable regions joined by a ferry, a sealed grotto and an island reached by region travel, a Center with a healer,
// two shops, a Gym and a one-way step onto the cliff.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localization.h"
#include "game/support/test_content.h"
#include "game/world/small_world.h"

namespace yorl::test {

//            cliff (from plaza: closed)
//              |        stall (stairs up from plaza)
//   platform - road - plaza - market
//      ~ ferry / boat     |
//   pier - lighthouse   center
//   grotto (sealed region, isolated)   isle (region travel, isolated)
inline Messages atlasEnglish() {
  // Starts from the shared English texts and assigns by key, so a key that is already there takes
  // the text given here.
  Messages messages = englishMessages();
  // These ids have to match the rooms buildAtlasWorld creates, because the id is part of the key:
  // "pier" is looked up as "world.room.pier.name".
  const std::vector<std::pair<const char*, const char*>> rooms = {
      {"plaza", "Plaza"},       {"market", "Market"}, {"stall", "Stall"},
      {"center", "Center"},     {"road", "Road"},     {"cliff", "Cliff"},
      {"platform", "Platform"}, {"pier", "Pier"},     {"lighthouse", "Lighthouse"},
      {"grotto", "Grotto"},     {"isle", "Isle"}};
  for (const auto& [id, name] : rooms) messages[std::string("world.room.") + id + ".name"] = name;
  for (const char* region : {"vale", "coast", "grotto", "isle"}) {
    std::string name(region);
    // Makes the first letter a capital: 'v' is 118, 118 - 97 + 65 = 86, which is 'V', so "vale"
    // becomes "Vale". This holds for ids that begin with a small ASCII letter; the sum is an int
    // and is cast back to char.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    messages[std::string("world.atlas_regions.") + region + ".name"] = name;
    messages[std::string("world.atlas_regions.") + region + ".description"] = name + " lies here.";
  }
  // A site's key is its room and its kind, as in the site list of buildAtlasWorld. The kind keeps
  // two sites in one room apart: cliff.arena is "Cliff Gym", cliff.building is "Cliff Cave".
  const std::vector<std::pair<std::string, std::string>> sites = {
      {"plaza.city", "Old Town"},    {"pier.city", "Harbour Town"},    {"center.center", "Vale Center"},
      {"market.shop", "Big Market"}, {"stall.shop", "Fruit Stall"},    {"cliff.arena", "Cliff Gym"},
      {"road.arena", "Road Gym"},    {"cliff.building", "Cliff Cave"}, {"c31.shop", "Far Shop"},
      {"c32.shop", "Farther Shop"}};
  for (const auto& [site, name] : sites) {
    messages["world.atlas_sites." + site + ".name"] = name;
    messages["world.atlas_sites." + site + ".description"] = name + " text.";
  }
  // The name without its number; the number comes from the route itself, and together they are
  // spoken as "Route 1: Old Road".
  messages["world.routes.route_1.name"] = "Old Road";
  messages["atlas.visited"] = "{name}, visited";
  messages["atlas.marked"] = "{name}, marked as destination";
  messages["atlas.cities"] = "Towns and the League";
  // Four links with four fields give sixteen texts that repeat their own key, such as "ferry_out
  // departure.", so an expected sentence shows which link and which field was spoken.
  for (const char* link : {"ferry_out", "ferry_back", "boat_out", "boat_back"}) {
    for (const char* field : {"journey", "departure", "arrival", "blocked"}) {
      messages[std::string("world.transits.") + link + "." + field] = std::string(link) + " " + field + ".";
    }
  }
  // Line and mode are the same for both directions of a crossing, unlike the texts above.
  for (const char* link : {"ferry_out", "ferry_back"}) {
    messages[std::string("world.transits.") + link + ".line"] = "Harbour Ferry";
    messages[std::string("world.transits.") + link + ".mode"] = "By ferry";
  }
  for (const char* link : {"boat_out", "boat_back"}) {
    messages[std::string("world.transits.") + link + ".line"] = "Lighthouse Boat";
    messages[std::string("world.transits.") + link + ".mode"] = "By boat";
  }
  return messages;
}

inline Messages atlasGerman() {
  // Builds on the shared German texts and names just the plaza, the pier and their two town sites;
  // the other rooms and the regions get no German name here.
  Messages messages = germanMessages();
  messages["world.room.pier.name"] = "Mole";
  messages["world.room.plaza.name"] = "Marktplatz";
  messages["world.atlas_sites.plaza.city.name"] = "Altstadt";
  messages["world.atlas_sites.pier.city.name"] = "Hafenstadt";
  messages["atlas.visited"] = "{name}, besucht";
  messages["atlas.marked"] = "{name}, als Ziel markiert";
  messages["atlas.cities"] = "Orte und die Liga";
  return messages;
}

// Adds the path-length plural in English and German.
inline void addAtlasPlural(Localization& localization) {
  std::vector<std::string> documents;
  // English comes first because the call at the end takes the documents by index, 0 for English
  // and 1 for German.
  for (const auto& [language, forms] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"en", {"{count} path segment", "{count} path segments"}},
           {"de", {"{count} Wegabschnitt", "{count} Wegabschnitte"}}}) {
    nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "plural"}, {"language", language}};
    // "atlas.distance" is one key with a dot in it, not a path. The forms stand singular first:
    // under the one-other rule 1 gives "1 path segment" and 3 gives "3 path segments".
    root["messages"]["atlas.distance"] = {
        {"source", "{count} path segment"}, {"sourcePlural", "{count} path segments"}, {"forms", forms}};
    documents.push_back(root.dump());
  }
  localization.addCatalog({{"plural", {documents[0], documents[1]}}});
}

inline Actor atlasActor(const std::string& id, const std::string& role, const std::string& name,
                        const std::string& dialogue = {}) {
  // Fields not set here keep their defaults. Without a dialogue argument the actor gets an empty
  // text, as the healers below do.
  Actor actor;
  actor.id = id;
  actor.role = role;
  actor.name = LocalizedText(name);
  actor.dialogue = LocalizedText(dialogue);
  return actor;
}

// Fills the database with the atlas world: the test content, its catalogs in English and German, its rooms, regions,
// transits and sites.
inline void buildAtlasWorld(Database& database) {
  fillDatabase(database);
  // Replaces the whole localization, so the plural can be added only after it; the other way round
  // the assignment would drop it.
  database.localization = catalogLocalization(atlasEnglish(), atlasGerman(), "en");
  addAtlasPlural(database.localization);
  for (const char* id :
       {"plaza", "market", "stall", "center", "road", "cliff", "platform", "pier", "lighthouse", "grotto", "isle"}) {
    Map& map = database.maps[id];
    map.id = id;
    map.terrain = "town";
    map.description = LocalizedText(std::string(id) + " description.");
    // Puts all eleven rooms into the vale first. The assignments after the links move four of them
    // out, so they have to come after this loop.
    database.atlasRooms[id] = "vale";
  }
  linkRooms(database, "plaza", kEast, "market");
  linkRooms(database, "plaza", kSouth, "center");
  linkRooms(database, "plaza", kWest, "road");
  linkRooms(database, "plaza", kNorth, "cliff");
  // Keeps the cliff reachable although the gate closes the plaza's own step north: west to the
  // road, then north.
  linkRooms(database, "road", kNorth, "cliff");
  linkRooms(database, "road", kWest, "platform");
  linkRooms(database, "pier", kEast, "lighthouse");
  // Stairs are set on each room by hand, so both ends are needed: up from the plaza and down from
  // the stall.
  database.maps["plaza"].stairsUp = "stall";
  database.maps["stall"].stairsDown = "plaza";
  // The one-way step: the cliff cannot be climbed from the plaza side.
  database.storyGates["cliff"] = StoryGate{"plaza", "flag:never", LocalizedText("Too steep.")};
  for (const char* id : {"pier", "lighthouse"}) database.atlasRooms[id] = "coast";
  database.atlasRooms["grotto"] = "grotto";
  database.atlasRooms["isle"] = "isle";
  // The anchor is the room that stands for its region in the atlas, so choosing "Vale" in the
  // region list gives the plaza.
  database.atlasRegions["vale"].anchor = "plaza";
  database.atlasRegions["coast"].anchor = "pier";
  database.atlasRegions["grotto"].anchor = "grotto";
  database.atlasRegions["isle"].anchor = "isle";
  // The seal keeps the grotto out of the region list unless the player stands in it. Isle and
  // grotto both have a travel entry and no link or ferry, so the seal is what makes their listing
  // differ.
  database.sealedRegions.insert("grotto");
  database.regionTravel.push_back(RegionTravel{"isle", "isle", "travel.isle", false, ""});
  database.regionTravel.push_back(RegionTravel{"grotto", "grotto", "travel.grotto", false, ""});

  // Each direction is a link of its own, from the first room to the second. The boat out to the
  // lighthouse carries a flag condition; the other three leave that field empty.
  database.transits["ferry_out"] = TransitLink{"platform", "pier", "", {}};
  database.transits["ferry_back"] = TransitLink{"pier", "platform", "", {}};
  database.transits["boat_out"] = TransitLink{"platform", "lighthouse", "flag:boat_open", {}};
  database.transits["boat_back"] = TransitLink{"lighthouse", "platform", "", {}};
  // The id of a "train" actor is the key of the transit it stands for, so the two must be renamed
  // together.
  database.maps["platform"].actors = {atlasActor("boat_out", "train", "Skipper Anu", "Boats leave hourly."),
                                      atlasActor("ferry_out", "train", "Ferryman Ilo", "All aboard!")};
  database.maps["pier"].actors = {atlasActor("ferry_back", "train", "Deckhand Oti", "Back we go.")};
  database.maps["lighthouse"].actors = {atlasActor("boat_back", "train", "Keeper Ume", "Back soon.")};
  // Of the three healers, Nurse Ylva alone stands in a room with a center site; the stall and the
  // lighthouse have a healer without one.
  database.maps["center"].actors = {atlasActor("nurse", "healer", "Nurse Ylva")};
  database.maps["stall"].actors = {atlasActor("herbalist", "healer", "Ada")};
  // Appends, so it must come after the assignment that gives the lighthouse its keeper, which
  // would otherwise overwrite the healer.
  database.maps["lighthouse"].actors.push_back(atlasActor("keeper_healer", "healer", "Bea"));

  // Room, number and kind come first. The number orders the sites of a kind: the plaza's "01" puts
  // Old Town before Harbour Town, against the alphabet. "leader_a" ties the cliff's Gym to the
  // beaten leaders for its Badge mark, and "discovered" hides the cave until it was visited or the
  // player is inside.
  database.atlasSites = {
      {"plaza", "01", "city", "", "", ""},    {"pier", "02", "city", "", "", ""},
      {"center", "01", "center", "", "", ""}, {"market", "02", "shop", "", "", ""},
      {"stall", "01", "shop", "", "", ""},    {"cliff", "01", "arena", "", "leader_a", ""},
      {"road", "02", "arena", "", "", ""},    {"cliff", "01", "building", "", "", "discovered"},
  };
  // The route names its landmark room and the next line leads from the room back to the route.
  // Both use the id "route_1", which is also in the key of the route's name.
  database.routes["route_1"] = NumberedRoute{1, "", "road", "vale"};
  database.routeRooms["road"] = "route_1";
}

}  // namespace yorl::test
