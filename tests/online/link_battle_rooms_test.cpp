// The Link Battle rooms without a network: the root rows at the reception, the team confirmation, the room prompts
// and their password rules, the room list with its silent refresh, ending a battle and the battle replies of the
// request cycle. Requests are taken with takeRequest and answered with response.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/terms.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/link_battle_screens.h"
#include "online/link_battle_support.h"
#include "online/online_battle.h"
#include "online/online_poll.h"
#include "online/online_session.h"
#include "online/online_session_impl.h"
#include "online/online_team.h"

namespace yorl::link_battle_rooms_tests {

// Sixty-four equal letters. The expired sign-in test uses sixty-four 'd' as a second token, so
// comparing tokens there tells which of two sign-ins is in force.
const std::string kToken(64, 'c');
// Expected for a room page that repeats its cursor, for a list with too many rooms and for replies
// that are not JSON.
const std::string kInvalidReply = "The online response could not be processed. Your travelling team is unchanged.";

// The envelope of an accepted reply. The tests write refusals out by hand, because their members
// (error, errorCode, field) differ from case to case.
Json okReply(const Json& data) { return Json{{"ok", true}, {"data", data}}; }

// The list shows such a room as "Attic – hosted by Ada". The id is not part of that text: it ends
// up in rowIds and is sent as roomId when joining.
Json room(const std::string& id, const std::string& name, const std::string& host) {
  return Json{{"id", id}, {"room", name}, {"host", host}};
}

// GoogleTest builds a new fixture for each test, so party, menus and session start fresh there.
// Tests that loop over cases on the one session must reset what a case leaves behind.
class LinkBattleRoomsTest : public ::testing::Test {
 protected:
  LinkBattleRoomsTest() { setParty(3, 7); }

  // Lets a test put the session straight into a screen, prompt or battle without walking through
  // the menus, and look at fields the public interface does not show.
  OnlineSession::Impl& state() { return session.internals(); }
  test::PlayedGame& game() { return player.played; }

  // A legal travelling team of the size, drawn from the seed.
  void setParty(std::size_t size, std::uint32_t seed) {
    // The standard fixes the number sequence of this engine for a given seed. The drawn text then
    // passes through the team reader, so the party consists of members that the online format can
    // carry.
    std::mt19937 keys(seed);
    game().state.party = readOnlineTeam(test::shippedWorld(), test::randomTeamText(keys, size));
  }

  // Opens the session at the Link Battle reception, signed in or not.
  void openAtReception(bool signedIn) {
    // The sign-in has to be restored before open, because the root rows are built during open and
    // depend on it.
    if (signedIn) session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    // The session finds out from the open menu that the player stands at the reception. Without
    // this line the root menu offers no battle rows.
    game().menus().open("link_battle", {"Reception"});
    session.open(0);
    (void)heard();
  }

  // Taking the texts also empties them. That is why tests call this with the result thrown away
  // before a step whose speech they compare exactly.
  std::vector<std::string> heard() { return test::takeSpokenTexts(game()); }

  std::vector<std::string> rows() const { return player.played.menus().rows(); }

  // Finds the row by its text, so a test does not depend on row positions; with equal labels the
  // first one wins. A missing label is recorded as a failure, but the test goes on.
  void chooseRow(const std::string& label) {
    const std::vector<std::string>& shown = game().menus().rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == label) {
        game().menus().select(static_cast<std::int32_t>(i));
        // Choosing can replace the rows that the loop walks over, so the method returns right
        // afterwards instead of reading on.
        session.choose(static_cast<int>(i));
        return;
      }
    }
    ADD_FAILURE() << "no row " << label;
  }

  // With nothing to send the session hands out an empty text, which the parser would reject with
  // an exception. The null value returned instead makes a comparison with an expected request fail
  // normally.
  Json takeRequest() {
    const std::string text = session.takeRequest();
    if (text.empty()) return Json();
    return Json::parse(text);
  }

  // Needs a request on its way. Refusals pass their HTTP status, since the session treats 401,
  // 404, 410 and 429 differently from other errors.
  void answer(const Json& reply, std::uint32_t status = 200) { session.response(status, reply.dump()); }

  // From the root menu to the list of the rooms given (one page).
  void showRooms(const std::vector<Json>& listed) {
    // Starts from the signed-in root menu at the reception. The null in next marks the last page,
    // so the list is shown after this single reply.
    chooseRow("Open battle rooms");
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
    answer(okReply({{"rooms", listed}, {"next", nullptr}}));
  }

  // The due tick's room list request answered with the rooms; the selection and what was heard afterwards.
  std::vector<std::string> refreshWith(const std::vector<Json>& listed) {
    (void)heard();
    // Ticks with exactly the due time, the earliest moment at which the session polls. The room
    // list must be on the screen, otherwise another request or none would go out.
    session.tick(state().nextPoll);
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
    answer(okReply({{"rooms", listed}, {"next", nullptr}}));
    return heard();
  }

  // A battle the session believes in, with a battle.get on its way.
  void battleGetInFlight() {
    // Sets the id alone and builds no battle object, which matters later: a battle that is gone
    // leads to the root menu without the object and to the result screen with it. The request is
    // taken but not answered, so the session stays busy until the test answers it or reports it
    // lost.
    state().battleId = "b-17";
    session.tick(state().nextPoll + 5000);
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  }

  // A running battle of two teams of three on side a, as a built view leaves it.
  void buildBattle() {
    // One engine draws both teams, so the second team continues the sequence where the first one
    // stopped and the pair is the same on every call.
    std::mt19937 keys(23);
    const std::string teamA = test::randomTeamText(keys, 3);
    const std::string teamB = test::randomTeamText(keys, 3);
    state().battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, 99, 0, &game().localization);
    state().battleId = "b-17";
    state().side = 0;
    // An ended battle leaves this flag set, and a finished battle is not polled. Tests that build
    // a battle again after ending one need it cleared.
    state().finished = false;
    state().nameA = "Rowan";
    state().nameB = "Ilse";
  }

  // Keep this order: members are built from top to bottom and destroyed in reverse, so the game
  // that the session is made from exists before it and outlives it.
  test::ShippedPlayer player{"en"};
  OnlineSession session{player.game};
};

