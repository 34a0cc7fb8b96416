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

  // Moves the fake clock on in small steps, polling the desk, until it asks the game server for a new room ticket;
  // false when it never does within the longest back-off.
  bool nextAttempt(RoomDesk& desk) {
    const SteadyTime from = now;
    while (now - from <= 2min) {
      now += 50ms;
      desk.poll();
      if (desk.session.requestPending()) return true;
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
  b.session.setChatWindowState(ChatWindowState::focused);
  ASSERT_TRUE(b.session.setChatDraft("Hello, Ada"));
  b.session.sendChatDraft();
  ASSERT_TRUE(settle({&a, &b}, [&] {
    const std::optional<std::string> last = a.session.recentChatMessage(1);
    return last && last->ends_with("Bo: Hello, Ada");
  }));
  a.session.openRoot();
  const std::vector<std::string>& rows = a.player.played.menus().rows();
  const auto logged = std::find(rows.begin(), rows.end(), "Logged-in players");
  ASSERT_NE(logged, rows.end());
  a.session.choose(static_cast<int>(logged - rows.begin()));
  ASSERT_TRUE(settle({&a}, [&] { return rows.size() > 1; }));
  EXPECT_EQ(rows, (std::vector<std::string>{"Ada", "Bo", "Refresh player list"}));
  // Back leaves the list and the screen for the main menu, and once more the main menu for the room.
  a.session.action(Action::Back);
  a.session.action(Action::Back);
  ASSERT_FALSE(a.session.isOpen());
  a.player.played.action(Action::Back);
  ASSERT_EQ(a.player.played.menus().current(), "");

  // The room server loses A: the new ticket waits for its back-off (the session's tests hold the table of delays,
  // the shortest is a second) and is not asked for before it is due.
  rooms.drop("Ada");
  ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 5; }));
  const SteadyTime lost = now;
  // The game server cannot hand out tickets for a while: the loss lasts, and is announced once.
  server.failNext("realtime.ticket", 503);
  ASSERT_TRUE(nextAttempt(a));
  EXPECT_GE(now - lost, 1s);
  int refusedAttempts = 0;
  while (true) {
    ASSERT_TRUE(settle({&a}, [&] { return !a.session.requestPending() && a.session.connectionState() == 5; }));
    ++refusedAttempts;
    if (now - lost > 20s) break;
    server.failNext("realtime.ticket", 503);
    ASSERT_TRUE(nextAttempt(a));
  }
  EXPECT_GE(refusedAttempts, 4);
  EXPECT_EQ(std::count(a.heard.begin(), a.heard.end(), "Connection lost. Retrying shortly"), 1);

  // The next attempt gets through and A is back in the room.
  ASSERT_TRUE(nextAttempt(a));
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
    EXPECT_FALSE(a.session.requestPending()) << i;
  }
  EXPECT_EQ(a.session.connectionState(), 5);
  EXPECT_EQ(std::count(a.heard.begin(), a.heard.end(), conflict), 1);
  EXPECT_EQ(c.session.connectionState(), 4);
}

}  // namespace
}  // namespace yorl
