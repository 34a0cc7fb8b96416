// The multiplayer session without a network: the realtime requests and the checks of their replies, the back-off of
// the reconnection on a fake clock, the close reasons, the automatic connection and the order in which room
// connection events are applied. The test plays the driver and the room server by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/realtime_reply.h"
#include "online/room_protocol.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kMpToken(64, 'a');
const std::string kMpTicket(64, 'c');
const std::string kMpEndpoint = "ws://127.0.0.1:9/rooms";

Json mpTicketData(const std::string& ticket = kMpTicket, const std::string& endpoint = kMpEndpoint) {
  return {{"ticket", ticket}, {"endpoint", endpoint}, {"protocol", 22}, {"compatibility", roomCompatibilityContract()}};
}

std::string realtimeOk(const Json& data) { return Json{{"ok", true}, {"data", data}}.dump(); }

Json mpWelcome(const std::string& account, const std::string& accountId = "", bool presence = false) {
  Json message = {{"type", "welcome"},
                  {"account", account},
                  {"general", Json::array()},
                  {"protocol", 22},
                  {"compatibility", roomCompatibilityContract()}};
  Json capabilities = Json::array();
  if (presence) capabilities.push_back("presence");
  if (!accountId.empty()) {
    capabilities.push_back("identity");
    message["accountId"] = accountId;
  }
  if (!capabilities.empty()) message["capabilities"] = capabilities;
  return message;
}

// The longest wait before a reconnection attempt: the 30 s cap and a quarter more.
constexpr auto kLongestBackOff = 37500ms;
// The longest wait before the first attempt after a loss: 1 s and a quarter more.
constexpr auto kLongestFirstBackOff = 1250ms;

class MultiplayerSessionTest : public ::testing::Test {
 protected:
  MultiplayerSessionTest() {
    online.restoreSignIn(Json{{"token", kMpToken}, {"username", "Rowan"}}.dump());
    (void)heard();
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }
  const RoomProtocol& protocol() { return session->room(); }

  // Asks for the ticket and answers it; the connect request the driver would open.
  std::optional<MultiplayerConnectRequest> ticketAnswered(const std::string& reply) {
    session->connect();
    const std::string body = session->takeRequest();
    EXPECT_EQ(body, R"({"action":"realtime.ticket"})");
    session->response(session->connectionHandle(), 200, reply);
    return session->takeConnectRequest();
  }

  // Connects through to a ready room of the player's map.
  void joinRoom(const Json& welcome = mpWelcome("Rowan"), const Json& players = Json::array()) {
    ASSERT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
    enterRoom(welcome, players, 1);
  }

  // The opened connection of an answered ticket goes on to the player's room.
  void enterRoom(const Json& welcome, const Json& players, std::uint64_t revision) {
    const std::uint64_t handle = session->connectionHandle();
    session->onConnectionOpened(handle);
    session->onRoomMessage(handle, welcome.dump());
    Json room = {{"type", "room"},
                 {"generation", protocol().generation},
                 {"room", player.played.state.map},
                 {"players", players},
                 {"revision", revision}};
    // Every other player is available.
    if (!players.empty()) {
      room["availability"] = Json::object();
      for (const Json& name : players) room["availability"][name.get<std::string>()] = "available";
    }
    session->onRoomMessage(handle, room.dump());
    ASSERT_EQ(session->connectionState(), 4);
    (void)session->takeOutgoing();
    session->tick();
  }

  // After a loss: waits out the longest back-off and answers the attempt's ticket request.
  void answerDueAttempt(std::int32_t status, const std::string& reply) {
    session->tick();
    now += kLongestBackOff;
    session->tick();
    ASSERT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
    session->response(session->connectionHandle(), status, reply);
  }

  // The nickname the session tells the room as it joins the player's room; the connection is left again.
  std::string nicknameToldToTheRoom() {
    session->disconnect();
    EXPECT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
    const std::uint64_t handle = session->connectionHandle();
    session->onConnectionOpened(handle);
    session->onRoomMessage(handle, mpWelcome("Rowan").dump());
    std::string nickname = "<no join sent>";
    for (const std::string& text : session->takeOutgoing()) {
      const Json message = Json::parse(text);
      if (message.value("type", "") == "join") nickname = message.value("nickname", "<no nickname>");
    }
    session->disconnect();
    return nickname;
  }

