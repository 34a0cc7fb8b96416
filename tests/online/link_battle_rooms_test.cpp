// The Link Battle rooms without a network: the root rows at the reception, the team confirmation, the room prompts
// and their password rules, the room list with its silent refresh, ending a battle and the battle replies of the
// request cycle. Requests are taken with takeRequest and answered with response.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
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
#include "online/online_team.h"

namespace yorl::link_battle_rooms_tests {

using Json = nlohmann::json;

const std::string kToken(64, 'c');
const std::string kInvalidReply = "The online response could not be processed. Your travelling team is unchanged.";

Json okReply(const Json& data) { return Json{{"ok", true}, {"data", data}}; }

Json room(const std::string& id, const std::string& name, const std::string& host) {
  return Json{{"id", id}, {"room", name}, {"host", host}};
}

// The server's view of the own room's battle b-17 on side a, as it answers every battle request.
Json battleView(const std::string& phase, std::uint32_t turn = 0) {
  return Json{
      {"id", "b-17"},     {"side", "a"},    {"phase", phase}, {"turn", turn}, {"rules", std::string(kOnlineRulesTag)},
      {"nameA", "Rowan"}, {"nameB", "Ilse"}};
}

Json finishedView(const std::string& reason) {
  Json view = battleView("finished");
  view["reason"] = reason;
  return view;
}

// One player at the battle reception with the online session, driven as the window drives it: rows chosen, requests
// taken and answered as the game server would, the clock moved by ticks.
struct RoomDesk {
  RoomDesk() { setParty(3, 7); }

  test::PlayedGame& game() { return player.played; }

  // A legal travelling team of the size, drawn from the seed.
  void setParty(std::size_t size, std::uint32_t seed) {
    std::mt19937 keys(seed);
    game().state.party = readOnlineTeam(test::shippedWorld(), test::randomTeamText(keys, size));
  }

  // Opens the session at the Link Battle reception, signed in or not.
  void openAtReception(bool signedIn) {
    if (signedIn) session.restoreSignIn(Json{{"token", kToken}, {"username", "Rowan"}}.dump());
    game().menus().open("link_battle", {"Reception"});
    session.open(0);
    (void)heard();
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(game()); }

  std::vector<std::string> rows() const { return player.played.menus().rows(); }

  void chooseRow(const std::string& label) {
    const std::vector<std::string>& shown = game().menus().rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == label) {
        game().menus().select(static_cast<std::int32_t>(i));
        session.choose(static_cast<int>(i));
        return;
      }
    }
    ADD_FAILURE() << "no row " << label;
  }

  Json takeRequest() {
    const std::string text = session.takeRequest();
    if (text.empty()) return Json();
    return Json::parse(text);
  }

  void answer(const Json& reply, std::uint32_t status = 200) { session.response(status, reply.dump()); }

  // The session's clock moves to the moment, and the session makes the request then due.
  void tick(std::uint64_t moment) {
    clock = moment;
    session.tick(moment);
  }

  // From the root menu to the list of the rooms given (one page).
  void showRooms(const std::vector<Json>& listed) {
    chooseRow("Open battle rooms");
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
    answer(okReply({{"rooms", listed}, {"next", nullptr}}));
  }

  // The due tick's room list request answered with the rooms; what was heard afterwards.
  std::vector<std::string> refreshWith(const std::vector<Json>& listed) {
    (void)heard();
    tick(session.nextPoll());
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
    answer(okReply({{"rooms", listed}, {"next", nullptr}}));
    return heard();
  }

  // From the root menu: an own room named and given its password; the create request is taken and waits for its
  // reply.
  Json createRoom(const std::string& password = "wave-1") {
    chooseRow("Create battle room");
    chooseRow("Battle with this team");
    session.submitRoomForm(std::string("Harbour den"));
    session.submitRoomForm(password);
    const Json sent = takeRequest();
    EXPECT_EQ(sent.value("action", std::string()), "battle.create");
    return sent;
  }

  // The own room b-17 open and waiting for an opponent, as the server's pending view leaves it.
  void waitInRoom() {
    createRoom();
    answer(okReply(battleView("pending")));
    EXPECT_EQ(session.screen(), "waiting");
  }

  // A battle the session believes in, with a battle.get on its way.
  void battleGetInFlight() {
    waitInRoom();
    tick(session.nextPoll() + 5000);
    EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  }

  // A running battle of two teams of three on side a, built from the server's first view of the own room; its
  // opening messages are on display.
  void buildBattle() {
    std::mt19937 keys(23);
    Json view = battleView("running");
    view["teamA"] = test::randomTeamText(keys, 3);
    view["teamB"] = test::randomTeamText(keys, 3);
    view["seed"] = 99;
    createRoom();
    answer(okReply(view));
    EXPECT_NE(session.linkBattle(), nullptr);
    EXPECT_EQ(session.screen(), "narration");
  }

  // Confirms battle messages until none is on display.
  void readNarration() {
    for (int guard = 0; guard < 400 && session.screen() == "narration"; ++guard) {
      session.choose(game().menus().selection());
    }
  }

  // The battle's engine; the test fails at once without one.
  OnlineBattle& engine() {
    OnlineBattle* battle = session.linkBattle();
    if (battle == nullptr) throw std::logic_error("no Link Battle built");
    return *battle;
  }

  test::ShippedPlayer player{"en"};
  OnlineSession session{player.game};
  std::uint64_t clock = 0;
};

