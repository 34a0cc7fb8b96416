// The pastime town (pastime_town.h) on a feature bench with every group built over it, for the town tests that ask
// the pastimes, set the state, talk to the people and go back through the menus the pastimes own: the game-shaped
// view of the bench keeps the names a game object gives them.
#pragma once

#include <string>
#include <vector>

#include "content/database.h"
#include "game/records/memory_feature.h"
#include "game/support/bench_game.h"
#include "game/town/care_feature.h"
#include "game/town/cry_quiz_feature.h"
#include "game/town/pastime_town.h"
#include "game/world/world_bench.h"

namespace yorl::test {

class PastimeTownBench : public SmallWorldBench {
 protected:
  PastimeTownBench() {
    fillPastimeTown(database, messages);
    bench.setLocalization(database.localization);
    world().indexActors();
    state().party = pastimeTownParty();
    state().money = 1000;
    bench.texts();
  }

  const Actor& actor(const std::string& id) const { return pastimeTownActor(database, id); }

  CareFeature& care() { return bench.feature<CareFeature>(); }
  CryQuizFeature& quiz() { return bench.feature<CryQuizFeature>(); }
  MemoryFeature& album() { return bench.feature<MemoryFeature>(); }

  // Talks to the character as the game does and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) {
    bench.texts();
    core.interact(actor(id));
    runSteps();
    return texts();
  }

  std::vector<std::string> pressBack() {
    bench.texts();
    view.back();
    runSteps();
    return texts();
  }

  Messages messages = worldMessages();
  // The bench seen through the names of a game object.
  BenchGame view{bench};
  BenchGame* const game = &view;
};

}  // namespace yorl::test
