// The content of the events tests: a small world with one event of each kind, two password shows (one closed), three
// swarm areas, a water swarm and contest and water populations, and the texts the small world's catalog lacks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/terms.h"
#include "game/world/small_world.h"

namespace yorl::test {

// Adds texts the world fixture's catalog does not hold, in English.
inline void addTexts(Localization& localization, const std::map<std::string, std::string>& texts) {
  // Gives each call a domain of its own, "eventtexts1", then "eventtexts2". The function is
  // inline, so the whole program shares this one counter and no second source file starts again at
  // 1.
  static int catalogs = 0;
  const std::string domain = "eventtexts" + std::to_string(++catalogs);
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", domain}, {"language", "en"}};
  // Made an object explicitly, so that an empty map of texts still yields an empty "messages"
  // object in the document.
  root["messages"] = nlohmann::json::object();
  // The JSON library turns a braced list of pairs that start with a string into an object and
  // other lists into an array. So {text} becomes a list with one form.
  for (const auto& [key, text] : texts) root["messages"][key] = {{"source", text}, {"forms", {text}}};
  const std::string document = root.dump();
  localization.addCatalog({{domain, {document}}});
}

// Builds broadcasts b0, b1 and so on, each with the same three words. These ids are part of the
// text keys that addEventTexts writes, and it covers b0 to b2; a show with more broadcasts needs
// more texts there.
inline RadioProgram passwordShow(const std::string& condition, std::int32_t maximum, std::size_t broadcasts) {
  RadioProgram program;
  program.condition = condition;
  program.maximumPoints = maximum;
  for (std::size_t i = 0; i < broadcasts; ++i) {
    const std::string id = "b" + std::to_string(i);
    program.groups.push_back(RadioWordGroup{"Topic " + id, {"red", "green", "blue"}, id, {"w0", "w1", "w2"}});
  }
  // The order is the order of the prize rows in the menu: tests pick row 0 for the potion at 2
  // points and row 1 for the ether at 4.
  program.prizes = {RadioPrize{"potion", 2}, RadioPrize{"ether", 4}};
  return program;
}

// An actor of the role "event" who greets by name.
inline void placeEventActor(Database& database, const std::string& room, const std::string& id,
                            const std::string& name) {
  Actor actor = character(id, "event", name);
  actor.dialogue = LocalizedText(name + " says hello.");
  // The id has to equal the key of the character's entry in database.events, which addEventWorld
  // fills in separately.
  database.maps[room].actors.push_back(actor);
}

// The events, shows, swarms and populations put into the small world.
inline void addEventWorld(Database& database) {
  // 2024-05-13 is a Monday (weekday 0).
  placeEventActor(database, "town", "teller", "Teller Tove");
  placeEventActor(database, "town", "seeker", "Seeker Sam");
  placeEventActor(database, "town", "partner_host", "Host Pat");
  placeEventActor(database, "route1", "bug_judge", "Judge Kai");
  placeEventActor(database, "shore", "cup_angler", "Angler Ann");
  // The digits are weekdays from Monday as 0, so "24" is Wednesday and Friday. The last field
  // names the room in which the actor was placed above.
  database.events["teller"] = LocalEvent{"calendar", "0123456", "", "", "town"};
  database.events["seeker"] = LocalEvent{"hint", "0", "potion", "forest", "town"};
  database.events["partner_host"] = LocalEvent{"partner", "02", "rare_candy", "", "town"};
  database.events["bug_judge"] = LocalEvent{"bug", "24", "sun_stone", "", "route1"};
  database.events["cup_angler"] = LocalEvent{"fish", "2", "mystic_water", "shore", "shore"};
  WorldObject find;
  // The seeker's hint points here by item and room, and "object:forest_potion" is the flag that
  // marks the find as collected.
  find.id = "forest_potion";
  find.item = "potion";
  database.maps["forest"].objects.push_back(find);
  for (const char* item : {"potion", "ether", "berry", "goldberry", "rare_candy", "sun_stone", "mystic_water",
                           "ribbon_bug", "ribbon_partner", "park_ball", "ball", "old_rod", "good_rod", "super_rod"}) {
    database.items[item].identifier = item;
  }
  database.items["ball"].category = "ball";
  database.items["park_ball"].category = "ball";
  database.contestMons = {ContestEntry{25, 10, 12, 60}, ContestEntry{26, 20, 20, 40}};

  // Placed by hand because placeEventActor gives the role "event", while the host needs "raziz".
  // The line of dialogue is what a closed show leaves the host to say.
  Actor host = character("host_pia", "raziz", "Host Pia");
  host.dialogue = LocalizedText("The show is off the air.");
  database.maps["lab"].actors.push_back(host);
  database.radio["host_pia"] = passwordShow("", 5, 3);
  database.radio["host_zed"] = passwordShow("flag:zed_open", 5, 1);

  // The swarm goes round these areas by day, three in all. Another area changes the length of the
  // round and with it the days expected in the daily swarm test.
  database.broadcasts["cave"] = HabitatBroadcast{25, "world.broadcasts.cave.text"};
  database.broadcasts["meadow"] = HabitatBroadcast{26, "world.broadcasts.meadow.text"};
  database.broadcasts["shore"] = HabitatBroadcast{25, "world.broadcasts.shore.text"};
  // Leads the shore to a water population that is not filled here; the daily swarm test adds the
  // bites.
  database.waterSwarmProfiles["shore"] = "shore_swarm";
}

// Asks for the name and drops it: an exception is the sign that the catalog lacks it.
inline bool itemNameKnown(const Localization& localization, const std::string& item) {
  try {
    localizedItemName(localization, item);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The broadcast, show and item texts the events tests hear, added to the language.
inline void addEventTexts(Localization& localization) {
  std::map<std::string, std::string> texts;
  for (const char* area : {"cave", "meadow", "shore"}) {
    texts[std::string("world.broadcasts.") + area + ".text"] = std::string("Report of ") + area + ".";
  }
  for (const char* show : {"host_pia", "host_zed"}) {
    for (const char* broadcast : {"b0", "b1", "b2"}) {
      // For example "world.radio.host_pia.b2.word.w0" is "red", the password heard on 2024-05-13.
      const std::string key = std::string("world.radio.") + show + "." + broadcast;
      texts[key + ".topic"] = std::string("topic ") + broadcast;
      texts[key + ".word.w0"] = "red";
      texts[key + ".word.w1"] = "green";
      texts[key + ".word.w2"] = "blue";
    }
  }
  for (const auto& [item, name] : std::map<std::string, std::string>{{"goldberry", "Goldberry"},
                                                                     {"berry", "Berry"},
                                                                     {"sun_stone", "Sun Stone"},
                                                                     {"ribbon_bug", "Bug Ribbon"},
                                                                     {"ribbon_partner", "Partner Ribbon"},
                                                                     {"rare_candy", "Rare Candy"},
                                                                     {"mystic_water", "Mystic Water"},
                                                                     {"ether", "Ether"},
                                                                     {"good_rod", "Good Rod"}}) {
    // A name the catalog already holds is kept, so the list can name items without knowing which
    // ones the small world covers.
    if (itemNameKnown(localization, item)) continue;
    texts["terms.item." + item] = name;
  }
  // Added in one call, so all of these texts share a single catalog.
  addTexts(localization, texts);
}

}  // namespace yorl::test
