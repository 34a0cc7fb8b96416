// Two games agree on an encounter in a multiplayer room, and the room server confirms it, but the game server holds
// no battle or trade under its id, or it holds the trade and one player cancels it. Each player hears why the
// encounter ended, whole and in the game's language, with nothing said over it, and Enter or Escape hands the player
// back, still in the room: after the battle to the multiplayer screen, after the trade arranged over the world to the
// room she stood in, free again; never left on the online account's screen, whose rows sign the player out.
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
using test::settle;

class EncounterFailureScenarioTest : public ::testing::Test {
 protected:
  EncounterFailureScenarioTest() {
    for (const char* name : {"Ada", "Bea"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    // The room server confirms encounters, and the game server is never told of them.
    rooms.keepInvitations();
  }

  // Both games meet in one room; A invites B to the kind of encounter, B accepts and both declare ready. Each game
  // finds its rows in its own language.
  void agree(EncounterDesk& a, EncounterDesk& b, const char* inviteKey, const char* inviteRow) {
    const auto available = [](const EncounterDesk& desk, const std::string& other) {
      return desk.says("multiplayer.player.status", "{account}: {status}",
                       {{"account", other}, {"status", desk.says("multiplayer.availability.available", "Available")}});
    };
    const auto ready = [](const EncounterDesk& desk) {
      return desk.says("multiplayer.encounter.ready", "Ready to start");
    };
    const std::string accept = b.says("multiplayer.invitation.accept", "Accept invitation");
    a.session.connect();
    ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
    b.session.connect();
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.session.connectionState() == 4; }));
    ASSERT_TRUE(
        settle({&a, &b}, [&] { return a.roomListHolds(available(a, "Bea")) && b.roomListHolds(available(b, "Ada")); }));
    a.openEntryOf(available(a, "Bea"));
    a.chooseInRoom(a.says(inviteKey, inviteRow));
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.offersInRoom(accept); }));
    b.chooseInRoom(accept);
    ASSERT_TRUE(settle({&a, &b}, [&] {
      for (EncounterDesk* desk : {&a, &b})
        if (!desk->offersInRoom(ready(*desk))) desk->openInvitation();
      return a.offersInRoom(ready(a)) && b.offersInRoom(ready(b));
    }));
    a.chooseInRoom(ready(a));
    b.chooseInRoom(ready(b));
  }

  // The player has heard why the encounter ended, and it waits for her: the encounter's screens are left, the reason
  // is the last word and nothing is said over it. The key after it (Enter, or Escape after a trade) hands her back.
  // A trade arranged over the world leads to the room she stood in, said as on arriving, with no menu open: she is
  // free there again. After the battle the window walks the hand-back: the multiplayer screen opens on its root,
  // still in the room.
  static void heardWhyThenBackInTheRoom(EncounterDesk& desk, const std::string& reason, bool trade = false,
                                        Action key = Action::Confirm) {
    SCOPED_TRACE(desk.online.username());
    test::PlayedGame& game = desk.player.played;
    EXPECT_FALSE(desk.online.isOpen()) << "the online account's screen is left: " << desk.online.screen();
    EXPECT_FALSE(desk.trade.isOpen());
    ASSERT_FALSE(desk.heard.empty());
    EXPECT_NE(desk.heard.back().find(reason), std::string::npos) << desk.heard.back();
    EXPECT_TRUE(game.outputQueue().waiting());
    EXPECT_FALSE(game.keptRequests().pending().has_value());
    EXPECT_TRUE(game.menus().current().empty()) << "no screen's menu is left open under the reason";
    game.action(key);
    if (trade) {
      EXPECT_FALSE(game.keptRequests().pending().has_value());
      EXPECT_EQ(test::takeSpokenTexts(game), std::vector<std::string>{desk.roomWords()});
      EXPECT_FALSE(game.outputQueue().waiting());
      EXPECT_TRUE(game.menus().current().empty()) << game.menus().current();
      EXPECT_FALSE(desk.session.isOpen());
      EXPECT_EQ(desk.session.availability(false), 1);
      EXPECT_EQ(desk.session.connectionState(), 4);
      return;
    }
    ASSERT_EQ(game.keptRequests().pending(), Action::Multiplayer);
    game.keptRequests().withdraw();
    desk.session.action(Action::Multiplayer);
    ASSERT_TRUE(desk.session.isOpen());
    ASSERT_FALSE(game.menus().rows().empty());
    EXPECT_EQ(game.menus().rows().front(), desk.says("multiplayer.entry.play", "Continue in the room"));
    EXPECT_EQ(
        std::count(game.menus().rows().begin(), game.menus().rows().end(), desk.says("account.sign_out", "Sign out")),
        0);
    EXPECT_EQ(desk.session.connectionState(), 4);
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
};

