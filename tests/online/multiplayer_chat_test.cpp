// The multiplayer screen, chat and narration without a network: the root menu per connection state, the focus kept
// by row id, the chat history, chat commands, the limits of typed and sent text, the nickname and the report checks,
// the player menus with blocking, the narration under mute and focus, and the multiplayer offer. The test plays the
// driver and the room server by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doubles/room_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/played_harness.h"
#include "game/script/fixture_packages.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"
#include "online/multiplayer_remote_scene.h"
#include "online/multiplayer_screen/chat.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_screen/narration.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/room_protocol_fixture.h"
#include "script/packages/package_registry.h"
#include "script/protocol/chat_and_views.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kChatToken(64, 'a');
const std::string kChatTicket(64, 'c');
// The room server's number of the connection's session.
constexpr std::uint64_t kChatSession = 3;

std::string realtimeReply(const Json& data) { return Json{{"ok", true}, {"data", data}}.dump(); }

const std::string kEmoji = "\xF0\x9F\x98\x80";  // one character of four bytes

// What the room server grants in its welcome.
struct RoomGrants {
  // Account identifiers, the package set and the room's environment.
  bool identity = true;
  // The players' availability.
  bool presence = true;
};

class MultiplayerChatTest : public ::testing::Test {
 protected:
  MultiplayerChatTest() {
    online.restoreSignIn(Json{{"token", kChatToken}, {"username", "Rowan"}}.dump());
    (void)heard();
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }
  const RoomProtocol& room() const { return session->room(); }
  test::PlayedGame& game() { return player.played; }
  std::vector<std::string> rows() const { return player.played.menus().rows(); }

  // Connects through to a ready room of the player's map, with the given players (account, id, availability).
  void joinRoom(const std::vector<std::tuple<std::string, std::string, std::string>>& others = {},
                RoomGrants grants = {}) {
    session->connect();
    enterRoom(others, grants);
    session->announceEvents();
    (void)heard();
  }

  // From the session's ticket request on: the ticket, the connection, the welcome, the room, and with identities
  // the package set, the environment and the personal views. Nothing is announced.
  void enterRoom(const std::vector<std::tuple<std::string, std::string, std::string>>& others = {},
                 RoomGrants grants = {}, bool withEnvironment = true) {
    ASSERT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
    session->response(session->connectionHandle(), 200,
                      realtimeReply({{"ticket", kChatTicket},
                                     {"endpoint", "ws://127.0.0.1:9/rooms"},
                                     {"protocol", 22},
                                     {"compatibility", roomCompatibilityContract()}}));
    ASSERT_TRUE(session->takeConnectRequest());
    const std::uint64_t handle = session->connectionHandle();
    session->onConnectionOpened(handle);
    Json capabilities = Json::array();
    if (grants.identity) capabilities.push_back("identity");
    if (grants.presence) capabilities.push_back("presence");
    Json welcome = {{"type", "welcome"},
                    {"account", "Rowan"},
                    {"capabilities", capabilities},
                    {"session", kChatSession},
                    {"general", Json::array()},
                    {"protocol", 22},
                    {"compatibility", roomCompatibilityContract()}};
    if (grants.identity) welcome["accountId"] = "7";
    feed(welcome);
    // The quiet block list that follows the sign-in.
    if (const std::string request = session->takeRequest(); !request.empty()) {
      ASSERT_EQ(request, R"({"action":"realtime.blocks"})");
      session->response(handle, 200, realtimeReply({{"blocked", Json::array()}}));
    }
    Json players = Json::array();
    Json identities = Json::object();
    Json availability = Json::object();
    for (const auto& [account, id, word] : others) {
      players.push_back(account);
      if (grants.identity) identities[account] = id;
      if (grants.presence) availability[account] = word;
    }
    Json message = {{"type", "room"},
                    {"generation", room().generation},
                    {"room", game().state.map},
                    {"players", players},
                    {"revision", ++sequence}};
    if (grants.identity) message["identities"] = identities;
    if (grants.presence) message["availability"] = availability;
    feed(message);
    ASSERT_EQ(session->connectionState(), 4);
    if (!grants.identity) return;
    deliverRoomPackages();
    if (!withEnvironment) return;
    deliverEnvironment();
    answerPersonalViews();
  }

  // The room server sends the room again under a new revision, as after any change of its roster.
  void roomAgain() {
    feed({{"type", "room"},
          {"generation", room().generation},
          {"room", game().state.map},
          {"players", Json::array()},
          {"identities", Json::object()},
          {"availability", Json::object()},
          {"revision", ++sequence}});
  }

  // The network drops the connection; a loss that lasts is told before the session connects again.
  void loseConnection(bool told) {
    test::loseRoomConnection(*session, now, told);
    const std::vector<std::string> said = heard();
    EXPECT_EQ(std::find(said.begin(), said.end(), "Connection lost. Retrying shortly") != said.end(), told);
  }

  void feed(const Json& message) { session->onRoomMessage(session->connectionHandle(), message.dump()); }

  // The room answers the player's personal view requests, one at a time as the session asks them, with the views
  // the packages compute; the other messages the game sent are passed over.
  void answerPersonalViews() {
    for (int asked = 0; asked < 8; ++asked) {
      session->tick();
      bool answered = false;
      for (const std::string& text : session->takeOutgoing()) {
        if (text.find("personal.view.request") == std::string::npos) continue;
        const scriptProtocol::PersonalViewResult result = test::roomPersonalView(
            *test::shippedWorld().packageRegistry, scriptProtocol::decodePersonalViewRequest(text));
        session->onRoomMessage(session->connectionHandle(),
                               scriptProtocol::encodePersonalViewResult(result, scriptProtocol::anyTextReference()));
        answered = true;
      }
      if (!answered) return;
    }
  }

  // The room's package set, as the room server sends it after the room.
  void deliverRoomPackages() {
    const std::uint64_t handle = session->connectionHandle();
    for (const std::string& chunk : test::roomPackageTexts(*test::shippedWorld().packageRegistry, kChatSession))
      session->onRoomMessage(handle, chunk);
    ASSERT_NE(room().packageSnapshot, nullptr);
  }

