// A whole game over the small world (small_world.h), for the tests that play it through the game object: talks,
// actions and the menus the core dispatches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/small_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

class SmallWorld : public ::testing::Test {
 protected:
  SmallWorld() {
    buildSmallWorld(database);

    random.values = {0x1234, 0xABCD};
    game = std::make_unique<Game>(
        database, random, [this] { return hour; }, [this] { return day; }, [] { return std::int64_t{1700000000}; },
        nullptr, GameServices{});
    game->takeOutputs();
    game->state.map = "town";
    game->state.party = {member()};
  }

  void link(const std::string& from, ExitDirection direction, const std::string& to) {
    linkRooms(database, from, direction, to);
  }

  void addPluralDistance() { test::addPluralDistance(database); }

  WorldFeature& world() { return dynamic_cast<WorldFeature&>(game->feature<WorldOperations>()); }

  std::vector<std::string> texts() { return takeSpokenTexts(*game); }

  // Runs the steps the output queue deferred, as the window does once the texts before them were spoken.
  void runSteps() { runDeferredSteps(*game); }

  // Talks to the character and runs what the talk queued; every text said, in order.
  std::vector<std::string> talkWith(const Actor& character) {
    game->takeOutputs();
    game->interact(character);
    runSteps();
    return texts();
  }

  // Confirms the row of the open menu and runs what it queued; every text said.
  std::vector<std::string> pick(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->choose();
    runSteps();
    return texts();
  }

  Database database;
  ScriptedRandom random;
  int hour = 12;
  CalendarDay day{2024, 5, 13, 0};
  std::unique_ptr<Game> game;
};

}  // namespace yorl::test
