// Two games share a room through the game-server and room-server stand-ins, each driven by its own multiplayer
// driver over the real WebSocket transport and played by keys: the arrival names the other player with the player
// chime, the room list of each game holds the other player with their status, choosing that row opens the player's
// entry on the multiplayer screen and Back returns to the room list; a player who walks out leaves both lists, and on
// coming back is named and chimed again. Two players reading each other's entries stand in the room meanwhile: each
// finds the other available, and an invitation from one entry reaches the player reading the other. Once the sessions
// end, the room lists no other player. A room list left open follows the other player coming and going: its focus stays
// on the entry it was on, quietly, and a focused player who leaves hands the focus to the row now in their place, which
// is said.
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
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/heard.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/stand_in_transports.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

class PlayerDesk {
 public:
  PlayerDesk(test::GameServerStandIn& server, const std::string& account, const SteadyTime& clock)
      : player("en"), online(player.game) {
    session = std::make_unique<MultiplayerSession>(player.game, online, [&clock] { return clock; });
    online.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(*session, std::make_unique<TransportRoomLink>(), std::move(hooks));
    player.played.setSecondsClock([this] { return seconds; });
    (void)player.played.takeOutputs();
  }

  void poll() {
    if (driver) driver->poll();
    listen();
  }

  void listen() {
    for (const GameOutput& output : player.played.takeOutputs())
      if (!output.text.empty()) heard.push_back({output.text, output.cues, output.sounds, output.waits});
  }

  // A key as the window routes it: the open multiplayer screen takes every key.
  void press(Action action) {
    if (session && session->isOpen())
      session->action(action);
    else
      player.played.action(action);
    listen();
  }

  // The arrival that names the player, if one was heard.
  const test::Heard* named(const std::string& name) const {
    const auto found = std::find_if(heard.begin(), heard.end(), [&name](const test::Heard& one) {
      return one.text.starts_with("Here: ") && one.text.find(name) != std::string::npos;
    });
    return found == heard.end() ? nullptr : &*found;
  }

  bool heardLine(const std::string& line) const {
    return std::any_of(heard.begin(), heard.end(), [&line](const test::Heard& one) { return one.text == line; });
  }

  // The room list stays open, with the focus on the row of this text.
  bool roomListFocusedOn(const std::string& row) const {
    const MenuStack& menus = player.played.menus();
    return menus.current() == "room" && menus.selection() >= 0 &&
           static_cast<std::size_t>(menus.selection()) < menus.rows().size() &&
           menus.rows()[static_cast<std::size_t>(menus.selection())] == row;
  }

  // Moves the focus to the row of this text and presses Enter, as the window routes the keys.
  void chooseRow(const std::string& row) {
    const MenuStack& menus = player.played.menus();
    const auto found = std::find(menus.rows().begin(), menus.rows().end(), row);
    ASSERT_NE(found, menus.rows().end()) << row << " among " << ::testing::PrintToString(menus.rows());
    const auto wanted = static_cast<std::int32_t>(found - menus.rows().begin());
    for (int guard = 0; guard < 50 && menus.selection() != wanted; ++guard) press(Action::Down);
    ASSERT_EQ(menus.selection(), wanted);
    press(Action::Confirm);
  }

  // The other player's entry, chosen on the room list opened afresh from the world (O and Enter in the window).
  void readEntryOf(const std::string& row) {
    player.leaveMenus();
    press(Action::Confirm);
    ASSERT_EQ(player.played.menus().current(), "room");
    chooseRow(row);
    ASSERT_TRUE(session->isOpen());
  }

  // The rows of the room list, opened afresh from the world and closed again.
  std::vector<std::string> roomRows() {
    player.leaveMenus();
    press(Action::Confirm);
    EXPECT_EQ(player.played.menus().current(), "room");
    std::vector<std::string> rows = player.played.menus().rows();
    player.leaveMenus();
    return rows;
  }

  test::ShippedPlayer player;
  OnlineSession online;
  std::unique_ptr<MultiplayerSession> session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::int64_t seconds = 1700000000;
  std::vector<test::Heard> heard;
};