TEST_F(LinkBattleRoomsTest, RootRowsDependOnTheReceptionAndTheSignIn) {
  struct Case {
    bool reception;
    bool signedIn;
    std::vector<std::string> rows;
  };
  // The battle rows need both the reception and a sign-in. The rules row needs the reception
  // alone, and the website row appears in all three cases.
  const std::vector<Case> cases = {
      {true,
       true,
       {"Create battle room", "Open battle rooms", "Open your battle room", "Sign out", "Battle rules",
        "Manage account on the website"}},
      {true, false, {"Sign in", "Create account", "Reset password", "Battle rules", "Manage account on the website"}},
      {false, true, {"Sign out", "Manage account on the website"}},
  };
  // A separate player and session for each case, so neither the sign-in nor the open menu of one
  // case can shape the rows of the next.
  for (const Case& c : cases) {
    test::ShippedPlayer other("en");
    OnlineSession fresh(other.game);
    if (c.signedIn) fresh.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    if (c.reception) other.played.menus().open("link_battle", {"Reception"});
    // Leftovers of an earlier room form are dropped by the root menu.
    fresh.internals().rooms.prompt = "roomPassword";
    // Prompt and password must be filled before open. If they were empty from the start, the last
    // two checks would hold even if the root menu cleared nothing.
    fresh.internals().rooms.roomPassword = "secret";
    fresh.open(0);
    EXPECT_EQ(other.played.menus().rows(), c.rows) << c.reception << c.signedIn;
    EXPECT_EQ(fresh.internals().rooms.prompt, "");
    EXPECT_EQ(fresh.internals().rooms.roomPassword, "");
  }
}

TEST_F(LinkBattleRoomsTest, OwnRoomWithoutMatchesSaysSoAndShowsTheRoot) {
  openAtReception(true);
  chooseRow("Open your battle room");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.list"}}));
  // The service may express "no matches" as null or as an empty array, and both must lead to the
  // same words.
  for (const Json& matches : {Json(nullptr), Json::array()}) {
    // In the first round the request from above is still running. Its answer leaves the session
    // idle, so the second round has to choose the row again before there is something to answer.
    if (!session.isBusy()) {
      chooseRow("Open your battle room");
      (void)takeRequest();
    }
    answer(okReply({{"matches", matches}}));
    const std::vector<std::string> spoken = heard();
    // At least two texts are needed: the notice comes first and the root menu after it, so the
    // menu does not swallow the reason.
    ASSERT_GE(spoken.size(), 2U);
    EXPECT_EQ(spoken.front(), "You have no open battle room.");
    EXPECT_TRUE(spoken.back().starts_with("Link Battle. Signed in as Rowan. Create battle room")) << spoken.back();
    EXPECT_EQ(session.screen(), "root");
  }
}

TEST_F(LinkBattleRoomsTest, TeamConfirmationNamesEveryMemberAsItWillBattle) {
  // One member and three members: the first shows the sentence without any separator, the second
  // the single spaces between members.
  for (const std::size_t size : {std::size_t{1}, std::size_t{3}}) {
    setParty(size, 11);
    openAtReception(true);
    chooseRow("Create battle room");
    EXPECT_EQ(session.screen(), "team");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Battle with this team"}));
    std::string members;
    for (const Zevuduz& member : game().state.party) {
      if (!members.empty()) members += ' ';
      // Builds the expected text on its own, in party order. Two members give "X, level 5. Y,
      // level 7." with a space between the sentences and none at the end.
      members +=
          localizedZevuduzName(game().localization, member, true) + ", level " + std::to_string(member.level) + ".";
    }
    const std::string title = state().view.titleText();
    EXPECT_EQ(title, "Your team: " + members);
    EXPECT_NE(title.back(), ' ');
    const std::vector<std::string> spoken = heard();
    ASSERT_FALSE(spoken.empty());
    // The title already ends its sentence: no second full stop before the row.
    EXPECT_TRUE(spoken.back().starts_with(title + " Battle with this team")) << spoken.back();
    // The team is fixed as text when the confirmation opens. It is this text that battle.create
    // and battle.join later send.
    EXPECT_EQ(state().rooms.teamText, writeOnlineTeam(test::shippedWorld(), game().state.party));
    // Back on a hosting confirmation returns to the root menu.
    session.back();
    EXPECT_EQ(session.screen(), "root");
    // A second step back from the root menu closes the session, so the next size can open it again
    // from the reception.
    session.back();
  }
}

TEST_F(LinkBattleRoomsTest, AnUnusableTeamIsRefusedAndNothingChanges) {
  openAtReception(true);
  // Steps left to hatch turn the first member into an egg, and the resize below removes the
  // members that could still battle.
  game().state.party.front().eggSteps = 300;
  game().state.party.resize(1);
  try {
    chooseRow("Create battle room");
    ADD_FAILURE() << "an egg alone entered a Link Battle";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "This team cannot enter a Link Battle.");
  }
  // Neither the screen nor the team text changed, so the team must be checked before anything is
  // stored.
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(state().rooms.teamText, "");

  // Outside the reception the preparation only points there.
  state().view.linkBattleMode = false;
  (void)heard();
  // The party is still the single egg, yet the hint is heard and nothing is thrown: the place is
  // checked before the team.
  state().rooms.prepare(true);
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"Start a Link Battle at the battle reception upstairs in a Dizirud Center."}));
  EXPECT_EQ(session.screen(), "root");
}