  // The environment of the player's room, made for that package set.
  void deliverEnvironment() {
    session->onRoomMessage(
        session->connectionHandle(),
        test::roomEnvironmentText(*test::shippedWorld().packageRegistry, game().state.map, "7", room().generation));
    ASSERT_TRUE(room().environment.has_value());
  }

  // Fills the connection's outgoing queue with chat the driver has not taken yet, through the open chat prompt.
  void fillOutgoingQueue() {
    if (!session->wantsAction()) session->action(Action::Copy);
    ASSERT_TRUE(session->wantsAction());
    while (room().outgoing.size() < kRoomOutgoingQueueLimit) {
      const std::size_t before = room().outgoing.size();
      session->submitText(std::string("filler"));
      ASSERT_EQ(room().outgoing.size(), before + 1);
    }
    (void)heard();
  }

  // A chat line from the room server.
  void serverChat(const std::string& channel, const std::string& account, const std::string& text) {
    Json message = {
        {"type", "chat"}, {"channel", channel}, {"account", account}, {"text", text}, {"sequence", ++sequence}};
    if (channel == "room") message["room"] = game().state.map;
    session->onRoomMessage(session->connectionHandle(), message.dump());
  }

  int rowOf(const std::string& label) const {
    const std::vector<std::string> shown = rows();
    const auto found = std::find(shown.begin(), shown.end(), label);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
  }

  // Focuses the row with the label and confirms it, as the player's keys do.
  void choose(const std::string& label) {
    const int row = rowOf(label);
    ASSERT_GE(row, 0) << label << " in " << ::testing::PrintToString(rows());
    game().menus().select(row);
    session->action(Action::Confirm);
  }

  // Types a whole chat text on the game screen and sends it.
  void compose(Action channel, const std::string& text) {
    session->action(channel);
    ASSERT_TRUE(session->wantsAction());
    if (!text.empty()) session->insertText(text);
    session->editText(6);
  }

  bool sentChat(const std::string& text) {
    for (const std::string& out : session->takeOutgoing()) {
      const Json message = Json::parse(out);
      if (message.at("type") == "chat" && message.at("text") == text) return true;
    }
    return false;
  }

  test::ShippedPlayer player{"en"};
  OnlineSession online{player.game};
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session =
      std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
  std::uint64_t sequence = 10;
};

// ---- the root menu ----

TEST_F(MultiplayerChatTest, RootRowsFollowTheSignInAndTheConnection) {
  // Signed out: only joining and the account.
  OnlineSession signedOut{player.game};
  MultiplayerSession alone(player.game, signedOut, [this] { return now; });
  alone.openRoot();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Join multiplayer", "Online account"}));

  joinRoom();
  session->openRoot();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Continue in the room", "Logged-in players", "Read chat history",
                                              "Players in this room", "Blocked players", "Multiplayer: Connected",
                                              "Online account", "General chat: audible",
                                              "Automatic chat on Braille: off", "Disconnect"}));

  // Closed because the account is connected elsewhere: the nickname and the takeover appear.
  session->onRoomMessage(session->connectionHandle(), R"({"type":"error","code":"already_connected"})");
  session->openRoot();
  const std::vector<std::string> closed = rows();
  EXPECT_NE(std::find(closed.begin(), closed.end(), "Multiplayer nickname: Rowan"), closed.end());
  choose("Use this device instead");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Keep the other connection", "Disconnect the other device and connect here"}));
  choose("Keep the other connection");
  EXPECT_EQ(session->menus().screen, "root");
}

TEST_F(MultiplayerChatTest, TheRootOfAStartScreenOffersOnlyJoiningAndTheAccount) {
  game().screen().atStartScreen = true;
  session->openRoot();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Join multiplayer", "Online account"}));
}

TEST_F(MultiplayerChatTest, ShowingAMenuAgainKeepsTheFocusOnTheSameRowId) {
  joinRoom();
  session->openRoot();
  game().menus().select(rowOf("Disconnect"));
  // A report draft adds a row before the focused one.
  session->menus().reportDraft = MultiplayerMenus::ReportDraft{"8", "Bo", "", ""};
  session->menus().root();
  EXPECT_EQ(rows().at(static_cast<std::size_t>(game().menus().selection())), "Disconnect");
}

TEST_F(MultiplayerChatTest, ContinuingInTheRoomLeavesTheScreenForTheRoom) {
  // Without the own account identifier the room is ready without a shared environment.
  joinRoom({}, RoomGrants{false, true});
  session->openRoot();
  (void)heard();
  choose("Continue in the room");
  EXPECT_FALSE(session->isOpen());
  EXPECT_TRUE(game().menus().current().empty());
  // The room as the player finds it: its name, its description and who is there.
  const std::vector<std::string> said = heard();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said.front().rfind(game().currentRoomName() + ". ", 0), 0u) << said.front();
  EXPECT_GT(said.front().size(), game().currentRoomName().size() + 2);
}

// The room's player list says where the player stands once it closes: its own key leaves it for the room, named,
// and Escape goes back to the multiplayer screen's first row, with its position.
TEST_F(MultiplayerChatTest, LeavingThePlayerListSaysWhereThePlayerStands) {
  joinRoom({{"Bo", "8", "available"}});
  ASSERT_TRUE(session->action(Action::TogglePlayerList));
  (void)heard();
  session->action(Action::TogglePlayerList);
  EXPECT_FALSE(session->isOpen());
  std::string said;
  for (const std::string& text : heard()) said += text + " ";
  EXPECT_NE(said.find(game().currentRoomName()), std::string::npos) << said;

  ASSERT_TRUE(session->action(Action::TogglePlayerList));
  (void)heard();
  session->action(Action::Back);
  EXPECT_TRUE(session->isOpen());
  EXPECT_EQ(heard(), (std::vector<std::string>{"Continue in the room. 1 of 10"}));
}

