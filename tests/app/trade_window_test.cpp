// The Trade Center in the real window against the game-server stand-in on 127.0.0.1: at the trade counter the
// player talks to the clerk by keys, hears the open rooms, goes back and creates a password room through the
// window's prompt dialog.
#include <gtest/gtest.h>

#include <wx/textdlg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/online_account_service.h"
#include "doubles/game_server_stand_in.h"
#include "game/game.h"
#include "online/online_session.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class TradeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](GameFrame::Environment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
    };
  }

  Game& game() { return frame_->game(); }

  void listen() {
    for (std::string& line : fixture_.takeSpoken()) heard_.push_back(std::move(line));
  }
  bool heard(const std::string& wanted) const {
    return std::any_of(heard_.begin(), heard_.end(),
                       [&wanted](const std::string& line) { return line.find(wanted) != std::string::npos; });
  }
  void press(int code) {
    fixture_.press(code);
    listen();
  }
  // Moves the focus down to the row that begins with the text.
  void focusRow(const std::string& row) {
    for (int guard = 0; guard < 60; ++guard) {
      const std::vector<std::string>& rows = game().menus().rows();
      const std::int32_t at = game().menus().selection();
      if (at >= 0 && static_cast<std::size_t>(at) < rows.size() && rows[static_cast<std::size_t>(at)].starts_with(row))
        return;
      press(key::kDown);
    }
    ADD_FAILURE() << "no row " << row << " in " << ::testing::PrintToString(game().menus().rows());
  }

  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (true) {
      listen();
      if (done()) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() >= deadline) {
        ::testing::AssertionResult late = ::testing::AssertionFailure();
        late << "still waiting after fifteen seconds; the window said:";
        for (const std::string& line : heard_) late << "\n  " << line;
        return late;
      }
      frame_->tick();
      std::this_thread::sleep_for(10ms);
    }
  }

  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  GameFrame* frame_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(TradeWindow, AtTheCounterKeysReachTheRoomListAndACreatedRoom) {
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  server_.addAccount({"tom", "secret5", "tom@example.org", true});
  server_.addTradeRoom("tom", "Harbour", "abcd");
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  // A journey standing at the counter upstairs.
  game().newGame();
  game().screen().atStartScreen = false;
  game().setCurrentRoom("klang_center_upper");
  game().menus().close();
  listen();

  press(key::kReturn);
  ASSERT_EQ(game().menus().current(), "room");
  focusRow("Trade Counter");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Welcome to the Trade Center"); }));
  ASSERT_EQ(game().menus().current(), "trade");

  focusRow("Open trade rooms");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Harbour – tom"); }));
  EXPECT_EQ(game().menus().rows(), (std::vector<std::string>{"Harbour – tom", "Refresh list"}));

  press(key::kEscape);
  ASSERT_TRUE(tickUntil([&] { return game().menus().rows().size() == 4; }));
  // The window asks the room name, then its password.
  int asked = 0;
  frame_->roomPromptRunner_ = [&](wxTextEntryDialog& dialog) {
    dialog.SetValue(++asked == 1 ? "Swap" : "abcd");
    return wxID_OK;
  };
  focusRow("Create trade room");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Waiting for a trade partner"); }));
  EXPECT_EQ(asked, 2);
  const std::vector<std::string> actions = server_.actions();
  EXPECT_NE(std::find(actions.begin(), actions.end(), "trade.create"), actions.end());
  EXPECT_TRUE(game().screen().onlineScreenActive);
}

}  // namespace
}  // namespace yorl