class LinkBattleRoomsTest : public ::testing::Test, protected RoomDesk {};

TEST_F(LinkBattleRoomsTest, RootRowsDependOnTheReceptionAndTheSignIn) {
  struct Case {
    bool reception;
    bool signedIn;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {true,
       true,
       {"Create battle room", "Open battle rooms", "Open your battle room", "Sign out", "Battle rules",
        "Manage account on the website"}},
      {true, false, {"Sign in", "Create account", "Reset password", "Battle rules", "Manage account on the website"}},
      {false, true, {"Sign out", "Manage account on the website"}},
  };
  for (const Case& c : cases) {
    RoomDesk fresh;
    fresh.openAtReception(true);
    // Leftovers of an earlier room form: a refused password still on its prompt.
    fresh.chooseRow("Create battle room");
    fresh.chooseRow("Battle with this team");
    fresh.session.submitRoomForm(std::string("Old den"));
    fresh.session.submitRoomForm(std::string("abc"));
    ASSERT_TRUE(fresh.session.isPasswordPrompt());
    ASSERT_TRUE(fresh.session.linkBattleStanding().holdsRoomPassword);
    if (!c.signedIn) fresh.session.expireToken(kToken);
    // Opened again over the reception, or over the online screen itself.
    if (c.reception) fresh.game().menus().open("link_battle", {"Reception"});
    fresh.session.open(0);
    EXPECT_EQ(fresh.rows(), c.rows) << c.reception << c.signedIn;
    EXPECT_EQ(fresh.session.roomPromptText(), "");
    EXPECT_FALSE(fresh.session.linkBattleStanding().holdsRoomPassword);
  }
}

TEST_F(LinkBattleRoomsTest, OwnRoomWithoutMatchesSaysSoAndShowsTheRoot) {
  openAtReception(true);
  chooseRow("Open your battle room");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.list"}}));
  for (const Json& matches : {Json(nullptr), Json::array()}) {
    if (!session.isBusy()) {
      chooseRow("Open your battle room");
      (void)takeRequest();
    }
    answer(okReply({{"matches", matches}}));
    const std::vector<std::string> spoken = heard();
    ASSERT_GE(spoken.size(), 2U);
    EXPECT_EQ(spoken.front(), "You have no open battle room.");
    EXPECT_TRUE(spoken.back().starts_with("Link Battle. Signed in as Rowan. Create battle room")) << spoken.back();
    EXPECT_EQ(session.screen(), "root");
  }
}

TEST_F(LinkBattleRoomsTest, TeamConfirmationNamesEveryMemberAsItWillBattle) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{3}}) {
    setParty(size, 11);
    openAtReception(true);
    chooseRow("Create battle room");
    EXPECT_EQ(session.screen(), "team");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Battle with this team"}));
    std::string members;
    for (const Zevuduz& member : game().state.party) {
      if (!members.empty()) members += ' ';
      members +=
          localizedZevuduzName(game().localization, member, true) + ", level " + std::to_string(member.level) + ".";
    }
    const std::string title = "Your team: " + members;
    const std::vector<std::string> spoken = heard();
    ASSERT_FALSE(spoken.empty());
    // The title already ends its sentence: no second full stop (nor a space) before the row.
    EXPECT_TRUE(spoken.back().starts_with(title + " Battle with this team")) << spoken.back();
    // Back on a hosting confirmation returns to the root menu.
    session.back();
    EXPECT_EQ(session.screen(), "root");
    // The room goes out with the team as it was confirmed.
    EXPECT_EQ(createRoom().value("team", std::string()), writeOnlineTeam(test::shippedWorld(), game().state.party));
    answer(Json{{"ok", false}, {"error", "Try later"}}, 503);
    session.submitRoomForm(std::nullopt);
    EXPECT_EQ(session.screen(), "root");
    session.back();
  }
}

TEST_F(LinkBattleRoomsTest, AnUnusableTeamIsRefusedAndNothingChanges) {
  openAtReception(true);
  game().state.party.front().eggSteps = 300;
  game().state.party.resize(1);
  try {
    chooseRow("Create battle room");
    ADD_FAILURE() << "an egg alone entered a Link Battle";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "This team cannot enter a Link Battle.");
  }
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.roomPromptText(), "");
  EXPECT_EQ(session.takeRequest(), "");
}

TEST_F(LinkBattleRoomsTest, HostingAsksTheNameThenTheMaskedPassword) {
  openAtReception(true);
  // A name given before and its password cancelled: the name is offered again.
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Old den"));
  session.submitRoomForm(std::nullopt);
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptText(), "Name of your battle room");
  EXPECT_EQ(session.roomPromptValue(), "Old den");
  EXPECT_FALSE(session.isPasswordPrompt());
  // No automatic request while a prompt waits.
  tick(session.nextPoll() + 60000);
  EXPECT_FALSE(session.isBusy());

  session.submitRoomForm(std::string("Harbour den"));
  EXPECT_EQ(session.roomPromptText(), "Password for your battle room");
  EXPECT_EQ(session.roomPromptValue(), "");
  EXPECT_TRUE(session.isPasswordPrompt());

  // Cancelling the password forgets it, keeps the name and returns to the root menu.
  session.submitRoomForm(std::string("abc"));
  EXPECT_EQ(session.roomPromptValue(), "abc");
  session.submitRoomForm(std::nullopt);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.roomPromptText(), "");
  EXPECT_FALSE(session.linkBattleStanding().holdsRoomPassword);
  EXPECT_FALSE(session.isBusy());
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptValue(), "Harbour den");
}