TEST_F(MultiplayerChatTest, AHeldEncounterShowsItsWaitAndItsStatusCheck) {
  joinRoom({{"Bo", "8", "available"}});
  // The player invited Bo to trade, Bo accepted, the player declared ready, and the room has not confirmed yet.
  const std::string id(32, 'e');
  session->openRoot();
  for (const char* status : {"offered", "accepted"})
    feed({{"type", "invitation"},
          {"room", game().state.map},
          {"revision", ++sequence},
          {"kind", "trade"},
          {"status", status},
          {"invitation", id},
          {"from", "Rowan"},
          {"to", "Bo"},
          {"expires", 99}});
  session->invitations().invitation(false);
  choose("Ready to start");
  feed({{"type", "encounter"}, {"id", id}, {"kind", "trade"}, {"confirmed", false}});
  session->openRoot();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Waiting for the encounter to start", "Check encounter status"}));
  choose("Waiting for the encounter to start");
  EXPECT_TRUE(session->takeRequest().empty());
  choose("Check encounter status");
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.status","id":")" + std::string(32, 'e') + R"("})");
}

TEST_F(MultiplayerChatTest, BackLeadsOneMenuUpAndClosesFromTheRoot) {
  joinRoom({{"Bo", "8", "available"}});
  session->openRoot();
  choose("Players in this room");
  choose("Bo: Available");
  choose("Player options");
  choose("Block player");
  struct Step {
    std::string before;
    std::string after;
  };
  // Back on the confirmation keeps the question; its "Cancel blocking" row leads to the options.
  const std::vector<Step> steps = {
      {"block-confirm", "block-confirm"}, {"player-options", "player"}, {"player", "players"}, {"players", "root"}};
  for (const Step& step : steps) {
    if (session->menus().screen != step.before) session->menus().playerOptions("8", "Bo");
    ASSERT_EQ(session->menus().screen, step.before);
    session->action(Action::Back);
    EXPECT_EQ(session->menus().screen, step.after) << step.before;
    if (step.before == "block-confirm") choose("Cancel blocking");
  }
  session->action(Action::Back);
  EXPECT_FALSE(session->isOpen());
}

TEST_F(MultiplayerChatTest, ChatActionsWithoutAConnection) {
  (void)heard();
  // The history keys say why there is nothing to read, as the compose key says why nothing can be written.
  for (const Action action : {Action::AltArrow, Action::AltDigit1, Action::AltDigit9}) {
    EXPECT_TRUE(session->action(action));
    EXPECT_EQ(heard(), (std::vector<std::string>{"Connect to multiplayer to read the chat history."}))
        << static_cast<int>(action);
    if (action != Action::AltArrow) {
      EXPECT_EQ(session->recentChatAnswer(static_cast<int>(action) - 51),
                "Connect to multiplayer to read the chat history.");
    }
  }
  EXPECT_EQ(session->chatChannel(), ChatChannel::room) << "no channel is chosen without a room";
  EXPECT_TRUE(session->action(Action::ToggleChatHistory));
  EXPECT_EQ(heard(), (std::vector<std::string>{"Not connected"}));
  EXPECT_TRUE(session->action(Action::Copy));
  EXPECT_EQ(heard(), (std::vector<std::string>{"Connect to multiplayer before writing to chat."}));
  EXPECT_FALSE(session->wantsAction());
  EXPECT_FALSE(session->action(Action::Up)) << "the closed screen leaves other actions to the game";
}

TEST_F(MultiplayerChatTest, RecallingLinesAndSwitchingTheChannelAreSpoken) {
  joinRoom();
  serverChat("room", "Bo", "first");
  serverChat("room", "Bo", "second");
  (void)heard();
  session->action(Action::AltDigit1);
  session->action(Action::AltDigit2);
  session->action(Action::AltDigit3);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Current room. Bo: second", "Current room. Bo: first",
                                               "No messages in this channel yet"}));
  session->action(Action::AltArrow);
  EXPECT_EQ(heard(), (std::vector<std::string>{"General"}));
  EXPECT_EQ(session->chatChannel(), ChatChannel::general);
}

// ---- history and channels ----

TEST_F(MultiplayerChatTest, HistoryListsAtMostAHundredLinesNewestFirst) {
  joinRoom();
  session->action(Action::ToggleChatHistory);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Current room", "No messages in this channel yet"}));
  for (int i = 1; i <= 105; ++i) serverChat("room", "Bo", "line " + std::to_string(i));
  session->menus().history(std::nullopt);
  ASSERT_EQ(rows().size(), 101u);
  EXPECT_EQ(rows()[1], "Current room. Bo: line 105");
  EXPECT_EQ(rows()[100], "Current room. Bo: line 6");
  // The channel row switches to the other channel's history.
  choose("Current room");
  EXPECT_EQ(rows(), (std::vector<std::string>{"General", "No messages in this channel yet"}));
  // The history action pressed again closes the screen.
  session->action(Action::ToggleChatHistory);
  EXPECT_FALSE(session->isOpen());
}

// ---- chat commands ----

TEST_F(MultiplayerChatTest, ChatCommandsAnswerWithLocalLines) {
  joinRoom();
  const std::string usage =
      "Commands:\n/help shows this overview.\n/t Dizirud name or /translate Dizirud name translates names.\n/who "
      "lists connected players.";
  struct Case {
    std::string typed;
    std::string answer;
    bool draftEmptied;
  };
  const std::vector<Case> cases = {
      {"  /help  ", usage, true},
      {"/help x", usage, false},
      {"/who now", usage, false},
      {"/t", usage, false},
      {"/dance", usage, false},
      {"/t Seedlet", "de: Keimling\nen: Seedlet", true},
      {"/translate \t kEIMLING ", "de: Keimling\nen: Seedlet", true},
      {"/t Frostdiva", "de: Frostdiva\nen: Frostdiva", true},
      {"/t Schädelkind", "de: Schädelkind\nen: Skullkin", true},
      {"/t SchÄdelkind", "No Dizirud with that name was found in the game's supported languages.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    compose(Action::Copy, c.typed);
    EXPECT_EQ(session->recentChatMessage(1), c.answer);
    EXPECT_EQ(session->chat().roomDraft, c.draftEmptied ? "" : c.typed);
    EXPECT_TRUE(session->wantsAction()) << "the prompt stays after a command";
    session->editText(7);
    session->chat().roomDraft.clear();
    EXPECT_TRUE(session->takeOutgoing().empty()) << "commands are never sent";
  }
}

TEST_F(MultiplayerChatTest, TheTranslationListsGermanFirstInAGermanGameToo) {
  joinRoom();
  game().localization.setLanguagePreference("de");
  compose(Action::Copy, "/t seedlet");
  EXPECT_EQ(session->recentChatMessage(1), "de: Keimling\nen: Seedlet");
}

TEST_F(MultiplayerChatTest, WhoListsTheConnectedPlayersByNicknameOrAccount) {
  joinRoom();
  compose(Action::ShiftCopy, "/who");
  std::string id;
  for (const std::string& out : session->takeOutgoing()) {
    const Json message = Json::parse(out);
    if (message.at("type") == "players") id = message.at("id").get<std::string>();
  }
  ASSERT_FALSE(id.empty());
  session->onRoomMessage(session->connectionHandle(),
                         Json{{"type", "players"},
                              {"room", room().room},
                              {"generation", room().generation},
                              {"id", id},
                              {"players", {{{"account", "ben"}}, {{"account", "anna"}, {"nickname", "Anna"}}}}}
                             .dump());
  ASSERT_FALSE(room().generalHistory.empty());
  EXPECT_EQ(room().generalHistory.back().text, "Connected players (2):\nAnna\nben");
}

// ---- typed and sent text ----

TEST_F(MultiplayerChatTest, SentTextIsLimitedToTwoThousandBytes) {
  joinRoom();
  compose(Action::Copy, "");
  session->submitText(std::string(2000, 'a'));
  EXPECT_TRUE(sentChat(std::string(2000, 'a')));
  (void)heard();
  session->submitText(std::string(2001, 'b'));
  EXPECT_FALSE(sentChat(std::string(2001, 'b')));
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"Message not sent. Check the connection and enter a short, non-empty message."}));
}

