// Invitations between two players of a room, seen by one game with the room server played by hand: the invitation
// screen by state and role, the changes told as room events, the invite rows by availability, the busy answer to an
// offer the player cannot take, answers bound to a replaced invitation, the ready declarations and the start of the
// encounter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/battle_state_text.h"
#include "online/link_battle_support.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/online_team.h"
#include "online/room_protocol.h"
#include "online/room_protocol_fixture.h"

namespace yorl {
namespace {

// Neighbours whose only part is the opening of the Trade Center on a confirmed trade encounter.
MultiplayerNeighbours neighboursOpeningTrade(std::function<void(const std::string&)> openTrade) {
  MultiplayerNeighbours neighbours;
  neighbours.openEncounterTrade = [openTrade = std::move(openTrade)](const std::string& id, bool) { openTrade(id); };
  return neighbours;
}

using Json = nlohmann::json;

// The words of one invitation message of the room server.
struct Message {
  const char* status;
  const char* from;
  const char* to;
  const char* kind;
  const char* reason;
};

const std::string kInviteToken(64, 'a');
const std::string kInviteFirstId(32, 'a');
const std::string kInviteSecondId(32, 'b');

class MultiplayerInvitationTest : public ::testing::Test {
 protected:
  MultiplayerInvitationTest() { online.restoreSignIn(Json{{"token", kInviteToken}, {"username", "Rowan"}}.dump()); }

  MultiplayerMenus& menus() { return session->menus(); }
  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }
  // What the game says of the room the player stands in, as on arriving.
  std::string roomWords() {
    auto& world = player.played.feature<WorldOperations>();
    return player.played.currentRoomName() + ". " + world.roomDescription(player.played.state.map, false) +
           world.presenceText();
  }

  // Joins the player's room as "Rowan" (no identities, so the room needs no package set) with "Bo" in it.
  void joinWith(const std::string& boAvailability = "available") {
    session->connect();
    (void)session->takeRequest();
    session->response(session->connectionHandle(), 200, test::roomTicketReply());
    ASSERT_TRUE(session->takeConnectRequest());
    const std::uint64_t handle = session->connectionHandle();
    session->onConnectionOpened(handle);
    feed({{"type", "welcome"},
          {"account", "Rowan"},
          {"general", Json::array()},
          {"capabilities", {"presence"}},
          {"protocol", 22},
          {"compatibility", roomCompatibilityContract()}});
    feed({{"type", "room"},
          {"generation", session->room().generation},
          {"room", player.played.state.map},
          {"players", {"Bo"}},
          {"availability", {{"Bo", boAvailability}}},
          {"revision", 1}});
    ASSERT_EQ(session->connectionState(), 4);
    session->tick();
    (void)session->takeOutgoing();
    (void)heard();
  }

  // A new session, with no menu open, joins as joinWith does: one case of a table after another.
  void joinAfresh(const std::string& boAvailability = "available") {
    session = std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
    player.played.menus().clear();
    joinWith(boAvailability);
  }

  // A new session joined, with the multiplayer menu shown (so an offer is never taken over), and then the room's
  // invitation as given.
  void heldOnTheMenu(const Message& message) {
    joinAfresh();
    menus().screenOpen = true;
    menus().root();
    // The arrival in the room is told first and is not looked at here.
    session->announceEvents();
    invitationMessage(kInviteFirstId, message.status, message.from, message.to, message.kind, message.reason);
  }

  void feed(const Json& message) { session->onRoomMessage(session->connectionHandle(), message.dump()); }

  void invitationMessage(const std::string& id, const std::string& status, const std::string& from,
                         const std::string& to, const std::string& kind = "battle", const std::string& reason = "") {
    Json message = {{"type", "invitation"},   {"room", player.played.state.map},
                    {"revision", ++revision}, {"kind", kind},
                    {"status", status},       {"invitation", id},
                    {"from", from},           {"to", to},
                    {"expires", 99}};
    if (!reason.empty()) message["reason"] = reason;
    feed(message);
  }

  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const LocalizedText& label : menus().rowLabels) out.push_back(label.render(player.played.localization));
    return out;
  }
  std::string heading() { return menus().title.render(player.played.localization); }

  // The sent messages of one type.
  std::vector<Json> sentOf(const std::string& type) {
    std::vector<Json> out;
    for (const std::string& text : session->takeOutgoing()) {
      Json message = Json::parse(text);
      if (message.value("type", "") == type) out.push_back(message);
    }
    return out;
  }

  void showScreen() {
    menus().screenOpen = true;
    session->invitations().invitation(false);
  }

  test::ShippedPlayer player{"en"};
  OnlineSession online{player.game};
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  // What opening the Trade Center on a confirmed trade encounter does; unset, there is no Trade Center to open.
  std::function<void(const std::string&)> openTrade;
  std::unique_ptr<MultiplayerSession> session = std::make_unique<MultiplayerSession>(
      player.game, online, [this] { return now; }, neighboursOpeningTrade([this](const std::string& id) {
        if (!openTrade) throw std::runtime_error("No Trade Center for the encounter");
        openTrade(id);
      }));
  std::uint64_t revision = 1;
};

