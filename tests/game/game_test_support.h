// Helpers of the game tests that drive a whole game object, over the catalogs, random source and database of
// support/test_content.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/played_harness.h"
#include "game/support/test_content.h"

namespace yorl::test {

// The same for a game held whole.
inline std::vector<std::string> takeSpokenTexts(Game& game) {
  PlayedGame parts(game);
  return takeSpokenTexts(parts);
}
inline void runDeferredSteps(Game& game) {
  PlayedGame parts(game);
  runDeferredSteps(parts);
}

// The harness of `PlayedHarness` with the game itself at hand, for the tests of the core's own workings.
struct GameHarness {
  explicit GameHarness(GameServices services = {}, const std::string& preference = "en")
      : held_(std::move(services), preference) {}

 private:
  PlayedHarness held_;

 public:
  Database& database = held_.database;
  ScriptedRandom& random = held_.random;
  Game* const game = &held_.game->whole();

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return held_.takeTexts(); }
};

}  // namespace yorl::test
