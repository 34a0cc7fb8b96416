// Two games play Link Battles against each other through the game-server stand-in, headless: the host opens a room,
// the guest refreshes the list and joins, and both choose their commands with the keys until the battle ends, in
// English and German.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "online/link_desk.h"
#include "online/online_session.h"

namespace yorl {
namespace {

std::string said(test::LinkDesk& desk, const LocalizedText& text) {
  return text.render(desk.player.played.localization);
}

// One step of a player who picks a random command with the keys; a refused choice goes back and tries again.
void playStep(test::LinkDesk& desk, std::mt19937& keys) {
  test::PlayedGame& game = desk.player.played;
  const std::string screen = desk.session.screen();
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
  if (screen != "combat" && desk.session.screen() == screen && keys() % 2 == 0) desk.press(Action::Back);
}

struct Players {
  Players(const std::string& language, test::GameServerStandIn& server)
      : host(language, server, "Hana"), guest(language, server, "Ivo") {}
  test::LinkDesk host;
  test::LinkDesk guest;
};

// The host opens "Dune", the guest refreshes the room list and joins it; answers the battle id.
std::string meet(Players& players, test::GameServerStandIn& server) {
  test::LinkDesk& host = players.host;
  test::LinkDesk& guest = players.guest;
  host.openAtCounter();
  guest.openAtCounter();
  host.chooseRow(said(host, onlineText("account.create_room", "Create battle room")));
  EXPECT_EQ(host.session.screen(), "team");
  host.answerRoomPrompt("Dune");
  host.answerRoomPrompt("sand1");
  host.chooseRow(said(host, onlineText("online_flow.team_confirm", "Battle with this team")));
  EXPECT_TRUE(host.pollUntil([&] { return host.session.screen() == "waiting" && !host.session.isBusy(); }));
  EXPECT_EQ(host.prompts.size(), 2u);

  guest.chooseRow(said(guest, onlineText("account.rooms", "Open battle rooms")));
  guest.settle();
  guest.chooseRow(said(guest, onlineText("online_flow.refresh", "Refresh list")));
  guest.settle();
  const std::string room = said(guest, onlineText("online_flow.room_host", "{room} – hosted by {host}",
                                                  {textArgument("room", "Dune"), textArgument("host", "Hana")}));
  guest.chooseRow(room);
  EXPECT_EQ(guest.session.screen(), "team");
  guest.answerRoomPrompt("sand1");
  guest.chooseRow(said(guest, onlineText("online_flow.team_confirm", "Battle with this team")));
  guest.settle();
  const std::vector<test::StandInBattle> battles = server.battles();
  EXPECT_EQ(battles.size(), 1u);
  return battles.empty() ? std::string() : battles.front().id;
}

class LinkBattleScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(LinkBattleScenario, TwoGamesFightToAResultWithAgreeingDigests) {
  test::GameServerStandIn server;
  server.setNextSeed(20261215);
  Players players(GetParam(), server);
  test::LinkDesk& host = players.host;
  test::LinkDesk& guest = players.guest;
  const std::vector<Zevuduz> hostTeam = host.player.played.state.party;
  const std::vector<Zevuduz> guestTeam = guest.player.played.state.party;
  const std::string id = meet(players, server);
  ASSERT_FALSE(id.empty());

  std::mt19937 keys(7);
  ASSERT_TRUE(test::pollBothUntil(host, guest,
                                  [&] {
                                    playStep(host, keys);
                                    playStep(guest, keys);
                                    return host.session.screen() == "result" && guest.session.screen() == "result";
                                  }))
      << host.session.screen() << " / " << guest.session.screen();

  // The server saw the same digest from both games after every turn, and both report the same end.
  const test::StandInBattle battle = *server.battle(id);
  EXPECT_EQ(battle.phase, "finished");
  EXPECT_EQ(battle.reason, "complete");
  ASSERT_GE(battle.ackHistory.size(), 2u);
  for (const std::array<test::StandInAck, 2>& acks : battle.ackHistory) {
    EXPECT_EQ(acks[0].digest, acks[1].digest);
    EXPECT_EQ(acks[0].done, acks[1].done);
  }
  EXPECT_EQ(battle.ackHistory.back()[0].done, 1);

  // The winner hears the victory, the other the defeat.
  const std::int32_t winner = host.session.linkBattleStanding().winner;
  ASSERT_EQ(winner, guest.session.linkBattleStanding().winner);
  // Which side wins depends on the order in which the two polled games take their keys, so both wiped out at once
  // (a draw) can happen too: then both hear the draw.
  ASSERT_TRUE(winner == 0 || winner == 1 || winner == 2) << winner;
  ASSERT_FALSE(host.transcript.empty());
  ASSERT_FALSE(guest.transcript.empty());
  if (winner == 2) {
    for (test::LinkDesk* desk : {&host, &guest}) {
      EXPECT_EQ(desk->transcript.back(),
                said(*desk, onlineText("online_flow.draw", "A draw against {opponent}!",
                                       {textArgument("opponent", desk == &host ? "Ivo" : "Hana")})));
    }
  } else {
    test::LinkDesk& won = winner == 0 ? host : guest;
    test::LinkDesk& lost = winner == 0 ? guest : host;
    const std::string wonAgainst = winner == 0 ? "Ivo" : "Hana";
    const std::string lostAgainst = winner == 0 ? "Hana" : "Ivo";
    EXPECT_EQ(won.transcript.back(), said(won, onlineText("online_flow.win", "Victory! You defeated {opponent}!",
                                                          {textArgument("opponent", wonAgainst)})));
    EXPECT_EQ(lost.transcript.back(),
              said(lost, onlineText("online_flow.lose", "You lost the Link Battle against {opponent}.",
                                    {textArgument("opponent", lostAgainst)})));
  }