TEST_F(MultiplayerInvitationTest, ScreenByStatusAndRole) {
  struct Case {
    const char* name;
    Message message;
    std::vector<std::string> rows;
    std::string heading;
  };
  const std::vector<Case> cases = {
      {"offer to me",
       Message{"offered", "Bo", "Rowan", "battle", ""},
       {"Accept invitation", "Decline invitation"},
       "Bo challenges you to a battle."},
      {"trade offer to me",
       Message{"offered", "Bo", "Rowan", "trade", ""},
       {"Accept invitation", "Decline invitation"},
       "Bo would like to trade Dizirud with you."},
      {"my offer",
       Message{"offered", "Rowan", "Bo", "trade", ""},
       {"Withdraw invitation"},
       "Trade invitation: Rowan to Bo. Offered."},
      {"accepted, I was asked",
       Message{"accepted", "Bo", "Rowan", "battle", ""},
       {"Ready to start"},
       "Battle invitation: Bo to Rowan. Accepted."},
      {"accepted, I asked",
       Message{"accepted", "Rowan", "Bo", "battle", ""},
       {"Ready to start", "Withdraw invitation"},
       "Battle invitation: Rowan to Bo. Accepted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heldOnTheMenu(c.message);
    session->invitations().invitation(false);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(heading(), c.heading);
  }
}

// A finished invitation is said once and leaves its screen: for the multiplayer menu, which it opens, or for the
// world when the screen opened over it, which is said after it. The room event of the same change adds nothing.
TEST_F(MultiplayerInvitationTest, AFinishedInvitationIsSaidOnceAndLeavesItsScreen) {
  struct Case {
    const char* name;
    Message message;
    bool openedFromGame;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"declined busy", Message{"declined", "Rowan", "Bo", "battle", "busy"}, false, "Bo is busy right now."},
      {"declined", Message{"declined", "Rowan", "Bo", "trade", ""}, false, "Trade invitation: Rowan to Bo. Declined."},
      {"withdrawn", Message{"cancelled", "Bo", "Rowan", "trade", ""}, true,
       "Trade invitation: Bo to Rowan. Withdrawn."},
      {"expired", Message{"expired", "Rowan", "Bo", "battle", ""}, false, "Battle invitation: Rowan to Bo. Expired."},
      {"ended by a move", Message{"moved", "Bo", "Rowan", "battle", ""}, true,
       "Battle invitation: Bo to Rowan. Ended: a player changed rooms."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heldOnTheMenu(c.message);
    menus().openedFromGame = c.openedFromGame;
    (void)heard();
    session->invitations().invitation(false);
    session->announceEvents();
    const std::vector<std::string> said = heard();
    if (c.openedFromGame) {
      EXPECT_EQ(said, (std::vector<std::string>{c.said, roomWords()}));
      EXPECT_FALSE(menus().screenOpen);
      EXPECT_TRUE(player.played.menus().current().empty());
    } else {
      ASSERT_EQ(said.size(), 1U) << ::testing::PrintToString(said);
      EXPECT_EQ(said[0].rfind(c.said + " Continue in the room. 1 of ", 0), 0U) << said[0];
      EXPECT_EQ(menus().screen, "root");
      EXPECT_EQ(heading(), c.said);
      EXPECT_EQ(std::count(menus().rowIds.begin(), menus().rowIds.end(), "invitation"), 0);
    }
  }
}

// What the player hears of an invitation's change, by where the player is: in the world or on the room's list, on
// the invitation screen that shows it (which says it itself, once), on another multiplayer screen, or in a game menu.
TEST_F(MultiplayerInvitationTest, ChangesAreNarratedUnlessTheirScreenSaysThem) {
  enum class Where { world, roomList, invitationScreen, rootScreen, gameMenu };
  struct Case {
    const char* name;
    std::optional<Message> before;
    Where where;
    Message change;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"my offer accepted",
       Message{"offered", "Rowan", "Bo", "battle", ""},
       Where::world,
       {"accepted", "Rowan", "Bo", "battle", ""},
       {"Battle invitation: Rowan to Bo. Accepted."}},
      {"my offer declined",
       Message{"offered", "Rowan", "Bo", "trade", ""},
       Where::world,
       {"declined", "Rowan", "Bo", "trade", ""},
       {"Trade invitation: Rowan to Bo. Declined."}},
      {"my offer declined as busy",
       Message{"offered", "Rowan", "Bo", "battle", ""},
       Where::world,
       {"declined", "Rowan", "Bo", "battle", "busy"},
       {"Bo is busy right now."}},
      {"an offer to me withdrawn after I left its screen",
       Message{"offered", "Bo", "Rowan", "trade", ""},
       Where::world,
       {"cancelled", "Bo", "Rowan", "trade", ""},
       {"Trade invitation: Bo to Rowan. Withdrawn."}},
      {"my offer expired",
       Message{"offered", "Rowan", "Bo", "battle", ""},
       Where::world,
       {"expired", "Rowan", "Bo", "battle", ""},
       {"Battle invitation: Rowan to Bo. Expired."}},
      {"an accepted invitation ended by a move",
       Message{"accepted", "Bo", "Rowan", "battle", ""},
       Where::world,
       {"moved", "Bo", "Rowan", "battle", ""},
       {"Battle invitation: Bo to Rowan. Ended: a player changed rooms."}},
      {"accepted while another multiplayer screen shows",
       Message{"offered", "Rowan", "Bo", "battle", ""},
       Where::rootScreen,
       {"accepted", "Rowan", "Bo", "battle", ""},
       {"Battle invitation: Rowan to Bo. Accepted."}},
      {"accepted while its screen shows it",
       Message{"offered", "Rowan", "Bo", "battle", ""},
       Where::invitationScreen,
       {"accepted", "Rowan", "Bo", "battle", ""},
       {"Battle invitation: Rowan to Bo. Accepted. Ready to start. 1 of 2"}},
      {"expired while its screen shows it",
       Message{"accepted", "Bo", "Rowan", "trade", ""},
       Where::invitationScreen,
       {"expired", "Bo", "Rowan", "trade", ""},
       {"Trade invitation: Bo to Rowan. Expired. Continue in the room. 1 of 9"}},
      {"my own decline",
       Message{"offered", "Bo", "Rowan", "trade", ""},
       Where::world,
       {"declined", "Bo", "Rowan", "trade", ""},
       {}},
      {"an offer to me", std::nullopt, Where::gameMenu, {"offered", "Bo", "Rowan", "battle", ""}, {}},
      {"an offer to me while I read the room's list",
       std::nullopt,
       Where::roomList,
       {"offered", "Bo", "Rowan", "trade", ""},
       {"Bo would like to trade Dizirud with you. Accept invitation. 1 of 2"}},
      {"my own busy decline",
       Message{"offered", "Bo", "Rowan", "battle", ""},
       Where::gameMenu,
       {"declined", "Bo", "Rowan", "battle", "busy"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    joinAfresh();
    const auto send = [this](const Message& m) {
      invitationMessage(kInviteFirstId, m.status, m.from, m.to, m.kind, m.reason);
    };
    if (c.before) {
      send(*c.before);
      session->announceEvents();
    }
    menus().screenOpen = false;
    menus().openedFromGame = false;
    player.played.menus().clear();
    switch (c.where) {
      case Where::world:
        break;
      case Where::invitationScreen:
        showScreen();
        break;
      case Where::rootScreen:
        menus().screenOpen = true;
        menus().root();
        break;
      case Where::roomList:
        (void)player.press(Action::Confirm);
        ASSERT_EQ(player.played.menus().current(), "room");
        break;
      case Where::gameMenu:
        (void)player.press(Action::MainMenu);
        ASSERT_EQ(player.played.menus().current(), "main");
        break;
    }
    // The arrival in the room is told first and is not looked at here.
    session->announceEvents();
    (void)heard();
    send(c.change);
    session->announceEvents();
    EXPECT_EQ(heard(), c.heard);
  }
}

// The room list and the presence text hold the players of the session that holds the game's seat: a session that
// goes after a later one took the seat leaves the later one's players in place, and the last one takes them along.
TEST_F(MultiplayerInvitationTest, TheRoomShowsThePlayersOfTheSeatedSession) {
  const auto roomRows = [this] {
    player.played.menus().clear();
    (void)player.press(Action::Confirm);
    std::vector<std::string> shown = player.played.menus().rows();
    player.played.menus().clear();
    return shown;
  };
  const auto listsBo = [&roomRows] {
    const std::vector<std::string> shown = roomRows();
    return std::find(shown.begin(), shown.end(), "Bo: Available") != shown.end();
  };
  auto& world = player.played.feature<WorldOperations>();
  std::unique_ptr<MultiplayerSession> earlier = std::move(session);
  session = std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
  joinWith();
  earlier.reset();
  EXPECT_TRUE(listsBo());
  EXPECT_NE(world.presenceText().find("Bo"), std::string::npos) << world.presenceText();
  session.reset();
  EXPECT_FALSE(listsBo());
  EXPECT_EQ(world.presenceText().find("Bo"), std::string::npos) << world.presenceText();
}

TEST_F(MultiplayerInvitationTest, NoInvitationAndTheRootRow) {
  joinWith();
  showScreen();
  EXPECT_EQ(rows(), std::vector<std::string>{"No invitation"});
  menus().root();
  EXPECT_EQ(std::count(menus().rowIds.begin(), menus().rowIds.end(), "invitation"), 0);
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo");
  menus().root();
  EXPECT_EQ(std::count(menus().rowIds.begin(), menus().rowIds.end(), "invitation"), 1);
  invitationMessage(kInviteFirstId, "declined", "Rowan", "Bo");
  menus().root();
  EXPECT_EQ(std::count(menus().rowIds.begin(), menus().rowIds.end(), "invitation"), 0);
}

// The entry of a player who cannot be asked now is the player's status alone, said once: no title repeats it.
// Only an available player's entry offers the invitations; any other entry holds the status alone, and Enter on it
// says why no invitation can go out now, in the player's language.
TEST_F(MultiplayerInvitationTest, InviteRowsOnlyForAnAvailablePlayer) {
  struct Case {
    const char* availability;
    const char* language;
    bool rows;
    const char* said;
    // What Enter on the status row says.
    const char* chosen;
  };
  for (const Case& c : {
           Case{"available", "en", true, "Bo: Available. Invite to battle. 1 of 2", ""},
           Case{"busy", "en", false, "Bo: Busy. 1 of 1", "Bo is busy and cannot be invited now."},
           Case{"battle", "en", false, "Bo: In battle. 1 of 1", "Bo is in a battle and cannot be invited now."},
           Case{"trade", "en", false, "Bo: Trading. 1 of 1", "Bo is trading and cannot be invited now."},
           Case{"busy", "de", false, "Bo: Beschäftigt. 1 von 1",
                "Bo ist beschäftigt und kann gerade nicht eingeladen werden."},
           Case{"battle", "de", false, "Bo: Im Kampf. 1 von 1",
                "Bo ist im Kampf und kann gerade nicht eingeladen werden."},
       }) {
    SCOPED_TRACE(std::string(c.availability) + " " + c.language);
    player.played.localization.setLanguagePreference(c.language);
    joinAfresh(c.availability);
    session->announceEvents();
    (void)heard();
    menus().screenOpen = true;
    menus().player("Bo");
    EXPECT_EQ(heard(), std::vector<std::string>{c.said});
    if (c.rows) {
      EXPECT_EQ(menus().rowIds, (std::vector<std::string>{"battle", "trade"}));
      EXPECT_EQ(rows(), (std::vector<std::string>{"Invite to battle", "Invite to trade"}));
    } else {
      EXPECT_TRUE(menus().rowIds.empty());
      ASSERT_EQ(rows().size(), 1U);
      EXPECT_EQ(rows()[0].rfind("Bo: ", 0), 0U) << rows()[0];
      // Enter (or Space) on the status: the reason, and the entry stays.
      session->choose(0);
      EXPECT_EQ(heard(), std::vector<std::string>{c.chosen});
      EXPECT_TRUE(sentOf("invite").empty());
      EXPECT_EQ(menus().screen, "player");
    }
  }
  player.played.localization.setLanguagePreference("en");
  // The entry of a player who has left says so when chosen.
  menus().player("Cleo");
  (void)heard();
  session->choose(0);
  EXPECT_EQ(heard(), std::vector<std::string>{"This player has left the room."});
}

TEST_F(MultiplayerInvitationTest, InvitingFromTheEntrySendsTheInviteAndShowsItsScreen) {
  joinWith();
  menus().screenOpen = true;
  menus().player("Bo");
  menus().rowActions[1]();
  const std::vector<Json> invites = sentOf("invite");
  ASSERT_EQ(invites.size(), 1U);
  EXPECT_EQ(menus().screen, "invitation");
  EXPECT_EQ(heading(), "Trade invitation to Bo sent.");
  EXPECT_EQ(rows(), std::vector<std::string>{"Waiting for confirmation"});
  // An open invitation is held: a second one is refused with its sentence and nothing is sent.
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo", "trade");
  menus().player("Bo");
  (void)heard();
  menus().rowActions[0]();
  EXPECT_TRUE(sentOf("invite").empty());
  EXPECT_EQ(heard(),
            std::vector<std::string>{
                "You or the other player already has a pending invitation. Finish it before sending another."});
}

// Until the room answers the player's invitation, its screen says what was sent, never an invitation held from
// before; the room's answer is then said once: the invitation as the room holds it, or its refusal, which gives the
// screen back to the multiplayer menu.
TEST_F(MultiplayerInvitationTest, TheInvitersScreenSaysWhatWasSentUntilTheRoomAnswers) {
  struct Case {
    const char* name;
    // The room's answer: an invitation status with its reason, or an error code.
    const char* status;
    const char* reason;
    const char* error;
    std::string said;
    const char* screen;
  };
  const std::vector<Case> cases = {
      {"offered", "offered", "", "", "Battle invitation: Rowan to Bo. Offered. Withdraw invitation. 1 of 1",
       "invitation"},
      {"declined as busy", "declined", "busy", "", "Bo is busy right now. Continue in the room. 1 of 9", "root"},
      {"refused as busy", "", "", "player_busy",
       "This player is currently busy. Try again when they are available. Continue in the room. 1 of 9", "root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    joinAfresh();
    // An earlier invitation to Bo, declined and still held.
    invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo");
    invitationMessage(kInviteFirstId, "declined", "Rowan", "Bo");
    session->announceEvents();
    menus().screenOpen = true;
    menus().player("Bo");
    (void)heard();
    menus().rowActions[0]();
    EXPECT_EQ(sentOf("invite").size(), 1U);
    EXPECT_EQ(heard(), std::vector<std::string>{"Battle invitation to Bo sent. Waiting for confirmation. 1 of 1"});
    if (*c.error != '\0')
      feed({{"type", "error"}, {"code", c.error}});
    else
      invitationMessage(kInviteSecondId, c.status, "Rowan", "Bo", "battle", c.reason);
    session->announceEvents();
    EXPECT_EQ(heard(), std::vector<std::string>{c.said});
    EXPECT_EQ(menus().screen, c.screen);
  }
}

// The inviter stands in the world: her invitation went out from the room's list, and the room's offer and the other
// player's busy answer arrive together. She hears the true reason and where she stands, once; the offer that is
// already over is not said, neither before nor after the room: no stale row.
TEST_F(MultiplayerInvitationTest, ABusyAnswerToAnInvitationFromTheWorldSaysTheReasonAndTheRoomOnly) {
  joinAfresh();
  session->announceEvents();
  menus().screenOpen = true;
  menus().openedFromGame = true;
  menus().player("Bo");
  (void)heard();
  menus().rowActions[1]();
  ASSERT_EQ(sentOf("invite").size(), 1U);
  EXPECT_EQ(heard(), std::vector<std::string>{"Trade invitation to Bo sent. Waiting for confirmation. 1 of 1"});
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo", "trade");
  invitationMessage(kInviteFirstId, "declined", "Rowan", "Bo", "trade", "busy");
  session->announceEvents();
  EXPECT_EQ(heard(), (std::vector<std::string>{"Bo is busy right now.", roomWords()}));
  EXPECT_FALSE(menus().screenOpen);
  EXPECT_TRUE(player.played.menus().current().empty());
  // Bo's availability changes as he leaves his menu: nothing more of the invitation is said.
  feed({{"type", "presence"},
        {"room", player.played.state.map},
        {"account", "Bo"},
        {"availability", "available"},
        {"revision", ++revision}});
  session->tick();
  session->announceEvents();
  EXPECT_TRUE(heard().empty());
}

// Each answer to an offer is said at once, before the room has it, with what follows (the decline with the room the
// player is back in); the room's word on it is said once: the acceptance confirmed brings "Ready to start", and the
// decline, which left for the world, adds nothing.
TEST_F(MultiplayerInvitationTest, AnAnswerIsSaidAtOnceAndTheRoomsWordOnItOnce) {
  struct Case {
    const char* row;
    const char* status;
    std::vector<std::string> atOnce;
    std::vector<std::string> confirmed;
    bool screenOpen;
  };
  const std::vector<Case> cases = {
      {"Accept invitation",
       "accepted",
       {"Invitation accepted. Waiting for confirmation. 1 of 1"},
       {"Battle invitation: Bo to Rowan. Accepted. Ready to start. 1 of 1"},
       true},
      {"Decline invitation", "declined", {"Invitation declined. Bo will be told."}, {}, false},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.row);
    joinAfresh();
    player.played.menus().clear();
    invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan");
    session->announceEvents();
    ASSERT_EQ(menus().screen, "invitation");
    (void)heard();
    const std::vector<std::string> shown = rows();
    const auto row = std::find(shown.begin(), shown.end(), c.row);
    ASSERT_NE(row, shown.end());
    menus().rowActions[static_cast<std::size_t>(row - shown.begin())]();
    EXPECT_EQ(sentOf("invitation.respond").size(), 1U);
    if (!c.screenOpen) c.atOnce.push_back(roomWords());
    EXPECT_EQ(heard(), c.atOnce);
    EXPECT_EQ(menus().screenOpen, c.screenOpen);
    // Until the room answers, the screen offers no second answer, and the root menu no declined invitation.
    if (c.screenOpen) {
      EXPECT_EQ(rows(), std::vector<std::string>{"Waiting for confirmation"});
    }
    menus().root();
    EXPECT_EQ(std::count(menus().rowIds.begin(), menus().rowIds.end(), "invitation"), c.screenOpen ? 1 : 0);
    if (c.screenOpen) session->invitations().invitation(false);
    (void)heard();
    invitationMessage(kInviteFirstId, c.status, "Bo", "Rowan");
    session->announceEvents();
    EXPECT_EQ(heard(), c.confirmed);
  }
}

TEST_F(MultiplayerInvitationTest, AnOfferWhileAMenuIsShownIsAnsweredBusy) {
  joinWith();
  menus().screenOpen = true;
  menus().root();
  invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan");
  const std::vector<Json> answers = sentOf("invitation.respond");
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0]["answer"], "decline");
  EXPECT_EQ(answers[0]["reason"], "busy");
  EXPECT_EQ(menus().screen, "root");
}

