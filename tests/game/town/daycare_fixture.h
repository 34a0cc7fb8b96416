// A game over the shipped content with a scripted random source and a fixed calendar day, for the Day Care tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/game_test_support.h"
#include "game/town/daycare_bench.h"

namespace yorl::test {

struct DaycareHarness : DaycareMembers {
  ScriptedRandom random;
  CalendarDay day{2024, 3, 5, 1};
  std::unique_ptr<Game> game;

  explicit DaycareHarness(const std::string& language = "en") {
    game = std::make_unique<Game>(
        shippedWorld(), random, [] { return 12; }, [this] { return day; }, [] { return std::int64_t{1700000000}; },
        nullptr, GameServices{});
    game->localization.setLanguagePreference(language);
    game->state.trainerId = 4242;
    game->state.playerName = "Mira";
    game->takeOutputs();
  }

  DaycareFeature& daycare() { return *game->findFeature<DaycareFeature>(); }
  State& state() { return game->state; }

  std::vector<std::string> takeTexts() { return test::takeSpokenTexts(*game); }

  // Confirms a row of the open menu.
  void choose(int row) {
    game->menus().select(row);
    game->choose();
  }
};

}  // namespace yorl::test