  // The multiplayer screen's menus, with the screen open.
  MultiplayerMenus& screen() {
    session->menus().screenOpen = true;
    return session->menus();
  }

  // The row of the shown multiplayer menu whose label starts with the text, or -1.
  int row(const std::string& start) {
    const std::vector<LocalizedText>& labels = session->menus().rowLabels;
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i].render(player.played.localization).starts_with(start)) return static_cast<int>(i);
    return -1;
  }

  // Runs that row's action itself, past the screen's refusal while a request waits: so several requests queue, as the
  // session's own refreshes queue behind a player's request.
  void runRow(const std::string& start) {
    const int found = row(start);
    ASSERT_GE(found, 0) << start;
    const MultiplayerMenus::RowAction action = session->menus().rowActions[static_cast<std::size_t>(found)];
    ASSERT_TRUE(action) << start;
    action();
  }

  // Joins a room with "Bo" where the two have agreed on an encounter of that kind, and declares it ready, as the
  // invitation screen's "Ready to start" does; the room's invitation expires at that server time.
  void holdReadyDeclaration(const std::string& id, const std::string& kind, std::uint64_t expires) {
    joinRoom(mpWelcome("Rowan", "", true), Json::array({"Bo"}));
    session->onRoomMessage(session->connectionHandle(), Json{{"type", "invitation"},
                                                             {"room", player.played.state.map},
                                                             {"revision", 2},
                                                             {"kind", kind},
                                                             {"status", "accepted"},
                                                             {"invitation", id},
                                                             {"from", "Rowan"},
                                                             {"to", "Bo"},
                                                             {"expires", expires}}
                                                            .dump());
    session->invitations().readyForEncounter(id);
    ASSERT_TRUE(protocol().ready.has_value());
    (void)session->takeOutgoing();
  }

  // Loses the connection and lets the session hear of it, as the driver does.
  void loseConnection() {
    session->onConnectionClosed(session->connectionHandle());
    session->announceEvents();
  }

  test::ShippedPlayer player{"en"};
  OnlineSession online{player.game};
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session =
      std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
};

TEST_F(MultiplayerSessionTest, TicketAndEndpointChecks) {
  struct Case {
    const char* name;
    std::string ticket;
    std::string endpoint;
    bool connects;
  };
  const std::vector<Case> cases = {
      {"good wss", kMpTicket, "wss://rooms.example/live", true},
      {"good ws", kMpTicket, kMpEndpoint, true},
      {"ticket of 63", std::string(63, 'c'), kMpEndpoint, false},
      {"ticket of 65", std::string(65, 'c'), kMpEndpoint, false},
      {"upper-case digit", std::string(63, 'c') + "C", kMpEndpoint, false},
      {"endpoint with a question mark", kMpTicket, "wss://rooms.example/live?x=1", false},
      {"endpoint with a blank", kMpTicket, "wss://rooms.example/li ve", false},
      {"endpoint of 2048 bytes", kMpTicket, "wss://" + std::string(2042, 'a'), true},
      {"endpoint of 2049 bytes", kMpTicket, "wss://" + std::string(2043, 'a'), false},
      {"neither ws nor wss", kMpTicket, "https://rooms.example/live", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    const std::optional<MultiplayerConnectRequest> request =
        ticketAnswered(realtimeOk(mpTicketData(c.ticket, c.endpoint)));
    EXPECT_EQ(request.has_value(), c.connects);
    if (c.connects) {
      EXPECT_EQ(request->endpoint, c.endpoint);
      EXPECT_EQ(request->handle, session->connectionHandle());
    } else {
      // The attempt of that handle is closed and waits for the back-off.
      EXPECT_EQ(session->connectionState(), 5);
      EXPECT_EQ(protocol().closeReason, RoomCloseReason::none);
    }
  }
}

TEST_F(MultiplayerSessionTest, ContractMismatchClosesWithTheVersionSentence) {
  Json data = mpTicketData();
  data["protocol"] = 21;
  EXPECT_FALSE(ticketAnswered(realtimeOk(data)));
  EXPECT_EQ(protocol().closeReason, RoomCloseReason::incompatible_contract);
  session->announceEvents();
  const std::vector<std::string> texts = heard();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Your game and the multiplayer service use incompatible versions. Update the game or contact the "
                      "operator."),
            texts.end());
  // An incompatible service is never asked again.
  for (int i = 0; i < 10; ++i) {
    now += 40s;
    session->tick();
  }
  EXPECT_FALSE(session->requestPending());
}

