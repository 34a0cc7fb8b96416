// The fixture package set over the shipped world (fixture_package_set.h) and a game built over its database.
#pragma once

#include <memory>

#include "content/database.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/script/fixture_package_set.h"

namespace yorl::test {

// A game over a fixture database at noon on Friday 17 May 2024, with the given save services (generation 10 by
// default, so personal script state has a document to live in). The database must outlive the game.
struct FixtureGame {
  const Database& database;
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit FixtureGame(const Database& fixtureDatabase = sharedFixtureDatabase(),
                       GameServices services = fakeSave10Services())
      : database(fixtureDatabase) {
    game = std::make_unique<Game>(
        database, random, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 17, 4};
        },
        [] { return std::int64_t{1700000000}; }, nullptr, std::move(services));
  }
  FixtureGame(const FixtureGame&) = delete;
  FixtureGame& operator=(const FixtureGame&) = delete;
};

}  // namespace yorl::test