TEST_F(LinkBattleRoomsTest, PasswordRulesDecideWhetherTheRoomIsSent) {
  struct Case {
    std::string password;
    std::string refusal;  // empty: the request goes out
  };
  const std::string tooLong = std::string(71, 'a') + "\xC3\xA9";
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
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Harbour den"));
  for (const Case& c : cases) {
    // The password prompt of the own room, asked first or again after the server refused the room.
    ASSERT_TRUE(session.isPasswordPrompt());
    EXPECT_EQ(session.roomPromptText(), "Password for your battle room");
    (void)heard();
    session.submitRoomForm(c.password);
    if (c.refusal.empty()) {
      EXPECT_EQ(session.roomPromptText(), "") << c.password;
      const Json sent = takeRequest();
      EXPECT_EQ(sent.value("roomPassword", std::string()), c.password);
      EXPECT_TRUE(heard().empty());
      answer(Json{{"ok", false}, {"error", "Try later"}}, 503);
    } else {
      EXPECT_EQ(heard(), (std::vector<std::string>{c.refusal})) << c.password;
      EXPECT_TRUE(session.isPasswordPrompt());
      EXPECT_EQ(session.roomPromptValue(), c.password);
      EXPECT_FALSE(session.isBusy());
    }
  }
}

TEST_F(LinkBattleRoomsTest, CreateAndJoinSendTheSameFiveMembers) {
  openAtReception(true);
  // Creating a room.
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Harbour den"));
  session.submitRoomForm(std::string("wave-1"));
  const Json created = takeRequest();
  EXPECT_EQ(created, (Json{{"action", "battle.create"},
                           {"room", "Harbour den"},
                           {"roomPassword", "wave-1"},
                           {"team", writeOnlineTeam(test::shippedWorld(), game().state.party)},
                           {"rules", std::string(kOnlineRulesTag)},
                           {"roomId", ""}}));
  answer(Json{{"ok", false}, {"errorCode", "room_unavailable"}, {"error", "Closed"}}, 409);
  // A refused room asks again: the name when the server names that field, else the password.
  EXPECT_TRUE(session.isPasswordPrompt());
  session.submitRoomForm(std::nullopt);
  session.back();
  EXPECT_FALSE(session.isOpen());

  // Joining a listed room asks only its password, masked, with the room's name.
  openAtReception(true);
  showRooms({room("r-1", "Cosy den", "Ada")});
  chooseRow("Cosy den \u2013 hosted by Ada");
  EXPECT_EQ(session.screen(), "team");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptText(), "Password for Cosy den");
  EXPECT_TRUE(session.isPasswordPrompt());
  session.submitRoomForm(std::string("tide"));
  const Json joined = takeRequest();
  EXPECT_EQ(joined, (Json{{"action", "battle.join"},
                          {"room", "Cosy den"},
                          {"roomPassword", "tide"},
                          {"team", writeOnlineTeam(test::shippedWorld(), game().state.party)},
                          {"rules", std::string(kOnlineRulesTag)},
                          {"roomId", "r-1"}}));
  std::set<std::string> createdKeys;
  std::set<std::string> joinedKeys;
  for (const auto& [key, value] : created.items()) createdKeys.insert(key);
  for (const auto& [key, value] : joined.items()) joinedKeys.insert(key);
  EXPECT_EQ(createdKeys, joinedKeys);
}