TEST_F(MultiplayerChatTest, TypingStopsAtTwoThousandBytesAndStepsOverWholeCharacters) {
  joinRoom();
  session->action(Action::Copy);
  session->insertText(std::string(1990, 'x'));
  session->insertText("0123456789A");
  EXPECT_EQ(session->chat().roomDraft.size(), 1990u);
  session->insertText("0123456789");
  EXPECT_EQ(session->chat().roomDraft.size(), 2000u);

  session->chat().roomDraft.clear();
  session->editText(7);
  session->action(Action::Copy);
  session->insertText("a" + kEmoji + "b");
  const auto cursor = [&] { return session->chat().chatPrompt()->cursor; };
  session->editText(0);  // before "b"
  session->editText(0);  // before the emoji
  EXPECT_EQ(cursor(), 1u);
  session->editText(1);
  EXPECT_EQ(cursor(), 5u);
  (void)heard();
  session->editText(4);  // removes the emoji as one character
  EXPECT_EQ(session->chat().roomDraft, "ab");
  EXPECT_EQ(heard(), (std::vector<std::string>{kEmoji}));
  session->insertText(kEmoji);
  session->editText(0);
  session->editText(5);  // deletes it again
  EXPECT_EQ(session->chat().roomDraft, "ab");
  // Backspace at the start removes nothing and reads the first character.
  session->editText(2);
  (void)heard();
  session->editText(4);
  EXPECT_EQ(session->chat().roomDraft, "ab");
  EXPECT_EQ(heard(), (std::vector<std::string>{"a"}));
  // Repeating reads the draft with the cursor mark.
  session->editText(1);
  session->editText(8);
  EXPECT_EQ(game().outputQueue().lastText(), "Write to the current room: a|b");
}

TEST_F(MultiplayerChatTest, AFullOutgoingQueueKeepsTheDraft) {
  joinRoom();
  fillOutgoingQueue();
  session->editText(7);
  compose(Action::Copy, "hello");
  EXPECT_EQ(session->chat().roomDraft, "hello");
  EXPECT_EQ(heard().back(), "Message not sent. Your draft is kept. Open the channel again to review and send it.");
}

TEST_F(MultiplayerChatTest, ARoomDraftFromAnotherRoomAsksWhatToDo) {
  joinRoom();
  session->chat().roomDraft = "left behind";
  session->chat().roomDraftRoom = "another-room";
  session->action(Action::Copy);
  EXPECT_EQ(session->menus().screen, "draft");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Edit the previous room's draft for this room",
                                              "Discard the previous room's draft"}));
  session->chat().generalDraft = "kept";
  choose("Discard the previous room's draft");
  EXPECT_TRUE(session->chat().roomDraft.empty());
  EXPECT_EQ(session->chat().generalDraft, "kept");
}

TEST_F(MultiplayerChatTest, EditingAnOldRoomDraftAfterMovingOnAsksAgain) {
  joinRoom();
  session->chat().roomDraft = "left behind";
  session->chat().roomDraftRoom = "another-room";
  session->action(Action::Copy);
  // The player walks on while the question is open: the choice is asked again for the room the player is in now.
  game().state.map = "somewhere-else";
  choose("Edit the previous room's draft for this room");
  EXPECT_EQ(session->chat().roomDraftRoom, "another-room");
  EXPECT_EQ(session->menus().screen, "draft");
  EXPECT_FALSE(session->wantsAction());
  choose("Edit the previous room's draft for this room");
  EXPECT_EQ(session->chat().roomDraftRoom, "somewhere-else");
  EXPECT_EQ(session->chat().roomDraft, "left behind");
  EXPECT_TRUE(session->wantsAction());
}

TEST_F(MultiplayerChatTest, WhoWithoutAReadyRoomAnswersWithTheStatusAndKeepsTheDraft) {
  joinRoom();
  compose(Action::Copy, "");
  fillOutgoingQueue();
  session->submitText(std::string("/who"));
  EXPECT_EQ(session->recentChatMessage(1), "Connected");
  EXPECT_EQ(session->chat().roomDraft, "/who");
}

// ---- the nickname and the report ----

