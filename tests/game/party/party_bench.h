// The party tests' content on the feature bench with every group built from its context: for the tests of the
// Zevuduz texts, tables and item uses that ask the groups through the links and need no menu or key of the core.
#pragma once

#include <string>
#include <vector>

#include "game/base/core_requests.h"
#include "game/base/output.h"
#include "game/items/items_feature.h"
#include "game/links/script_links.h"
#include "game/party/party_content.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"

namespace yorl::test {

struct PartyBench : PartyContent {
  FeatureBench bench{database};
  // The state, battle record and language the features work on.
  State& state = bench.editState();
  BattleState& battle = bench.editBattle();
  Localization& localization = bench.editLocalization();

  explicit PartyBench(const std::string& language = "en") : PartyContent(language) { addFeatures(); }
  // A bench whose features ask `core` (support/playing_core.h, for a test that needs the game's answer to whether
  // the player is held); the core must outlive the bench.
  PartyBench(const std::string& language, CoreRequests& core) : PartyContent(language), bench(database, core) {
    addFeatures();
  }
  PartyBench(const PartyBench&) = delete;
  PartyBench& operator=(const PartyBench&) = delete;

  FeatureContext& featureContext() { return bench.context(); }
  // Installs the content's package view again, after a test gave the content a package set, and takes its texts
  // as the game does.
  void installOfflinePackageView() {
    bench.setLocalization(
        featureContext().links.get<PackageViewInstallation>().installOfflinePackageView().localization);
  }
  ItemsFeature& items() { return bench.feature<ItemsFeature>(); }
  yorl::OutputQueue& outputQueue() { return bench.context().tools.outputs; }
  std::vector<GameOutput> takeOutputs() { return outputQueue().take(); }
  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return bench.texts(); }
  // The registered feature of this class, for what a test sets up of a group directly.
  template <class FeatureType>
  FeatureType* findFeature() {
    return &bench.feature<FeatureType>();
  }

 private:
  void addFeatures() {
    addGameFeatures(bench);
    // The settings flags a new game sets.
    bench.setFlag("setting:hide-onedrive");
    bench.setFlag("setting:automatic-multiplayer");
  }
};

}  // namespace yorl::test