TEST_F(LinkBattleRoomsTest, RoomErrorsAskAgainWithTheServersReason) {
  struct Case {
    Json reply;
    std::string prompt;  // the prompt asked again
    std::string heard;
  };
  const std::vector<Case> cases = {
      {{{"ok", false}, {"errorCode", "room_password_too_short"}},
       "Password for Cosy den",
       "A room password needs at least four characters."},
      {{{"ok", false}, {"field", "room"}, {"error", "Name taken"}},
       "Name of your battle room",
       "The online service reported: Name taken"},
      {{{"ok", false}, {"errorCode", "invalid_rules"}},
       "Password for Cosy den",
       "Update the game to play online battles."},
  };
  openAtReception(true);
  for (const Case& c : cases) {
    // Joining the listed room with a password; a prompt left by the case before is cancelled first.
    if (!session.roomPromptText().empty()) session.submitRoomForm(std::nullopt);
    showRooms({room("r-1", "Cosy den", "Ada")});
    chooseRow("Cosy den \u2013 hosted by Ada");
    chooseRow("Battle with this team");
    session.submitRoomForm(std::string("tide"));
    EXPECT_EQ(takeRequest().value("action", std::string()), "battle.join");
    (void)heard();
    answer(c.reply, 400);
    EXPECT_EQ(session.roomPromptText(), c.prompt);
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
  EXPECT_EQ(session.nextPoll(), clock + 5000);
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

  struct Step {
    std::string focus;  // the row id focused before the refresh
    std::vector<Json> listed;
    std::int32_t selection;
    std::vector<std::string> heard;
  };
  const std::vector<Step> steps = {
      {"b", {c, b}, 2, {}},
      {"refresh", {a}, 0, {}},
      {"a", {a, c}, 1, {}},
      {"c", {a}, 0, {"The selected room is no longer available."}},
      {"a", {}, 0, {"The selected room is no longer available."}},
  };
  // The row each room shows; the refresh row stands first.
  const auto rowOf = [](const std::string& id) -> std::string {
    if (id == "refresh") return "Refresh list";
    if (id == "a") return "Attic \u2013 hosted by Ada";
    if (id == "b") return "Barn \u2013 hosted by Bo";
    return "Cave \u2013 hosted by Cy";
  };
  for (const Step& step : steps) {
    const std::vector<std::string> shown = rows();
    const auto at = std::find(shown.begin(), shown.end(), rowOf(step.focus));
    ASSERT_NE(at, shown.end()) << step.focus;
    game().menus().select(static_cast<std::int32_t>(at - shown.begin()));
    EXPECT_EQ(refreshWith(step.listed), step.heard) << step.focus;
    EXPECT_EQ(game().menus().selection(), step.selection) << step.focus;
    EXPECT_EQ(game().menus().rows().size(), step.listed.size() + 1);
    EXPECT_EQ(game().menus().current(), "online");
  }
  // The rows still act on the room they show after a refresh.
  refreshWith({c, a});
  chooseRow("Attic \u2013 hosted by Ada");
  // Back on the confirmation of a join returns to the list.
  session.back();
  EXPECT_EQ(session.screen(), "rooms");
  chooseRow("Attic \u2013 hosted by Ada");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptText(), "Password for Attic");
  session.submitRoomForm(std::string("tide"));
  const Json joined = takeRequest();
  EXPECT_EQ(joined.value("room", std::string()), "Attic");
  EXPECT_EQ(joined.value("roomId", std::string()), "a");
}

