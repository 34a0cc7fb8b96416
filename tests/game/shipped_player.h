// A player of the shipped world driven by key actions: a seeded game on fixed clocks, and the presses, row choices
// and checks the keys-driven trips share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl::test {

class ShippedPlayer {
 public:
  explicit ShippedPlayer(const std::string& language)
      : random(20261215),
        game(
            shippedWorld(), random, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, GameServices{}) {
    game.localization.setLanguagePreference(language);
    game.newGame();
    (void)game.takeOutputs();
  }

  std::vector<Heard> press(Action action) { return pressAndHear(game, action); }

  // Moves the focus to the row and confirms it; what the confirm said.
  std::vector<Heard> chooseAt(std::int32_t wanted) {
    for (int guard = 0; guard < 200 && game.menus().selection() != wanted; ++guard) (void)press(Action::Down);
    EXPECT_EQ(game.menus().selection(), wanted);
    return press(Action::Confirm);
  }

  // The row with this text, or starting with it.
  std::vector<Heard> choose(const std::string& row) {
    const std::vector<std::string>& rows = game.menus().rows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&row](const std::string& text) { return text.starts_with(row); });
    if (found == rows.end()) {
      ADD_FAILURE() << "no row " << row << " in " << game.menus().current();
      return {};
    }
    return chooseAt(static_cast<std::int32_t>(found - rows.begin()));
  }

  // Opens the room list and talks to the named character.
  std::vector<Heard> talkTo(const std::string& name) {
    (void)press(Action::Confirm);
    EXPECT_EQ(game.menus().current(), "room");
    return choose(name);
  }

  // Leaves whatever menu is open, by Back, until none is.
  void leaveMenus() {
    for (int guard = 0; guard < 20 && !game.menus().current().empty(); ++guard) (void)press(Action::Back);
    EXPECT_TRUE(game.menus().current().empty());
  }

  std::int32_t count(const std::string& item) const {
    const auto found = game.state.inventory.find(item);
    return found == game.state.inventory.end() ? 0 : found->second;
  }

  MersenneRandom random;
  Game game;
};

}  // namespace yorl::test
