// A game over the party tests' content: the real catalogs, items and moves, with a few species whose maximum HP the
// tests choose.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/base/feature_groups.h"
#include "game/heard.h"
#include "game/items/items_feature.h"
#include "game/party/party_content.h"
#include "game/party/party_feature.h"
#include "game/played_harness.h"

namespace yorl::test {

struct PartyHarness : PartyContent {
  ScriptedRandom random;

 private:
  // The game at noon of a day the calendar reads, kept behind its declaration.
  KeptGame kept_{database, random, [] { return 12; }, nullptr, [] { return std::int64_t{1700000000}; }};

 public:
  PlayedGame* const game = &kept_.played;

  explicit PartyHarness(const std::string& language = "en") : PartyContent(language) { game->takeOutputs(); }

  PartyFeature& party() { return static_cast<PartyFeature&>(game->feature<PartyOperations>()); }
  ItemsFeature& items() { return *game->findFeature<ItemsFeature>(); }

  // Every text of the taken outputs, in order, empty texts left out.
  std::vector<std::string> takeTexts() { return test::takeSpokenTexts(*game); }

  // Opens a menu as if the player had reached it and confirms one row.
  void chooseRow(const std::string& id, std::vector<std::string> rows, int row) {
    game->menus().markOpen(id);
    game->menus().replaceRows(std::move(rows));
    game->menus().select(row);
    game->choose();
  }

  // The help of one row of the open menu.
  std::vector<std::string> helpOf(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return takeTexts();
  }
};

}  // namespace yorl::test
