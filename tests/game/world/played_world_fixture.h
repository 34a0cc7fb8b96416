// A game over the small world (small_world.h), for the tests that play it through the game's parts: talks, actions
// and the menus the core dispatches. The fixture's helpers serve any holder of the game (world_fixture.h keeps the
// whole game for the tests that need more of it).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/world/small_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {

// The small world and its helpers over a game held by `GamePointer`; the holder makes the game and then calls
// `begin`.
template <class GamePointer>
class SmallWorldOn : public ::testing::Test {
 protected:
  SmallWorldOn() {
    buildSmallWorld(database);
    random.values = {0x1234, 0xABCD};
  }

  // The player in the town with one partner, everything said so far taken.
  void begin() {
    game->takeOutputs();
    game->state.map = "town";
    game->state.party = {member()};
  }

  void link(const std::string& from, ExitDirection direction, const std::string& to) {
    linkRooms(database, from, direction, to);
  }

  void addPluralDistance() { test::addPluralDistance(database); }

  WorldFeature& world() { return dynamic_cast<WorldFeature&>(game->template feature<WorldOperations>()); }

  std::vector<std::string> texts() {
    std::vector<std::string> spoken;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
    return spoken;
  }

  // Runs the steps the output queue deferred, as the window does once the texts before them were spoken.
  void runSteps() {
    while (!game->outputQueue().deferredSteps().empty()) {
      auto step = game->outputQueue().takeStep();
      step();
    }
  }

  // Talks to the character and runs what the talk queued; every text said, in order.
  std::vector<std::string> talkWith(const Actor& character) {
    game->takeOutputs();
    game->featureContext().core.interact(character);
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
  GamePointer game{};
};

// The small world played through the game's parts.
class PlayedSmallWorld : public SmallWorldOn<PlayedGame*> {
 protected:
  PlayedSmallWorld()
      : kept(std::make_unique<KeptGame>(
            database, random, [this] { return hour; }, [this] { return day; },
            [] { return std::int64_t{1700000000}; })) {
    game = &kept->played;
    begin();
  }

  std::unique_ptr<KeptGame> kept;
};

}  // namespace yorl::test
