// Escape comes back to the row that opened a menu, for every menu that another menu opens in the shipped game: each
// row of the main menu, the more menu and the room lists of a Dizirud Center and the Hall of Fame is chosen; when it
// opens a menu or a table of its own, Escape (after whatever waits to be heard) leads back to the opening menu on that
// same row. Rows that hand their work to the window or leave the menus (saving, a battle) are passed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/heard.h"
#include "game/links/settings_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct Opener {
  const char* name;
  // The room the player stands in, and the flags the visit needs.
  const char* room;
  std::vector<std::string> flags;
  // Opens the menu whose rows are tried.
  void (*open)(test::ShippedPlayer&);
  const char* menu;
};

void openMain(test::ShippedPlayer& trip) { (void)trip.press(Action::MainMenu); }
void openMore(test::ShippedPlayer& trip) {
  (void)trip.press(Action::MainMenu);
  trip.played.feature<SystemMenuOperations>().openMoreMenu();
}
void openRoom(test::ShippedPlayer& trip) { (void)trip.press(Action::Confirm); }

// What a chosen row led to: a menu or table of its own (true), or nothing to come back from (false).
bool openedItsOwn(test::PlayedGame& game, const std::string& parent) {
  if (game.keptRequests().pending() || game.battleRunning()) return false;
  return game.tableViewOpen() || (!game.menus().current().empty() && game.menus().current() != parent);
}

// A partner at level 50 in the opener's room, with its flags.
void standThere(test::ShippedPlayer& trip, const Opener& opener) {
  test::PlayedGame& game = trip.played;
  State state = game.state;
  state.party = {createZevuduz(*game.database, 7, 50, nullptr, kContentTrainerId)};
  state.map = opener.room;
  for (const std::string& flag : opener.flags) state.flags.insert(flag);
  game.restoreState(state);
  (void)game.takeOutputs();
}

class MenuReturnRows : public ::testing::TestWithParam<Opener> {};

TEST_P(MenuReturnRows, EscapeComesBackToTheRowThatOpenedTheMenu) {
  const Opener& opener = GetParam();
  test::ShippedPlayer probe("en");
  standThere(probe, opener);
  opener.open(probe);
  ASSERT_EQ(probe.played.menus().current(), opener.menu);
  const std::vector<std::string> rows = probe.played.menus().rows();
  int tried = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    SCOPED_TRACE(rows[row]);
    test::ShippedPlayer trip("en");
    test::PlayedGame& game = trip.played;
    standThere(trip, opener);
    opener.open(trip);
    ASSERT_EQ(game.menus().current(), opener.menu);
    ASSERT_EQ(game.menus().rows(), rows);
    (void)trip.chooseAt(static_cast<std::int32_t>(row));
    (void)test::confirmWaiting(game);
    if (!openedItsOwn(game, opener.menu)) continue;
    ++tried;
    const std::string opened = game.tableViewOpen() ? "the table" : game.menus().current();
    for (int press = 0; press < 6 && (game.tableViewOpen() || game.menus().current() != opener.menu); ++press) {
      (void)trip.press(Action::Back);
      (void)test::confirmWaiting(game);
    }
    EXPECT_EQ(game.menus().current(), opener.menu) << "back from " << opened;
    ASSERT_LT(static_cast<std::size_t>(game.menus().selection()), game.menus().rows().size());
    EXPECT_EQ(game.menus().rows()[static_cast<std::size_t>(game.menus().selection())], rows[row])
        << "back from " << opened;
  }
  EXPECT_GT(tried, 0) << "no row of " << opener.menu << " opened a menu of its own";
}

INSTANTIATE_TEST_SUITE_P(Openers, MenuReturnRows,
                         ::testing::Values(Opener{"MainMenu", "morgenau", {}, openMain, "main"},
                                           Opener{"MoreMenu", "morgenau", {}, openMore, "more"},
                                           Opener{"DizirudCenter", "hafen_center", {}, openRoom, "room"},
                                           Opener{"HallOfFame", "hall", {"champion"}, openRoom, "room"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace yorl
