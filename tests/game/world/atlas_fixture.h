// A whole game over the atlas world (atlas_world.h), for the atlas tests that play it through the game object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/world/atlas_feature.h"
#include "game/world/atlas_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

class AtlasWorld : public ::testing::Test {
 protected:
  AtlasWorld() {
    buildAtlasWorld(database);

    random.values = {0x1234, 0xABCD};
    kept = std::make_unique<KeptGame>(database, random);
    game = &kept->played;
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
  std::unique_ptr<KeptGame> kept;
  PlayedGame* game = nullptr;
};

}  // namespace yorl::test
