// The multiplayer rooms in the real window against the game-server and room-server stand-ins on 127.0.0.1: a
// signed-in player with a loaded game joins the shared world from the multiplayer command's screen, and hears another
// game enter the room. By keys, a player in a room with another game hears that player named when turning back to the
// room, finds them on the room list (O), and the list left open follows them out of the room and back in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/online_account_service.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/stand_in_transports.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class MultiplayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    for (const char* name : {"Rowan", "Bo"})
      server_.addAccount({name, "secret5", std::string(name) + "@example.org", true});
    server_.setRoomEndpoint(rooms_.url());
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.sharedWorld = true;
    };
  }

  void listen() {
    for (std::string& line : fixture_.takeSpoken()) heard_.push_back(std::move(line));
  }
  bool heard(const std::string& wanted) const {
    return std::any_of(heard_.begin(), heard_.end(),
                       [&wanted](const std::string& line) { return line.find(wanted) != std::string::npos; });
  }

  // Ticks the window (and the other game, when there is one) until the condition holds; the round count is only a
  // hang guard.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done, const std::function<void()>& other = {}) {
    for (int round = 0; round < 1500; ++round) {
      listen();
      if (done()) return ::testing::AssertionSuccess();
      frame_->tick();
      if (other) other();
      std::this_thread::sleep_for(10ms);
    }
    ::testing::AssertionResult late = ::testing::AssertionFailure();
    late << "still waiting; the window said:";
    for (const std::string& line : heard_) late << "\n  " << line;
    return late;
  }

  bool roomHas(const std::string& account) const {
    const auto list = rooms_.connected();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == account; });
  }

  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  std::vector<std::string> heard_;
};

// Whether the line names the player among the people here, as a room is told.
bool namesHere(const std::string& line, const std::string& player) {
  const std::size_t here = line.find("Here: ");
  return here != std::string::npos && line.find(player, here) != std::string::npos;
}

// Another game beside the window, in the same room server's world, driven without a window.
struct OtherGame {
  OtherGame(test::GameServerStandIn& server, const std::string& account) : player("en"), online(player.game) {
    online.restoreSignIn(Json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
  }

  test::ShippedPlayer player;
  OnlineSession online;
  MultiplayerSession session{player.game, online, [] { return std::chrono::steady_clock::time_point(); }};
  std::unique_ptr<MultiplayerDriver> driver;
};

TEST_F(MultiplayerWindow, TheMultiplayerCommandJoinsTheRoomAndAnArrivalIsHeard) {
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  frame_->parts().newGame();
  listen();

  // The command opens the multiplayer screen on "Join multiplayer"; confirming it joins.
  frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
  frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);
  // The screen gives way to the room, which is told by its name.
  ASSERT_TRUE(tickUntil([&] {
    return roomHas("Rowan") && frame_->parts().menus().current() != "multiplayer" &&
           heard(frame_->parts().currentRoomName() + ". ");
  }));

  // Another game joins the same room and the window's player hears it enter.
  test::ShippedPlayer other("en");
  OnlineSession otherAccount(other.game);
  otherAccount.restoreSignIn(Json{{"token", server_.signIn("Bo")}, {"username", "Bo"}}.dump());
  MultiplayerSession otherSession(other.game, otherAccount, [] { return std::chrono::steady_clock::time_point(); });
  MultiplayerDriverHooks hooks;
  hooks.endpoint = server_.endpoint();
  hooks.makeTransport = test::standInTransports(server_.endpoint());
  MultiplayerDriver otherDriver(otherSession, std::make_unique<TransportRoomLink>(), std::move(hooks));
  otherSession.connect();
  // The room server tells the window's game of Bo and answers Bo's own join at once: either may be read first.
  EXPECT_TRUE(tickUntil([&] { return heard("Bo enters the room.") && otherSession.connectionState() == 4; },
                        [&] { otherDriver.poll(); }));
}

