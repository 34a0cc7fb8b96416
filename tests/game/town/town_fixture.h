// A whole game over the pastime town (pastime_town.h), for the town tests that play it through the game object. The
// tests that ask the pastimes and their menus alone use town_bench.h.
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
#include "game/town/pastime_town.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

class PastimeTown : public SmallWorld {
 protected:
  PastimeTown() {
    fillPastimeTown(database, messages);
    game->localization = database.localization;
    game->feature<WorldOperations>().indexActors();
    game->state.party = pastimeTownParty();
    game->state.money = 1000;
  }

  const Actor& actor(const std::string& id) const { return pastimeTownActor(database, id); }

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