TEST_F(LinkBattleRoomsTest, RoomPagesFollowTheCursorAndAreBounded) {
  openAtReception(true);
  chooseRow("Open battle rooms");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}}));
  answer(okReply({{"rooms", {room("a", "Attic", "Ada")}}, {"next", "p2"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p2"}}));
  // A page may list its rooms as the values of an object.
  answer(okReply({{"rooms", {{"x", room("b", "Barn", "Bo")}}}, {"next", "p3"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p3"}}));
  answer(okReply({{"rooms", Json::array()}, {"next", nullptr}}));
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Refresh list", "Attic \u2013 hosted by Ada", "Barn \u2013 hosted by Bo"}));

  // A page that repeats the cursor just sent is refused.
  tick(session.nextPoll());
  (void)takeRequest();
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "q"}}));
  (void)heard();
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(heard(), (std::vector<std::string>{kInvalidReply}));
  EXPECT_FALSE(session.isBusy());
  EXPECT_EQ(session.nextPoll(), clock + 5000);

  // A new first page is not refused for the cursor the failed paging left behind.
  tick(session.nextPoll());
  (void)takeRequest();
  answer(okReply({{"rooms", Json::array()}, {"next", "q"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "q"}}));
  answer(okReply({{"rooms", Json::array()}, {"next", nullptr}}));

  // 10 000 rooms across the pages pass, the 10 001st does not. Pages of 2 500 stay inside the reply limit.
  const auto listPages = [&](const Json& lastPage) {
    tick(session.nextPoll());
    (void)takeRequest();
    for (int page = 0; page < 4; ++page) {
      Json listed = Json::array();
      for (int i = 0; i < (page == 3 ? 2499 : 2500); ++i) listed.push_back({{"id", std::to_string(page * 2500 + i)}});
      answer(okReply({{"rooms", listed}, {"next", "p" + std::to_string(page)}}));
      ASSERT_EQ(takeRequest(), (Json{{"action", "battle.rooms"}, {"after", "p" + std::to_string(page)}}));
    }
    (void)heard();
    answer(okReply({{"rooms", lastPage}, {"next", nullptr}}));
  };
  listPages(Json::array({room("z", "Zenith", "Zed")}));
  EXPECT_EQ(rows().size(), 10001U);
  EXPECT_EQ(rows().back(), "Zenith \u2013 hosted by Zed");
  listPages(Json::array({room("y", "Yard", "Yu"), room("z", "Zenith", "Zed")}));
  EXPECT_EQ(heard(), (std::vector<std::string>{kInvalidReply}));

  // A page that arrives after the list was left (the screen opened again at the reception) is dropped.
  tick(session.nextPoll());
  (void)takeRequest();
  game().menus().open("link_battle", {"Reception"});
  session.open(0);
  const std::vector<std::string> root = rows();
  answer(okReply({{"rooms", {room("q", "Quay", "Qi")}}, {"next", nullptr}}));
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(rows(), root);
}

TEST_F(LinkBattleRoomsTest, EndingABattleWhileARequestRunsSendsTheCancelLater) {
  openAtReception(true);
  battleGetInFlight();
  (void)heard();
  session.cancelLinkBattle();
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
  EXPECT_EQ(heard(), (std::vector<std::string>{"No connection."}));
  tick(session.nextPoll() - 1);
  EXPECT_FALSE(session.isBusy());
  const std::uint64_t due = session.nextPoll();
  tick(due);
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(session.screen(), "cancelling");

  // The server still shows the battle pending: the cancel is owed again and the view is not applied.
  answer(okReply({{"phase", "pending"}, {"id", "b-17"}}));
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  EXPECT_EQ(session.screen(), "cancelling");

  // Once the server has ended it there is no battle left to end: the root menu, and nothing is sent.
  answer(okReply(finishedView("cancelled_a")));
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
  session.cancelLinkBattle();
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.takeRequest(), "");
}

TEST_F(LinkBattleRoomsTest, GoneBattlesEndLocallyAndARateLimitWaits) {
  struct Case {
    std::uint32_t status;
    bool ended;
    std::uint64_t pause;
  };
  const std::vector<Case> cases = {{404, true, 300}, {410, true, 300}, {429, false, 60000}, {503, false, 300}};
  // A room still waiting for its opponent, and a built battle whose chosen command waits for the poll's reply.
  for (const bool built : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.status << (built ? " built" : " waiting"));
      RoomDesk fresh;
      fresh.openAtReception(true);
      if (built) {
        fresh.buildBattle();
        fresh.readNarration();
      } else {
        fresh.waitInRoom();
      }
      const std::uint64_t at = fresh.session.nextPoll() + 1000;
      fresh.tick(at);
      ASSERT_EQ(fresh.takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
      if (built) {
        fresh.session.linkBattleScreens().switchMenu(true);
        fresh.session.choose(1);
        ASSERT_TRUE(fresh.session.linkBattleStanding().commandHeld);
      }
      (void)fresh.heard();
      fresh.answer(Json{{"ok", false}, {"error", "Gone"}}, c.status);
      EXPECT_EQ(fresh.session.linkBattleStanding().battleId.empty(), c.ended);
      EXPECT_EQ(fresh.session.linkBattleStanding().finished, c.ended);
      EXPECT_EQ(fresh.session.linkBattleStanding().commandHeld, built && !c.ended);
      EXPECT_EQ(fresh.session.nextPoll(), at + c.pause);
      EXPECT_EQ(fresh.session.screen(), c.ended ? (built ? "result" : "root") : (built ? "turnwait" : "waiting"));
      EXPECT_EQ(fresh.session.token(), kToken);
      const std::vector<std::string> spoken = fresh.heard();
      ASSERT_FALSE(spoken.empty());
      EXPECT_EQ(spoken.back(), "The online service reported: Gone");
      // An ended battle is not polled any more.
      fresh.tick(100000);
      EXPECT_EQ(fresh.session.isBusy(), !c.ended);
    }
  }
}

TEST_F(LinkBattleRoomsTest, AnExpiredSignInDuringABattleDiscardsIt) {
  openAtReception(true);
  // A battle side a gave up, whose ending is then owed to the server again.
  buildBattle();
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  answer(okReply(finishedView("cancelled_a")));
  ASSERT_EQ(session.linkBattleStanding().winner, 1);
  session.cancelLinkBattle();
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  ASSERT_TRUE(session.linkBattleStanding().cancelPending);
  answer(Json{{"ok", false}, {"errorCode", "session_expired"}}, 401);
  EXPECT_EQ(session.token(), "");
  EXPECT_EQ(session.username(), "");
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
  EXPECT_TRUE(session.linkBattleStanding().finished);
  EXPECT_FALSE(session.linkBattleStanding().built);
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.linkBattleStanding().winner, -1);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Sign in", "Create account", "Reset password", "Battle rules",
                                              "Manage account on the website"}));

  // A 401 answering an older sign-in keeps the battle.
  openAtReception(true);
  battleGetInFlight();
  session.restoreSignIn(Json{{"token", std::string(64, 'd')}, {"username", "Rowan"}}.dump());
  answer(Json{{"ok", false}}, 401);
  EXPECT_EQ(session.token(), std::string(64, 'd'));
  EXPECT_EQ(session.linkBattleStanding().battleId, "b-17");
  EXPECT_FALSE(session.linkBattleStanding().finished);
}

TEST_F(LinkBattleRoomsTest, UnreadableRepliesAndLostRequestsDuringABattleOweACancel) {
  openAtReception(true);
  // An unreadable battle.get reply ends the battle through the server at once.
  battleGetInFlight();
  (void)heard();
  session.response(502, "<html>");
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.front(), kInvalidReply);
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  EXPECT_EQ(session.screen(), "cancelling");
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));

  // An unreadable reply to that cancel does not cancel again at once; the due tick does.
  session.response(200, "{");
  EXPECT_FALSE(session.isBusy());
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));

  // The server ends it; then a new battle whose chosen command waits for a poll that is lost: the held command is
  // dropped and the cancel owed.
  answer(okReply(finishedView("cancelled_a")));
  ASSERT_EQ(session.screen(), "root");
  buildBattle();
  readNarration();
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  session.linkBattleScreens().switchMenu(true);
  session.choose(1);
  ASSERT_TRUE(session.linkBattleStanding().commandHeld);
  ASSERT_FALSE(session.linkBattleStanding().cancelPending);
  session.requestFailed("The online service is currently unreachable. The connection will be checked again.");
  EXPECT_TRUE(session.linkBattleStanding().cancelPending);
  EXPECT_FALSE(session.linkBattleStanding().commandHeld);
  EXPECT_EQ(session.nextPoll(), clock + 5000);
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
}