TEST_F(MultiplayerChatTest, NicknameRule) {
  struct Case {
    std::string name;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {std::string(32, 'n'), true},
      {std::string(33, 'n'), false},
      {"", true},
      {std::string(33, ' '), false},
      {"   ", false},
      {std::string(32, 'x') + kEmoji, false},
      {"\xC3\xA4" + std::string(31, 'a'), true},
  };
  const std::string fourBytes = kEmoji + kEmoji + kEmoji + kEmoji + kEmoji + kEmoji + kEmoji + kEmoji;
  std::vector<Case> all = cases;
  all.push_back({fourBytes + fourBytes + fourBytes + fourBytes + "a", false});  // 129 bytes, 33 characters
  all.push_back({fourBytes + fourBytes + fourBytes + fourBytes, true});         // 128 bytes, 32 characters
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    game().state.multiplayerName = "before";
    session->openRoot();
    choose("Multiplayer nickname: before");
    EXPECT_FALSE(session->textPrompt().empty());
    (void)heard();
    session->submitText(c.name);
    EXPECT_EQ(game().state.multiplayerName, c.accepted ? c.name : "before");
    if (!c.accepted) {
      EXPECT_EQ(heard(), (std::vector<std::string>{"Use up to 32 visible characters, or leave the nickname empty."}));
    }
  }
  // Cancelling changes nothing and says nothing.
  game().state.multiplayerName = "before";
  session->openRoot();
  choose("Multiplayer nickname: before");
  (void)heard();
  session->submitText(std::nullopt);
  EXPECT_EQ(game().state.multiplayerName, "before");
  EXPECT_TRUE(heard().empty());
}

TEST_F(MultiplayerChatTest, AReportIsDescribedOnceAndRetriedUnderTheSameRequestId) {
  joinRoom({{"Bo", "8", "available"}});
  session->openRoot();
  choose("Players in this room");
  choose("Bo: Available");
  choose("Player options");
  choose("Report player");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Describe what happened", "Discard report draft"}));
  choose("Describe what happened");
  (void)heard();
  session->submitText(std::string(" \t\r\n"));
  EXPECT_EQ(heard(), (std::vector<std::string>{"Enter a short, non-empty description of what happened."}));
  choose("Describe what happened");
  session->submitText(std::string("Rude words"));
  choose("Send report");
  const Json first = Json::parse(session->takeRequest());
  EXPECT_EQ(first.at("targetId"), 8);
  EXPECT_EQ(first.at("description"), "Rude words");
  ASSERT_EQ(first.at("requestId").get<std::string>().size(), 32u);
  session->response(session->connectionHandle(), 500, "");
  EXPECT_EQ(rowOf("Describe what happened"), -1);
  choose("Send report");
  const Json second = Json::parse(session->takeRequest());
  EXPECT_EQ(second.at("requestId"), first.at("requestId"));
  (void)heard();
  session->response(session->connectionHandle(), 200, realtimeReply({{"id", 3}}));
  EXPECT_FALSE(session->menus().reportDraft.has_value());
  const std::vector<std::string> said = heard();
  EXPECT_NE(std::find(said.begin(), said.end(), "Your report was sent to the administrators."), said.end());
}

TEST_F(MultiplayerChatTest, AKeptReportStaysWithItsPlayer) {
  joinRoom({{"Bo", "8", "available"}, {"Cy", "9", "available"}});
  session->openRoot();
  session->menus().playerOptions("8", "Bo");
  choose("Report player");
  session->menus().playerOptions("9", "Cy");
  choose("Report player");
  ASSERT_TRUE(session->menus().reportDraft.has_value());
  EXPECT_EQ(session->menus().reportDraft->accountId, "8");
  EXPECT_EQ(heard().back().rfind("Report about Bo. ", 0), 0u);
  choose("Discard report draft");
  EXPECT_FALSE(session->menus().reportDraft.has_value());
  EXPECT_EQ(session->menus().screen, "root");
}

// ---- players and blocking ----

TEST_F(MultiplayerChatTest, PlayerRowsShowTheAvailability) {
  joinRoom({{"Ada", "3", "available"}, {"Bo", "4", "busy"}, {"Cy", "5", "battle"}, {"Di", "6", "trade"}});
  session->openRoot();
  choose("Players in this room");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Ada: Available", "Bo: Busy", "Cy: In battle", "Di: Trading"}));
  EXPECT_EQ(availabilityText(RoomAvailability::battle).render(game().localization), "In battle");
  EXPECT_THROW(availabilityText(static_cast<RoomAvailability>(9)), std::logic_error);
  // A player who left meanwhile.
  feed({{"type", "left"}, {"room", game().state.map}, {"revision", ++sequence}, {"account", "Bo"}});
  (void)heard();
  choose("Bo: Busy");
  EXPECT_EQ(heard(), (std::vector<std::string>{"This player has left the room."}));
  // A room that tells no availability.
  session->disconnect();
  joinRoom({{"Ed", "9", ""}}, RoomGrants{true, false});
  session->openRoot();
  choose("Players in this room");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Ed: Status unavailable"}));
}

TEST_F(MultiplayerChatTest, BlockingAsksFirstAndUnblockingDoesNot) {
  joinRoom({{"Bo", "8", "available"}});
  session->openRoot();
  choose("Players in this room");
  choose("Bo: Available");
  choose("Player options");
  choose("Block player");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"Cancel blocking", "Block Bo? You can undo this under Blocked players."}));
  EXPECT_EQ(game().menus().selection(), 0);
  choose("Block Bo? You can undo this under Blocked players.");
  const std::string body = session->takeRequest();
  EXPECT_EQ(body, R"({"action":"realtime.block","targetId":8})");
  session->response(session->connectionHandle(), 200,
                    realtimeReply({{"blocked", {{{"id", "8"}, {"username", "Bo"}}}}}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"Unblock player", "Report player"}));
  choose("Unblock player");
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.unblock","targetId":8})");
}

TEST_F(MultiplayerChatTest, AnAccountIdThatIsNoPositiveNumberSendsNothing) {
  joinRoom();
  session->openRoot();
  for (const std::string id : {"0", "-4", "12a", ""}) {
    SCOPED_TRACE(id);
    session->menus().playerOptions(id, "Bo");
    choose("Block player");
    (void)heard();
    choose("Block Bo? You can undo this under Blocked players.");
    EXPECT_TRUE(session->takeRequest().empty());
    EXPECT_TRUE(heard().empty());
  }
  // The block list's identifiers are decimal digits, which may still be zero or too large for an account number.
  session->openRoot();
  choose("Blocked players");
  ASSERT_EQ(session->takeRequest(), R"({"action":"realtime.blocks"})");
  session->response(
      session->connectionHandle(), 200,
      realtimeReply(
          {{"blocked", {{{"id", "0"}, {"username", "Bo"}}, {{"id", "99999999999999999999"}, {"username", "Cy"}}}}}));
  (void)heard();
  for (const char* row : {"Unblock Bo", "Unblock Cy"}) {
    SCOPED_TRACE(row);
    choose(row);
    EXPECT_TRUE(session->takeRequest().empty());
    EXPECT_TRUE(heard().empty());
  }
}

