// A new game over the shipped world with save services, at noon on a fixed day, its opening texts taken.
#pragma once

#include <cstdint>
#include <memory>

#include "core/calendar/calendar_day.h"
#include "core/random.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/shipped_world.h"

namespace yorl::test {

inline std::unique_ptr<Game> shippedSavableGame(Random& random) {
  auto game = std::make_unique<Game>(
      shippedWorld(), random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, nullptr, fakeSave10Services("Europe/Berlin"));
  game->localization.setLanguagePreference("en");
  game->newGame();
  (void)game->takeOutputs();
  return game;
}

}  // namespace yorl::test
