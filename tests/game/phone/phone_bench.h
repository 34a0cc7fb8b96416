// The phone contacts' world (phone_world.h) on a feature bench with every group built over it, a clock and a calendar
// the tests move: for the phone tests that ask the phone feature, set the state and the battle record. The
// game-shaped view of the bench keeps the names a game object gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/phone/phone_feature.h"
#include "game/phone/phone_world.h"
#include "game/support/bench_game.h"
#include "game/world/world_bench.h"

namespace yorl::test {

// The small world with the contacts, built before the features are, as a game is built over it.
inline void buildPhoneWorld(Database& database) {
  buildSmallWorld(database);
  fillPhoneWorld(database);
}

class PhoneWorldBench : public WorldBench {
 protected:
  static constexpr std::int64_t kStart = 1700000000;

  PhoneWorldBench() : WorldBench(buildPhoneWorld) {
    bench.setSecondsClock([this] { return now; });
    state().map = "route1";
    state().party = phoneWorldParty();
    bench.texts();
  }

  PhoneFeature& phone() { return bench.feature<PhoneFeature>(); }
  std::int64_t value(const std::string& key) { return phoneValue(state(), key); }

  // Talks to a character of the current room as the game does, runs what the talk queued and returns what was said.
  std::vector<std::string> talk(const std::string& id) {
    bench.texts();
    core.interact(*world().findActor(id));
    runSteps();
    return texts();
  }
  // The hiker beaten once by a battle the player won.
  void beatHiker() {
    state().defeated.insert("hiker");
    phone().recordContactWin("hiker");
  }

  std::int64_t now = kStart;
  // The bench seen through the names of a game object.
  BenchGame view{bench};
  BenchGame* const game = &view;
};

}  // namespace yorl::test