bool hasRow(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

bool chimes(const test::Heard* heard) {
  return heard != nullptr &&
         std::find(heard->sounds.begin(), heard->sounds.end(), "field.presence") != heard->sounds.end();
}

class MultiplayerRoomPlayersScenarioTest : public ::testing::Test {
 protected:
  MultiplayerRoomPlayersScenarioTest() {
    for (const char* name : {"Ada", "Bo"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    // A room server that keeps invitations tells each player's availability.
    rooms.keepInvitations([](const std::string&, const std::string&, const std::string&, const std::string&) {});
  }

  // Polls the desks with short real pauses until the condition holds; the round count is only a hang guard.
  bool settle(const std::vector<PlayerDesk*>& desks, const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      for (PlayerDesk* desk : desks) desk->poll();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // The other player is idle in the room, as the desk's room list shows it.
  static bool available(PlayerDesk& desk, const char* other) {
    return hasRow(desk.roomRows(), std::string(other) + ": Available");
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
};

TEST_F(MultiplayerRoomPlayersScenarioTest, TwoGamesListHearAndOpenEachOtherInTheirRoom) {
  PlayerDesk a(server, "Ada", now);
  PlayerDesk b(server, "Bo", now);
  const std::string start = a.player.played.state.map;
  ASSERT_EQ(b.player.played.state.map, start);

  a.session->connect();
  ASSERT_TRUE(settle({&a}, [&] { return a.session->connectionState() == 4; }));
  EXPECT_FALSE(hasRow(a.roomRows(), "Bo: Available"));

  // Bo joins Ada's room: Bo's arrival names Ada with the player chime, and Ada hears Bo come in.
  b.session->connect();
  ASSERT_TRUE(settle({&a, &b}, [&] { return b.named("Ada") != nullptr && a.heardLine("Bo enters the room."); }));
  EXPECT_TRUE(chimes(b.named("Ada")));
  ASSERT_TRUE(settle({&a, &b}, [&] { return available(a, "Bo") && available(b, "Ada"); }));

  // Each room list holds the other player with their status.
  EXPECT_TRUE(hasRow(a.roomRows(), "Bo: Available"));
  EXPECT_TRUE(hasRow(b.roomRows(), "Ada: Available"));

  // Choosing Bo's row opens Bo's entry on Ada's multiplayer screen; Back returns to the room list.
  a.press(Action::Confirm);
  const std::vector<test::Heard> entry = a.player.choose("Bo: Available");
  ASSERT_TRUE(a.session->isOpen());
  EXPECT_EQ(a.player.played.menus().rows(), (std::vector<std::string>{"Invite to battle", "Invite to trade"}));
  // The entry is told under Bo's name and status.
  ASSERT_FALSE(entry.empty());
  EXPECT_TRUE(entry.back().text.starts_with("Bo: Available. Invite to battle")) << entry.back().text;
  a.press(Action::Back);
  EXPECT_FALSE(a.session->isOpen());
  EXPECT_EQ(a.player.played.menus().current(), "room");
  a.player.leaveMenus();

  // Bo walks out: Ada hears it and her list loses Bo.
  const Map& here = a.player.played.database->maps.at(start);
  const auto exit =
      std::find_if(here.exits.begin(), here.exits.end(), [](const std::string& to) { return !to.empty(); });
  ASSERT_NE(exit, here.exits.end()) << start << " has no exit";
  const auto direction = static_cast<std::size_t>(exit - here.exits.begin());
  const Action out[] = {Action::Up, Action::Down, Action::Left, Action::Right};
  const Action back[] = {Action::Down, Action::Up, Action::Right, Action::Left};
  b.press(out[direction]);
  ASSERT_EQ(b.player.played.state.map, *exit);
  // Bo's own game walks on once its join of the new room has settled.
  ASSERT_TRUE(
      settle({&a, &b}, [&] { return a.heardLine("Bo leaves the room.") && b.session->connectionState() == 4; }));
  EXPECT_FALSE(hasRow(a.roomRows(), "Bo: Available"));

  // Two minutes on, Bo comes back: named and chimed again as the room takes him in.
  b.seconds += 120;
  b.heard.clear();
  b.press(back[direction]);
  ASSERT_EQ(b.player.played.state.map, start);
  ASSERT_TRUE(settle({&a, &b}, [&] { return b.named("Ada") != nullptr && available(a, "Bo"); }));
  EXPECT_TRUE(chimes(b.named("Ada")));
  EXPECT_TRUE(hasRow(a.roomRows(), "Bo: Available"));

  // The sessions end: the games list and name no other player.
  b.driver.reset();
  b.session.reset();
  a.driver.reset();
  a.session.reset();
  EXPECT_FALSE(hasRow(a.roomRows(), "Bo: Available"));
  EXPECT_FALSE(hasRow(b.roomRows(), "Ada: Available"));
}

// Ada and Bo each read the other's entry (O, Enter on the other's row). Reading it, each still stands in the room: the
// room keeps both available, each entry offers the invitations, and Ada's invitation reaches Bo over his entry
// instead of being answered busy.
TEST_F(MultiplayerRoomPlayersScenarioTest, TwoPlayersReadingEachOthersEntriesStayFreeToInviteEachOther) {
  PlayerDesk a(server, "Ada", now);
  PlayerDesk b(server, "Bo", now);
  a.session->connect();
  ASSERT_TRUE(settle({&a}, [&] { return a.session->connectionState() == 4; }));
  b.session->connect();
  ASSERT_TRUE(
      settle({&a, &b}, [&] { return b.session->connectionState() == 4 && available(a, "Bo") && available(b, "Ada"); }));

  ASSERT_NO_FATAL_FAILURE(a.readEntryOf("Bo: Available"));
  ASSERT_NO_FATAL_FAILURE(b.readEntryOf("Ada: Available"));
  const auto seesFree = [](const PlayerDesk& desk, const std::string& other) {
    const auto found = desk.session->room().players.find(other);
    return found != desk.session->room().players.end() && found->second.availability == RoomAvailability::available &&
           desk.session->menus().screen == "player" && desk.player.played.menus().rows().front() == "Invite to battle";
  };
  ASSERT_TRUE(settle({&a, &b}, [&] { return seesFree(a, "Bo") && seesFree(b, "Ada"); }));
  // What each session tells the room of its player while she reads the entry.
  EXPECT_EQ(a.session->availability(false), 1);
  EXPECT_EQ(b.session->availability(false), 1);

  // Ada invites Bo from her entry; the offer reaches Bo where he reads hers, with its answers.
  b.heard.clear();
  ASSERT_NO_FATAL_FAILURE(a.chooseRow("Invite to battle"));
  // The room's word that the offer went out reaches Ada on its own way, before or after the offer reaches Bo.
  ASSERT_TRUE(settle(
      {&a, &b}, [&] { return b.session->menus().screen == "invitation" && a.session->room().invitation.has_value(); }));
  EXPECT_TRUE(b.heardLine("Ada challenges you to a battle. Accept invitation. 1 of 2"))
      << ::testing::PrintToString(b.player.played.menus().rows());
  EXPECT_EQ(a.session->room().invitation->status, RoomInvitationStatus::offered);
}

TEST_F(MultiplayerRoomPlayersScenarioTest, AnOpenRoomListFollowsPlayersComingAndGoingAndKeepsItsFocus) {
  PlayerDesk a(server, "Ada", now);
  PlayerDesk b(server, "Bo", now);
  const std::string start = a.player.played.state.map;
  const Map& here = a.player.played.database->maps.at(start);
  const auto exit =
      std::find_if(here.exits.begin(), here.exits.end(), [](const std::string& to) { return !to.empty(); });
  ASSERT_NE(exit, here.exits.end()) << start << " has no exit";
  const auto direction = static_cast<std::size_t>(exit - here.exits.begin());
  const Action out[] = {Action::Up, Action::Down, Action::Left, Action::Right};
  const Action back[] = {Action::Down, Action::Up, Action::Right, Action::Left};
  const auto lists = [&](const char* row) { return hasRow(a.player.played.menus().rows(), row); };

  a.session->connect();
  ASSERT_TRUE(settle({&a}, [&] { return a.session->connectionState() == 4; }));
  // Ada opens her room list and goes to its last row: the players' rows come before the objects and stairs.
  a.player.leaveMenus();
  a.press(Action::Confirm);
  ASSERT_EQ(a.player.played.menus().current(), "room");
  a.press(Action::Up);
  const std::vector<std::string> before = a.player.played.menus().rows();
  const std::string focused = before.back();
  ASSERT_TRUE(a.roomListFocusedOn(focused));
  a.heard.clear();

  // Bo comes in: the open list gains his row and the focus stays on its entry without a word about it.
  b.session->connect();
  ASSERT_TRUE(settle({&a, &b}, [&] { return lists("Bo: Available") && b.session->connectionState() == 4; }));
  EXPECT_TRUE(a.roomListFocusedOn(focused));
  EXPECT_EQ(a.player.played.menus().rows().size(), before.size() + 1);
  EXPECT_TRUE(a.heardLine("Bo enters the room."));
  for (const test::Heard& line : a.heard) EXPECT_FALSE(line.text.starts_with(focused)) << line.text;

  // Bo walks out: his row goes, the focus still on its entry.
  b.press(out[direction]);
  ASSERT_EQ(b.player.played.state.map, *exit);
  ASSERT_TRUE(
      settle({&a, &b}, [&] { return a.heardLine("Bo leaves the room.") && b.session->connectionState() == 4; }));
  EXPECT_FALSE(lists("Bo: Available"));
  EXPECT_EQ(a.player.played.menus().rows(), before);
  EXPECT_TRUE(a.roomListFocusedOn(focused));

  // Bo comes back and Ada turns to his row; when he leaves, the row now in his place takes the focus and is said.
  b.press(back[direction]);
  ASSERT_EQ(b.player.played.state.map, start);
  ASSERT_TRUE(settle({&a, &b}, [&] { return lists("Bo: Available") && b.session->connectionState() == 4; }));
  const std::vector<std::string> rows = a.player.played.menus().rows();
  const auto bo = static_cast<std::int32_t>(std::find(rows.begin(), rows.end(), "Bo: Available") - rows.begin());
  for (int guard = 0; guard < 100 && a.player.played.menus().selection() != bo; ++guard) a.press(Action::Down);
  ASSERT_TRUE(a.roomListFocusedOn("Bo: Available"));
  a.heard.clear();
  b.press(out[direction]);
  ASSERT_TRUE(settle({&a, &b}, [&] { return a.heardLine("Bo leaves the room."); }));
  ASSERT_EQ(a.player.played.menus().current(), "room");
  EXPECT_EQ(a.player.played.menus().rows(), before);
  const std::size_t takes = std::min(static_cast<std::size_t>(bo), before.size() - 1);
  EXPECT_TRUE(a.roomListFocusedOn(before[takes]));
  EXPECT_TRUE(std::any_of(a.heard.begin(), a.heard.end(), [&](const test::Heard& line) {
    return line.text.starts_with(before[takes] + ". " + std::to_string(takes + 1) + " of ");
  }));
}

}  // namespace
}  // namespace yorl
