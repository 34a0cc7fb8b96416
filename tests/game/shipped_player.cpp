// The shipped world's key-driven player over the whole game, compiled once.
#include "game/shipped_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"

namespace yorl::test {

// Drives one seeded Game by key presses and reads its menus to decide the next press. Each trip
// starts from a fresh new game whose opening outputs are dropped, so what a press returns comes
// from that press. The press loops carry a guard count, so a menu that never reaches the wanted
// state ends in a test failure and not in a hang.
ShippedPlayer::ShippedPlayer(const std::string& language)
    : random(20261215),
      owned_(std::make_unique<Game>(
          shippedWorld(), random, [] { return 12; },
          [] {
            return CalendarDay{2024, 5, 13, 0};
          },
          [] { return std::int64_t{1700000000}; }, nullptr, GameServices{})),
      game(*owned_) {
  game.localization.setLanguagePreference(language);
  game.newGame();
  (void)game.takeOutputs();
}

// Defined here because the header only forward-declares Game, and the unique_ptr needs the
// complete type to delete it.
ShippedPlayer::~ShippedPlayer() = default;

std::vector<Heard> ShippedPlayer::chooseAt(std::int32_t wanted) {
  // Only Down is pressed, so a row above the focus is reached only if the menu wraps round.
  for (int guard = 0; guard < 200 && game.menus().selection() != wanted; ++guard) (void)press(Action::Down);
  EXPECT_EQ(game.menus().selection(), wanted);
  return press(Action::Confirm);
}

std::vector<Heard> ShippedPlayer::choose(const std::string& row) {
  const std::vector<std::string>& rows = game.menus().rows();
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&row](const std::string& text) { return text.starts_with(row); });
  // The first row with the prefix wins, so a short prefix can hit an earlier row than intended.
  if (found == rows.end()) {
    ADD_FAILURE() << "no row " << row << " in " << game.menus().current();
    return {};
  }
  return chooseAt(static_cast<std::int32_t>(found - rows.begin()));
}

std::vector<Heard> ShippedPlayer::talkTo(const std::string& name) {
  (void)press(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "room");
  return choose(name);
}

void ShippedPlayer::leaveMenus() {
  for (int guard = 0; guard < 20 && !game.menus().current().empty(); ++guard) (void)press(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
}

void ShippedPlayer::standInRoom() {
  for (int guard = 0; guard < 20; ++guard) {
    (void)confirmWaiting(played);
    // Both conditions must hold, since a Back can close a menu and still leave a message waiting.
    if (game.menus().current().empty() && !game.outputQueue().waiting()) return;
    (void)press(Action::Back);
  }
  ADD_FAILURE() << "still in " << game.menus().current();
}

std::int32_t ShippedPlayer::count(const std::string& item) const {
  const auto found = game.state.inventory.find(item);
  return found == game.state.inventory.end() ? 0 : found->second;
}

}  // namespace yorl::test