TEST_F(LinkBattleRoomsTest, ClosingForgetsTheRoomFormAndKeepsTheRoomName) {
  openAtReception(true);
  // A room form left with a refused password on its prompt.
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Cosy den"));
  session.submitRoomForm(std::string("abc"));
  ASSERT_TRUE(session.isPasswordPrompt());
  // Back to the root menu and out.
  session.back();
  session.back();
  EXPECT_FALSE(session.isOpen());
  EXPECT_EQ(session.roomPromptText(), "");
  EXPECT_FALSE(session.linkBattleStanding().holdsRoomPassword);
  EXPECT_EQ(session.linkBattleStanding().battleId, "");
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_FALSE(session.linkBattleStanding().commandHeld);
  // The reception room is described again.
  EXPECT_NE(game().menus().current(), "online");
  // The name is offered again next time.
  openAtReception(true);
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptValue(), "Cosy den");
}

// The poll asks the room prompt through its hook only when no account form waits and no dialog is open.
TEST_F(LinkBattleRoomsTest, ThePollAsksTheRoomPromptThroughItsHook) {
  struct Asked {
    std::string message;
    std::string value;
    bool masked;
  };
  std::vector<Asked> asked;
  std::vector<std::optional<std::string>> answers;
  bool dialogOpen = false;
  int formsShown = 0;
  OnlinePollHooks hooks;
  hooks.askRoomPrompt = [&](const std::string& message, const std::string& value, bool masked) {
    asked.push_back({message, value, masked});
    std::optional<std::string> reply = answers.empty() ? std::nullopt : answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    return reply;
  };
  hooks.showForm = [&](const std::string&) -> std::optional<std::string> {
    ++formsShown;
    return std::nullopt;
  };
  hooks.dialogOpen = [&] { return dialogOpen; };
  hooks.clock = [] { return std::uint64_t{1000}; };
  openAtReception(true);
  OnlinePoll poll(player.game, session, "https://127.0.0.1:1/api/index.php", hooks);

  // Nothing to ask.
  poll.poll();
  EXPECT_TRUE(asked.empty());

  // An account form waits (the feedback form, opened over the closed screen): the poll shows the form and asks no
  // prompt.
  session.back();
  ASSERT_FALSE(session.isOpen());
  ASSERT_TRUE(session.formCommand("report"));
  poll.poll();
  EXPECT_EQ(formsShown, 1);
  EXPECT_TRUE(asked.empty());

  // A name given before, its password cancelled; then the confirmation asks again.
  openAtReception(true);
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  session.submitRoomForm(std::string("Old den"));
  session.submitRoomForm(std::nullopt);
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  // A dialog of the window is open: the prompt waits.
  dialogOpen = true;
  poll.poll();
  EXPECT_TRUE(asked.empty());
  dialogOpen = false;

  answers = {std::string("Harbour den")};
  poll.poll();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].message, "Name of your battle room");
  EXPECT_EQ(asked[0].value, "Old den");
  EXPECT_FALSE(asked[0].masked);

  // The next poll asks the password, masked; Cancel hands over nothing.
  poll.poll();
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[1].message, "Password for your battle room");
  EXPECT_TRUE(asked[1].masked);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.roomPromptText(), "");
  poll.poll();
  EXPECT_EQ(asked.size(), 2U);
  // The answered name is kept for the next room.
  chooseRow("Create battle room");
  chooseRow("Battle with this team");
  EXPECT_EQ(session.roomPromptValue(), "Harbour den");
}

TEST_F(LinkBattleRoomsTest, ReadyCountCountsOnlyMembersThatCanBattle) {
  openAtReception(true);
  buildBattle();
  readNarration();
  LinkBattleScreens& screens = session.linkBattleScreens();
  const auto statusLine = [&] {
    (void)heard();
    screens.status();
    const std::vector<std::string> said = heard();
    return said.size() == 1 ? said.front() : std::string();
  };
  engine().party(0)[1].hp = 0;
  EXPECT_TRUE(statusLine().ends_with("Your team: 2 out of 3 Dizirud can battle. Ilse: 3 out of 3 Dizirud can battle."));
  for (Zevuduz& member : engine().party(1)) member.hp = 0;
  EXPECT_TRUE(statusLine().ends_with("Your team: 2 out of 3 Dizirud can battle. Ilse: 0 out of 3 Dizirud can battle."));
}

