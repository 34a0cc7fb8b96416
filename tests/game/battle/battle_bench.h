// The battle flow on the feature bench: the engine's small content, every group built from the bench's context so
// that a battle names its members and grants experience as in play, and a strict scripted random source for each
// stretch of a test.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle_flow_content.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"

namespace yorl::testing {

inline Database battleFlowDatabase() {
  Database database = engineDatabase();
  database.localization = test::catalogLocalization(battleFlowMessages());
  database.maps["home"].id = "home";
  return database;
}

// The shipped catalogs in German: a test hears how a German sentence names its battlers, with their species' gender.
inline Localization shippedGerman() {
  Localization shipped;
  shipped.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  return shipped.fixedLanguage("de");
}

struct BattleBench {
  Database database = battleFlowDatabase();
  test::FeatureBench bench{database};
  // Every narrated result, with the side that used the move.
  std::vector<std::pair<bool, AttackResult>> narrated;

  BattleBench() {
    test::addGameFeatures(bench);
    // As a new game leaves it: the trainer's id of the first two draws, the settings flags it sets.
    bench.setTrainerId(0x1234u | (0xABCDu << 16));
    bench.setFlag("setting:hide-onedrive");
    bench.setFlag("setting:automatic-multiplayer");
    flow().narrateAttackResult = [this](const AttackResult& result, AttackNarrationContext& context) {
      narrated.emplace_back(context.userSide, result);
    };
  }
  BattleBench(const BattleBench&) = delete;
  BattleBench& operator=(const BattleBench&) = delete;

  BattleFeature& flow() { return dynamic_cast<BattleFeature&>(bench.context().links.get<BattleOperations>()); }
  FeatureContext& context() { return bench.context(); }
  State& state() { return bench.editState(); }
  BattleState& battle() { return bench.editBattle(); }
  const Localization& localization() const { return bench.tools().localization; }
  yorl::MenuStack& menus() { return bench.context().tools.menus; }
  yorl::OutputQueue& outputQueue() { return bench.context().tools.outputs; }
  std::vector<GameOutput> takeOutputs() { return outputQueue().take(); }

  // Runs the body with exactly these draws from the random source.
  template <class Body>
  void withDraws(std::vector<ScriptedDraw> draws, Body body) {
    ScriptedRandom random(std::move(draws));
    bench.seatRandom(&random);
    body();
    bench.seatRandom(nullptr);
  }

  std::vector<std::string> texts() { return bench.texts(); }
};

}  // namespace yorl::testing
