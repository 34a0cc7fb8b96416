// Two games meet in a multiplayer room, agree on a trade through the room server and trade through their Trade
// Centers against the game server, which knows the confirmed encounter as a trade between the two accounts: both
// open the same trade, offer, confirm and save, each receives the other's Zevuduz, and each player is handed back to
// the multiplayer screen once the end has been told (a cancelled one: encounter_failure_scenario_test.cpp).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/encounter_trade_desk.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using SteadyTime = std::chrono::steady_clock::time_point;
using test::EncounterDesk;
using test::settle;

// A species that evolves by trade without a held item, and what it becomes.
constexpr std::int32_t kTradeEvolver = 64;
constexpr std::int32_t kTradeEvolved = 65;
constexpr std::int32_t kPlainSpecies = 25;

class EncounterTradeScenarioTest : public ::testing::Test {
 protected:
  EncounterTradeScenarioTest() {
    for (const char* name : {"Ada", "Bea"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    // The room server tells the game server of every trade it confirmed, before either game hears of it.
    rooms.keepInvitations(
        [this](const std::string& id, const std::string& kind, const std::string& from, const std::string& to) {
          if (kind == "trade") server.addEncounterTrade(id, from, to);
          encounters.push_back(kind + " " + from + " " + to + " " + id);
        });
  }

  // Both games meet in one room, A invites B to trade, B accepts, both declare ready, and both Trade Centers open on
  // the room server's encounter.
  void agreeOnATrade(EncounterDesk& a, EncounterDesk& b) {
    a.session.connect();
    ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
    b.session.connect();
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.session.connectionState() == 4; }));
    // Each room list holds the other player, available.
    ASSERT_TRUE(
        settle({&a, &b}, [&] { return a.roomListHolds("Bea: Available") && b.roomListHolds("Ada: Available"); }));
    a.openEntryOf("Bea: Available");
    a.chooseInRoom("Invite to trade");
    // Bea is asked on her multiplayer screen, and accepts.
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.offersInRoom("Accept invitation"); }));
    b.chooseInRoom("Accept invitation");
    // Both find the accepted invitation ready to start on their screens.
    ASSERT_TRUE(settle({&a, &b}, [&] {
      for (EncounterDesk* desk : {&a, &b})
        if (!desk->offersInRoom("Ready to start")) desk->openInvitation();
      return a.offersInRoom("Ready to start") && b.offersInRoom("Ready to start");
    }));
    a.chooseInRoom("Ready to start");
    b.chooseInRoom("Ready to start");
    ASSERT_TRUE(settle({&a, &b}, [&] { return a.trade.isOpen() && b.trade.isOpen(); }));
    ASSERT_EQ(encounters.size(), 1u);
    const std::string id = a.trade.progress().tradeId();
    EXPECT_EQ(encounters.front(), "trade Ada Bea " + id);
    EXPECT_EQ(b.trade.progress().tradeId(), id) << "both games open the one trade the room server confirmed";
    ASSERT_TRUE(settle({&a, &b}, [&] { return a.shows("Offer a Dizirud") && b.shows("Offer a Dizirud"); }));
    for (EncounterDesk* desk : {&a, &b}) EXPECT_FALSE(desk->session.isOpen());
  }

  // The end has been told and every step after it acknowledged; the window then runs the requested action.
  static void acknowledgeTheEnd(EncounterDesk& desk) {
    test::PlayedGame& game = desk.player.played;
    for (int press = 0; press < 10 && !game.keptRequests().pending(); ++press) {
      ASSERT_TRUE(game.outputQueue().waiting()) << "nothing left to acknowledge, yet no way back";
      game.action(Action::Confirm);
      for (std::string& text : test::takeSpokenTexts(game)) desk.heard.push_back(std::move(text));
    }
  }

  // The window runs the follow-up: the multiplayer screen opens on its root, still in the room.
  static void backOnTheMultiplayerScreen(EncounterDesk& desk) {
    test::PlayedGame& game = desk.player.played;
    ASSERT_EQ(game.keptRequests().pending(), Action::Multiplayer);
    game.keptRequests().withdraw();
    desk.session.action(Action::Multiplayer);
    EXPECT_TRUE(desk.session.isOpen());
    ASSERT_FALSE(game.menus().rows().empty());
    EXPECT_EQ(game.menus().rows().front(), "Continue in the room");
    EXPECT_FALSE(desk.trade.isOpen());
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
  // The encounters the room server confirmed: kind, inviter, invited and id.
  std::vector<std::string> encounters;
};

