// The shipped world on the feature bench with every group built from its context, in one language: for the tests
// that ask the shipped content's texts and rules without playing through the core.
#pragma once

#include <string>

#include "content/database.h"
#include "game/shipped_world.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"

namespace yorl::test {

struct ShippedBench {
  FeatureBench bench{shippedWorld()};

  // "en" or "de", as the language setting gives it.
  explicit ShippedBench(const std::string& language) {
    addGameFeatures(bench);
    bench.setLanguage(language);
  }
  ShippedBench(const ShippedBench&) = delete;
  ShippedBench& operator=(const ShippedBench&) = delete;

  const Localization& localization() const { return bench.tools().localization; }
  const Database& database() const { return bench.tools().database; }
};

}  // namespace yorl::test