TEST_F(MultiplayerInvitationTest, AnOfferInTheWorldOpensTheInvitationScreen) {
  joinWith();
  player.played.menus().clear();
  ASSERT_EQ(session->availability(false), 1);
  invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan", "trade");
  EXPECT_TRUE(sentOf("invitation.respond").empty());
  EXPECT_TRUE(menus().screenOpen);
  EXPECT_TRUE(menus().openedFromGame);
  EXPECT_EQ(menus().screen, "invitation");
  EXPECT_EQ(heading(), "Bo would like to trade Dizirud with you.");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Accept invitation", "Decline invitation"}));
  // Accepting sends the answer; the screen changes with the server's next word.
  menus().rowActions[0]();
  const std::vector<Json> answers = sentOf("invitation.respond");
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_EQ(answers[0]["answer"], "accept");
  EXPECT_EQ(answers[0]["invitation"], kInviteFirstId);
}

TEST_F(MultiplayerInvitationTest, AnswersBoundToAReplacedInvitationAreRefused) {
  joinWith();
  menus().screenOpen = true;
  menus().root();
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* type;
  };
  for (const Case& c :
       {Case{"accept", "Bo", "Rowan", "invitation.respond"}, Case{"withdraw", "Rowan", "Bo", "invitation.cancel"}}) {
    SCOPED_TRACE(c.name);
    invitationMessage(kInviteFirstId, "accepted", "Bo", "Rowan");
    invitationMessage(kInviteFirstId, "declined", "Bo", "Rowan");
    invitationMessage(kInviteFirstId, "offered", c.from, c.to);
    (void)session->takeOutgoing();
    session->invitations().invitation(false);
    const MultiplayerMenus::RowAction bound = menus().rowActions[0];
    invitationMessage(kInviteSecondId, "declined", c.from, c.to);
    invitationMessage(kInviteSecondId, "offered", c.from, c.to);
    (void)session->takeOutgoing();
    (void)heard();
    bound();
    EXPECT_TRUE(sentOf(c.type).empty());
    EXPECT_EQ(heard(), std::vector<std::string>{"The multiplayer request could not be completed."});
    invitationMessage(kInviteSecondId, "expired", c.from, c.to);
  }
}