TEST_F(LinkBattleRoomsTest, BackDuringABattleFollowsTheScreen) {
  // Each case reaches its screen from the command menu of a battle just built (its opening messages read), or from
  // the opening messages themselves.
  struct Case {
    std::string screen;
    bool readOpening;
    std::function<void(RoomDesk&)> reach;
    std::string afterScreen;
    std::string heard;  // empty: the screen's menu was shown instead
  };
  const auto screensOf = [](RoomDesk& desk) -> LinkBattleScreens& { return desk.session.linkBattleScreens(); };
  const std::vector<Case> cases = {
      {"moves", true,
       [&](RoomDesk& d) {
         screensOf(d).showProfile(0);
         screensOf(d).attackMenu(true);
       },
       "profile", ""},
      {"profile", true, [&](RoomDesk& d) { screensOf(d).showProfile(0); }, "roster", ""},
      {"attack", true, [&](RoomDesk& d) { screensOf(d).attackMenu(false); }, "combat", ""},
      {"roster", true, [&](RoomDesk& d) { screensOf(d).switchMenu(false); }, "combat", ""},
      {"quit", true, [&](RoomDesk& d) { screensOf(d).confirmQuit(); }, "combat", ""},
      {"switch", true, [&](RoomDesk& d) { screensOf(d).switchMenu(true); }, "combat", ""},
      {"switch", true,
       [&](RoomDesk& d) {
         d.engine().active(0).hp = 0;
         screensOf(d).switchMenu(true);
       },
       "switch", "Choose a Dizirud that can battle."},
      {"narration", false, [](RoomDesk&) {}, "narration", "Confirm the battle message to continue."},
      {"forced", true,
       [&](RoomDesk& d) {
         d.engine().active(0).rechargeTurns = 1;
         screensOf(d).combatMenu();
       },
       "forced", "Your Dizirud must continue its turn."},
      {"combat", true, [](RoomDesk&) {}, "quit", ""},
      {"turnwait", true,
       [&](RoomDesk& d) {
         // A switch sent, and the server's view holding it.
         screensOf(d).switchMenu(true);
         d.session.choose(1);
         EXPECT_EQ(d.takeRequest().value("action", std::string()), "battle.command");
         Json view = battleView("running");
         view["submitted"] = true;
         d.answer(okReply(view));
       },
       "quit", ""},
      {"combat", true,
       [&](RoomDesk& d) {
         // Ending the battle was asked, its request failed for now; the command menu shown again.
         d.session.cancelLinkBattle();
         EXPECT_EQ(d.takeRequest().value("action", std::string()), "battle.cancel");
         d.answer(Json{{"ok", false}, {"error", "Busy"}}, 503);
         screensOf(d).combatMenu();
       },
       "combat", "The battle is ending. Please wait a moment."},
      {"result", true,
       [](RoomDesk& d) {
         d.tick(d.session.nextPoll());
         EXPECT_EQ(d.takeRequest().value("action", std::string()), "battle.get");
         d.answer(okReply(finishedView("cancelled_b")));
       },
       "root", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen + " then " + c.afterScreen);
    RoomDesk desk;
    desk.openAtReception(true);
    desk.buildBattle();
    if (c.readOpening) desk.readNarration();
    c.reach(desk);
    ASSERT_EQ(desk.session.screen(), c.screen);
    ASSERT_FALSE(desk.session.isBusy());
    (void)desk.heard();
    desk.session.back();
    EXPECT_EQ(desk.session.screen(), c.afterScreen);
    const std::vector<std::string> spoken = desk.heard();
    if (c.heard.empty()) {
      EXPECT_FALSE(spoken.empty());
    } else {
      EXPECT_EQ(spoken, (std::vector<std::string>{c.heard}));
    }
    EXPECT_FALSE(desk.game().menus().backNavigation());
    EXPECT_FALSE(desk.session.isBusy());
    if (c.screen == "result") {
      // Leaving the result ends the battle for good.
      EXPECT_EQ(desk.session.linkBattle(), nullptr);
      EXPECT_EQ(desk.session.linkBattleStanding().battleId, "");
    }
  }
}

TEST_F(LinkBattleRoomsTest, BackWithoutABattleObject) {
  struct Case {
    std::string screen;
    std::function<void(RoomDesk&)> reach;
    std::string afterScreen;
    std::string sent;   // the action queued, empty for none
    std::string heard;  // empty: not checked
  };
  const std::vector<Case> cases = {
      {"interrupted",
       [](RoomDesk& d) {
         // The server's first view shows the battle already past its first turn.
         d.createRoom();
         d.answer(okReply(battleView("running", 3)));
       },
       "root", "", ""},
      {"waiting", [](RoomDesk& d) { d.waitInRoom(); }, "cancelling", "battle.cancel", ""},
      {"rooms", [](RoomDesk& d) { d.showRooms({}); }, "root", "", ""},
      {"waiting",
       [](RoomDesk& d) {
         d.waitInRoom();
         d.tick(d.session.nextPoll());
         EXPECT_EQ(d.takeRequest().value("action", std::string()), "battle.get");
       },
       "waiting", "", "The request is still running. Please wait a moment."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen + " then " + c.afterScreen);
    RoomDesk desk;
    desk.openAtReception(true);
    c.reach(desk);
    ASSERT_EQ(desk.session.screen(), c.screen);
    (void)desk.heard();
    desk.session.back();
    EXPECT_EQ(desk.session.screen(), c.afterScreen);
    const Json sent = desk.takeRequest();
    EXPECT_EQ(sent.is_null() ? std::string() : sent.value("action", std::string()), c.sent);
    if (!c.heard.empty()) {
      EXPECT_EQ(desk.heard(), (std::vector<std::string>{c.heard}));
    }
    if (c.afterScreen != "waiting") continue;
    // The room is still open while its poll runs; once the server no longer knows it, back at the root menu closes
    // the screen.
    EXPECT_EQ(desk.session.linkBattleStanding().battleId, "b-17");
    desk.answer(Json{{"ok", false}, {"error", "Gone"}}, 404);
    EXPECT_EQ(desk.session.screen(), "root");
    desk.session.back();
    EXPECT_FALSE(desk.session.isOpen());
  }
}