TEST_F(MultiplayerSessionTest, ReplyLimits) {
  // Padding inside the object keeps the reply valid JSON of the exact size.
  const std::string reply = realtimeOk(mpTicketData());
  const auto padded = [&](std::size_t size) {
    return reply.substr(0, reply.size() - 1) + std::string(size - reply.size(), ' ') + "}";
  };
  EXPECT_TRUE(ticketAnswered(padded(16384)));
  session->disconnect();
  EXPECT_FALSE(ticketAnswered(padded(16385)));
  EXPECT_EQ(session->connectionState(), 5);

  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
  };
  EXPECT_NO_THROW(parseRealtimeReply(nested(16)));
  try {
    parseRealtimeReply(nested(17));
    ADD_FAILURE() << "depth 17 parsed";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Multiplayer nesting limit");
  }
}

TEST_F(MultiplayerSessionTest, BlockListReplies) {
  const auto blockList = [](std::size_t count, bool repeat) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i)
      list.push_back(
          {{"id", std::to_string(repeat && i == count - 1 ? 100 : 100 + i)}, {"username", "P" + std::to_string(i)}});
    return realtimeOk({{"blocked", list}});
  };
  struct Case {
    const char* name;
    std::string reply;
    std::size_t kept;
  };
  const std::vector<Case> cases = {{"128 entries", blockList(128, false), 128},
                                   {"129 entries", blockList(129, false), 0},
                                   {"a repeated id", blockList(3, true), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A room that knows the player's identity: the block list is asked for quietly once signed in to the room.
    session->disconnect();
    ASSERT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
    session->onConnectionOpened(session->connectionHandle());
    session->onRoomMessage(session->connectionHandle(), mpWelcome("Rowan", "77").dump());
    EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.blocks"})");
    session->response(session->connectionHandle(), 200, c.reply);
    EXPECT_EQ(protocol().blocked.size(), c.kept);
    EXPECT_FALSE(session->requestPending());
  }
}

TEST_F(MultiplayerSessionTest, UnauthorisedReplySignsOutAndDisconnects) {
  joinRoom();
  // The player blocks account 42 from its options, confirming the block.
  screen().playerOptions("42", "Mira");
  session->choose(row("Block player"));
  session->choose(row("Block Mira?"));
  EXPECT_EQ(Json::parse(session->takeRequest()), (Json{{"action", "realtime.block"}, {"targetId", 42}}));
  session->response(session->connectionHandle(), 401, R"({"ok":false})");
  EXPECT_EQ(online.token(), "");
  EXPECT_EQ(session->connectionState(), 0);
}

TEST_F(MultiplayerSessionTest, DisplayNameFallsBackToYorl) {
  player.played.state.multiplayerName.clear();
  player.played.state.playerName.clear();
  EXPECT_EQ(nicknameToldToTheRoom(), "Rowan");
  // An account whose name is not known.
  online.restoreSignIn(Json{{"token", kMpToken}, {"username", ""}}.dump());
  EXPECT_EQ(nicknameToldToTheRoom(), "Yorl");
  player.played.state.playerName = "Ada";
  EXPECT_EQ(nicknameToldToTheRoom(), "Ada");
  player.played.state.multiplayerName = "Wren";
  EXPECT_EQ(nicknameToldToTheRoom(), "Wren");
}

