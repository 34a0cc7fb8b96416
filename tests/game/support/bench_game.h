// What the tests that once drove a whole game object reach of it, over a feature bench: the state, the battle
// record, the language, the menus and the outputs the features share, a row confirmed to the features that own the
// open menu, the help of a row and the way back asked of its owners in list order. The core around them is the bench's
// recording one: a test that needs the core's own answers (keys, room changes, the activity) keeps the game object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/output.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"

namespace yorl::test {

// What the tests drive of the features: the same names a game object gives them, over the bench.
class BenchGame {
 public:
  explicit BenchGame(FeatureBench& bench)
      : state(bench.editState()),
        battle(bench.editBattle()),
        localization(bench.editLocalization()),
        database(&bench.tools().database),
        bench_(bench) {}
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  State& state;
  BattleState& battle;
  Localization& localization;
  const Database* database;

  yorl::MenuStack& menus() { return bench_.context().tools.menus; }
  yorl::OutputQueue& outputQueue() { return bench_.context().tools.outputs; }
  FeatureContext& featureContext() { return bench_.context(); }
  std::vector<GameOutput> takeOutputs() { return outputQueue().take(); }

  // Confirms the focused row of the open menu.
  void choose() {
    if (menus().current().empty()) return;
    bench_.choose(menus().selection());
  }

  // Asks the owners of the open menu, in list order, for the help of the focused row; a row no owner explains is
  // said as a sentence of its own.
  bool menuEntryHelp() {
    const auto restoreHelpMode = outputQueue().helpModeWhile(1);
    const std::string id = menus().current();
    for (const Feature* registered : bench_.registered()) {
      auto* feature = const_cast<Feature*>(registered);
      if (feature->owns(id) && feature->help(id, menus().selection())) return true;
    }
    // Menus whose help the caller speaks itself.
    if (id.empty() || id == "battle" || id == "forcedturn" || id.starts_with("atlaslist")) return false;
    const std::int32_t row = menus().selection();
    if (row < 0 || static_cast<std::size_t>(row) >= menus().rows().size()) return true;
    outputQueue().present(menus().rows()[static_cast<std::size_t>(row)] + ".", AudioEvent::MenuMove, false);
    return true;
  }

  // Asks the owners of the open menu, in list order, to go back from it; a menu no owner takes back is left to the
  // core's navigation.
  bool back() {
    const std::string id = menus().current();
    const auto navigating = menus().backNavigationWhile(true);
    for (Feature* feature : bench_.askable()) {
      if (feature->owns(id) && feature->back(id)) return true;
    }
    return bench_.context().coreMenus.navigationBack(id);
  }

  // The registered feature of this class.
  template <class FeatureType>
  FeatureType* findFeature() {
    return &bench_.feature<FeatureType>();
  }
  // The feature offering this interface.
  template <class Interface>
  Interface& feature() {
    return bench_.context().links.get<Interface>();
  }

 private:
  FeatureBench& bench_;
};

// The game tests' small database (support/test_content.h) with every group on the bench, in place of a game object
// built over it.
struct BenchHarness {
  Database database;
  FeatureBench bench;
  BenchGame game{bench};

  explicit BenchHarness(const std::string& preference = "en") : database(filledDatabase(preference)), bench(database) {
    bench.random().values = {0x1234, 0xABCD};
    addGameFeatures(bench);
  }
  BenchHarness(const BenchHarness&) = delete;
  BenchHarness& operator=(const BenchHarness&) = delete;

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return bench.texts(); }

 private:
  static Database filledDatabase(const std::string& preference) {
    Database filled;
    fillDatabase(filled, preference);
    return filled;
  }
};

}  // namespace yorl::test