TEST_F(LinkBattleRoomsTest, HostingAsksTheNameThenTheMaskedPassword) {
  openAtReception(true);
  // A name from an earlier room is offered as the starting value of the prompt, so a host does not
  // have to type it again.
  state().rooms.roomName = "Old den";
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptText(), "Name of your battle room");
  EXPECT_EQ(session.roomPromptValue(), "Old den");
  EXPECT_FALSE(session.isPasswordPrompt());
  // No automatic request while a prompt waits.
  session.tick(state().nextPoll + 60000);
  // The tick above lies far beyond the due time, so it is the waiting prompt, not the clock, that
  // holds the request back.
  EXPECT_FALSE(session.isBusy());

  // The same call serves both prompts: the first text is taken as the name and moves on to the
  // password, the next one is taken as the password.
  session.submitRoomForm(std::string("Harbour den"));
  EXPECT_EQ(state().rooms.roomName, "Harbour den");
  EXPECT_EQ(session.roomPromptText(), "Password for your battle room");
  EXPECT_EQ(session.roomPromptValue(), "");
  EXPECT_TRUE(session.isPasswordPrompt());

  // Cancelling the password forgets it, keeps the name and returns to the root menu.
  session.submitRoomForm(std::string("abc"));
  // Three characters are too few, so the text is refused and stays in the prompt. This gives the
  // cancel below a password that it has to forget.
  EXPECT_EQ(session.roomPromptValue(), "abc");
  // No value means Cancel. An empty string would instead count as a submitted text.
  session.submitRoomForm(std::nullopt);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.roomPromptText(), "");
  EXPECT_EQ(state().rooms.roomPassword, "");
  EXPECT_EQ(state().rooms.roomName, "Harbour den");
  EXPECT_FALSE(session.isBusy());
}

TEST_F(LinkBattleRoomsTest, PasswordRulesDecideWhetherTheRoomIsSent) {
  struct Case {
    std::string password;
    std::string refusal;  // empty: the request goes out
  };
  // 71 letters and one é are 72 characters but 73 bytes, because é takes two bytes in UTF-8. The
  // limit must therefore count bytes, while 72 plain letters still pass.
  const std::string tooLong = std::string(71, 'a') + "\xC3\xA9";
  // Byte FF never occurs in UTF-8, and C0 AF is an overlong form that UTF-8 forbids. Those
  // literals are split because c and d are hex digits and would otherwise be read as part of the
  // escape. The last case gives its length, 5, since a plain literal would end at the zero byte.
  const std::vector<Case> cases = {
      {"abc", "A room password needs at least four characters."},
      {"abcd", ""},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", ""},
      {std::string(72, 'a'), ""},
      {tooLong, "This password is too long. Use no more than 72 UTF-8 bytes."},
      {"ab\xFF"
       "cd",
       "The password contains an unsupported character."},
      {"ab\xC0\xAF"
       "cd",
       "The password contains an unsupported character."},
      {std::string("ab\0cd", 5), "The password contains an unsupported character."},
  };
  openAtReception(true);
  for (const Case& c : cases) {
    // A password that is accepted clears the prompt, so each case sets it again instead of going
    // through the team and the name.
    state().rooms.prompt = "roomPassword";
    state().rooms.hosting = true;
    (void)heard();
    session.submitRoomForm(c.password);
    if (c.refusal.empty()) {
      EXPECT_EQ(state().rooms.prompt, "") << c.password;
      const Json sent = takeRequest();
      // If the member were absent, the default would be the empty string, which equals none of the
      // accepted passwords.
      EXPECT_EQ(sent.value("roomPassword", std::string()), c.password);
      EXPECT_TRUE(heard().empty());
      // Ends the request, so that the next case finds the session idle. While it is busy the next
      // password could not be sent.
      answer(Json{{"ok", false}, {"error", "Try later"}}, 503);
    } else {
      EXPECT_EQ(heard(), (std::vector<std::string>{c.refusal})) << c.password;
      EXPECT_TRUE(session.isPasswordPrompt());
      // The refused text stays as the value of the prompt, so the player can correct it. Comparing
      // as std::string also covers what follows the zero byte.
      EXPECT_EQ(session.roomPromptValue(), c.password);
      EXPECT_FALSE(session.isBusy());
    }
  }
}

// Besides the action, both requests carry room, roomPassword, team, rules and roomId. A room that
// is only being created has no id yet and sends an empty one instead of leaving it out.
TEST_F(LinkBattleRoomsTest, CreateAndJoinSendTheSameFiveMembers) {
  openAtReception(true);
  // Creating a room.
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Harbour den"));
  session.submitRoomForm(std::string("wave-1"));
  const Json created = takeRequest();
  // JSON objects are compared by member names and values, so the order in which the session writes
  // them does not matter. A surplus member would fail the check.
  EXPECT_EQ(created, (Json{{"action", "battle.create"},
                           {"room", "Harbour den"},
                           {"roomPassword", "wave-1"},
                           {"team", state().rooms.teamText},
                           {"rules", std::string(kOnlineRulesTag)},
                           {"roomId", ""}}));
  answer(Json{{"ok", false}, {"errorCode", "room_unavailable"}, {"error", "Closed"}}, 409);
  // A refused room asks again: the name when the server names that field, else the password.
  EXPECT_EQ(state().rooms.prompt, "roomPassword");
  // The prompt is dropped by hand, so that the two steps back act on the screens behind it and
  // openAtReception can start over.
  state().rooms.prompt.clear();
  session.back();
  session.back();

  // Joining a listed room asks only its password, masked, with the room's name.
  openAtReception(true);
  showRooms({room("r-1", "Cosy den", "Ada")});
  chooseRow("Cosy den \u2013 hosted by Ada");
  EXPECT_EQ(session.screen(), "team");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptText(), "Password for Cosy den");
  EXPECT_TRUE(session.isPasswordPrompt());
  // Four characters, just enough to pass the check for the minimum length.
  session.submitRoomForm(std::string("tide"));
  const Json joined = takeRequest();
  EXPECT_EQ(joined, (Json{{"action", "battle.join"},
                          {"room", "Cosy den"},
                          {"roomPassword", "tide"},
                          {"team", state().rooms.teamText},
                          {"rules", std::string(kOnlineRulesTag)},
                          {"roomId", "r-1"}}));
  // Only the member names are compared, as the values of the two requests differ on purpose.
  std::set<std::string> createdKeys;
  std::set<std::string> joinedKeys;
  for (const auto& [key, value] : created.items()) createdKeys.insert(key);
  for (const auto& [key, value] : joined.items()) joinedKeys.insert(key);
  EXPECT_EQ(createdKeys, joinedKeys);
}