// What a saved game file holds once loaded again.
State loadedSave(const std::string& bytes) {
  test::ShippedPlayer reader("en");
  test::setSaveServices(reader.game, test::fakeSave10Services());
  test::readSaveBytes(reader.game, bytes);
  return reader.played.state;
}

TEST_F(EncounterTradeScenarioTest, BothGamesReceiveTheOtherOfferSavedAndReturnToTheMultiplayerScreen) {
  EncounterDesk a(server, "Ada", kPlainSpecies, 1, now);
  EncounterDesk b(server, "Bea", kTradeEvolver, 7, now);
  agreeOnATrade(a, b);
  const std::string id = a.trade.progress().tradeId();

  a.chooseInTrade("Offer a Dizirud");
  ASSERT_EQ(a.trade.screen(), "team");
  a.chooseInTrade(a.rows().front());
  ASSERT_TRUE(settle({&a, &b}, [&] { return b.shows("Ada offers: "); }));
  b.chooseInTrade("Offer a Dizirud");
  b.chooseInTrade(b.rows().front());
  ASSERT_TRUE(settle({&a, &b}, [&] {
    return a.shows("Bea offers: ") && a.shows("Trade these Dizirud") && b.shows("Trade these Dizirud");
  }));

  a.chooseInTrade("Trade these Dizirud");
  a.chooseInTrade("Save and trade");
  ASSERT_TRUE(settle({&a, &b}, [&] { return server.trade(id)->seats[0].confirmed; }));
  b.chooseInTrade("Trade these Dizirud");
  b.chooseInTrade("Save and trade");
  ASSERT_TRUE(settle({&a, &b}, [&] { return !a.trade.isOpen() && !b.trade.isOpen(); }));

  EXPECT_EQ(server.trade(id)->phase, "complete");
  EXPECT_TRUE(a.hasHeard("The trade is complete. You received ")) << "Ada hears what arrived";
  EXPECT_TRUE(a.hasHeard(" from Bea."));
  EXPECT_TRUE(b.hasHeard(" from Ada."));
  for (EncounterDesk* desk : {&a, &b}) {
    // The way back waits until the end has been told: the Trade Center's counter flow does not take over either.
    EXPECT_FALSE(desk->player.played.keptRequests().pending().has_value());
    EXPECT_FALSE(desk->session.isOpen());
    EXPECT_FALSE(desk->player.played.state.trade.has_value());
    EXPECT_EQ(desk->saves, 3) << "agreed, received, acknowledged";
  }

  // Ada's arrival evolves by trade: the evolution is told before the way back.
  acknowledgeTheEnd(a);
  EXPECT_TRUE(a.hasHeard("evolved into"));
  backOnTheMultiplayerScreen(a);
  // Bea's arrival only cries: the cry holds no one, one acknowledgement of the end leads back.
  acknowledgeTheEnd(b);
  EXPECT_FALSE(b.hasHeard("This takes a moment."));
  backOnTheMultiplayerScreen(b);

  ASSERT_EQ(a.player.played.state.party.size(), 1u);
  EXPECT_EQ(a.player.played.state.party[0].instanceId, test::instanceId(7));
  EXPECT_EQ(a.player.played.state.party[0].species, kTradeEvolved);
  EXPECT_EQ(a.player.played.state.party[0].friendship, 70);
  ASSERT_EQ(b.player.played.state.party.size(), 1u);
  EXPECT_EQ(b.player.played.state.party[0].instanceId, test::instanceId(1));
  EXPECT_EQ(b.player.played.state.party[0].species, kPlainSpecies);
  // What each game saved last holds the Zevuduz it received and no trade.
  for (const auto& [desk, received] : {std::pair{&a, 7}, std::pair{&b, 1}}) {
    const State saved = loadedSave(desk->saved);
    ASSERT_EQ(saved.party.size(), 1u);
    EXPECT_EQ(saved.party[0].instanceId, test::instanceId(received));
    EXPECT_FALSE(saved.trade.has_value());
  }
}

}  // namespace
}  // namespace yorl