TEST_F(MultiplayerWindow, ByKeysTheRoomListHoldsTheOtherPlayerAndFollowsThemWhileOpen) {
  // A room server that keeps invitations tells each player's availability.
  rooms_.keepInvitations();
  test::WindowEar ear(fixture_);
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  frame_->parts().newGame();
  const std::string start = frame_->parts().state.map;

  // Bo's game stands in the room; the new journey joins the room of its own accord. Which of the two joins first is
  // open: the window's player hears Bo among the people here on arriving, or Bo entering after. Either is heard only
  // once the window's own join has settled and its room holds Bo (the room server's list runs ahead of both).
  OtherGame bo(server_, "Bo");
  ASSERT_EQ(bo.player.played.state.map, start);
  bo.session.connect();
  const auto pollBo = [&] { bo.driver->poll(); };
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return bo.session.connectionState() == 4 &&
               std::any_of(ear.lines().begin(), ear.lines().end(), [](const std::string& line) {
                 return namesHere(line, "Bo") || line.find("Bo enters the room.") != std::string::npos;
               });
      },
      pollBo));

  // The main menu's multiplayer entry opens the screen on "Continue in the room"; Enter returns to the room, which is
  // told with Bo among the people here.
  const MenuStack& menus = frame_->parts().menus();
  ear.press('M');
  ASSERT_EQ(menus.current(), "main");
  ASSERT_TRUE(ear.chooseRow("Multiplayer"));
  const std::size_t told = ear.lines().size();
  ASSERT_TRUE(ear.chooseRow("Continue in the room"));
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return std::any_of(ear.lines().begin() + static_cast<std::ptrdiff_t>(told), ear.lines().end(),
                           [](const std::string& line) { return namesHere(line, "Bo"); });
      },
      pollBo));

  // O opens the room list, which holds Bo with his status once his game reports him idle.
  const auto lists = [&menus] {
    return std::find(menus.rows().begin(), menus.rows().end(), "Bo: Available") != menus.rows().end();
  };
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        if (menus.current() == "room") {
          if (lists()) return true;
          ear.press(key::kEscape);
        }
        ear.press('O');
        return menus.current() == "room" && lists();
      },
      pollBo));
  // The list stays open on its last row while Bo walks out of the room and back in.
  ear.press(key::kUp);
  const std::string focused = menus.rows().back();
  const std::size_t withBo = menus.rows().size();
  const Map& here = bo.player.played.database->maps.at(start);
  const auto exit =
      std::find_if(here.exits.begin(), here.exits.end(), [](const std::string& to) { return !to.empty(); });
  ASSERT_NE(exit, here.exits.end()) << start << " has no exit";
  const auto direction = static_cast<std::size_t>(exit - here.exits.begin());
  const Action out[] = {Action::Up, Action::Down, Action::Left, Action::Right};
  const Action back[] = {Action::Down, Action::Up, Action::Right, Action::Left};
  bo.player.played.action(out[direction]);
  ASSERT_NE(bo.player.played.state.map, start);
  // The window hears Bo leave as soon as the room server has Bo's new join; Bo's own game walks on only once that
  // join has settled, until then it asks Bo to wait.
  ASSERT_TRUE(ear.tickUntil(
      [&] { return ear.heard("Bo leaves the room.") && !lists() && bo.session.connectionState() == 4; }, pollBo));
  EXPECT_EQ(menus.current(), "room");
  EXPECT_EQ(menus.rows().size(), withBo - 1);
  EXPECT_EQ(menus.rows().at(static_cast<std::size_t>(menus.selection())), focused);
  const std::size_t left = ear.lines().size();
  bo.player.played.action(back[direction]);
  ASSERT_EQ(bo.player.played.state.map, start);
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return lists() && std::find(ear.lines().begin() + static_cast<std::ptrdiff_t>(left), ear.lines().end(),
                                    "Bo enters the room.") != ear.lines().end();
      },
      pollBo));
  EXPECT_EQ(menus.current(), "room");
  EXPECT_EQ(menus.rows().at(static_cast<std::size_t>(menus.selection())), focused);
}

}  // namespace
}  // namespace yorl
