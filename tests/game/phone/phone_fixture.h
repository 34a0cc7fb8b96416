// A small world with phone contacts: Hiker Jo on route1 on Mondays and Wednesdays with six Sparkmice, the angler
// Mira in the town on Sundays, and a clock and a calendar the tests move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/small_database.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/phone/phone_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

inline Zevuduz contactMember(std::int32_t species, std::int32_t level) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.level = level;
  zevuduz.hp = 1;
  return zevuduz;
}

class PhoneWorld : public SmallWorld {
 protected:
  static constexpr std::int64_t kStart = 1700000000;

  PhoneWorld() {
    for (std::int32_t species : {1, 2, 4, 25, 74}) {
      database.species.erase(species);
      testing::addBuiltInSpecies(database, species);
    }
    database.evolutions[1] = {Evolution{"level", "", 2, 16}};
    // The Berries the rematch teams hold.
    for (const char* berry : {"berry", "goldberry"}) database.items[berry].identifier = berry;
    Actor hiker = character("hiker", "contact", "Hiker Jo");
    hiker.dialogue = LocalizedText("I love rocks.");
    hiker.reward = 400;
    for (std::int32_t level : {20, 18, 10, 15, 12, 20}) hiker.team.push_back(contactMember(25, level));
    database.maps["route1"].actors.push_back(hiker);
    database.contacts["hiker"] = PhoneContact{"route1", "02", "call", "story2", "story3", "4,74"};
    Actor angler = character("angler", "contact", "Angler Mira");
    angler.dialogue = LocalizedText("The fish bite at dawn.");
    angler.reward = 300;
    angler.team = {contactMember(25, 8)};
    database.maps["town"].actors.push_back(angler);
    database.contacts["angler"] = PhoneContact{"town", "6", "call", "story2", "story3", "1,4"};

    Messages messages = worldMessages();
    messages["world.contacts.hiker.call"] = "The grotto sang all night.";
    messages["world.contacts.hiker.story2"] = "I found a humming rock.";
    messages["world.contacts.hiker.story3"] = "Echoes come back late.";
    messages["world.contacts.angler.call"] = "The fish are biting.";
    messages["world.contacts.angler.story2"] = "A big one got away.";
    messages["world.contacts.angler.story3"] = "I caught the big one.";
    messages["terms.item.amulet_coin"] = "Amulet Coin";
    messages["terms.item.vs_seeker"] = "Vs. Seeker";
    messages["descriptions.item.vs_seeker"] = "Finds trainers who want a rematch.";
    messages["terms.species.4"] = "Emberling";
    messages["terms.species.74"] = "Pebblefist";
    messages["terms.species.2"] = "Sproutling";
    database.localization = Localization();
    database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    addPluralDistance();

    game = std::make_unique<Game>(
        database, random, [this] { return hour; }, [this] { return day; }, [this] { return now; }, nullptr,
        GameServices{});
    game->takeOutputs();
    game->state.map = "route1";
    game->state.party = {member(30), member(28), member(10)};
    for (Zevuduz& each : game->state.party) each.hp = 20;
  }

  PhoneFeature& phone() { return *game->findFeature<PhoneFeature>(); }
  std::int64_t value(const std::string& key) { return phoneValue(game->state, key); }

  // Confirms a row of the open menu and returns what was said.
  // Talks to a character of the current room, runs what the talk queued and returns what was said.
  std::vector<std::string> talk(const std::string& id) { return talkWith(*world().findActor(id)); }
  // The hiker beaten once by a battle the player won.
  void beatHiker() {
    game->state.defeated.insert("hiker");
    phone().recordContactWin("hiker");
  }

  std::int64_t now = kStart;
};

}  // namespace yorl::test
