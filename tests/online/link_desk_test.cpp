// The two-player Link Battle harness on its own: two games signed in at one stand-in, opened at the counter, and
// their requests reaching the stand-in under each player's own sign-in.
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

namespace yorl {
namespace {

class LinkDeskHarness : public ::testing::TestWithParam<const char*> {};

TEST_P(LinkDeskHarness, TwoPlayersOpenTheCounterSignedInAtOneStandIn) {
  test::GameServerStandIn server;
  test::LinkDesk host(GetParam(), server, "Hana");
  test::LinkDesk guest(GetParam(), server, "Ivo");
  for (test::LinkDesk* desk : {&host, &guest}) {
    EXPECT_EQ(desk->session.token(), server.tokenOf(desk->account));
    EXPECT_EQ(desk->session.username(), desk->account);
    EXPECT_EQ(desk->player.played.state.party.size(), 2u);
    desk->openAtCounter();
    EXPECT_EQ(desk->player.played.localization.language(), GetParam());
    // Opened at the counter, the screen offers the battle rooms.
    const std::vector<std::string>& rows = desk->player.played.menus().rows();
    const std::string create =
        onlineText("account.create_room", "Create battle room").render(desk->player.played.localization);
    EXPECT_NE(std::find(rows.begin(), rows.end(), create), rows.end()) << desk->account;
    // Opening spoke the signed-in root menu, its title naming the account.
    EXPECT_TRUE(desk->transcriptHas(desk->account)) << desk->account;
  }

  // A row chosen by its text with the keys, as the window routes them: the rules are read out.
  const Localization& words = host.player.played.localization;
  (void)host.heard();
  host.chooseRow(onlineText("account.rules", "Battle rules").render(words));
  const std::vector<std::string> said = host.heard();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(),
            onlineText("account.rules.description",
                       "A Link Battle uses your team at its current levels. Eggs stay behind. Both teams start fully "
                       "healed. No Bag, Badge bonuses, experience or prize money. Your travelling team is unchanged "
                       "after the battle. Create a password-protected room or choose an open room.")
                .render(words));
  EXPECT_EQ(host.session.screen(), "root");

  // Each player's request goes out under that player's bearer, and the stand-in answers it for that player.
  const std::string ownRoom = onlineText("account.own_room", "Open your battle room").render(words);
  guest.chooseRow(ownRoom);
  guest.settle();
  const std::vector<test::RecordedRequest> first = server.requests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].header("Authorization"), "Bearer " + server.tokenOf("Ivo"));
  EXPECT_EQ(first[0].body, R"({"action":"battle.list"})");
  EXPECT_FALSE(guest.session.isBusy());

  // Polling both carries both players' requests at once, the clocks running with the polls.
  const std::uint64_t start = host.clock;
  host.chooseRow(onlineText("account.rooms", "Open battle rooms").render(words));
  guest.chooseRow(ownRoom);
  EXPECT_TRUE(test::pollBothUntil(host, guest, [&] {
    return !host.session.isBusy() && !guest.session.isBusy() && !host.poll->requestInFlight() &&
           !guest.poll->requestInFlight();
  }));
  EXPECT_GT(host.clock, start);
  const std::vector<test::RecordedRequest> all = server.requests();
  ASSERT_EQ(all.size(), 3u);
  std::vector<std::string> bearers{all[1].header("Authorization"), all[2].header("Authorization")};
  std::sort(bearers.begin(), bearers.end());
  std::vector<std::string> wanted{"Bearer " + server.tokenOf("Hana"), "Bearer " + server.tokenOf("Ivo")};
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(bearers, wanted);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkDeskHarness, ::testing::Values("en", "de"));

TEST(LinkDeskCounter, TheShippedWorldHasOneCounterToTalkTo) {
  test::ShippedPlayer player("en");
  const std::optional<test::LinkCounter> counter = test::findLinkCounter(player.played);
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->name, "Link Battle Counter");
  EXPECT_FALSE(counter->room.empty());
}

}  // namespace
}  // namespace yorl
