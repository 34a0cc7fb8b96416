// Two games meet in one room through the game-server and room-server stand-ins over the real WebSocket transport;
// one invites the other, the other is asked in the world and accepts, both declare ready, and the room server's
// confirmed encounter reaches both games as the start of the same trade or battle; a battle is fought to its end, and
// each player hears the result naming the other.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/action.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/link_battle_support.h"
#include "online/link_desk.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "online/online_team.h"
#include "online/room_protocol.h"

namespace yorl {
namespace {

// Neighbours whose only part is the opening of the Trade Center on a confirmed trade encounter.
MultiplayerNeighbours deskNeighbours(std::function<void(const std::string&)> openTrade) {
  MultiplayerNeighbours neighbours;
  neighbours.openEncounterTrade = [openTrade = std::move(openTrade)](const std::string& id, bool) { openTrade(id); };
  return neighbours;
}

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

class InvitingDesk {
 public:
  InvitingDesk(test::GameServerStandIn& server, const std::string& account, const SteadyTime& clock)
      : player("en"),
        online(player.game),
        session(
            player.game, online, [&clock] { return clock; },
            deskNeighbours([this](const std::string& id) { trades.push_back(id); })) {
    online.restoreSignIn(nlohmann::json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
    // The online account's requests (the encounter's battle) go to the game server as the window sends them.
    OnlinePollHooks pollHooks;
    pollHooks.showForm = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    pollHooks.announce = [this](const std::string& text) { heard.push_back(text); };
    pollHooks.saveSignIn = [](const std::string&) {};
    pollHooks.removeSignIn = [] {};
    pollHooks.openBrowser = [](const std::string&) {};
    pollHooks.makeTransport = test::standInTransports(server.endpoint());
    pollHooks.clock = [this] { return pollClock; };
    onlinePoll = std::make_unique<OnlinePoll>(player.game, online, server.endpoint(), std::move(pollHooks));
    (void)player.played.takeOutputs();
  }

  MultiplayerMenus& menus() { return session.menus(); }

  void poll() {
    driver->poll();
    (void)onlinePoll->poll();
    pollClock += 100;
    for (std::string& text : test::takeSpokenTexts(player.played)) heard.push_back(std::move(text));
    test::runDeferredSteps(player.played);
    for (std::string& text : test::takeSpokenTexts(player.played)) heard.push_back(std::move(text));
  }

  // A key as the window routes it: the open online screen takes it first.
  void press(Action action) {
    if (!online.action(action)) player.played.action(action);
    poll();
  }

  // Chooses the row of the shown multiplayer menu with that label.
  void choose(const std::string& label) {
    for (std::size_t i = 0; i < menus().rowLabels.size(); ++i) {
      if (menus().rowLabels[i].render(player.played.localization) == label && menus().rowActions[i]) {
        menus().rowActions[i]();
        return;
      }
    }
    ADD_FAILURE() << "no row " << label << " on " << menus().screen;
  }

  // Back in the world: no multiplayer screen and no menu.
  void intoTheWorld() {
    menus().screenOpen = false;
    menus().openedFromGame = false;
    player.played.menus().clear();
  }

  test::ShippedPlayer player;
  OnlineSession online;
  MultiplayerSession session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::unique_ptr<OnlinePoll> onlinePoll;
  std::uint64_t pollClock = 1000;
  std::vector<std::string> heard;
  std::vector<std::string> trades;
};

class MultiplayerInvitationScenarioTest : public ::testing::Test {
 protected:
  MultiplayerInvitationScenarioTest() {
    for (const char* name : {"Ada", "Bo"})
      server.addAccount({name, "secret", std::string(name) + "@example.org", true});
    server.setRoomEndpoint(rooms.url());
    rooms.keepInvitations(
        [this](const std::string& id, const std::string& kind, const std::string& from, const std::string& to) {
          encounters.push_back(kind + " " + from + " " + to + " " + id);
        });
    // The game server learns of a confirmed battle as the room server confirms it.
    rooms.tellEncounterTeams([this](const std::string& id, const std::string& kind, const std::string& from,
                                    const std::string& fromTeam, const std::string& to, const std::string& toTeam) {
      if (kind == "battle") server.addEncounterBattle(id, from, fromTeam, to, toTeam);
    });
  }