TEST_F(MultiplayerInvitationTest, TradeReadyWaitsAndTheConfirmedEncounterOpensTheTradeCenter) {
  std::vector<std::string> opened;
  openTrade = [&](const std::string& id) { opened.push_back(id); };
  joinWith();
  menus().screenOpen = true;
  menus().root();
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo", "trade");
  invitationMessage(kInviteFirstId, "accepted", "Rowan", "Bo", "trade");
  session->invitations().invitation(false);
  ASSERT_EQ(rows(), (std::vector<std::string>{"Ready to start", "Withdraw invitation"}));
  (void)session->takeOutgoing();
  menus().rowActions[0]();
  const std::vector<Json> ready = sentOf("invitation.ready");
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_FALSE(ready[0].contains("team"));
  EXPECT_FALSE(ready[0].contains("rules"));
  EXPECT_EQ(session->availability(true), 2);
  EXPECT_EQ(menus().screen, "encounter");
  EXPECT_EQ(rows(), std::vector<std::string>{"Waiting for the encounter to start"});
  // An unconfirmed notice adds the status check; the confirmed one starts the trade and closes the screen.
  feed({{"type", "encounter"}, {"id", kInviteFirstId}, {"kind", "trade"}, {"confirmed", false}});
  EXPECT_EQ(rows(), (std::vector<std::string>{"Waiting for the encounter to start", "Check encounter status"}));
  EXPECT_TRUE(opened.empty());
  feed({{"type", "encounter"}, {"id", kInviteFirstId}, {"kind", "trade"}, {"confirmed", true}});
  EXPECT_EQ(opened, std::vector<std::string>{kInviteFirstId});
  EXPECT_FALSE(menus().screenOpen);
  EXPECT_FALSE(session->room().ready || session->room().invitation || session->room().encounterNotice);
  EXPECT_EQ(session->availability(true), 1);
}

