// Two games agree on an encounter in a multiplayer room, and the room server confirms it, but the game server holds
// no battle or trade under its id. Each player hears why the encounter could not start, with nothing said over it,
// and Enter hands the player back to the multiplayer screen, still in the room: never left on the online account's
// screen, whose rows sign the player out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/played_harness.h"
#include "online/encounter_trade_desk.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;
using test::EncounterDesk;

class EncounterFailureScenarioTest : public ::testing::Test {
 protected:
  EncounterFailureScenarioTest() {
    for (const char* name : {"Ada", "Bea"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    // The room server confirms encounters, and the game server is never told of them.
    rooms.keepInvitations();
  }

  ::testing::AssertionResult settle(const std::vector<EncounterDesk*>& desks, const std::function<bool()>& done) {
    for (int round = 0; round < 5000; ++round) {
      for (EncounterDesk* desk : desks) desk->poll();
      if (done()) return ::testing::AssertionSuccess();
      std::this_thread::sleep_for(2ms);
    }
    ::testing::AssertionResult late = ::testing::AssertionFailure();
    late << "the games did not settle; they heard:";
    for (EncounterDesk* desk : desks) {
      late << "\n  " << desk->online.username() << ":";
      for (const std::string& line : desk->heard) late << "\n    " << line.substr(0, 120);
    }
    return late;
  }

  // Both games meet in one room; A invites B to the kind of encounter, B accepts and both declare ready.
  void agree(EncounterDesk& a, EncounterDesk& b, const std::string& inviteRow) {
    a.session.connect();
    ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
    b.session.connect();
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.session.connectionState() == 4; }));
    ASSERT_TRUE(
        settle({&a, &b}, [&] { return a.roomListHolds("Bea: Available") && b.roomListHolds("Ada: Available"); }));
    a.openEntryOf("Bea: Available");
    a.chooseInRoom(inviteRow);
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.offersInRoom("Accept invitation"); }));
    b.chooseInRoom("Accept invitation");
    ASSERT_TRUE(settle({&a, &b}, [&] {
      for (EncounterDesk* desk : {&a, &b})
        if (!desk->offersInRoom("Ready to start")) desk->openInvitation();
      return a.offersInRoom("Ready to start") && b.offersInRoom("Ready to start");
    }));
    a.chooseInRoom("Ready to start");
    b.chooseInRoom("Ready to start");
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
};

TEST_F(EncounterFailureScenarioTest, EachPlayerHearsWhyAndIsBackOnTheMultiplayerScreenInTheRoom) {
  const struct {
    const char* invite;
    const char* reason;
  } cases[] = {
      {"Invite to battle", "The online service reported: This battle does not exist."},
      {"Invite to trade", "The selected room is no longer available."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.invite);
    EncounterDesk a(server, "Ada", 25, 1, now);
    EncounterDesk b(server, "Bea", 25, 7, now);
    agree(a, b, c.invite);
    if (HasFatalFailure()) return;
    // Each game takes the encounter up, asks the game server and is refused.
    ASSERT_TRUE(settle({&a, &b}, [&] { return a.hasHeard(c.reason) && b.hasHeard(c.reason); }));
    for (EncounterDesk* desk : {&a, &b}) {
      SCOPED_TRACE(desk->online.username());
      test::PlayedGame& game = desk->player.played;
      EXPECT_FALSE(desk->online.isOpen()) << "the online account's screen is left: " << desk->online.screen();
      EXPECT_FALSE(desk->trade.isOpen());
      // The reason is the last word, and it waits for the player: nothing is said over it.
      EXPECT_NE(desk->heard.back().find(c.reason), std::string::npos) << desk->heard.back();
      EXPECT_TRUE(game.outputQueue().waiting());
      EXPECT_FALSE(game.requests().pending().has_value());
      // Enter after it hands the player back, and the window walks the hand-back: the multiplayer screen opens on its
      // root, still in the room.
      game.action(Action::Confirm);
      ASSERT_EQ(game.requests().pending(), Action::Multiplayer);
      game.requests().withdraw();
      desk->session.action(Action::Multiplayer);
      ASSERT_TRUE(desk->session.isOpen());
      ASSERT_FALSE(game.menus().rows().empty());
      EXPECT_EQ(game.menus().rows().front(), "Continue in the room");
      EXPECT_EQ(std::count(game.menus().rows().begin(), game.menus().rows().end(), "Sign out"), 0);
      EXPECT_EQ(desk->session.connectionState(), 4);
    }
  }
}

}  // namespace
}  // namespace yorl
