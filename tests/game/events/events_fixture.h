// A small world with one event of each kind, two password shows (one closed), three swarm areas, a water swarm and
// contest and water populations; the day and the random draws are set by each test.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/calendar/calendar_days.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/events/events_feature.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

// Adds texts the world fixture's catalog does not hold, in English.
inline void addTexts(Game& game, const std::map<std::string, std::string>& texts) {
  static int catalogs = 0;
  const std::string domain = "eventtexts" + std::to_string(++catalogs);
  nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", domain}, {"language", "en"}};
  root["messages"] = nlohmann::json::object();
  for (const auto& [key, text] : texts) root["messages"][key] = {{"source", text}, {"forms", {text}}};
  const std::string document = root.dump();
  game.localization.addCatalog({{domain, {document}}});
}

inline RadioProgram passwordShow(const std::string& condition, std::int32_t maximum, std::size_t broadcasts) {
  RadioProgram program;
  program.condition = condition;
  program.maximumPoints = maximum;
  for (std::size_t i = 0; i < broadcasts; ++i) {
    const std::string id = "b" + std::to_string(i);
    program.groups.push_back(RadioWordGroup{"Topic " + id, {"red", "green", "blue"}, id, {"w0", "w1", "w2"}});
  }
  program.prizes = {RadioPrize{"potion", 2}, RadioPrize{"ether", 4}};
  return program;
}

class EventWorld : public SmallWorld {
 protected:
  EventWorld() {
    // 2024-05-13 is a Monday (weekday 0).
    place("town", "teller", "Teller Tove");
    place("town", "seeker", "Seeker Sam");
    place("town", "partner_host", "Host Pat");
    place("route1", "bug_judge", "Judge Kai");
    place("shore", "cup_angler", "Angler Ann");
    database.events["teller"] = LocalEvent{"calendar", "0123456", "", "", "town"};
    database.events["seeker"] = LocalEvent{"hint", "0", "potion", "forest", "town"};
    database.events["partner_host"] = LocalEvent{"partner", "02", "rare_candy", "", "town"};
    database.events["bug_judge"] = LocalEvent{"bug", "24", "sun_stone", "", "route1"};
    database.events["cup_angler"] = LocalEvent{"fish", "2", "mystic_water", "shore", "shore"};
    WorldObject find;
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

    Actor host = character("host_pia", "raziz", "Host Pia");
    host.dialogue = LocalizedText("The show is off the air.");
    database.maps["lab"].actors.push_back(host);
    database.radio["host_pia"] = passwordShow("", 5, 3);
    database.radio["host_zed"] = passwordShow("flag:zed_open", 5, 1);

    database.broadcasts["cave"] = HabitatBroadcast{25, "world.broadcasts.cave.text"};
    database.broadcasts["meadow"] = HabitatBroadcast{26, "world.broadcasts.meadow.text"};
    database.broadcasts["shore"] = HabitatBroadcast{25, "world.broadcasts.shore.text"};
    database.waterSwarmProfiles["shore"] = "shore_swarm";
    game->feature<WorldOperations>().indexActors();
    std::map<std::string, std::string> texts;
    for (const char* area : {"cave", "meadow", "shore"}) {
      texts[std::string("world.broadcasts.") + area + ".text"] = std::string("Report of ") + area + ".";
    }
    for (const char* show : {"host_pia", "host_zed"}) {
      for (const char* broadcast : {"b0", "b1", "b2"}) {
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
      if (localizedItemNameKnown(item)) continue;
      texts["terms.item." + item] = name;
    }
    addTexts(*game, texts);
  }

  void place(const std::string& room, const std::string& id, const std::string& name) {
    Actor actor = character(id, "event", name);
    actor.dialogue = LocalizedText(name + " says hello.");
    database.maps[room].actors.push_back(actor);
  }

  bool localizedItemNameKnown(const std::string& item) {
    try {
      localizedItemName(game->localization, item);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  EventsFeature& events() { return *game->findFeature<EventsFeature>(); }

  void setDay(std::int32_t year, std::int32_t month, std::int32_t date) { day = makeCalendarDay(year, month, date); }

  // Runs the deferred steps the last action queued.
  void runSteps() { runDeferredSteps(*game); }

  std::vector<std::string> choose(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->choose();
    runSteps();
    return texts();
  }

  std::vector<std::string> talk(const std::string& room, const std::string& id) {
    game->takeOutputs();
    for (const Actor& actor : database.maps.at(room).actors) {
      if (actor.id == id) game->interact(actor);
    }
    runSteps();
    return texts();
  }

  std::vector<std::string> helpAt(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return texts();
  }
};

}  // namespace yorl::test