TEST_F(MultiplayerInvitationTest, AFailedStartKeepsTheEncounterAndSaysSo) {
  openTrade = [](const std::string&) { throw std::runtime_error("closed"); };
  joinWith();
  menus().screenOpen = true;
  menus().root();
  invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan", "trade");
  invitationMessage(kInviteFirstId, "accepted", "Bo", "Rowan", "trade");
  session->invitations().invitation(false);
  ASSERT_EQ(rows(), std::vector<std::string>{"Ready to start"});
  menus().rowActions[0]();
  (void)heard();
  feed({{"type", "encounter"}, {"id", kInviteFirstId}, {"kind", "trade"}, {"confirmed", true}});
  EXPECT_TRUE(session->room().ready.has_value());
  EXPECT_EQ(session->availability(true), 2);
  EXPECT_EQ(heard(), std::vector<std::string>{"The multiplayer request could not be completed."});
}

TEST_F(MultiplayerInvitationTest, BattleReadySendsTeamAndRulesAndAFinalStatusEndsTheWait) {
  std::mt19937 keys(7);
  player.played.state.party = readOnlineTeam(test::shippedWorld(), test::randomTeamText(keys, 3));
  joinWith();
  menus().screenOpen = true;
  menus().root();
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo");
  invitationMessage(kInviteFirstId, "accepted", "Rowan", "Bo");
  session->invitations().invitation(false);
  (void)session->takeOutgoing();
  menus().rowActions[0]();
  const std::vector<Json> ready = sentOf("invitation.ready");
  ASSERT_EQ(ready.size(), 1U);
  EXPECT_EQ(ready[0]["rules"], std::string(kOnlineRulesTag));
  EXPECT_EQ(ready[0]["team"].get<std::string>().rfind("YORL_TEAM 2\n", 0), 0U);
  invitationMessage(kInviteFirstId, "expired", "Rowan", "Bo");
  EXPECT_FALSE(session->room().ready.has_value());
  EXPECT_EQ(session->availability(true), 1);
  // The final status is said as the multiplayer menu opens again.
  EXPECT_EQ(menus().screen, "root");
  EXPECT_EQ(heading(), "Battle invitation: Rowan to Bo. Expired.");
}

