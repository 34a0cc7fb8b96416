// A whole game over the atlas world (atlas_world.h), for the atlas tests that play it through the game object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/atlas_feature.h"
#include "game/world/atlas_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

class AtlasWorld : public ::testing::Test {
 protected:
  AtlasWorld() {
    buildAtlasWorld(database);

    random.values = {0x1234, 0xABCD};
    game = std::make_unique<Game>(
        database, random, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, nullptr, GameServices{});
    game->takeOutputs();
    game->state.map = "plaza";
    game->state.flags.clear();
    game->screen().atStartScreen = false;
  }

  void link(const std::string& from, ExitDirection direction, const std::string& to) {
    linkRooms(database, from, direction, to);
  }

  WorldFeature& world() { return dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()); }
  AtlasFeature& atlas() { return *world().atlas(); }

  std::vector<std::string> texts() {
    std::vector<std::string> spoken;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
    return spoken;
  }

  // Runs the queued steps, as the window does once the texts before them were spoken.
  void runSteps() {
    while (!game->outputQueue().deferredSteps().empty()) {
      auto step = game->outputQueue().takeStep();
      step();
    }
  }

  Database database;
  ScriptedRandom random;
  std::unique_ptr<Game> game;
};

}  // namespace yorl::test