TEST_F(LinkBattleRoomsTest, RoomErrorsAskAgainWithTheServersReason) {
  struct Case {
    Json reply;
    std::string prompt;
    std::string heard;
  };
  // The first and third replies carry no error text, so their sentences come from the game and are
  // chosen by errorCode. The second has no code, so the server's words are passed on behind a
  // fixed introduction, and its field leads back to the name.
  const std::vector<Case> cases = {
      {{{"ok", false}, {"errorCode", "room_password_too_short"}},
       "roomPassword",
       "A room password needs at least four characters."},
      {{{"ok", false}, {"field", "room"}, {"error", "Name taken"}}, "room", "The online service reported: Name taken"},
      {{{"ok", false}, {"errorCode", "invalid_rules"}}, "roomPassword", "Update the game to play online battles."},
  };
  openAtReception(true);
  // Neighbouring cases expect different prompts, so a prompt left over from the case before cannot
  // pass for the right answer.
  for (const Case& c : cases) {
    state().rooms.hosting = false;
    state().rooms.roomName = "Cosy den";
    // Sends the join directly. The reply handling looks at the action of the running request, so
    // no list, team or form is needed first.
    state().request({{"room", "Cosy den"}}, "battle.join");
    (void)takeRequest();
    (void)heard();
    answer(c.reply, 400);
    EXPECT_EQ(state().rooms.prompt, c.prompt);
    EXPECT_EQ(heard(), (std::vector<std::string>{c.heard}));
    // The session's own sign-in is not touched by a refused room.
    EXPECT_EQ(session.token(), kToken);
  }
}

TEST_F(LinkBattleRoomsTest, AnEmptyListOffersOnlyTheRefresh) {
  openAtReception(true);
  showRooms({});
  EXPECT_EQ(session.screen(), "rooms");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Refresh list"}));
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("No open battle rooms. Refresh list")) << spoken.back();
  // The ids run parallel to the rows: index 0 is the refresh row with an id of its own, and the
  // rooms follow from index 1.
  EXPECT_EQ(state().rooms.rowIds, (std::vector<std::string>{"refresh"}));
  // With no request running, the list renews itself after 5000; the refresh row does not have to
  // wait for that.
  EXPECT_EQ(session.nextPoll(), state().now + 5000);
  // The refresh row asks for the first page again.
  chooseRow("Refresh list");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
}

TEST_F(LinkBattleRoomsTest, RefreshKeepsTheFocusSilentlyOrSaysTheRoomIsGone) {
  openAtReception(true);
  const Json a = room("a", "Attic", "Ada");
  const Json b = room("b", "Barn", "Bo");
  const Json c = room("c", "Cave", "Cy");
  showRooms({a, b, c});
  EXPECT_EQ(rows(), (std::vector<std::string>{"Refresh list", "Attic \u2013 hosted by Ada", "Barn \u2013 hosted by Bo",
                                              "Cave \u2013 hosted by Cy"}));
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("Open battle rooms. Refresh list")) << spoken.back();

  // Each step starts from the list that the step before left, so the order of the steps matters.
  struct Step {
    std::string focus;  // the row id focused before the refresh
    std::vector<Json> listed;
    std::int32_t selection;
    std::vector<std::string> heard;
  };
  // In the first step Barn is focused and the new list is Cave, Barn: with the refresh row at 0,
  // Barn is at 2 and nothing is said. In the fourth step Cave is focused but only Attic remains,
  // so the focus falls back to row 0 and the loss is spoken.
  const std::vector<Step> steps = {
      {"b", {c, b}, 2, {}},
      {"refresh", {a}, 0, {}},
      {"a", {a, c}, 1, {}},
      {"c", {a}, 0, {"The selected room is no longer available."}},
      {"a", {}, 0, {"The selected room is no longer available."}},
  };
  for (const Step& step : steps) {
    const auto at = std::find(state().rooms.rowIds.begin(), state().rooms.rowIds.end(), step.focus);
    // Stops the test if the focused id is not in the list of the step before; the offset below
    // would otherwise point past the rows.
    ASSERT_NE(at, state().rooms.rowIds.end()) << step.focus;
    // The position of an id in rowIds is also its menu index, as both lists are built with the
    // refresh row in front.
    game().menus().select(static_cast<std::int32_t>(at - state().rooms.rowIds.begin()));
    EXPECT_EQ(refreshWith(step.listed), step.heard) << step.focus;
    EXPECT_EQ(game().menus().selection(), step.selection) << step.focus;
    EXPECT_EQ(game().menus().rows().size(), step.listed.size() + 1);
    EXPECT_EQ(game().menus().current(), "online");
  }
  // The rows still act on the room they show after a refresh.
  refreshWith({c, a});
  // Attic is now row 2 behind Cave, while in the lists before it was row 1. A row that kept its
  // old action would prepare the wrong room.
  chooseRow("Attic \u2013 hosted by Ada");
  EXPECT_EQ(state().rooms.roomId, "a");
  EXPECT_EQ(state().rooms.roomName, "Attic");
  // Back on the confirmation of a join returns to the list.
  session.back();
  // A join came from the list and goes back to it, while a hosting confirmation goes back to the
  // root menu.
  EXPECT_EQ(session.screen(), "rooms");
}