TEST_F(LinkBattleRoomsTest, ConfirmDuringABattleFollowsTheScreen) {
  openAtReception(true);
  buildBattle();

  // A confirm on the opening messages drops exactly one: the next is said.
  const std::vector<std::string> opening = heard();
  ASSERT_FALSE(opening.empty());
  EXPECT_TRUE(opening.back().starts_with("Ilse wants to battle!")) << opening.back();
  session.choose(0);
  const std::vector<std::string> next = heard();
  ASSERT_EQ(next.size(), 1U);
  EXPECT_TRUE(next.front().starts_with("Go, ")) << next.front();
  EXPECT_EQ(session.screen(), "narration");

  // A refused reply on the narration says the message again after the notice.
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest().value("action", std::string()), "battle.get");
  answer(Json{{"ok", false}, {"error", "Busy"}}, 503);
  EXPECT_EQ(heard(), (std::vector<std::string>{"The online service reported: Busy", next.front()}));

  // The command screens run their rows while a poll runs: the item row refuses the Bag.
  readNarration();
  ASSERT_EQ(session.screen(), "combat");
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest().value("action", std::string()), "battle.get");
  ASSERT_TRUE(session.isBusy());
  (void)heard();
  session.choose(2);
  EXPECT_EQ(heard(), (std::vector<std::string>{"You cannot use Bag items in Link Battles. Held items work as usual."}));

  // The waiting-for-the-opponent screen reads the status line.
  answer(okReply(battleView("running")));
  session.linkBattleScreens().switchMenu(true);
  session.choose(1);
  EXPECT_EQ(takeRequest().value("action", std::string()), "battle.command");
  Json held = battleView("running");
  held["submitted"] = true;
  answer(okReply(held));
  ASSERT_EQ(session.screen(), "turnwait");
  (void)heard();
  session.choose(0);
  const std::vector<std::string> status = heard();
  ASSERT_EQ(status.size(), 1U);
  EXPECT_NE(status.front().find("3 out of 3 Dizirud can battle."), std::string::npos) << status.front();

  // Confirm on the result ends the battle and shows the root menu.
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest().value("action", std::string()), "battle.get");
  answer(okReply(finishedView("cancelled_b")));
  ASSERT_EQ(session.screen(), "result");
  session.choose(0);
  EXPECT_EQ(session.screen(), "root");
  EXPECT_EQ(session.linkBattle(), nullptr);
  EXPECT_EQ(session.linkBattleStanding().battleId, "");

  // The waiting room's rows wait for the reply of a running poll.
  RoomDesk other;
  other.openAtReception(true);
  other.waitInRoom();
  other.tick(other.session.nextPoll());
  EXPECT_EQ(other.takeRequest().value("action", std::string()), "battle.get");
  (void)other.heard();
  other.session.choose(0);
  EXPECT_EQ(other.heard(), (std::vector<std::string>{"The request is still running."}));
  EXPECT_EQ(other.session.screen(), "waiting");
}

TEST_F(LinkBattleRoomsTest, AGoneBattleWithItsObjectShowsTheEnd) {
  openAtReception(true);
  buildBattle();
  readNarration();
  ASSERT_EQ(session.screen(), "combat");
  tick(session.nextPoll());
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.get"}, {"id", "b-17"}}));
  (void)heard();
  answer(Json{{"ok", false}, {"error", "Gone"}}, 410);
  EXPECT_EQ(session.screen(), "result");
  EXPECT_TRUE(session.linkBattleStanding().finished);
  EXPECT_EQ(session.linkBattleStanding().winner, -1);
  EXPECT_NE(session.linkBattle(), nullptr);
  const std::vector<std::string> spoken = heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_EQ(spoken.back(), "The online service reported: Gone");
}

TEST_F(LinkBattleRoomsTest, AFinishedViewIsAppliedEvenWhileACancelIsOwed) {
  openAtReception(true);
  // The own room closed while it waits: the cancel goes out.
  waitInRoom();
  session.back();
  EXPECT_EQ(takeRequest(), (Json{{"action", "battle.cancel"}, {"id", "b-17"}}));
  ASSERT_TRUE(session.linkBattleStanding().cancelPending);
  (void)heard();
  answer(okReply(finishedView("cancelled_a")));
  EXPECT_EQ(session.takeRequest(), "");
  EXPECT_FALSE(session.linkBattleStanding().cancelPending);
  EXPECT_FALSE(session.linkBattleStanding().holdsRoomPassword);
  const std::vector<std::string> spoken = heard();
  EXPECT_NE(std::find(spoken.begin(), spoken.end(), "You gave up."), spoken.end());
}

}  // namespace yorl::link_battle_rooms_tests
