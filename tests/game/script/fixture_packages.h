// The fixture package set over the shipped world (fixture_package_set.h) and a game built over its database.
#pragma once

#include <memory>

#include "content/database.h"
#include "game/game_services.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/script/fixture_package_set.h"
#include "game/support/test_content.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

// A game over a fixture database at noon on Friday 17 May 2024, with the given save services (generation 10 by
// default, so personal script state has a document to live in). The database must outlive the game. The game is
// made in fixture_packages.cpp, so a test that only plays it through `played` need not compile the game's header.
struct FixtureGame {
  explicit FixtureGame(const Database& fixtureDatabase = sharedFixtureDatabase(),
                       GameServices services = fakeSave10Services());
  // The same game drawing from the caller's random source instead of `random`.
  FixtureGame(const Database& fixtureDatabase, Random& drawSource, GameServices services = fakeSave10Services());
  ~FixtureGame();
  FixtureGame(const FixtureGame&) = delete;
  FixtureGame& operator=(const FixtureGame&) = delete;

  const Database& database;
  ScriptedRandom random;
  std::unique_ptr<Game> game;
  PlayedGame played{*game};
};

}  // namespace yorl::test
