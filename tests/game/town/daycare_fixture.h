// Every group on the feature bench over the shipped content with a scripted random source and a fixed calendar day,
// for the Day Care menu tests: the game-shaped view of the bench keeps the names a game object gives them.
#pragma once

#include <string>
#include <vector>

#include "core/calendar/calendar_day.h"
#include "game/base/state.h"
#include "game/support/bench_game.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/support/playing_core.h"
#include "game/town/daycare_bench.h"

namespace yorl::test {

struct DaycareHarness : DaycareMembers {
  // The help of a row that names a member is presented as the game presents it.
  PlayingCore core;
  FeatureBench bench{shippedWorld(), core};
  ScriptedRandom& random = bench.random();
  CalendarDay day{2024, 3, 5, 1};
  BenchGame view{bench};
  BenchGame* const game = &view;

  explicit DaycareHarness(const std::string& language = "en") {
    core.attach(bench);
    core.name = "Mira";
    addGameFeatures(bench);
    bench.setLanguage(language);
    bench.setDayClock([this] { return day; });
    bench.setTrainerId(4242);
    bench.setPlayerName("Mira");
    bench.texts();
  }
  DaycareHarness(const DaycareHarness&) = delete;
  DaycareHarness& operator=(const DaycareHarness&) = delete;

  DaycareFeature& daycare() { return bench.feature<DaycareFeature>(); }
  State& state() { return bench.editState(); }
  std::vector<std::string> takeTexts() { return bench.texts(); }

  // Confirms a row of the open menu.
  void choose(int row) {
    game->menus().select(row);
    game->choose();
  }
};

}  // namespace yorl::test
