// The party tests' content on the feature bench with every group, driven through menus the way the party, Bag and
// shop tests drive a game (support/bench_game.h); the core around them is the bench's recording one.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/base/core_requests.h"
#include "game/base/output.h"
#include "game/items/items_feature.h"
#include "game/links/party_links.h"
#include "game/party/party_bench.h"
#include "game/party/party_feature.h"
#include "game/support/bench_game.h"

namespace yorl::test {

struct PartyMenuBench : PartyBench {
  BenchGame game{bench};

  explicit PartyMenuBench(const std::string& language = "en") : PartyBench(language) {}
  PartyMenuBench(const std::string& language, CoreRequests& core) : PartyBench(language, core) {}

  PartyFeature& party() { return bench.feature<PartyFeature>(); }

  // Opens a menu as if the player had reached it and confirms one row.
  void chooseRow(const std::string& id, std::vector<std::string> rows, int row) {
    game.menus().markOpen(id);
    game.menus().replaceRows(std::move(rows));
    game.menus().select(row);
    game.choose();
  }

  // The help of one row of the open menu.
  std::vector<std::string> helpOf(int row) {
    game.takeOutputs();
    game.menus().select(row);
    game.menuEntryHelp();
    return takeTexts();
  }
};

}  // namespace yorl::test
