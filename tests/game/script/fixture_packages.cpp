// The fixture's game, made here so that its users need not compile the game's whole header.
#include "game/script/fixture_packages.h"

#include <cstdint>
#include <utility>

#include "game/game.h"

namespace yorl::test {

FixtureGame::FixtureGame(const Database& fixtureDatabase, GameServices services)
    : FixtureGame(fixtureDatabase, random, std::move(services)) {}

FixtureGame::FixtureGame(const Database& fixtureDatabase, Random& drawSource, GameServices services)
    : database(fixtureDatabase),
      game(std::make_unique<Game>(
          database, drawSource, [] { return 12; },
          [] {
            return CalendarDay{2024, 5, 17, 4};
          },
          [] { return std::int64_t{1700000000}; }, nullptr, std::move(services))) {}

FixtureGame::~FixtureGame() = default;

}  // namespace yorl::test