// A player reading the room's list stands in the room: the room was told she is available, and an offer reaches her
// there as it does in the world, over the list; in any other menu it is answered busy.
TEST_F(MultiplayerInvitationTest, AnOfferReachesAPlayerReadingTheRoomsListAsItToldTheRoom) {
  struct Case {
    const char* name;
    Action opens;
    const char* menu;
    bool asked;
  };
  const Case cases[] = {
      {"the room's list", Action::Confirm, "room", true},
      {"the main menu", Action::MainMenu, "main", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    joinAfresh();
    // The arrival in the room is told first and is not looked at here.
    session->announceEvents();
    (void)player.press(c.opens);
    ASSERT_EQ(player.played.menus().current(), c.menu);
    session->tick();
    // The room was told busy only for the other menu.
    EXPECT_EQ(session->availability(false), c.asked ? 1 : 2);
    EXPECT_EQ(sentOf("presence").empty(), c.asked);
    (void)heard();
    invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan", "trade");
    const std::vector<Json> answers = sentOf("invitation.respond");
    session->announceEvents();
    if (c.asked) {
      EXPECT_TRUE(answers.empty());
      EXPECT_TRUE(menus().openedFromGame);
      EXPECT_EQ(menus().screen, "invitation");
      EXPECT_EQ(heard(),
                std::vector<std::string>{"Bo would like to trade Dizirud with you. Accept invitation. 1 of 2"});
    } else {
      ASSERT_EQ(answers.size(), 1U);
      EXPECT_EQ(answers[0]["reason"], "busy");
      EXPECT_EQ(player.played.menus().current(), c.menu);
      EXPECT_TRUE(heard().empty());
    }
  }
}

// Escape on an offer shown over the world, or over the room's list, answers it: the decline is sent, so the inviter
// is told, and the player hears it and the room she stands in; the room's word on the decline adds nothing.
TEST_F(MultiplayerInvitationTest, BackFromAnOfferShownOverTheWorldDeclinesItAndSaysTheRoom) {
  for (const bool overTheList : {false, true}) {
    SCOPED_TRACE(overTheList ? "over the room's list" : "in the world");
    joinAfresh();
    session->announceEvents();
    if (overTheList) (void)player.press(Action::Confirm);
    invitationMessage(kInviteFirstId, "offered", "Bo", "Rowan");
    ASSERT_EQ(menus().screen, "invitation");
    ASSERT_TRUE(menus().screenOpen);
    (void)heard();
    menus().backOnScreen();
    const std::vector<Json> answers = sentOf("invitation.respond");
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0]["answer"], "decline");
    EXPECT_EQ(answers[0]["invitation"], kInviteFirstId);
    EXPECT_FALSE(answers[0].contains("reason"));
    EXPECT_EQ(heard(), (std::vector<std::string>{"Invitation declined. Bo will be told.", roomWords()}));
    EXPECT_FALSE(menus().screenOpen);
    EXPECT_FALSE(menus().openedFromGame);
    EXPECT_TRUE(player.played.menus().current().empty());
    invitationMessage(kInviteFirstId, "declined", "Bo", "Rowan");
    session->announceEvents();
    EXPECT_EQ(heard(), std::vector<std::string>{}) << "the room's word on the decline";
    // An offer already answered is only left: nothing more is sent.
    invitationMessage(kInviteSecondId, "offered", "Bo", "Rowan");
    menus().rowActions[0]();
    (void)sentOf("invitation.respond");
    menus().backOnScreen();
    EXPECT_TRUE(sentOf("invitation.respond").empty());
    EXPECT_FALSE(menus().screenOpen);
  }
}