// ---- narration ----

TEST_F(MultiplayerChatTest, NarrationFollowsMuteFocusAndAmbientRules) {
  joinRoom();
  struct Case {
    const char* name;
    ChatWindowState window;
    bool readAutomatically;
    bool muted;
    std::string channel;
    bool spoken;
  };
  const std::vector<Case> cases = {
      {"room chat, window hidden", ChatWindowState::hidden, true, false, "room", true},
      {"general chat muted", ChatWindowState::hidden, true, true, "general", false},
      {"room chat while general is muted", ChatWindowState::hidden, true, true, "room", true},
      {"history focused", ChatWindowState::historyFocused, true, false, "room", false},
      {"window focused, reading on", ChatWindowState::focused, true, false, "room", true},
      {"window focused, reading off", ChatWindowState::focused, false, false, "general", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->setChatWindowState(c.window);
    session->setReadAutomatically(c.readAutomatically);
    session->chat().generalMuted = c.muted;
    serverChat(c.channel, "Bo", "hi");
    (void)heard();
    session->announceEvents();
    const std::vector<std::string> said = heard();
    const std::string line = (c.channel == "room" ? "Current room" : "General") + std::string(". Bo: hi");
    EXPECT_EQ(std::find(said.begin(), said.end(), line) != said.end(), c.spoken);
  }
  // A local notice of a muted general channel still speaks.
  session->setChatWindowState(ChatWindowState::hidden);
  session->chat().generalMuted = true;
  session->chat().addLocalLine(ChatChannel::general, "notice", true);
  session->announceEvents();
  EXPECT_EQ(heard(), (std::vector<std::string>{"notice"}));
}

TEST_F(MultiplayerChatTest, ArrivalsErrorsAndAmbientLines) {
  joinRoom();
  const auto narrate = [&](Json message) {
    feed(message);
    (void)heard();
    session->announceEvents();
    return heard();
  };
  const auto roster = [&](const char* type, Json more = Json::object()) {
    Json message = {{"type", type}, {"room", game().state.map}, {"revision", ++sequence}, {"account", "Bo"}};
    if (std::string(type) == "entered") message.update({{"availability", "available"}, {"accountId", "8"}});
    message.update(more);
    return message;
  };
  EXPECT_EQ(narrate(roster("entered")), (std::vector<std::string>{"Bo enters the room."}));
  EXPECT_EQ(narrate(roster("left")), (std::vector<std::string>{"Bo leaves the room."}));
  // An arrival the room tells itself: Bo came in from elsewhere.
  EXPECT_EQ(narrate(roster("entered", {{"from", "elsewhere"}, {"to", game().state.map}})),
            (std::vector<std::string>{"Bo arrives."}));
  EXPECT_EQ(narrate({{"type", "error"}, {"code", "something_new"}}),
            (std::vector<std::string>{"The multiplayer request could not be completed."}));
}

// A character of the room's environment speaks in the room's chat, heard as ambient talk while the player idles in
// the world. The shipped world has no such characters: the game and its room serve the fixture's package set, whose
// crier "wander_crier" calls out.
class MultiplayerAmbientChatTest : public ::testing::Test {
 protected:
  MultiplayerAmbientChatTest() : game(*fixture.game) {
    game.newGame();
    game.state.map = "foxwood_hollow";
    game.takeOutputs();
    online.restoreSignIn(Json{{"token", kChatToken}, {"username", "ana"}}.dump());
    session = std::make_unique<MultiplayerSession>(game.whole(), online, [this] { return now; });
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(game); }

  // Connects to the player's room, whose server serves the game's own package set, and settles there.
  void joinRoom() {
    session->connect();
    std::uint64_t handle = 0;
    ASSERT_NO_FATAL_FAILURE(test::openRoomConnection(*session, handle));
    session->onRoomMessage(handle, test::welcomeJson().dump());
    if (const std::string request = session->takeRequest(); !request.empty())
      session->response(handle, 200, realtimeReply({{"blocked", Json::array()}}));
    session->onRoomMessage(handle, test::roomJson(session->room().generation, 1, {}, game.state.map).dump());
    const scriptPackages::PackageRegistry& packages = *fixture.database.packageRegistry;
    for (const std::string& chunk : test::roomPackageTexts(packages, 7)) session->onRoomMessage(handle, chunk);
    session->onRoomMessage(handle, test::roomEnvironmentText(packages, game.state.map, test::WelcomeShape{}.accountId,
                                                             session->room().generation));
    ASSERT_EQ(session->connectionState(), 4);
    session->tick();
    session->announceEvents();
    (void)session->takeOutgoing();
    (void)heard();
  }

  // The crier's line as the room server sends it, and what the player hears after it.
  std::vector<std::string> crierCalls() {
    scriptProtocol::NpcChat chat;
    chat.scope =
        scriptProtocol::RoomChatScope{game.state.map, test::WelcomeShape{}.accountId, session->room().generation};
    chat.sequence = ++sequence;
    chat.line = NpcChatLine{"wander_crier", "Crier", "News from the forest!", "en", "", "wander_crier"};
    session->onRoomMessage(session->connectionHandle(),
                           scriptProtocol::encodeNpcChat(*fixture.database.packageRegistry, chat));
    (void)heard();
    session->announceEvents();
    return heard();
  }

  test::FixtureGame fixture;
  test::PlayedGame game;
  OnlineSession online{game.whole()};
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session;
  std::uint64_t sequence = 100;
};

TEST_F(MultiplayerAmbientChatTest, ARoomCharacterIsHeardWhileThePlayerIdlesUnlessAmbientTalkIsOff) {
  joinRoom();
  game.menus().clear();
  EXPECT_EQ(crierCalls(), (std::vector<std::string>{"Crier: News from the forest!"}));
  game.state.flags.insert("ambient:disabled");
  EXPECT_TRUE(crierCalls().empty());
}

TEST_F(MultiplayerChatTest, MutingRedrawsTheOpenRootMenu) {
  joinRoom();
  session->openRoot();
  (void)heard();
  session->action(Action::F4Command);
  EXPECT_NE(rowOf("General chat: muted"), -1);
  session->action(Action::Back);
  EXPECT_FALSE(session->isOpen());
  session->action(Action::F4Command);
  EXPECT_EQ(heard().back(), "General chat: audible");
}

// ---- the chat window's view ----

TEST_F(MultiplayerChatTest, TheChatViewSwapsDraftAndHistoryWithTheChannel) {
  joinRoom();
  serverChat("room", "Bo", "in the room");
  serverChat("general", "Bo", "for all");
  session->setChatWindowState(ChatWindowState::focused);
  EXPECT_TRUE(session->setChatDraft("room draft"));
  MultiplayerSession::ChatView view = session->chatView();
  EXPECT_EQ(view.lines, (std::vector<std::string>{"Current room. Bo: in the room"}));
  EXPECT_TRUE(view.canSend);
  session->setChatChannel(ChatChannel::general);
  view = session->chatView();
  EXPECT_EQ(view.channel, ChatChannel::general);
  EXPECT_EQ(view.draft, "");
  EXPECT_EQ(view.lines, (std::vector<std::string>{"General. Bo: for all"}));
  session->setChatChannel(ChatChannel::room);
  session->sendChatDraft();
  EXPECT_TRUE(sentChat("room draft"));
  EXPECT_EQ(session->chatView().draft, "");
  // A room draft of another room is offered for this one, and only clearing it is accepted until then.
  session->chat().roomDraft = "old";
  session->chat().roomDraftRoom = "another-room";
  view = session->chatView();
  EXPECT_TRUE(view.draftFromOtherRoom);
  EXPECT_FALSE(view.canSend);
  EXPECT_EQ(view.status, "Edit the previous room's draft for this room");
  EXPECT_FALSE(session->setChatDraft("older"));
  session->moveChatDraft();
  EXPECT_FALSE(session->chatView().draftFromOtherRoom);
  EXPECT_TRUE(session->setChatDraft("older"));
}

// ---- the offer ----

TEST_F(MultiplayerChatTest, TheOfferComesTenSecondsAfterAGameIsRunning) {
  // A new game starts with multiplayer on; this journey turned it off.
  game().state.flags.erase("setting:automatic-multiplayer");
  game().menus().clear();
  session->tick();
  now += 9s;
  session->tick();
  EXPECT_FALSE(session->isOpen());
  now += 1s;
  session->tick();
  ASSERT_TRUE(session->isOpen());
  EXPECT_EQ(heard().back().rfind("Multiplayer is off. Turn it on to meet other players in the same places?", 0), 0u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Turn on multiplayer", "Not now", "Don't ask again for this journey"}));
  choose("Not now");
  EXPECT_FALSE(session->isOpen());
  EXPECT_EQ(heard().back(), "Multiplayer stays off. You will be asked again next time.");
  EXPECT_FALSE(game().state.flags.contains("setting:automatic-multiplayer"));
  // Not again for the same game.
  now += 60s;
  session->tick();
  EXPECT_FALSE(session->isOpen());
}

TEST_F(MultiplayerChatTest, TurningMultiplayerOnSetsTheFlagBeforeConnecting) {
  // A new game starts with multiplayer on; this journey turned it off.
  game().state.flags.erase("setting:automatic-multiplayer");
  game().menus().clear();
  session->tick();
  now += 10s;
  session->tick();
  choose("Turn on multiplayer");
  EXPECT_TRUE(game().state.flags.contains("setting:automatic-multiplayer"));
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
}

// Joining from the screen, or turning multiplayer on from an offer the player meanwhile signed out of: the online
// account screen opens, and the player hears first why it comes.
TEST_F(MultiplayerChatTest, JoiningSignedOutSaysWhyTheAccountScreenComes) {
  const std::string why =
      "To join multiplayer, sign in to your online account first. Once you are signed in, the game goes on with "
      "multiplayer.";
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Join multiplayer",
       [this] {
         ASSERT_TRUE(online.expireToken(kChatToken));
         session->openRoot();
       }},
      {"Turn on multiplayer",
       [this] {
         online.restoreSignIn(Json{{"token", kChatToken}, {"username", "Rowan"}}.dump());
         game().state.flags.erase("setting:automatic-multiplayer");
         game().menus().clear();
         session->tick();
         now += 10s;
         session->tick();
         ASSERT_EQ(session->menus().screen, "offer");
         ASSERT_TRUE(online.expireToken(kChatToken));
       }},
  };
  for (const auto& [row, reach] : ways) {
    SCOPED_TRACE(row);
    reach();
    (void)heard();
    choose(row);
    const std::vector<std::string> said = heard();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), why);
    EXPECT_TRUE(online.isOpen());
    EXPECT_EQ(game().menus().current(), "online");
    EXPECT_EQ(session->takeRequest(), "") << "nothing is asked of the server signed out";
    for (int press = 0; press < 5 && online.isOpen(); ++press) online.action(Action::Back);
    ASSERT_FALSE(online.isOpen());
    game().keptRequests().withdraw();
  }
}