TEST_F(EncounterFailureScenarioTest, EachPlayerHearsWhyAndIsBackOnTheMultiplayerScreenInTheRoom) {
  const struct {
    const char* inviteKey;
    const char* invite;
    const char* reason;
  } cases[] = {
      {"multiplayer.invitation.offer.battle", "Invite to battle",
       "The online service reported: This battle does not exist."},
      {"multiplayer.invitation.offer.trade", "Invite to trade", "The selected room is no longer available."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.invite);
    EncounterDesk a(server, "Ada", 25, 1, now);
    EncounterDesk b(server, "Bea", 25, 7, now);
    agree(a, b, c.inviteKey, c.invite);
    if (HasFatalFailure()) return;
    // Each game takes the encounter up, asks the game server and is refused.
    ASSERT_TRUE(settle({&a, &b}, [&] { return a.hasHeard(c.reason) && b.hasHeard(c.reason); }));
    const bool trade = std::string(c.invite) == "Invite to trade";
    heardWhyThenBackInTheRoom(a, c.reason, trade, Action::Confirm);
    heardWhyThenBackInTheRoom(b, c.reason, trade, trade ? Action::Back : Action::Confirm);
  }
}

// The game server holds the trade the room server confirmed, and one player cancels it from the Trade Center: the one
// who cancelled and the partner each hear that the trade was cancelled, in the game's language, before the way back.
TEST_F(EncounterFailureScenarioTest, ACancelledArrangedTradeIsToldBeforeBothAreBackInTheRoom) {
  rooms.keepInvitations(
      [this](const std::string& id, const std::string& kind, const std::string& from, const std::string& to) {
        if (kind == "trade") server.addEncounterTrade(id, from, to);
      });
  const struct {
    const char* adaLanguage;
    const char* beaLanguage;
    bool adaCancels;
  } cases[] = {
      {"en", "de", false},
      {"de", "en", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Ada plays in ") + c.adaLanguage + ", Bea in " + c.beaLanguage +
                 (c.adaCancels ? ", Ada cancels" : ", Bea cancels"));
    EncounterDesk a(server, "Ada", 25, 1, now, c.adaLanguage);
    EncounterDesk b(server, "Bea", 25, 7, now, c.beaLanguage);
    agree(a, b, "multiplayer.invitation.offer.trade", "Invite to trade");
    if (HasFatalFailure()) return;
    const auto offering = [](const EncounterDesk& desk) {
      return desk.trade.isOpen() && desk.shows(desk.says("trade.offer", "Offer a Dizirud"));
    };
    ASSERT_TRUE(settle({&a, &b}, [&] { return offering(a) && offering(b); }));
    const std::string id = a.trade.progress().tradeId();

    EncounterDesk& cancelling = c.adaCancels ? a : b;
    cancelling.trade.action(Action::Back);
    ASSERT_EQ(cancelling.trade.screen(), "cancel");
    cancelling.chooseInTrade(cancelling.says("trade.cancel", "Cancel trade"));
    const auto cancelled = [](const EncounterDesk& desk) {
      return desk.says("trade.cancelled", "The trade was cancelled.");
    };
    ASSERT_TRUE(settle({&a, &b}, [&] {
      return !a.trade.isOpen() && !b.trade.isOpen() && a.hasHeard(cancelled(a)) && b.hasHeard(cancelled(b));
    }));
    EXPECT_EQ(server.trade(id)->phase, "cancelled");
    // Nothing is said over the reason while the games tick on, until each player goes on.
    for (int round = 0; round < 20; ++round)
      for (EncounterDesk* desk : {&a, &b}) desk->poll();
    // The one who cancelled goes on with Escape, the partner with Enter.
    for (EncounterDesk* desk : {&a, &b}) {
      heardWhyThenBackInTheRoom(*desk, cancelled(*desk), true, desk == &cancelling ? Action::Back : Action::Confirm);
      EXPECT_FALSE(desk->player.played.state.trade.has_value());
    }
    EXPECT_EQ(a.player.played.state.party.at(0).instanceId, test::instanceId(1)) << "each game keeps its own";
    EXPECT_EQ(b.player.played.state.party.at(0).instanceId, test::instanceId(7));
  }
}

}  // namespace
}  // namespace yorl
