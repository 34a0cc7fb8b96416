// A game over the shipped content with a scripted random source and a fixed calendar day, for the Day Care tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/calendar/calendar_day.h"
#include "game/base/output.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/shipped_world.h"
#include "game/support/feature_bench.h"
#include "game/town/daycare_feature.h"

namespace yorl::test {

struct DaycareHarness {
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

  // A healthy member at full HP; personality low byte 0 is female for mixed species, 255 male.
  static Zevuduz member(std::int32_t species, std::int32_t level, std::uint32_t personality = 0,
                        std::uint32_t trainerId = 4242) {
    Zevuduz zevuduz;
    zevuduz.species = species;
    zevuduz.level = level;
    zevuduz.personality = personality;
    zevuduz.trainerId = trainerId;
    zevuduz.experience = experienceForLevel(shippedWorld().species.at(species), level);
    zevuduz.hp = zevuduzStat(shippedWorld().species.at(species), zevuduz, 0);
    zevuduz.moves = {{"tackle", 35, 0, {}}};
    return zevuduz;
  }

  static Zevuduz egg(std::int32_t species, std::int32_t cycles) {
    Zevuduz zevuduz = member(species, 1);
    zevuduz.hp = 0;
    zevuduz.eggSteps = cycles;
    return zevuduz;
  }

  std::vector<std::string> takeTexts() { return test::takeSpokenTexts(*game); }

  // Confirms a row of the open menu.
  void choose(int row) {
    game->menus().select(row);
    game->choose();
  }
};

// The Day Care feature alone on the bench over the shipped content, the trainer's id and calendar day as above.
struct DaycareBench {
  FeatureBench bench{shippedWorld()};
  DaycareFeature& feature = bench.build<DaycareFeature>();
  ScriptedRandom& random = bench.random();

  explicit DaycareBench(const std::string& language = "en") {
    bench.setLanguage(language);
    bench.setTrainerId(4242);
    bench.setToday(CalendarDay{2024, 3, 5, 1});
  }

  DaycareFeature& daycare() { return feature; }
  const State& state() const { return bench.state(); }
  const MenuStack& menus() const { return bench.tools().menus; }
};

}  // namespace yorl::test