TEST_F(MultiplayerSessionTest, RequestsWaitTheirTurnAndOnlyTheQuietRefreshGivesWay) {
  // The player's requests are made while the room still signs the player in; the room then knows the player's
  // identity, which asks for the block list quietly.
  ASSERT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
  const std::uint64_t handle = session->connectionHandle();
  session->onConnectionOpened(handle);
  screen().playerOptions("7", "Mira");
  runRow("Block player");
  runRow("Block Mira?");
  screen().reportDraft = MultiplayerMenus::ReportDraft{"7", "Mira", "Rude words", ""};
  screen().reportMenu();
  runRow("Send report");
  session->onRoomMessage(handle, mpWelcome("Rowan", "77").dump());
  ASSERT_EQ(session->connectionState(), 3);
  EXPECT_EQ(Json::parse(session->takeRequest()).at("action"), "realtime.block");
  // One at a time: nothing more while the first is out.
  EXPECT_EQ(session->takeRequest(), "");
  session->response(handle, 200, realtimeOk({{"blocked", Json::array({{{"id", "7"}, {"username", "Mira"}}})}}));
  const Json report = Json::parse(session->takeRequest());
  EXPECT_EQ(report.at("action"), "realtime.report");
  const std::string requestId = report.at("requestId").get<std::string>();
  EXPECT_TRUE(requestId.size() == 32 && requestId.find_first_not_of("0123456789abcdef") == std::string::npos)
      << requestId;
  // The block list now names Mira: her row unblocks her, queued behind the report.
  screen().blockedPlayers();
  runRow("Unblock Mira");
  // A receipt that is no receipt keeps the draft and its identifier for the next try.
  session->response(handle, 200, realtimeOk({{"id", 0}}));
  EXPECT_EQ(Json::parse(session->takeRequest()).at("action"), "realtime.unblock");
  session->response(handle, 200, realtimeOk({{"blocked", Json::array()}}));
  EXPECT_FALSE(session->requestPending());
  ASSERT_TRUE(session->menus().reportDraft.has_value());
  screen().reportMenu();
  session->choose(row("Send report"));
  EXPECT_EQ(Json::parse(session->takeRequest()).at("requestId"), requestId);
  session->response(handle, 200, realtimeOk({{"id", 9}}));
  EXPECT_FALSE(session->menus().reportDraft.has_value());
}

