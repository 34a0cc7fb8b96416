// The pastimes of the town tests in the small world (small_world.h), without a game object: a free grooming salon, a
// haircut salon whose older hairdresser works on Monday and whose younger one works on Wednesday, the cry quiz host
// and a portrait studio with a lake scene and a scene whose description is too long for a portrait; three species
// with names and profiles.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/world/small_world.h"

namespace yorl::test {

inline Zevuduz townMember(std::int32_t species, const std::string& nickname = "", std::int32_t friendship = 70) {
  Zevuduz zevuduz = member();
  zevuduz.species = species;
  zevuduz.nickname = nickname;
  zevuduz.friendship = friendship;
  return zevuduz;
}

// A person of the town who says hello.
inline void addPastimePerson(Database& database, const std::string& id, const std::string& role,
                             const std::string& name) {
  Actor actor = character(id, role, name);
  actor.dialogue = LocalizedText(name + " says hello.");
  database.maps["town"].actors.push_back(actor);
}

// Adds the pastimes to a small world; the database's catalog is made again from `messages` with their texts.
inline void fillPastimeTown(Database& database, Messages& messages) {
  messages["terms.species.4"] = "Emberling";
  messages["descriptions.species.25.profile"] = "It crackles.";
  messages["descriptions.species.1.profile"] = "It sprouts.";
  messages["descriptions.species.4.profile"] = "It glows.";
  addPastimePerson(database, "fee", "zevuduz_care", "Fee");
  addPastimePerson(database, "stylist", "zevuduz_care", "Stylist");
  addPastimePerson(database, "benedikt", "cryquiz", "Benedikt");
  addPastimePerson(database, "selma", "memory_studio", "Selma");
  database.memoryScenes["selma"] = {MemoryScene{"lake", "", ""}, MemoryScene{"long", "", ""}};
  messages["world.memory.selma.lake.label"] = "Lake view";
  messages["world.memory.selma.lake.description"] = "Reeds sway by the water.";
  messages["world.memory.selma.long.label"] = "Long story";
  messages["world.memory.selma.long.description"] = std::string(385, 'a');
  database.zevuduzCare["fee"] = CareService{"", "", true};
  database.zevuduzCare["stylist"] = CareService{"0", "2", false};
  database.localization = Localization();
  database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
}

// A character of the town.
inline const Actor& pastimeTownActor(const Database& database, const std::string& id) {
  for (const Actor& one : database.maps.at("town").actors) {
    if (one.id == id) return one;
  }
  throw std::out_of_range(id);
}

// The party of the town tests: a nicknamed Sparkmouse, a Seedling and another Sparkmouse.
inline std::vector<Zevuduz> pastimeTownParty() { return {townMember(25, "Zap"), townMember(1), townMember(25)}; }

}  // namespace yorl::test
