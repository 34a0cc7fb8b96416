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

// Owns the database, the random source and a game object built over them without save services.
struct GameHarness {
  Database database;
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit GameHarness(GameServices services = {}, const std::string& preference = "en") {
    fillDatabase(database, preference);
    random.values = {0x1234, 0xABCD};
    game = std::make_unique<Game>(
        database, random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, nullptr, std::move(services));
  }

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return takeSpokenTexts(*game); }
};

}  // namespace yorl::test