TEST_F(MultiplayerChatTest, NoOfferOnceDeclinedForTheJourney) {
  game().state.flags.insert("setting:multiplayer-prompt-off");
  // A new game starts with multiplayer on; this journey turned it off.
  game().state.flags.erase("setting:automatic-multiplayer");
  game().menus().clear();
  session->tick();
  now += 20s;
  session->tick();
  EXPECT_FALSE(session->isOpen());
}

// ---- while a room character answers ----

TEST_F(MultiplayerChatTest, MultiplayerKeysWaitOnceWhileARoomCharacterAnswers) {
  joinRoom();
  session->remoteConversation().scene = RemoteScene{};
  session->remoteConversation().scene->awaiting = true;
  session->remoteConversation().scene->inputSequence = 4;
  const std::vector<std::string> wait = {"The request is still running. Please wait a moment."};
  EXPECT_TRUE(session->action(Action::Copy));
  EXPECT_EQ(heard(), wait);
  // Further keys while the same input waits are taken without a word; repeating and explaining stay the game's.
  for (const Action action : {Action::ToggleChatHistory, Action::TogglePlayerList, Action::AltDigit1, Action::AltArrow,
                              Action::ShiftCopy, Action::Multiplayer, Action::Confirm})
    EXPECT_TRUE(session->action(action)) << static_cast<int>(action);
  EXPECT_FALSE(session->action(Action::Repeat));
  EXPECT_FALSE(session->action(Action::Explain));
  EXPECT_TRUE(heard().empty());
  EXPECT_FALSE(session->wantsAction());
  EXPECT_FALSE(session->isOpen());
  EXPECT_EQ(session->chatChannel(), ChatChannel::room);
  // The general mute still answers, and the next waiting input is told once again.
  session->action(Action::F4Command);
  EXPECT_EQ(heard(), (std::vector<std::string>{"General chat: muted"}));
  session->remoteConversation().scene->inputSequence = 5;
  session->action(Action::TogglePlayerList);
  EXPECT_EQ(heard(), wait);
  // Once the answer came, the keys are the chat's again.
  session->remoteConversation().scene->awaiting = false;
  session->action(Action::Copy);
  EXPECT_TRUE(session->wantsAction());
}