TEST_F(MultiplayerInvitationTest, ThePlayerEntryFollowsTheRoom) {
  joinWith();
  menus().screenOpen = true;
  menus().player("Bo");
  ASSERT_EQ(menus().rowIds, (std::vector<std::string>{"battle", "trade"}));
  const auto presence = [&](const char* word) {
    feed({{"type", "presence"},
          {"room", player.played.state.map},
          {"account", "Bo"},
          {"availability", word},
          {"revision", ++revision}});
  };
  presence("trade");
  EXPECT_EQ(menus().screen, "player");
  EXPECT_EQ(rows(), std::vector<std::string>{"Bo: Trading"});
  presence("available");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Invite to battle", "Invite to trade"}));
  feed({{"type", "left"}, {"room", player.played.state.map}, {"account", "Bo"}, {"revision", ++revision}});
  EXPECT_EQ(menus().screen, "players");
}

TEST_F(MultiplayerInvitationTest, AnEncounterTheServerReportsPresentStarts) {
  std::vector<std::string> opened;
  openTrade = [&](const std::string& id) { opened.push_back(id); };
  joinWith();
  menus().screenOpen = true;
  menus().root();
  invitationMessage(kInviteFirstId, "offered", "Rowan", "Bo", "trade");
  invitationMessage(kInviteFirstId, "accepted", "Rowan", "Bo", "trade");
  session->invitations().invitation(false);
  menus().rowActions[0]();
  ASSERT_TRUE(session->room().ready.has_value());
  // The server has not confirmed the encounter yet: the player asks how it stands.
  feed({{"type", "encounter"}, {"id", kInviteFirstId}, {"kind", "trade"}, {"confirmed", false}});
  ASSERT_EQ(rows(), (std::vector<std::string>{"Waiting for the encounter to start", "Check encounter status"}));
  menus().rowActions[1]();
  ASSERT_EQ(Json::parse(session->takeRequest()).value("id", ""), kInviteFirstId);
  session->response(
      session->connectionHandle(), 200,
      Json{{"ok", true}, {"data", {{"serverTime", 1}, {"state", "present"}, {"id", kInviteFirstId}, {"kind", "trade"}}}}
          .dump());
  EXPECT_EQ(opened, std::vector<std::string>{kInviteFirstId});
  EXPECT_FALSE(session->room().ready.has_value());
  EXPECT_FALSE(menus().screenOpen);
}

}  // namespace
}  // namespace yorl
