// Two games meet in one room through the game-server and room-server stand-ins, each run by its own multiplayer
// driver over the real WebSocket transport: arrivals are narrated, a dropped connection is retried on the fake
// clock's back-off and announced once when the loss lasts, and a third game signed in to the same account takes
// the connection over for good.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/link_desk.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

class RoomDesk {
 public:
  RoomDesk(test::GameServerStandIn& server, const std::string& account, const SteadyTime& clock)
      : player("en"), online(player.game), session(player.game, online, [&clock] { return clock; }) {
    online.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
    (void)player.played.takeOutputs();
  }

  void poll() {
    driver->poll();
    for (std::string& text : test::takeSpokenTexts(player.played)) heard.push_back(std::move(text));
  }

  bool heardLine(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }

  test::ShippedPlayer player;
  OnlineSession online;
  MultiplayerSession session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::vector<std::string> heard;
};

class MultiplayerScenarioTest : public ::testing::Test {
 protected:
  MultiplayerScenarioTest() {
    for (const char* name : {"Ada", "Bo"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
  }

  // Polls the desks with short real pauses until the condition holds; the round count is only a hang guard.
  bool settle(const std::vector<RoomDesk*>& desks, const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      for (RoomDesk* desk : desks) desk->poll();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
};

TEST_F(MultiplayerScenarioTest, TwoGamesMeetAndTheFirstIsRetriedThenTakenOver) {
  RoomDesk a(server, "Ada", now);
  RoomDesk b(server, "Bo", now);
  a.session.connect();
  ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
  b.session.connect();
  ASSERT_TRUE(settle({&a, &b}, [&] { return b.session.connectionState() == 4 && a.heardLine("Bo enters the room."); }));

  // Chat goes to the room, and the list of connected players names both.
  ASSERT_TRUE(b.session.internals().protocol.chat(false, "Hello, Ada"));
  ASSERT_TRUE(settle({&a, &b}, [&] {
    const auto& history = a.session.internals().protocol.roomHistory;
    return !history.empty() && history.back().account == "Bo" && history.back().text == "Hello, Ada";
  }));
  ASSERT_TRUE(a.session.internals().protocol.requestPlayers());
  ASSERT_TRUE(settle({&a}, [&] { return a.session.internals().protocol.playersReply.has_value(); }));
  EXPECT_EQ(a.session.internals().protocol.playersReply->size(), 2u);

  // The room server loses A: the new ticket waits for its back-off (the session's tests hold the table of delays) and
  // is not asked for a moment before it is due.
  rooms.drop("Ada");
  ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 5; }));
  const SteadyTime lost = now;
  a.poll();
  ASSERT_TRUE(a.session.internals().reconnectAt.has_value());
  now = *a.session.internals().reconnectAt - 1ms;
  a.poll();
  EXPECT_FALSE(a.session.requestPending());

  // The game server cannot hand out tickets for a while: the loss lasts, and is announced once.
  int refusedAttempts = 0;
  while (now - lost <= 20s) {
    now = *a.session.internals().reconnectAt;
    server.failNext("realtime.ticket", 503);
    a.poll();
    ASSERT_TRUE(settle({&a}, [&] { return !a.session.requestPending() && a.session.connectionState() == 5; }));
    ++refusedAttempts;
    a.poll();
  }
  EXPECT_GE(refusedAttempts, 4);
  EXPECT_EQ(std::count(a.heard.begin(), a.heard.end(), "Connection lost. Retrying shortly"), 1);

  // The next attempt gets through and A is back in the room.
  now = *a.session.internals().reconnectAt;
  ASSERT_TRUE(settle({&a, &b}, [&] { return a.session.connectionState() == 4; }));

  // A third game signed in as A takes the connection over: A hears why and never tries again.
  RoomDesk c(server, "Ada", now);
  c.session.connect();
  const std::string conflict = "This account is already connected on another device.";
  ASSERT_TRUE(settle({&a, &b, &c}, [&] { return c.session.connectionState() == 4 && a.heardLine(conflict); }));
  EXPECT_EQ(a.session.connectionState(), 5);
  for (int i = 0; i < 30; ++i) {
    now += 5s;
    a.poll();
    c.poll();
  }
  EXPECT_FALSE(a.session.requestPending());
  EXPECT_FALSE(a.session.internals().reconnectAt.has_value());
  EXPECT_EQ(a.session.connectionState(), 5);
  EXPECT_EQ(std::count(a.heard.begin(), a.heard.end(), conflict), 1);
  EXPECT_EQ(c.session.connectionState(), 4);
}

}  // namespace
}  // namespace yorl