// ---- the arrival in a room ----

TEST_F(MultiplayerChatTest, TheArrivalIsToldOnceTheRoomIsCompleteAndConnectedOnlyAfterAToldLoss) {
  joinRoom();
  // What the player hears of a step of the room and the narration after it.
  const auto narrate = [&](const std::function<void()>& step) {
    (void)heard();
    if (step) step();
    session->announceEvents();
    return heard();
  };
  const auto reconnect = [&] { enterRoom(); };
  const auto roomWithoutEnvironment = [&] {
    session->disconnect();
    session->connect();
    enterRoom({}, {}, false);
  };
  // Someone stands in the room, for the arrival to name.
  RoomMenuEntry visitor;
  visitor.kind = 1;
  visitor.id = "Bo";
  dynamic_cast<WorldFeature&>(game().feature<WorldOperations>()).presenceSource = [visitor] {
    return std::vector<RoomMenuEntry>{visitor};
  };
  const std::vector<std::string> arrival = {"Here: Bo."};

  // A join of the complete room says who is here.
  EXPECT_EQ(narrate([&] { roomAgain(); }), arrival);

  // Before the room's environment is in place nothing is said; the arrival follows once it is, and only once.
  roomWithoutEnvironment();
  (void)heard();
  EXPECT_TRUE(narrate(nullptr).empty());
  EXPECT_TRUE(narrate(nullptr).empty());
  // The room's message completes it: the arrival is told with that message or at the next narration, once.
  EXPECT_EQ(narrate([&] {
              deliverEnvironment();
              answerPersonalViews();
            }),
            arrival);
  EXPECT_TRUE(narrate(nullptr).empty());

  // After a loss the player was told of, the arrival says "Connected", once; a loss that healed unnoticed is silent.
  loseConnection(true);
  EXPECT_EQ(narrate(reconnect), (std::vector<std::string>{"Connected"}));
  EXPECT_EQ(narrate([&] { roomAgain(); }), arrival);
  // The room stays long enough for the loss to be over.
  now += 31s;
  session->tick();
  loseConnection(false);
  EXPECT_TRUE(narrate(reconnect).empty());

  // A connection begun from the screen tells the room when the screen gives way to it, not here.
  session->menus().deferredOpen = 3;
  EXPECT_TRUE(narrate([&] { roomAgain(); }).empty());
  session->menus().deferredOpen = 0;
  EXPECT_TRUE(narrate(nullptr).empty());
  // A held arrival is dropped with the connection.
  roomWithoutEnvironment();
  (void)heard();
  EXPECT_TRUE(narrate(nullptr).empty());
  ASSERT_TRUE(session->narration().arrivalHeld);
  session->disconnect();
  EXPECT_FALSE(session->narration().arrivalHeld);
}

// ---- the chat mark ----

TEST_F(MultiplayerChatTest, OnlyTheChatsOwnOutputsCarryTheChatMark) {
  joinRoom({{"Bo", "8", "available"}});
  session->setChatWindowState(ChatWindowState::focused);
  (void)game().takeOutputs();
  const auto marks = [&] {
    std::vector<std::pair<std::string, bool>> seen;
    for (const GameOutput& output : game().takeOutputs())
      if (!output.text.empty()) seen.emplace_back(output.text, output.chat);
    return seen;
  };
  using Marks = std::vector<std::pair<std::string, bool>>;

  serverChat("room", "Bo", "hi");
  feed({{"type", "entered"},
        {"room", game().state.map},
        {"revision", ++sequence},
        {"account", "Cy"},
        {"availability", "available"},
        {"accountId", "9"}});
  feed({{"type", "error"}, {"code", "player_busy"}});
  session->announceEvents();
  EXPECT_EQ(marks(), (Marks{{"Current room. Bo: hi", true},
                            {"Cy enters the room.", false},
                            {"This player is currently busy. Try again when they are available.", false}}));

  // What the window's send and the general mute say answers the chat window.
  ASSERT_TRUE(session->setChatDraft("/help"));
  session->sendChatDraft();
  for (const auto& [text, chat] : marks()) EXPECT_TRUE(chat) << text;
  // The driver takes nothing for a while: the connection's queue fills with chat.
  while (room().outgoing.size() < kRoomOutgoingQueueLimit) {
    const std::size_t before = room().outgoing.size();
    ASSERT_TRUE(session->setChatDraft("filler"));
    session->sendChatDraft();
    ASSERT_EQ(room().outgoing.size(), before + 1);
  }
  (void)marks();
  ASSERT_TRUE(session->setChatDraft("queued"));
  session->sendChatDraft();
  EXPECT_EQ(marks(),
            (Marks{{"Message not sent. Your draft is kept. Open the channel again to review and send it.", true}}));
  (void)session->takeOutgoing();
  session->action(Action::F4Command);
  EXPECT_EQ(marks(), (Marks{{"General chat: muted", true}}));

  // The game's own refusals are not chat.
  session->action(Action::ToggleChatHistory);
  EXPECT_EQ(marks(), (Marks{{"Finish your current action before writing to chat.", false}}));
}

}  // namespace
}  // namespace yorl