// The delay of each reconnection attempt follows min(1000 << n, 30000) ms plus up to a quarter more, drawn from the
// session's seeded generator; the attempt goes out at its due time and not a millisecond before.
TEST_F(MultiplayerSessionTest, BackOffByAttempt) {
  MersenneRandom seated(12345);
  MersenneRandom mirror(12345);
  player.played.random = &seated;
  joinRoom();
  loseConnection();
  const std::vector<std::int64_t> bases = {1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
  for (std::size_t attempt = 0; attempt < bases.size(); ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
    const auto lost = now;
    session->tick();
    const std::int64_t expected = bases[attempt] + mirror.nextInRange(0, static_cast<std::int32_t>(bases[attempt] / 4));
    ASSERT_GE(expected, bases[attempt]);
    ASSERT_LE(expected, bases[attempt] + bases[attempt] / 4);
    now = lost + std::chrono::milliseconds(expected) - 1ms;
    session->tick();
    EXPECT_FALSE(session->requestPending());
    now += 1ms;
    session->tick();
    ASSERT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
    // The server cannot give a ticket now: the attempt closes and the next one waits longer.
    session->response(session->connectionHandle(), 503, "");
    ASSERT_EQ(session->connectionState(), 5);
  }
}

// One request is in flight at a time: a reply made under a connection that has since been replaced answers nothing,
// but it ends its request, so the next one still goes out.
TEST_F(MultiplayerSessionTest, AReplyOfAReplacedConnectionEndsItsRequest) {
  ASSERT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
  const std::uint64_t handle = session->connectionHandle();
  session->onConnectionOpened(handle);
  session->onRoomMessage(handle, mpWelcome("Rowan", "77").dump());
  ASSERT_EQ(Json::parse(session->takeRequest()).at("action"), "realtime.blocks");
  screen().playerOptions("7", "Mira");
  runRow("Block player");
  runRow("Block Mira?");
  EXPECT_EQ(session->takeRequest(), "");
  session->response(handle + 1, 200, realtimeOk({{"blocked", Json::array()}}));
  EXPECT_EQ(Json::parse(session->takeRequest()).at("action"), "realtime.block");
}

// A ready declaration held when the connection is lost outlives it: the due reconnection first asks whether the
// encounter already runs on the server.
TEST_F(MultiplayerSessionTest, AHeldReadyDeclarationAsksForTheEncounterBeforeReconnecting) {
  const std::string id(32, 'a');
  holdReadyDeclaration(id, "trade", 99);
  loseConnection();
  session->tick();
  now += kLongestFirstBackOff;
  session->tick();
  const Json asked = Json::parse(session->takeRequest());
  EXPECT_EQ(asked.at("action"), "realtime.status");
  EXPECT_EQ(asked.at("id"), id);
}

// The attempts counted so far set the next back-off until the room has been ready for more than 30 s.
TEST_F(MultiplayerSessionTest, ThirtySecondsReadyResetsTheBackOff) {
  struct Case {
    const char* name;
    std::chrono::nanoseconds ready;
    bool backOffReset;
  };
  const std::vector<Case> cases = {{"just under 30 s", 30s - 1ns, false}, {"30 s", 30s, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    joinRoom();
    // Six failed attempts and a seventh that gets back into the room: the next back-off would be the longest.
    loseConnection();
    for (int attempt = 0; attempt < 6; ++attempt) {
      answerDueAttempt(503, "");
      ASSERT_EQ(session->connectionState(), 5);
    }
    answerDueAttempt(200, realtimeOk(mpTicketData()));
    ASSERT_TRUE(session->takeConnectRequest());
    enterRoom(mpWelcome("Rowan"), Json::array(), 2);
    now += c.ready;
    session->tick();
    loseConnection();
    session->tick();
    now += kLongestFirstBackOff;
    session->tick();
    EXPECT_EQ(session->requestPending(), c.backOffReset);
  }
}

TEST_F(MultiplayerSessionTest, ALossIsAnnouncedOnceWhenItLastsOverTenSeconds) {
  const std::string lostText = "Connection lost. Retrying shortly";
  const auto noticeCount = [&](const std::vector<std::string>& texts) {
    return std::count(texts.begin(), texts.end(), lostText);
  };
  joinRoom();
  (void)heard();
  loseConnection();
  session->tick();
  // The server refuses every ticket, so the loss goes on.
  const auto lost = now;
  std::vector<std::string> texts;
  while (now - lost < 9500ms) {
    now += 500ms;
    session->tick();
    if (const std::string body = session->takeRequest(); !body.empty())
      session->response(session->connectionHandle(), 503, "");
    session->announceEvents();
    for (const std::string& text : heard()) texts.push_back(text);
  }
  EXPECT_EQ(noticeCount(texts), 0);
  for (int i = 0; i < 200; ++i) {
    now += 500ms;
    session->tick();
    if (const std::string body = session->takeRequest(); !body.empty())
      session->response(session->connectionHandle(), 503, "");
    session->announceEvents();
    for (const std::string& text : heard()) texts.push_back(text);
  }
  EXPECT_EQ(noticeCount(texts), 1);
}

TEST_F(MultiplayerSessionTest, AShortLossIsNeverAnnounced) {
  joinRoom();
  loseConnection();
  session->tick();
  now += kLongestFirstBackOff;
  session->tick();
  ASSERT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
  session->response(session->connectionHandle(), 200, realtimeOk(mpTicketData()));
  ASSERT_TRUE(session->takeConnectRequest());
  const std::uint64_t handle = session->connectionHandle();
  session->onConnectionOpened(handle);
  session->onRoomMessage(handle, mpWelcome("Rowan").dump());
  session->onRoomMessage(handle, Json{{"type", "room"},
                                      {"generation", protocol().generation},
                                      {"room", player.played.state.map},
                                      {"players", Json::array()},
                                      {"revision", 2}}
                                     .dump());
  for (int i = 0; i < 100; ++i) {
    now += 500ms;
    session->tick();
    session->announceEvents();
  }
  const std::vector<std::string> texts = heard();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Connection lost. Retrying shortly"), 0);
  EXPECT_EQ(session->connectionState(), 4);
}

TEST_F(MultiplayerSessionTest, CloseReasonsNeverRetry) {
  struct Case {
    const char* code;
    RoomCloseReason reason;
    const char* sentence;
  };
  const std::vector<Case> cases = {
      {"already_connected", RoomCloseReason::already_connected, "This account is already connected on another device."},
      {"session_replaced", RoomCloseReason::session_replaced,
       "Another device took over the multiplayer connection. Your journey remains open here."},
      {"takeover_busy", RoomCloseReason::takeover_busy,
       "The other connection cannot be replaced now. Finish its current action or disconnect it first."},
      {"incompatible_contract", RoomCloseReason::incompatible_contract,
       "Your game and the multiplayer service use incompatible versions. Update the game or contact the operator."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    session->disconnect();
    joinRoom();
    (void)heard();
    session->onRoomMessage(session->connectionHandle(), Json{{"type", "error"}, {"code", c.code}}.dump());
    EXPECT_EQ(protocol().closeReason, c.reason);
    session->announceEvents();
    const std::vector<std::string> texts = heard();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), c.sentence), 1);
    for (int i = 0; i < 20; ++i) {
      now += 10s;
      session->tick();
    }
    EXPECT_FALSE(session->requestPending());
    EXPECT_EQ(session->connectionState(), 5);
  }
}