TEST_F(LinkBattleRoomsTest, RoomPagesFollowTheCursorAndAreBounded) {
  openAtReception(true);
  chooseRow("Open battle rooms");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
  answer(okReply({{"rooms", {room("a", "Attic", "Ada")}}, {"next", "p2"}}));
  // The next page is asked for as soon as the last one is answered, without a tick. The value of
  // next comes back as after.
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p2"}}));
  // A page may list its rooms as the values of an object.
  answer(okReply({{"rooms", {{"x", room("b", "Barn", "Bo")}}}, {"next", "p3"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p3"}}));
  answer(okReply({{"rooms", Json::array()}, {"next", nullptr}}));
  // The rows appear once the last page has arrived, in the order in which the pages delivered the
  // rooms.
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Refresh list", "Attic \u2013 hosted by Ada", "Barn \u2013 hosted by Bo"}));
  EXPECT_EQ(state().rooms.roomsCursor, "");

  // A page that repeats the cursor just sent is refused.
  session.tick(state().nextPoll);
  (void)takeRequest();
  // The first "q" is a new cursor and is followed. When the answer to "q" names "q" again,
  // following it would ask for the same page without end.
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "q"}}));
  (void)heard();
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(heard(), (std::vector<std::string>{kInvalidReply}));
  EXPECT_FALSE(session.isBusy());
  // A failed paging also plans the next attempt, so the list recovers without the player.
  EXPECT_EQ(session.nextPoll(), state().now + 5000);

  // A new first page is not refused for the cursor the failed paging left behind.
  session.tick(state().nextPoll);
  (void)takeRequest();
  // This is the same "q" that was refused above. It passes because a first page is compared with
  // no earlier cursor.
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "q"}}));
  answer(okReply({{"rooms", Json::array()}, {"next", nullptr}}));

  // 10 000 rooms across the pages pass, the 10 001st does not. Pages of 2 500 stay inside the reply limit.
  const auto listPages = [&](const Json& lastPage) {
    session.tick(state().nextPoll);
    (void)takeRequest();
    for (int page = 0; page < 4; ++page) {
      Json listed = Json::array();
      // Three pages of 2500 and one of 2499 make 9999 rooms with the ids 0 to 9998. The last page
      // then decides: one room reaches 10 000, two rooms make 10 001.
      for (int i = 0; i < (page == 3 ? 2499 : 2500); ++i) listed.push_back({{"id", std::to_string(page * 2500 + i)}});
      answer(okReply({{"rooms", listed}, {"next", "p" + std::to_string(page)}}));
      // The cursors p0 to p3 all differ, so the repeat check does not interfere. A failed
      // assertion here leaves the lambda, not the whole test.
      ASSERT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p" + std::to_string(page)}}));
    }
    (void)heard();
    answer(okReply({{"rooms", lastPage}, {"next", nullptr}}));
  };
  listPages(Json::array({room("z", "Zenith", "Zed")}));
  EXPECT_EQ(state().rooms.listedRooms.size(), 10000U);
  // One more than the rooms, for the refresh row.
  EXPECT_EQ(rows().size(), 10001U);
  EXPECT_EQ(rows().back(), "Zenith \u2013 hosted by Zed");
  listPages(Json::array({room("y", "Yard", "Yu"), room("z", "Zenith", "Zed")}));
  EXPECT_EQ(heard(), (std::vector<std::string>{kInvalidReply}));

  // A page that arrives after the list was left is dropped.
  session.tick(state().nextPoll);
  (void)takeRequest();
  // Changes the screen name alone and draws no menu, so the old rows stay visible. If the late
  // page were applied, there would be two rows instead of 10 001.
  state().view.screen = "root";
  answer(okReply({{"rooms", {room("q", "Quay", "Qi")}}, {"next", nullptr}}));
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(rows().size(), 10001U);
}

TEST_F(LinkBattleRoomsTest, EndingABattleWhileARequestRunsSendsTheCancelLater) {
  openAtReception(true);
  battleGetInFlight();
  (void)heard();
  // One request runs at a time, so the cancel cannot go out now. It is remembered as pending while
  // the screen changes at once.
  state().cancelMatch();
  EXPECT_EQ(session.screen(), "cancelling");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Read status"}));
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("Ending the battle. Read status")) << spoken.back();
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.takeRequest(), "");

  // Back only says the battle is ending.
  session.back();
  EXPECT_EQ(heard(), (std::vector<std::string>{"The battle is ending. Please wait a moment."}));

  // The battle.get is lost; the due tick sends the owed cancel without speaking the screen again.
  session.requestFailed("No connection.");
  // Exactly one text: the lost request is reported, but the screen is not read out again.
  EXPECT_EQ(heard(), (std::vector<std::string>{"No connection."}));
  // One before the due time nothing may be sent, although a cancel is owed.
  session.tick(state().nextPoll - 1);
  EXPECT_FALSE(session.isBusy());
  const std::uint64_t due = state().nextPoll;
  session.tick(due);
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(session.screen(), "cancelling");

  // The server still shows the battle pending: the cancel is owed again and the view is not applied.
  answer(okReply({{"phase", "pending"}, {"id", "b-17"}}));
  // A readable answer that still shows the battle open sends the next cancel at once, without
  // waiting for a tick.
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  EXPECT_EQ(session.screen(), "cancelling");

  // Without a battle there is nothing to end: the root menu.
  state().cancelPending = false;
  // Id and debt are cleared by hand while a cancel still runs; the refusal below then ends that
  // request with no battle left to care about.
  state().battleId.clear();
  answer(Json{{"ok", false}}, 500);
  state().cancelMatch();
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.takeRequest(), "");
}

