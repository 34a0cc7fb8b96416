// A town with the pastimes: a free grooming salon, a haircut salon whose older hairdresser works on Monday and
// whose younger one works on Wednesday, the cry quiz host and a portrait studio with a lake scene and a scene whose
// description is too long for a portrait; three species with names and profiles.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/records/memory_feature.h"
#include "game/town/care_feature.h"
#include "game/town/cry_quiz_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

inline Zevuduz townMember(std::int32_t species, const std::string& nickname = "", std::int32_t friendship = 70) {
  Zevuduz zevuduz = member();
  zevuduz.species = species;
  zevuduz.nickname = nickname;
  zevuduz.friendship = friendship;
  return zevuduz;
}

class PastimeTown : public SmallWorld {
 protected:
  PastimeTown() {
    messages["terms.species.4"] = "Emberling";
    messages["descriptions.species.25.profile"] = "It crackles.";
    messages["descriptions.species.1.profile"] = "It sprouts.";
    messages["descriptions.species.4.profile"] = "It glows.";
    person("fee", "zevuduz_care", "Fee");
    person("stylist", "zevuduz_care", "Stylist");
    person("benedikt", "cryquiz", "Benedikt");
    person("selma", "memory_studio", "Selma");
    database.memoryScenes["selma"] = {MemoryScene{"lake", "", ""}, MemoryScene{"long", "", ""}};
    messages["world.memory.selma.lake.label"] = "Lake view";
    messages["world.memory.selma.lake.description"] = "Reeds sway by the water.";
    messages["world.memory.selma.long.label"] = "Long story";
    messages["world.memory.selma.long.description"] = std::string(385, 'a');
    database.zevuduzCare["fee"] = CareService{"", "", true};
    database.zevuduzCare["stylist"] = CareService{"0", "2", false};
    database.localization = Localization();
    database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    game->localization = database.localization;
    game->feature<WorldOperations>().indexActors();
    game->state.party = {townMember(25, "Zap"), townMember(1), townMember(25)};
    game->state.money = 1000;
  }

  void person(const std::string& id, const std::string& role, const std::string& name) {
    Actor actor = character(id, role, name);
    actor.dialogue = LocalizedText(name + " says hello.");
    database.maps["town"].actors.push_back(actor);
  }

  const Actor& actor(const std::string& id) const {
    for (const Actor& one : database.maps.at("town").actors) {
      if (one.id == id) return one;
    }
    throw std::out_of_range(id);
  }

  CareFeature& care() { return *game->findFeature<CareFeature>(); }
  CryQuizFeature& quiz() { return *game->findFeature<CryQuizFeature>(); }
  MemoryFeature& album() { return *game->findFeature<MemoryFeature>(); }

  // Talks to the character and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) { return talkWith(actor(id)); }

  std::vector<std::string> pressBack() {
    game->takeOutputs();
    game->back();
    runSteps();
    return texts();
  }

  Messages messages = worldMessages();
};

}  // namespace yorl::test
