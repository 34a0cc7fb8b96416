// The two-player Link Battle harness on its own: two games signed in at one stand-in, opened at the counter, and
// their requests reaching the stand-in under each player's own sign-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "online/link_desk.h"
#include "online/online_session.h"

namespace yorl {
namespace {

// Plays LinkDesk players against one GameServerStandIn and checks what the menus show, what is
// spoken and what reaches the server; the parameter is the game language. A desk is signed in by
// its constructor, must be opened at the counter before rows can be chosen, and sends its requests
// only while it is polled. Expected texts are rendered through the desk's own localization, so the
// same checks hold in each language. The server's list of requests grows through a whole test,
// while heard() hands out only what was spoken since its last call.
class LinkDeskHarness : public ::testing::TestWithParam<const char*> {};

TEST_P(LinkDeskHarness, TwoPlayersOpenTheCounterSignedInAtOneStandIn) {
  test::GameServerStandIn server;
  test::LinkDesk host(GetParam(), server, "Hana");
  test::LinkDesk guest(GetParam(), server, "Ivo");
  for (test::LinkDesk* desk : {&host, &guest}) {
    EXPECT_EQ(desk->session.token(), server.tokenOf(desk->account));
    EXPECT_EQ(desk->session.username(), desk->account);
    // No team is passed to the desks, so both carry the two members of defaultLinkTeam.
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
  // The rules row may lie several Down presses away, and those presses can speak too. That is why
  // the older texts are dropped first and only the last new one is compared.
  host.chooseRow(onlineText("account.rules", "Battle rules").render(words));
  const std::vector<std::string> said = host.heard();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(),
            onlineText("account.rules.description",
                       "A Link Battle uses your team at its current levels. Eggs stay behind. Both teams start fully "
                       "healed. No Bag, Badge bonuses, experience or prize money. Your travelling team is unchanged "
                       "after the battle. Create a password-protected room or choose an open room.")
                .render(words));
  // Reading the rules must leave the root menu open.
  EXPECT_EQ(host.session.screen(), "root");

  // Each player's request goes out under that player's bearer, and the stand-in answers it for that player.
  const std::string ownRoom = onlineText("account.own_room", "Open your battle room").render(words);
  guest.chooseRow(ownRoom);
  guest.settle();
  const std::vector<test::RecordedRequest> first = server.requests();
  // A count of exactly one also shows that opening both counters and reading the rules sent
  // nothing. It guards the first[0] below as well.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].header("Authorization"), "Bearer " + server.tokenOf("Ivo"));
  // The body is compared as text, so an added field, another key order or a space would fail here.
  EXPECT_EQ(first[0].body, R"({"action":"battle.list"})");
  // settle() checks isBusy() before its last poll; this looks again after it.
  EXPECT_FALSE(guest.session.isBusy());

  // Polling both carries both players' requests at once, the clocks running with the polls.
  const std::uint64_t start = host.clock;
  // No poll runs between the two choices, so both sessions have their request waiting when
  // pollBothUntil starts.
  host.chooseRow(onlineText("account.rooms", "Open battle rooms").render(words));
  guest.chooseRow(ownRoom);
  EXPECT_TRUE(test::pollBothUntil(host, guest, [&] {
    return !host.session.isBusy() && !guest.session.isBusy() && !host.poll->requestInFlight() &&
           !guest.poll->requestInFlight();
  }));
  // Only pollOnce moves the clock. Had the condition held at once, no poll would have run and the
  // clock would still equal start.
  EXPECT_GT(host.clock, start);
  const std::vector<test::RecordedRequest> all = server.requests();
  // One request from the guest's earlier choice plus one from each player now: 1 + 2 = 3.
  ASSERT_EQ(all.size(), 3u);
  // Either player's request may arrive first, so both lists are sorted before they are compared.
  std::vector<std::string> bearers{all[1].header("Authorization"), all[2].header("Authorization")};
  std::sort(bearers.begin(), bearers.end());
  std::vector<std::string> wanted{"Bearer " + server.tokenOf("Hana"), "Bearer " + server.tokenOf("Ivo")};
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(bearers, wanted);
}

// E on each row of the counter's menu says what the row does, never the row's own name again: signed in, and again
// after signing out there, when the menu offers the account's other rows.
TEST_P(LinkDeskHarness, EachRowOfTheCounterMenuExplainsItself) {
  struct Row {
    LocalizedText label;
    LocalizedText explanation;
  };
  // The order is part of the test: explainEach matches row i with entry i, and entries 3, 4 and 5
  // are used again by index below. A row inserted here shifts those indexes.
  const std::vector<Row> signedIn = {
      {onlineText("account.create_room", "Create battle room"),
       onlineText("account.create_room.explain",
                  "Opens a battle room of your own, with a password if you like, where you wait for another player.")},
      {onlineText("account.rooms", "Open battle rooms"),
       onlineText("account.rooms.explain",
                  "Lists the battle rooms other players have opened, so that you can join one.")},
      {onlineText("account.own_room", "Open your battle room"),
       onlineText("account.own_room.explain",
                  "Goes back to the battle room you opened, while it still waits for another player.")},
      {onlineText("account.sign_out", "Sign out"),
       onlineText("account.sign_out.explain", "Signs you out of your online account on this device.")},
      {onlineText("account.rules", "Battle rules"),
       onlineText("account.rules.explain", "Reads out the rules every Link Battle follows.")},
      {onlineText("account.website", "Manage account on the website"),
       onlineText("account.website.explain",
                  "Opens the page of your account in your web browser, where you change your password or email "
                  "address, download online saves or delete your account.")},
  };
  // Three rows of its own and the two that do not depend on the sign-in, rules and website, make
  // five.
  const std::vector<Row> signedOut = {
      {onlineText("account.sign_in", "Sign in"),
       onlineText("account.sign_in.explain", "Signs you in to your online account with your username and password.")},
      {onlineText("account.register", "Create account"),
       onlineText("account.register.explain",
                  "Creates a new online account with a username, a password and your email address, which you then "
                  "confirm.")},
      {onlineText("account.password.reset", "Reset password"),
       onlineText("account.password.reset.explain",
                  "Sends an email to your address, with which you choose a new password.")},
      signedIn[4],
      signedIn[5],
  };
  test::GameServerStandIn server;
  test::LinkDesk desk(GetParam(), server, "Hana");
  desk.openAtCounter();
  const Localization& words = desk.player.played.localization;
  // Walks the menu from top to bottom. The ASSERT macros need a function returning void and leave
  // only this lambda when they fail.
  const auto explainEach = [&](const std::vector<Row>& expected) {
    const std::vector<std::string> rows = desk.player.played.menus().rows();
    // Catches a missing or an extra row, and keeps rows[i] within range in the loop.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(rows[i]);
      ASSERT_EQ(rows[i], expected[i].label.render(words));
      // Usually one press leads from row i - 1 to row i. The limit of 20 ends the loop if the
      // focus never arrives, and the assertion after it reports that.
      for (int guard = 0; guard < 20 && desk.player.played.menus().selection() != static_cast<std::int32_t>(i);
           ++guard) {
        desk.press(Action::Down);
      }
      ASSERT_EQ(desk.player.played.menus().selection(), static_cast<std::int32_t>(i));
      (void)desk.heard();
      desk.press(Action::Explain);
      // The whole list is compared, so the explanation must be the only text spoken; the row's
      // name before or after it would fail.
      EXPECT_EQ(desk.heard(), std::vector<std::string>{expected[i].explanation.render(words)});
      // Explaining must neither activate the row nor move the focus.
      EXPECT_EQ(desk.session.screen(), "root");
      EXPECT_EQ(desk.player.played.menus().selection(), static_cast<std::int32_t>(i));
    }
  };
  explainEach(signedIn);
  // The first pass leaves the focus on the last row, and chooseRow only presses Down, so reaching
  // entry 3 relies on the menu wrapping round.
  desk.chooseRow(signedIn[3].label.render(words));
  desk.settle();
  // Without this stop, a failed sign-out would show up as confusing mismatches in the signed-out
  // rows.
  ASSERT_TRUE(desk.session.token().empty());
  explainEach(signedOut);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkDeskHarness, ::testing::Values("en", "de"));

// Looks the counter up in the world alone, with no server or session, so a failure here points at
// the world's data. The name is compared as a literal, hence the fixed language.
TEST(LinkDeskCounter, TheShippedWorldHasOneCounterToTalkTo) {
  test::ShippedPlayer player("en");
  const std::optional<test::LinkCounter> counter = test::findLinkCounter(player.played);
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->name, "Link Battle Counter");
  EXPECT_FALSE(counter->room.empty());
}

}  // namespace
}  // namespace yorl