TEST_F(LinkBattleRoomsTest, GoneBattlesEndLocallyAndARateLimitWaits) {
  struct Case {
    std::uint32_t status;
    bool ended;
    std::uint64_t pause;
  };
  // 404 and 410 mean that the battle no longer exists, so it is ended locally. 429 and 503 say
  // nothing about the battle and keep it, but the first waits 60000 before the next request
  // instead of 300.
  const std::vector<Case> cases = {{404, true, 300}, {410, true, 300}, {429, false, 60000}, {503, false, 300}};
  for (const Case& c : cases) {
    test::ShippedPlayer other("en");
    OnlineSession fresh(other.game);
    fresh.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    other.played.menus().open("link_battle", {"Reception"});
    fresh.open(0);
    OnlineSession::Impl& s = fresh.internals();
    s.battleId = "b-9";
    s.view.screen = "waiting";
    // An empty command is enough: the test only looks at whether it is still held afterwards.
    s.queuedCommand = OnlineCommand{};
    // Sets the session's time to 1000, so the next request is due at 1300, or at 61000 after the
    // rate limit.
    fresh.tick(1000);
    ASSERT_EQ(Json::parse(fresh.takeRequest()), (Json{{"action", "battle.get"}, {"id", "b-9"}}));
    (void)test::takeSpokenTexts(other.played);
    fresh.response(c.status, Json{{"ok", false}, {"error", "Gone"}}.dump());
    EXPECT_EQ(fresh.linkBattleStanding().battleId.empty(), c.ended) << c.status;
    EXPECT_EQ(fresh.linkBattleStanding().finished, c.ended) << c.status;
    EXPECT_EQ(s.queuedCommand.has_value(), !c.ended) << c.status;
    EXPECT_EQ(fresh.nextPoll(), 1000 + c.pause) << c.status;
    EXPECT_EQ(fresh.screen(), c.ended ? "root" : "waiting") << c.status;
    EXPECT_EQ(fresh.token(), kToken);
    const std::vector<std::string> spoken = test::takeSpokenTexts(other.played);
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), "The online service reported: Gone") << c.status;
    // An ended battle is not polled any more.
    fresh.tick(100000);
    // 100000 lies beyond both due times, so a session that stays idle does so because the battle
    // has ended.
    EXPECT_EQ(fresh.isBusy(), !c.ended) << c.status;
  }
}

TEST_F(LinkBattleRoomsTest, AnExpiredSignInDuringABattleDiscardsIt) {
  openAtReception(true);
  battleGetInFlight();
  // The pending cancel and the winner are set to values that the reset must undo; a winner of -1
  // stands for none.
  state().cancelPending = true;
  state().winner = 1;
  answer(Json{{"ok", false}, {"errorCode", "session_expired"}}, 401);
  EXPECT_EQ(session.token(), "");
  EXPECT_EQ(session.username(), "");
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
  EXPECT_TRUE(session.linkBattleStanding().finished);
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.linkBattleStanding().winner, -1);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Sign in", "Create account", "Reset password", "Battle rules",
                                              "Manage account on the website"}));

  // A 401 answering an older sign-in keeps the battle.
  session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
  // The expiry above marked the battle as finished, and a finished battle sends no battle.get.
  state().finished = false;
  battleGetInFlight();
  // The sign-in changes while the request runs. Its 401 then concerns the token it was sent with,
  // so it may not discard the new one or the battle.
  session.restoreSignIn(Json{{"token", std::string(64, 'd')}, {"username", "Rowan"}}.dump());
  answer(Json{{"ok", false}}, 401);
  EXPECT_EQ(session.token(), std::string(64, 'd'));
  EXPECT_EQ(session.linkBattleStanding().battleId, "b-17");
}

TEST_F(LinkBattleRoomsTest, UnreadableRepliesAndLostRequestsDuringABattleOweACancel) {
  openAtReception(true);
  // An unreadable battle.get reply ends the battle through the server at once.
  battleGetInFlight();
  (void)heard();
  session.response(502, "<html>");
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  // Here the notice comes before the cancelling screen, so the player hears the reason first.
  EXPECT_EQ(spoken.front(), kInvalidReply);
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.screen(), "cancelling");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));

  // An unreadable reply to that cancel does not cancel again at once; the due tick does.
  session.response(200, "{");
  // Repeating the cancel at once could go on without a pause for as long as the replies stay
  // unreadable; waiting for the due tick limits it.
  EXPECT_FALSE(session.isBusy());
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  session.tick(state().nextPoll);
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));

  // A lost request during a battle drops the held command and owes the cancel.
  state().cancelPending = false;
  state().queuedCommand = OnlineCommand{};
  session.requestFailed("The online service is currently unreachable. The connection will be checked again.");
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  EXPECT_FALSE(state().queuedCommand.has_value());
  // A lost request waits 5000, longer than the 300 after a refusal such as 503.
  EXPECT_EQ(session.nextPoll(), state().now + 5000);
}

TEST_F(LinkBattleRoomsTest, ClosingForgetsTheRoomFormAndTheBattle) {
  openAtReception(true);
  state().rooms.prompt = "roomPassword";
  state().rooms.roomPassword = "tide";
  state().rooms.roomName = "Cosy den";
  state().battleId = "b-3";
  state().cancelPending = true;
  state().queuedCommand = OnlineCommand{};
  state().close();
  EXPECT_FALSE(session.isOpen());
  EXPECT_EQ(state().rooms.prompt, "");
  EXPECT_EQ(state().rooms.roomPassword, "");
  // The name survives closing and is offered again for the next room; the password does not.
  EXPECT_EQ(state().rooms.roomName, "Cosy den");
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_FALSE(state().queuedCommand.has_value());
  // The reception room is described again.
  EXPECT_NE(game().menus().current(), "online");
}

