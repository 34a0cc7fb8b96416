// The multiplayer rooms in the real window against the game-server and room-server stand-ins on 127.0.0.1: a
// signed-in player with a loaded game joins the shared world from the multiplayer command's screen, and hears another
// game enter the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/online_account_service.h"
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
    fixture_.adjustEnvironment = [this](GameFrame::Environment& environment) {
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
  GameFrame* frame_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(MultiplayerWindow, TheMultiplayerCommandJoinsTheRoomAndAnArrivalIsHeard) {
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  frame_->parts().newGame();
  listen();

  // The command opens the multiplayer screen on "Join multiplayer"; confirming it joins.
  frame_->fire(Action::Multiplayer, GameFrame::InputSource::Keyboard);
  frame_->fire(Action::Confirm, GameFrame::InputSource::Keyboard);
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
  EXPECT_TRUE(tickUntil([&] { return heard("Bo enters the room."); }, [&] { otherDriver.poll(); }));
  EXPECT_EQ(otherSession.connectionState(), 4);
}

}  // namespace
}  // namespace yorl
