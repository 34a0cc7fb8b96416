// Two games meet in a multiplayer room, agree on a trade through the room server and trade through their Trade
// Centers against the game server, which knows the confirmed encounter as a trade between the two accounts: both
// open the same trade, offer, confirm and save, each receives the other's Zevuduz, and each player, who arranged the
// trade over the world, is handed back to the room once the end has been told (by Enter or Escape), free for the
// other again (a cancelled one: encounter_failure_scenario_test.cpp). An offer made on a trade the partner's offer
// changed meanwhile is read again and goes on.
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

  // The end has been told and every step after it taken in with the key (Enter, or Escape on the end's words):
  // then the room she stood in is said, as on arriving, and the player stands in it with no menu open and nothing
  // handed to the window.
  static void acknowledgeTheEnd(EncounterDesk& desk, Action key) {
    test::PlayedGame& game = desk.player.played;
    for (int press = 0; press < 10 && game.outputQueue().waiting(); ++press) {
      game.action(press == 0 ? key : Action::Confirm);
      for (std::string& text : test::takeSpokenTexts(game)) desk.heard.push_back(std::move(text));
    }
    EXPECT_FALSE(game.outputQueue().waiting());
    ASSERT_FALSE(desk.heard.empty());
    EXPECT_EQ(desk.heard.back(), desk.roomWords());
    EXPECT_TRUE(game.menus().current().empty()) << game.menus().current();
    EXPECT_FALSE(game.keptRequests().pending().has_value());
    EXPECT_FALSE(desk.session.isOpen());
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

TEST_F(EncounterTradeScenarioTest, BothGamesReceiveTheOtherOfferSavedAndAreBackInTheRoomFreeForEachOther) {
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
  acknowledgeTheEnd(a, Action::Confirm);
  EXPECT_TRUE(a.hasHeard("evolved into"));
  // Bea's arrival only cries: the cry holds no one, one Escape on the end's words leads back.
  acknowledgeTheEnd(b, Action::Back);
  EXPECT_FALSE(b.hasHeard("This takes a moment."));
  // Each finds the other free in the room again, to be invited at once.
  EXPECT_TRUE(settle({&a, &b}, [&] { return a.roomListHolds("Bea: Available") && b.roomListHolds("Ada: Available"); }));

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

// Bea is choosing her offer when Ada's arrives at the game server: Bea's offer goes out on the trade as she last read
// it. It is read again and goes on, on the status screen until it is in; Bea never hears a failure or "Try again",
// and both find the two offers and the agreement row.
TEST_F(EncounterTradeScenarioTest, AnOfferCrossingThePartnersIsReadAgainAndGoesOn) {
  EncounterDesk a(server, "Ada", kPlainSpecies, 1, now);
  EncounterDesk b(server, "Bea", kTradeEvolver, 7, now);
  agreeOnATrade(a, b);
  const std::string id = a.trade.progress().tradeId();

  b.chooseInTrade("Offer a Dizirud");
  ASSERT_EQ(b.trade.screen(), "team");
  a.chooseInTrade("Offer a Dizirud");
  a.chooseInTrade(a.rows().front());
  ASSERT_TRUE(settle({&a, &b}, [&] { return !server.trade(id)->seats[0].offer.empty() && !a.trade.isBusy(); }));
  ASSERT_EQ(b.trade.screen(), "team") << "Bea's choice has not read the trade since";
  b.heard.clear();
  b.chooseInTrade(b.rows().front());
  ASSERT_TRUE(settle({&a, &b}, [&] {
    return a.shows("Bea offers: ") && a.shows("Trade these Dizirud") && b.shows("Ada offers: ") &&
           b.shows("Your offer: ") && b.shows("Trade these Dizirud");
  }));
  EXPECT_FALSE(server.trade(id)->seats[1].offer.empty());
  EXPECT_FALSE(b.hasHeard("could not continue"));
  EXPECT_FALSE(b.hasHeard("Try again"));
  // What Bea heard after her choice: the status while her offer went out, then the trade with both offers and the
  // agreement among its five rows, once.
  std::vector<std::string> screens;
  for (const std::string& line : b.heard)
    if (line.starts_with("Trade offers.") || line.starts_with("Preparing the trade.")) screens.push_back(line);
  EXPECT_EQ(screens, (std::vector<std::string>{"Preparing the trade. Trade status. 1 of 1",
                                               "Trade offers. Offer a Dizirud. 1 of 5"}));
}

}  // namespace
}  // namespace yorl