// The poll asks the room prompt through its hook only when no account form waits and no dialog is open.
TEST_F(LinkBattleRoomsTest, ThePollAsksTheRoomPromptThroughItsHook) {
  struct Asked {
    std::string message;
    std::string value;
    bool masked;
  };
  std::vector<Asked> asked;
  // Answers for the prompt, taken from the front. Once they are used up the hook returns no value,
  // which the session treats as Cancel.
  std::vector<std::optional<std::string>> answers;
  bool dialogOpen = false;
  int formsShown = 0;
  OnlinePollHooks hooks;
  hooks.askRoomPrompt = [&](const std::string& message, const std::string& value, bool masked) {
    asked.push_back({message, value, masked});
    // The answer is copied before it is erased from the list, since a reference to the front would
    // not survive that.
    std::optional<std::string> reply = answers.empty() ? std::nullopt : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return reply;
  };
  hooks.showForm = [&](const std::string&) -> std::optional<std::string> {
    ++formsShown;
    return std::nullopt;
  };
  hooks.dialogOpen = [&] { return dialogOpen; };
  // The time stands still, so nothing in this test depends on how long it runs.
  hooks.clock = [] { return std::uint64_t{1000}; };
  openAtReception(true);
  // Declared after the variables that the hooks refer to, so it is destroyed before them.
  OnlinePoll poll(player.game, session, "https://127.0.0.1:1/api/index.php", hooks);

  // Nothing to ask.
  poll.poll();
  EXPECT_TRUE(asked.empty());

  state().rooms.roomName = "Old den";
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  // A dialog of the window is open: the prompt waits.
  dialogOpen = true;
  poll.poll();
  EXPECT_TRUE(asked.empty());
  // An account form waits: the form goes first and the prompt is not asked in the same poll.
  dialogOpen = false;
  state().account.formKind = "login";
  poll.poll();
  EXPECT_EQ(formsShown, 1);
  EXPECT_TRUE(asked.empty());
  // Cancelling that form showed the root menu, which drops the prompt; the confirmation asks it again.
  EXPECT_EQ(session.roomPromptText(), "");
  chooseRow("Create battle room");
  chooseRow("Battle with this team");

  // A single answer, meant for the name. The password prompt further down finds the list empty and
  // is cancelled by that.
  answers = {std::string("Harbour den")};
  poll.poll();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].message, "Name of your battle room");
  EXPECT_EQ(asked[0].value, "Old den");
  EXPECT_FALSE(asked[0].masked);
  EXPECT_EQ(state().rooms.roomName, "Harbour den");

  // The next poll asks the password, masked; Cancel hands over nothing.
  poll.poll();
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[1].message, "Password for your battle room");
  EXPECT_TRUE(asked[1].masked);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.roomPromptText(), "");
  poll.poll();
  // The cancelled prompt is gone, so another poll does not ask a third time.
  EXPECT_EQ(asked.size(), 2U);
}

TEST_F(LinkBattleRoomsTest, ReadyCountCountsOnlyMembersThatCanBattle) {
  openAtReception(true);
  buildBattle();
  // One of three on side 0 has fainted: the first number drops to 2, while the second still counts
  // the whole team.
  state().battle->party(0)[1].hp = 0;
  EXPECT_EQ(state().readyCount(0), "2 out of 3 Dizirud can battle.");
  EXPECT_EQ(state().readyCount(1), "3 out of 3 Dizirud can battle.");
  for (Zevuduz& member : state().battle->party(1)) member.hp = 0;
  EXPECT_EQ(state().readyCount(1), "0 out of 3 Dizirud can battle.");
}

TEST_F(LinkBattleRoomsTest, BackDuringABattleFollowsTheScreen) {
  struct Case {
    std::string screen;
    bool ownActiveFainted;
    bool cancelPending;
    std::string afterScreen;
    std::string heard;  // empty: the screen's menu was shown instead
  };
  // Back goes one level up: moves, profile, roster, combat. From combat it opens the question
  // about quitting, and from there it returns to combat. Screens that need a decision first stay
  // where they are and say why.
  const std::vector<Case> cases = {
      {"moves", false, false, "profile", ""},
      {"profile", false, false, "roster", ""},
      {"attack", false, false, "combat", ""},
      {"roster", false, false, "combat", ""},
      {"quit", false, false, "combat", ""},
      {"switch", false, false, "combat", ""},
      {"switch", true, false, "switch", "Choose a Dizirud that can battle."},
      {"narration", false, false, "narration", "Confirm the battle message to continue."},
      {"forced", false, false, "forced", "Your Dizirud must continue its turn."},
      {"combat", false, false, "quit", ""},
      {"turnwait", false, false, "quit", ""},
      {"combat", false, true, "combat", "The battle is ending. Please wait a moment."},
      {"result", false, false, "root", ""},
  };
  openAtReception(true);
  for (const Case& c : cases) {
    buildBattle();
    // Called after buildBattle so that a case starts without what the screens kept from the case
    // before. The battle object itself remains; the lines below still use it.
    session.linkBattleScreens().forgetBattle();
    state().cancelPending = c.cancelPending;
    // With a fainted active member the switch is compulsory, so Back may not leave that screen for
    // combat.
    if (c.ownActiveFainted) state().battle->active(0).hp = 0;
    state().view.screen = c.screen;
    (void)heard();
    session.back();
    EXPECT_EQ(session.screen(), c.afterScreen) << c.screen;
    const std::vector<std::string> spoken = heard();
    if (c.heard.empty()) {
      EXPECT_FALSE(spoken.empty()) << c.screen;
    } else {
      EXPECT_EQ(spoken, (std::vector<std::string>{c.heard})) << c.screen;
    }
    // The mark for going back must not outlast the step, or a menu opened later would still count
    // as reached backwards.
    EXPECT_FALSE(game().menus().backNavigation()) << c.screen;
    EXPECT_FALSE(session.isBusy()) << c.screen;
  }
  // Leaving the result ends the battle for good.
  EXPECT_EQ(state().battle, nullptr);
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
}