TEST_F(MultiplayerSessionTest, AHeldReadyDeclarationAsksForTheEncounterStatusInstead) {
  const std::string id(32, 'e');
  holdReadyDeclaration(id, "trade", 5000);
  loseConnection();
  session->tick();
  now += kLongestFirstBackOff;
  session->tick();
  EXPECT_EQ(Json::parse(session->takeRequest()), (Json{{"action", "realtime.status"}, {"id", id}}));
  (void)heard();
  // Before the expiry the encounter may still start; at the expiry it has ended.
  session->response(session->connectionHandle(), 200, realtimeOk({{"serverTime", 4999}, {"state", "absent"}}));
  EXPECT_TRUE(protocol().ready.has_value());
  // The question counted as an attempt: the next one waits 2 s and up to a quarter more.
  session->tick();
  now += 1999ms;
  session->tick();
  EXPECT_FALSE(session->requestPending());
  now += 501ms;
  session->tick();
  ASSERT_EQ(Json::parse(session->takeRequest()).at("action"), "realtime.status");
  session->response(session->connectionHandle(), 200, realtimeOk({{"serverTime", 5000}, {"state", "absent"}}));
  EXPECT_FALSE(protocol().ready.has_value());
  const std::vector<std::string> texts = heard();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "This encounter has ended. You can continue your journey."),
            texts.end());
}

TEST_F(MultiplayerSessionTest, AutomaticConnectOncePerLoadAndATokenChangeResets) {
  player.played.state.flags.insert("setting:automatic-multiplayer");
  session->tick();
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
  session->disconnect();
  for (int i = 0; i < 10; ++i) {
    now += 1s;
    session->tick();
  }
  EXPECT_FALSE(session->requestPending());
  // A new load connects again on its first tick.
  player.played.newGame();
  player.played.state.flags.insert("setting:automatic-multiplayer");
  session->tick();
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
  EXPECT_EQ(session->connectionState(), 1);
  online.restoreSignIn(Json{{"token", std::string(64, 'b')}, {"username", "Rowan"}}.dump());
  session->tick();
  EXPECT_EQ(session->connectionState(), 0);
  EXPECT_EQ(session->requestToken(), "");
}

TEST_F(MultiplayerSessionTest, EventOrder) {
  ASSERT_TRUE(ticketAnswered(realtimeOk(mpTicketData())));
  (void)heard();
  const std::uint64_t handle = session->connectionHandle();
  // An opened event of an old connection sends nothing.
  session->onConnectionOpened(handle - 1);
  EXPECT_TRUE(session->takeOutgoing().empty());
  session->onConnectionOpened(handle);
  const std::vector<std::string> sent = session->takeOutgoing();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Json::parse(sent[0]).at("token"), kMpTicket);
  // Authenticating to joining with a known own id: exactly one quiet block-list request.
  session->onRoomMessage(handle, mpWelcome("Rowan", "77").dump());
  EXPECT_EQ(session->connectionState(), 3);
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.blocks"})");
  EXPECT_EQ(session->takeRequest(), "");
  EXPECT_TRUE(heard().empty());
  // A message that closes the connection skips the rest and goes to the reconnection.
  session->onRoomMessage(handle, R"({"type":"no-such-message"})");
  EXPECT_EQ(session->connectionState(), 5);
  session->response(handle, 200, realtimeOk({{"blocked", Json::array()}}));
  session->tick();
  now += kLongestFirstBackOff;
  session->tick();
  EXPECT_EQ(session->takeRequest(), R"({"action":"realtime.ticket"})");
}

TEST_F(MultiplayerSessionTest, ConstructionAndTeardown) {
  EXPECT_THROW(MultiplayerSession(player.game, online, MultiplayerSession::Clock()), std::bad_function_call);
  // The session renders the multiplayer menu again in a new language while it lives.
  ASSERT_FALSE(test::languageRenderersOf(player.played, "multiplayer").empty());
  session.reset();
  EXPECT_TRUE(test::languageRenderersOf(player.played, "multiplayer").empty());
}

}  // namespace
}  // namespace yorl
