// The members of the Day Care tests over the shipped content, and the Day Care on the feature bench: alone, or with
// every group around it for the steps whose hatching names, cries and graces reach into other groups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/calendar/calendar_day.h"
#include "game/base/output.h"
#include "game/shipped_world.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/town/daycare_feature.h"

namespace yorl::test {

// The members the Day Care tests place: the player's trainer id is 4242.
struct DaycareMembers {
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

// Every group on the bench over the shipped content, as a new game leaves them, with the trainer's id and calendar
// day above; the state and the day are the test's to set.
struct DaycareWorld {
  FeatureBench bench{shippedWorld()};

  explicit DaycareWorld(const std::string& language = "en") {
    addGameFeatures(bench);
    bench.setLanguage(language);
    bench.setTrainerId(4242);
    bench.setPlayerName("Mira");
    bench.setToday(CalendarDay{2024, 3, 5, 1});
    bench.setFlag("setting:hide-onedrive");
    bench.setFlag("setting:automatic-multiplayer");
  }
  DaycareWorld(const DaycareWorld&) = delete;
  DaycareWorld& operator=(const DaycareWorld&) = delete;

  DaycareFeature& daycare() { return bench.feature<DaycareFeature>(); }
  State& state() { return bench.editState(); }
  const Localization& localization() const { return bench.tools().localization; }
  std::vector<GameOutput> takeOutputs() { return bench.context().tools.outputs.take(); }
};

}  // namespace yorl::test