TEST_F(LinkBattleRoomsTest, BackWithoutABattleObject) {
  struct Case {
    std::string screen;
    std::string battleId;
    bool busy;
    std::string afterScreen;
    std::string sent;  // the action queued, empty for none
  };
  // Both first cases have a battle id. The interrupted screen leads to the root menu and sends
  // nothing, while the waiting screen ends the battle through the server. The last case shows that
  // a running request blocks even that.
  const std::vector<Case> cases = {
      {"interrupted", "b-1", false, "root", ""},
      {"waiting", "b-1", false, "cancelling", "battle.cancel"},
      {"rooms", "", false, "root", ""},
      {"waiting", "b-1", true, "waiting", ""},
  };
  openAtReception(true);
  for (const Case& c : cases) {
    state().battleId = c.battleId;
    state().view.screen = c.screen;
    // Only the flag is set, no request exists. Taking a request below therefore gives null in this
    // case.
    state().busy = c.busy;
    (void)heard();
    session.back();
    EXPECT_EQ(session.screen(), c.afterScreen) << c.screen;
    const Json sent = takeRequest();
    EXPECT_EQ(sent.is_null() ? std::string() : sent.value("action", std::string()), c.sent) << c.screen;
    if (c.busy) {
      EXPECT_EQ(heard(), (std::vector<std::string>{"The request is still running. Please wait a moment."}));
    }
    state().busy = false;
    // The cancel sent by the waiting case is never answered, so slot, flag and debt are cleared by
    // hand before the next case.
    state().requestSlot.finish();
    state().cancelPending = false;
  }
  EXPECT_EQ(session.linkBattleStanding().battleId, "b-1");
  // With the battle id gone and the root menu shown, Back has nothing to end and closes the
  // session.
  state().battleId.clear();
  state().account.root();
  session.back();
  EXPECT_FALSE(session.isOpen());
}

TEST_F(LinkBattleRoomsTest, ConfirmDuringABattleFollowsTheScreen) {
  openAtReception(true);
  buildBattle();
  int ran = 0;
  // Replaces the actions of the rows with one that counts, so a test sees whether choose ran the
  // row, whatever the screen would normally offer there.
  const auto oneRow = [&] { state().view.rowActions = {[&ran] { ++ran; }}; };

  // The command screens run their rows while a poll runs; the waiting screen does not.
  state().busy = true;
  state().view.screen = "combat";
  oneRow();
  session.choose(0);
  EXPECT_EQ(ran, 1);
  state().view.screen = "waiting";
  oneRow();
  (void)heard();
  session.choose(0);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"The request is still running."}));
  state().busy = false;

  // The waiting-for-the-opponent screen reads the status line.
  state().view.screen = "turnwait";
  session.choose(0);
  const std::vector<std::string> status = heard();
  ASSERT_EQ(status.size(), 1U);
  // Checks a part of the line only, as the status also says other things. Nobody has fainted in
  // the battle just built.
  EXPECT_NE(status.front().find("3 out of 3 Dizirud can battle."), std::string::npos) << status.front();

  // A confirm on the narration drops exactly one message.
  GameOutput first;
  first.text = "Ilse sends out a Dizirud!";
  GameOutput second;
  second.text = "Go!";
  // The front entry is the message on the screen, and the others wait behind it.
  state().narration = {first, second};
  state().view.screen = "narration";
  session.choose(0);
  ASSERT_EQ(state().narration.size(), 1U);
  EXPECT_EQ(state().narration.front().text, "Go!");
  EXPECT_EQ(heard(), (std::vector<std::string>{"Go!"}));

  // A refused reply on the narration says the message again after the notice.
  state().request({{"id", "b-17"}}, "battle.get");
  (void)takeRequest();
  answer(Json{{"ok", false}, {"error", "Busy"}}, 503);
  // The refusal does not use up the message: "Go!" stays in front and is repeated, because the
  // notice would otherwise be the last thing heard.
  EXPECT_EQ(heard(), (std::vector<std::string>{"The online service reported: Busy", "Go!"}));

  // Confirm on the result ends the battle and shows the root menu.
  state().narration.clear();
  state().view.screen = "result";
  session.choose(0);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(state().battle, nullptr);
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
}

// With the battle object present the end gets its own result screen, and the object is kept for
// it. The player leaves that screen by Confirm or Back, which drops the battle.
TEST_F(LinkBattleRoomsTest, AGoneBattleWithItsObjectShowsTheEnd) {
  openAtReception(true);
  buildBattle();
  state().view.screen = "combat";
  session.tick(state().nextPoll);
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  (void)heard();
  answer(Json{{"ok", false}, {"error", "Gone"}}, 410);
  EXPECT_EQ(session.screen(), "result");
  EXPECT_TRUE(session.linkBattleStanding().finished);
  EXPECT_EQ(session.linkBattleStanding().winner, -1);
  EXPECT_NE(state().battle, nullptr);
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  // The notice follows the result screen here, so opening that screen does not cut off the reason.
  EXPECT_EQ(spoken.back(), "The online service reported: Gone");
}

TEST_F(LinkBattleRoomsTest, AFinishedViewIsAppliedEvenWhileACancelIsOwed) {
  openAtReception(true);
  state().battleId = "b-17";
  state().cancelPending = true;
  state().rooms.roomPassword = "tide";
  // Puts a cancel on its way without a battle object, so the reply below is the first view of this
  // battle that the session sees.
  state().request({{"id", "b-17"}}, "battle.cancel");
  (void)takeRequest();
  (void)heard();
  answer(okReply({{"id", "b-17"},
                  {"side", "a"},
                  {"phase", "finished"},
                  {"reason", "cancelled_a"},
                  {"turn", 0},
                  {"rules", std::string(kOnlineRulesTag)},
                  {"nameA", "Rowan"},
                  {"nameB", "Ilse"}}));
  // A pending view would owe the cancel again and send it at once; a finished one settles it.
  EXPECT_EQ(session.takeRequest(), "");
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(state().rooms.roomPassword, "");
  const std::vector<std::string> spoken = heard();
  // Searches all texts, because the sentence need not be the first or the last one spoken.
  EXPECT_NE(std::find(spoken.begin(), spoken.end(), "You gave up."), spoken.end());
}

}  // namespace yorl::link_battle_rooms_tests
