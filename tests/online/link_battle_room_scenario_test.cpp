// Two players meet in a battle room at the game-server stand-in, through the keys at the Link Battle Counter and
// the room prompts as the window asks them: the guest's list refreshes silently when the host's room appears, a
// wrong room password is asked again, and the battle that starts is ended through the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "doubles/game_server_stand_in.h"
#include "online/link_desk.h"
#include "online/online_session.h"

namespace yorl::link_battle_room_scenario_tests {

using Json = nlohmann::json;

class LinkBattleRoomScenario : public ::testing::TestWithParam<const char*> {};

std::string words(const test::LinkDesk& desk, const std::string& key, const std::string& english,
                  std::map<std::string, LocalizedText> arguments = {}) {
  return onlineText(key, english, std::move(arguments)).render(desk.player.played.localization);
}

TEST_P(LinkBattleRoomScenario, TheGuestFindsTheHostsRoomAndJoinsIt) {
  test::GameServerStandIn server;
  test::LinkDesk host(GetParam(), server, "Hana");
  test::LinkDesk guest(GetParam(), server, "Ivo");
  host.openAtCounter();
  guest.openAtCounter();
  const std::vector<Zevuduz> hostTeam = host.player.played.state.party;
  const std::vector<Zevuduz> guestTeam = guest.player.played.state.party;

  // The guest looks first: no open rooms, only the refresh row.
  guest.chooseRow(words(guest, "account.rooms", "Open battle rooms"));
  guest.settle();
  EXPECT_EQ(guest.session.screen(), "rooms");
  EXPECT_EQ(guest.player.played.menus().rows(),
            (std::vector<std::string>{words(guest, "online_flow.refresh", "Refresh list")}));
  EXPECT_TRUE(guest.transcriptHas(words(guest, "online_flow.rooms_empty", "No open battle rooms")));

  // The host opens a room; a password of three characters is asked again.
  host.chooseRow(words(host, "account.create_room", "Create battle room"));
  EXPECT_EQ(host.session.screen(), "team");
  host.chooseRow(words(host, "online_flow.team_confirm", "Battle with this team"));
  host.answerRoomPrompt(std::string("Harbour den"));
  host.answerRoomPrompt(std::string("abc"));
  host.answerRoomPrompt(std::string("wave1"));
  host.pollOnce();
  host.pollOnce();
  EXPECT_TRUE(
      host.heardText(words(host, "account.room.password_short", "A room password needs at least four characters.")));
  host.settle();
  EXPECT_EQ(host.prompts,
            (std::vector<std::string>{words(host, "account.prompt.room", "Name of your battle room"),
                                      words(host, "account.prompt.room_password", "Password for your battle room"),
                                      words(host, "account.prompt.room_password", "Password for your battle room")}));
  EXPECT_EQ(host.session.screen(), "waiting");
  EXPECT_FALSE(host.session.linkBattleStanding().battleId.empty());

  // The guest's list refreshes on its own: the room appears, the focus stays on the refresh row, nothing is said.
  (void)guest.heard();
  const std::string roomRow = words(guest, "online_flow.room_host", "{room} – hosted by {host}",
                                    {textArgument("room", "Harbour den"), textArgument("host", "Hana")});
  ASSERT_TRUE(guest.pollUntil([&] { return guest.player.played.menus().rows().size() == 2; }, 500));
  guest.settle();
  EXPECT_EQ(guest.player.played.menus().rows().back(), roomRow);
  EXPECT_EQ(guest.player.played.menus().selection(), 0);
  EXPECT_TRUE(guest.heard().empty());

  // A wrong password is refused by the server and asked again; the right one joins.
  guest.chooseRow(roomRow);
  guest.chooseRow(words(guest, "online_flow.team_confirm", "Battle with this team"));
  guest.answerRoomPrompt(std::string("wrong1"));
  guest.settle();
  EXPECT_TRUE(guest.session.isPasswordPrompt());
  EXPECT_TRUE(guest.transcriptHas("The room password is wrong."));
  guest.answerRoomPrompt(std::string("wave1"));
  guest.settle();
  const std::string joinPrompt =
      words(guest, "account.prompt.join_password", "Password for {room}", {textArgument("room", "Harbour den")});
  EXPECT_EQ(guest.prompts, (std::vector<std::string>{joinPrompt, joinPrompt}));
  EXPECT_EQ(guest.session.linkBattleStanding().battleId, host.session.linkBattleStanding().battleId);
  EXPECT_FALSE(guest.session.linkBattleStanding().holdsRoomPassword);

  // Both games build the battle from the server's view.
  ASSERT_TRUE(test::pollBothUntil(host, guest, [&] {
    return host.session.linkBattleStanding().built && guest.session.linkBattleStanding().built;
  }));

  // The host ends it: the cancel goes to the server, and each side hears its own ending.
  host.session.cancelLinkBattle();
  EXPECT_EQ(host.session.screen(), "cancelling");
  ASSERT_TRUE(test::pollBothUntil(host, guest, [&] {
    return host.session.linkBattleStanding().finished && guest.session.linkBattleStanding().finished &&
           !host.session.linkBattleStanding().cancelPending;
  }));
  test::pollBothUntil(host, guest, [&] {
    return host.transcriptHas(words(host, "online_flow.you_forfeit", "You gave up.")) &&
           guest.transcriptHas(words(guest, "online_flow.opponent_forfeit", "Your opponent gave up."));
  });
  EXPECT_TRUE(host.transcriptHas(words(host, "online_flow.you_forfeit", "You gave up.")));
  EXPECT_TRUE(guest.transcriptHas(words(guest, "online_flow.opponent_forfeit", "Your opponent gave up.")));
  const std::vector<test::RecordedRequest> requests = server.requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const test::RecordedRequest& request) {
    return Json::parse(request.body).value("action", std::string()) == "battle.cancel";
  }));
  // The travelling teams are untouched.
  EXPECT_EQ(host.player.played.state.party, hostTeam);
  EXPECT_EQ(guest.player.played.state.party, guestTeam);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkBattleRoomScenario, ::testing::Values("en", "de"));

}  // namespace yorl::link_battle_room_scenario_tests
