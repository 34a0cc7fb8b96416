// The phone contacts of the phone tests in the small world (small_world.h), without a game object: Hiker Jo on
// route1 on Mondays and Wednesdays with six Sparkmice and the angler Mira in the town on Sundays.
#pragma once

#include <cstdint>
#include <vector>

#include "content/database.h"
#include "content/small_database.h"
#include "game/world/small_world.h"

namespace yorl::test {

inline Zevuduz contactMember(std::int32_t species, std::int32_t level) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.level = level;
  zevuduz.hp = 1;
  return zevuduz;
}

// Adds the contacts, their species and texts to a small world; the database's catalog is made again.
inline void fillPhoneWorld(Database& database) {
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
  addPluralDistance(database);
}

// The party of the phone tests: three members of levels 30, 28 and 10, each with 20 HP.
inline std::vector<Zevuduz> phoneWorldParty() {
  std::vector<Zevuduz> party = {member(30), member(28), member(10)};
  for (Zevuduz& each : party) each.hp = 20;
  return party;
}

}  // namespace yorl::test