  // Polls the desks with short real pauses until the condition holds; the round count is only a hang guard.
  bool settle(const std::vector<InvitingDesk*>& desks, const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      for (InvitingDesk* desk : desks) desk->poll();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // Both games in one room, in the world, each seeing the other available.
  void meet(InvitingDesk& a, InvitingDesk& b) {
    a.session.connect();
    ASSERT_TRUE(settle({&a}, [&] { return a.session.connectionState() == 4; }));
    b.session.connect();
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.session.connectionState() == 4; }));
    a.intoTheWorld();
    b.intoTheWorld();
    const auto available = [](InvitingDesk& desk, const char* other) {
      const auto found = desk.session.room().players.find(other);
      return found != desk.session.room().players.end() && found->second.availability == RoomAvailability::available;
    };
    ASSERT_TRUE(settle({&a, &b}, [&] { return available(a, "Bo") && available(b, "Ada"); }));
  }

  // A invites B from B's entry; B is asked in the world, accepts, and both declare ready.
  void inviteAcceptAndReady(InvitingDesk& a, InvitingDesk& b, const std::string& inviteRow,
                            const std::string& offerTitle) {
    a.menus().screenOpen = true;
    a.menus().player("Bo");
    a.choose(inviteRow);
    ASSERT_EQ(a.menus().screen, "invitation");
    ASSERT_TRUE(settle({&a, &b}, [&] { return b.menus().screenOpen && b.menus().screen == "invitation"; }));
    EXPECT_TRUE(b.menus().openedFromGame);
    EXPECT_EQ(b.menus().title.render(b.player.played.localization), offerTitle);
    b.choose("Accept invitation");
    const auto accepted = [](InvitingDesk& desk) {
      return desk.session.room().invitation && desk.session.room().invitation->status == RoomInvitationStatus::accepted;
    };
    ASSERT_TRUE(settle({&a, &b}, [&] { return accepted(a) && accepted(b); }));
    a.session.invitations().invitation(false);
    b.session.invitations().invitation(false);
    std::vector<std::string> senderRows;
    for (const LocalizedText& label : a.menus().rowLabels)
      senderRows.push_back(label.render(a.player.played.localization));
    EXPECT_EQ(senderRows, (std::vector<std::string>{"Ready to start", "Withdraw invitation"}));
    a.choose("Ready to start");
    EXPECT_EQ(a.menus().screen, "encounter");
    EXPECT_EQ(a.session.availability(true), 2);
    b.choose("Ready to start");
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  SteadyTime now{std::chrono::seconds(5000)};
  // The encounters the room server confirmed: kind, inviter, invited and id.
  std::vector<std::string> encounters;
};

TEST_F(MultiplayerInvitationScenarioTest, AnAgreedTradeOpensTheTradeCenterOfBothGamesOnOneTrade) {
  InvitingDesk a(server, "Ada", now);
  InvitingDesk b(server, "Bo", now);
  meet(a, b);
  inviteAcceptAndReady(a, b, "Invite to trade", "Ada would like to trade Dizirud with you.");
  ASSERT_TRUE(settle({&a, &b}, [&] { return !a.trades.empty() && !b.trades.empty(); }));
  EXPECT_EQ(a.trades, b.trades);
  EXPECT_EQ(encounters, std::vector<std::string>{"trade Ada Bo " + a.trades.front()});
  for (InvitingDesk* desk : {&a, &b}) {
    EXPECT_FALSE(desk->menus().screenOpen);
    EXPECT_FALSE(desk->session.room().ready || desk->session.room().invitation);
  }
}

TEST_F(MultiplayerInvitationScenarioTest, AnAgreedBattleOpensTheLinkBattleOfBothGames) {
  InvitingDesk a(server, "Ada", now);
  InvitingDesk b(server, "Bo", now);
  std::mt19937 keys(11);
  for (InvitingDesk* desk : {&a, &b})
    desk->player.played.state.party = readOnlineTeam(test::shippedWorld(), test::randomTeamText(keys, 3));
  meet(a, b);
  inviteAcceptAndReady(a, b, "Invite to battle", "Ada challenges you to a battle.");
  ASSERT_TRUE(settle({&a, &b}, [&] { return a.online.isOpen() && b.online.isOpen(); }));
  for (InvitingDesk* desk : {&a, &b}) {
    EXPECT_TRUE(desk->trades.empty());
    EXPECT_FALSE(desk->menus().screenOpen);
    EXPECT_FALSE(desk->session.room().ready || desk->session.room().invitation);
  }
}

// One step of a player who picks a random command with the keys; a refused choice goes back and tries again.
void playStep(InvitingDesk& desk, std::mt19937& keys) {
  test::PlayedGame& game = desk.player.played;
  const std::string screen = desk.online.screen();
  if (screen == "narration" || screen == "forced") {
    desk.press(Action::Confirm);
    return;
  }
  if (screen != "combat" && screen != "attack" && screen != "switch") return;
  const std::vector<std::string>& rows = game.menus().rows();
  if (rows.empty()) return;
  // On the command menu: Fight three times in four, else Switch.
  const auto pick = static_cast<std::int32_t>(screen == "combat" ? (keys() % 4 == 0 ? 1 : 0) : keys() % rows.size());
  for (int guard = 0; guard < 20 && game.menus().selection() != pick; ++guard) desk.press(Action::Down);
  desk.press(Action::Confirm);
  if (screen != "combat" && desk.online.screen() == screen && keys() % 2 == 0) desk.press(Action::Back);
}

TEST_F(MultiplayerInvitationScenarioTest, AnAgreedBattleIsFoughtToItsResultTexts) {
  InvitingDesk a(server, "Ada", now);
  InvitingDesk b(server, "Bo", now);
  for (InvitingDesk* desk : {&a, &b})
    desk->player.played.state.party = test::defaultLinkTeam(*desk->player.played.database);
  meet(a, b);
  inviteAcceptAndReady(a, b, "Invite to battle", "Ada challenges you to a battle.");
  ASSERT_TRUE(settle({&a, &b}, [&] { return a.online.isOpen() && b.online.isOpen(); }));
  const std::vector<test::StandInBattle> battles = server.battles();
  ASSERT_EQ(battles.size(), 1U);
  EXPECT_EQ(battles.front().nameA, "Ada");
  EXPECT_EQ(battles.front().nameB, "Bo");

  std::mt19937 keys(7);
  ASSERT_TRUE(settle({&a, &b},
                     [&] {
                       playStep(a, keys);
                       playStep(b, keys);
                       return a.online.screen() == "result" && b.online.screen() == "result";
                     }))
      << a.online.screen() << " / " << b.online.screen();
  const test::StandInBattle battle = *server.battle(battles.front().id);
  EXPECT_EQ(battle.phase, "finished");
  EXPECT_EQ(battle.reason, "complete");

  // The winner hears the victory and the other the defeat, or both the draw, naming the other player: the two last
  // lines are one of the three outcomes, so both games agree on who won.
  const auto said = [](InvitingDesk& desk, const char* key, const char* english, const std::string& opponent) {
    return onlineText(key, english, {textArgument("opponent", opponent)}).render(desk.player.played.localization);
  };
  const auto lastSaid = [](InvitingDesk& desk) { return desk.heard.empty() ? std::string() : desk.heard.back(); };
  const auto win = [&](InvitingDesk& desk, const char* opponent) {
    return said(desk, "online_flow.win", "Victory! You defeated {opponent}!", opponent);
  };
  const auto lose = [&](InvitingDesk& desk, const char* opponent) {
    return said(desk, "online_flow.lose", "You lost the Link Battle against {opponent}.", opponent);
  };
  const auto draw = [&](InvitingDesk& desk, const char* opponent) {
    return said(desk, "online_flow.draw", "A draw against {opponent}!", opponent);
  };
  using Outcome = std::pair<std::string, std::string>;
  const std::vector<Outcome> outcomes = {
      {win(a, "Bo"), lose(b, "Ada")}, {lose(a, "Bo"), win(b, "Ada")}, {draw(a, "Bo"), draw(b, "Ada")}};
  const Outcome heardLast{lastSaid(a), lastSaid(b)};
  EXPECT_NE(std::find(outcomes.begin(), outcomes.end(), heardLast), outcomes.end())
      << heardLast.first << " / " << heardLast.second;
}

}  // namespace
}  // namespace yorl