  // The travelling teams came back as they went.
  EXPECT_EQ(host.player.played.state.party, hostTeam);
  EXPECT_EQ(guest.player.played.state.party, guestTeam);
  EXPECT_TRUE(host.notices.empty());
  EXPECT_TRUE(guest.notices.empty());
}

TEST_P(LinkBattleScenario, AnotherSeedForSideBEndsInTheDesyncForBoth) {
  test::GameServerStandIn server;
  server.setNextSeed(20261215);
  server.divergeNextSeed(4711);
  Players players(GetParam(), server);
  test::LinkDesk& host = players.host;
  test::LinkDesk& guest = players.guest;
  const std::vector<Zevuduz> hostTeam = host.player.played.state.party;
  const std::string id = meet(players, server);
  ASSERT_FALSE(id.empty());

  std::mt19937 keys(11);
  ASSERT_TRUE(test::pollBothUntil(host, guest, [&] {
    playStep(host, keys);
    playStep(guest, keys);
    return host.session.linkBattleStanding().finished && guest.session.linkBattleStanding().finished &&
           !host.session.isBusy() && !guest.session.isBusy();
  }));
  EXPECT_EQ(server.battle(id)->reason, "desync");
  ASSERT_EQ(server.battle(id)->ackHistory.size(), 1u);
  EXPECT_NE(server.battle(id)->ackHistory[0][0].digest, server.battle(id)->ackHistory[0][1].digest);
  for (test::LinkDesk* desk : {&host, &guest}) {
    EXPECT_TRUE(desk->transcriptHas(said(*desk, onlineText("online_flow.desync",
                                                           "The battle was stopped because the two games no longer "
                                                           "agree on its progress. Your travelling team is "
                                                           "unchanged."))))
        << desk->account;
    EXPECT_TRUE(!desk->session.linkBattleStanding().messagesQueued);
  }
  EXPECT_EQ(host.player.played.state.party, hostTeam);
}

// Both players past the opening messages, on the command menu.
void reachCommandMenus(test::LinkDesk& host, test::LinkDesk& guest) {
  EXPECT_TRUE(test::pollBothUntil(host, guest, [&] {
    for (test::LinkDesk* desk : {&host, &guest}) {
      if (desk->session.screen() == "narration") desk->press(Action::Confirm);
    }
    return host.session.screen() == "combat" && guest.session.screen() == "combat";
  }));
}

TEST_P(LinkBattleScenario, GivingUpEndsTheBattleForBoth) {
  test::GameServerStandIn server;
  Players players(GetParam(), server);
  test::LinkDesk& host = players.host;
  test::LinkDesk& guest = players.guest;
  const std::string id = meet(players, server);
  ASSERT_FALSE(id.empty());
  reachCommandMenus(host, guest);

  // The last row of the command menu asks first; "Give up" goes to the server as battle.cancel.
  guest.chooseRow(guest.player.played.menus().rows().back());
  ASSERT_EQ(guest.session.screen(), "quit");
  guest.chooseRow(said(guest, onlineText("online_flow.forfeit", "Give up")));
  ASSERT_TRUE(test::pollBothUntil(host, guest, [&] {
    return host.session.linkBattleStanding().finished && guest.session.linkBattleStanding().finished;
  }));
  EXPECT_EQ(server.battle(id)->reason, "cancelled_b");
  const std::vector<std::string> actions = server.actions();
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "battle.command"), 0);
  EXPECT_TRUE(guest.transcriptHas(said(guest, onlineText("online_flow.you_forfeit", "You gave up."))));
  EXPECT_TRUE(host.transcriptHas(said(host, onlineText("online_flow.opponent_forfeit", "Your opponent gave up."))));
}

TEST_P(LinkBattleScenario, ABattleTheServerLostEndsHere) {
  test::GameServerStandIn server;
  Players players(GetParam(), server);
  test::LinkDesk& host = players.host;
  test::LinkDesk& guest = players.guest;
  const std::vector<Zevuduz> hostTeam = host.player.played.state.party;
  ASSERT_FALSE(meet(players, server).empty());
  reachCommandMenus(host, guest);

  server.failNext("battle.get", 410, "Hana");
  ASSERT_TRUE(host.pollUntil([&] { return host.session.linkBattleStanding().finished; }, 500));
  EXPECT_TRUE(host.session.linkBattleStanding().battleId.empty());
  // No further polls: the clock runs on and the host asks nothing more. Only the host's requests count: the guest,
  // no longer polled, may still have its last poll on the way, and the stand-in records that whenever it arrives.
  // A request of the host's still in flight would be recorded just as late, so none may be.
  ASSERT_FALSE(host.poll->requestInFlight());
  const std::size_t asked = server.requestsBy(host.account);
  for (int i = 0; i < 30; ++i) host.pollOnce(1000);
  EXPECT_FALSE(host.poll->requestInFlight());
  EXPECT_EQ(server.requestsBy(host.account), asked);
  EXPECT_EQ(host.player.played.state.party, hostTeam);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkBattleScenario, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
