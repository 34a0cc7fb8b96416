// What the room server says about the session and the people in the room, fed as texts: which state acts on which
// message, the limits of each message and one over, every fault and its close, the chat histories and the blocks.
#include <gtest/gtest.h>

#include "online/room_protocol.h"
#include "room_protocol_fixture.h"

namespace yorl {
namespace {

using test::RoomClient;
using test::RoomJson;

// The order matters: clientIn compares these values with >=, so each state must stand after those
// it passes through. Closed is last because it is reached by way of connected.
enum class Start { idle, connecting, authenticating, joining, connected, closed };

// Builds the state by going the real way: begin, authenticate, welcome, room, and at the end
// close. An idle client returns before any of it. The room holds one other player, bo with the id
// 202, at generation 1 and revision 1, and many numbers in the tests below build on that.
RoomClient clientIn(Start start) {
  RoomClient client;
  if (start == Start::idle) return client;
  client.protocol.setNickname("Ana");
  client.serial = client.protocol.begin("home", false, false);
  if (start != Start::connecting) client.protocol.authenticate(client.serial, "<t>");
  if (start >= Start::joining) client.feed(test::welcomeJson());
  if (start >= Start::connected) client.feed(test::roomJson(1, 1, {{"bo", "202"}}));
  if (start == Start::closed) client.protocol.close(client.serial);
  // Whatever the way here queued is thrown away, so that a test can count texts and events from
  // zero.
  client.protocol.takeOutgoing();
  client.protocol.takeEvents();
  return client;
}

// What a client shows of itself: a change in any of these is a change.
std::string fingerprint(const RoomProtocol& p) {
  // The slashes keep neighbouring counts apart, so 1 and 23 do not look like 12 and 3. Sizes say
  // nothing about contents: a changed presence shows here only because it moves the room revision.
  return std::to_string(static_cast<int>(p.state)) + "/" + std::to_string(p.events.size()) + "/" +
         std::to_string(p.outgoing.size()) + "/" + std::to_string(p.roomHistory.size()) + "/" +
         std::to_string(p.generalHistory.size()) + "/" + std::to_string(p.players.size()) + "/" +
         std::to_string(p.roomRevision);
}

// Three columns of the table follow a simple rule. Idle and closed ignore everything, and
// authenticating closes on everything but the welcome. Connecting closes only on a session error
// or on a text that cannot be read as a message with a type.
TEST(RoomProtocolParse, EachStateActsOnlyOnItsMessages) {
  // The room messages have revision or sequence 5, above the revision 1 that clientIn leaves, so
  // none of them is ignored merely for being old. The players reply answers a request this client
  // has not made, and the encounter comes without a declared readiness, so both leave a connected
  // client as it is.
  const std::vector<std::pair<const char*, std::string>> messages = {
      {"session error", R"({"type":"error","code":"takeover_busy"})"},
      {"other error", R"({"type":"error","code":"rate_limited"})"},
      {"welcome", test::welcomeJson().dump()},
      {"ack", R"({"type":"ack"})"},
      {"general chat", test::chatJson("general", 3, "cy", "hello").dump()},
      {"room chat", test::chatJson("room", 5, "bo", "hi").dump()},
      {"entered", R"({"type":"entered","room":"home","revision":5,"account":"cy","availability":"available"})"},
      {"unknown type", R"({"type":"weather"})"},
      {"not JSON", "{"},
      {"no type", R"({"code":"x"})"},
      {"players reply", R"({"type":"players","room":"home","generation":1,"id":"1","players":[]})"},
      {"left", R"({"type":"left","room":"home","revision":5,"account":"bo"})"},
      {"presence",
       R"({"type":"presence","room":"home","revision":5,"account":"bo","availability":"busy","accountId":"202"})"},
      {"invitation", test::invitationJson(5, "offered", "bo", "ana").dump()},
      {"encounter", R"({"type":"encounter","id":"00112233445566778899aabbccddeeff","kind":"trade","confirmed":true})"},
      {"language reply", R"({"type":"language","request":1,"language":"de"})"},
      {"snapshot", R"({"type":"environment.snapshot","payload":{}})"},
      {"package chunk", encodePackageChunk(splitPackageChunks(test::packageSetText(0), 7, 1, {})[0])},
      {"script event", scriptProtocol::encodeScriptEvent(
                           {{"home", "101", 1}, scriptProtocol::ScriptError{1, scriptProtocol::ScriptErrorCode::busy}},
                           scriptProtocol::test::kAnyKey)},
  };
  // Per message, the outcome in idle, connecting, authenticating, joining, connected and closed: "-" nothing
  // changes, "close" the connection closes, "act" the message is applied, "event" an error event is queued.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"session error", {"-", "close", "close", "close", "close", "-"}},
      {"other error", {"-", "-", "close", "event", "event", "-"}},
      {"welcome", {"-", "-", "act", "close", "close", "-"}},
      {"ack", {"-", "-", "close", "-", "-", "-"}},
      {"general chat", {"-", "-", "close", "act", "act", "-"}},
      {"room chat", {"-", "-", "close", "-", "act", "-"}},
      {"entered", {"-", "-", "close", "-", "act", "-"}},
      {"unknown type", {"-", "-", "close", "close", "close", "-"}},
      {"not JSON", {"-", "close", "close", "close", "close", "-"}},
      {"no type", {"-", "close", "close", "close", "close", "-"}},
      {"players reply", {"-", "-", "close", "-", "-", "-"}},
      {"left", {"-", "-", "close", "-", "act", "-"}},
      {"presence", {"-", "-", "close", "-", "act", "-"}},
      {"invitation", {"-", "-", "close", "-", "act", "-"}},
      {"encounter", {"-", "-", "close", "-", "-", "-"}},
      {"language reply", {"-", "-", "close", "-", "-", "-"}},
      {"snapshot", {"-", "-", "close", "close", "close", "-"}},
      {"package chunk", {"-", "-", "close", "close", "close", "-"}},
      {"script event", {"-", "-", "close", "-", "close", "-"}},
  };
  // This order must be that of the columns in the table, because one index picks both the state
  // and the expected outcome.
  const Start starts[] = {Start::idle,    Start::connecting, Start::authenticating,
                          Start::joining, Start::connected,  Start::closed};
  for (const auto& [name, text] : messages) {
    for (int index = 0; index < 6; ++index) {
      // Every pair of message and state gets a client of its own, 19 times 6 in all, so a
      // connection closed by one message cannot hide the effect of the next.
      RoomClient client = clientIn(starts[index]);
      const std::string before = fingerprint(client.protocol);
      client.feedText(text);
      // The lookup throws for a name without a row, so a message added above needs its row in the
      // table too.
      const std::string& want = expected.at(name)[index];
      const std::string where = std::string(name) + " in state " + std::to_string(index);
      const RoomProtocol& p = client.protocol;
      if (want == "-") {
        EXPECT_EQ(fingerprint(p), before) << where;
      } else if (want == "close") {
        EXPECT_EQ(p.state, RoomConnectionState::closed) << where;
        // This has to be an assertion that stops the test, as the next line reads the last event
        // and there must be one.
        ASSERT_FALSE(p.events.empty()) << where;
        EXPECT_EQ(p.events.back().kind, RoomEventKind::closed) << where;
        EXPECT_TRUE(p.outgoing.empty()) << where;
      } else if (want == "event") {
        ASSERT_EQ(p.events.size(), 1u) << where;
        EXPECT_EQ(p.events[0].kind, RoomEventKind::error) << where;
        EXPECT_EQ(p.events[0].code, "rate_limited") << where;
      } else {
        // An applied message has to leave a trace in the fingerprint and keep the connection open;
        // what exactly it changed is left to the tests further down.
        EXPECT_NE(p.state, RoomConnectionState::closed) << where;
        EXPECT_NE(fingerprint(p), before) << where;
      }
    }
  }
}

TEST(RoomProtocolParse, StaleSerialsAndTheTextLimit) {
  RoomClient client = clientIn(Start::connected);
  RoomProtocol& p = client.protocol;
  const std::string before = fingerprint(p);
  // With the right number this unknown type would close the connection. Nothing changing therefore
  // shows that the number is checked before the text is acted on, for a newer number as well as an
  // older one.
  p.parse(client.serial + 1, R"({"type":"weather"})", 0);
  p.parse(client.serial - 1, R"({"type":"weather"})", 0);
  EXPECT_EQ(fingerprint(p), before);

  // 262,144 bytes are read; one more closes before reading (this text is a well-formed ack).
  std::string ack = R"({"type":"ack"})";
  // JSON allows blanks after the value, so the text can be padded to the exact size and still be
  // read: 14 bytes of ack and 262,130 blanks.
  ack.append(kRoomMessageMaxBytes - ack.size(), ' ');
  client.feedText(ack);
  EXPECT_EQ(p.state, RoomConnectionState::connected);
  client.feedText(ack + " ");
  EXPECT_EQ(p.state, RoomConnectionState::closed);
  // A close for a faulty text has no reason of its own; the named reasons belong to what the
  // server says about the session or the contract.
  EXPECT_EQ(p.closeReason, RoomCloseReason::none);

  // Closing twice, or with an old serial, queues nothing more.
  p.takeEvents();
  p.close(client.serial);
  p.close(client.serial - 1);
  EXPECT_TRUE(p.events.empty());
}

TEST(RoomProtocolParse, SessionCodesCloseWithTheirReason) {
  const std::vector<std::pair<std::string, RoomCloseReason>> codes = {
      {"already_connected", RoomCloseReason::already_connected},
      {"session_replaced", RoomCloseReason::session_replaced},
      {"takeover_busy", RoomCloseReason::takeover_busy},
      {"incompatible_contract", RoomCloseReason::incompatible_contract}};
  for (const auto& [code, reason] : codes) {
    // The clients have not authenticated yet: the server may turn a connection away with these
    // codes before it has heard anything.
    RoomClient client = clientIn(Start::connecting);
    client.feed({{"type", "error"}, {"code", code}});
    EXPECT_EQ(client.protocol.state, RoomConnectionState::closed) << code;
    EXPECT_EQ(client.protocol.closeReason, reason) << code;
  }
}

TEST(RoomProtocolParse, WelcomeMembers) {
  struct Case {
    const char* name;
    std::function<void(RoomJson&)> change;
    bool closes;
  };
  // Each change breaks one member of an otherwise good welcome, and limits come in pairs where the
  // last good value is tested too. The largest session is 2^53 - 1, the next number closes. A
  // missing session is allowed, but an explicit 0 is not, since 0 is what the client holds when
  // none was given.
  const std::vector<Case> cases = {
      {"as sent", [](RoomJson&) {}, false},
      {"no session", [](RoomJson& w) { w.erase("session"); }, false},
      {"session 0", [](RoomJson& w) { w["session"] = 0; }, true},
      {"largest session", [](RoomJson& w) { w["session"] = 9007199254740991ULL; }, false},
      {"session 2^53", [](RoomJson& w) { w["session"] = 9007199254740992ULL; }, true},
      {"language fr", [](RoomJson& w) { w["language"] = "fr"; }, true},
      {"other protocol", [](RoomJson& w) { w["protocol"] = 21; }, true},
      {"17 capabilities",
       [](RoomJson& w) {
         // The list is replaced and not extended, so the count is exactly 17. The 16 equal,
         // unknown words below are accepted, so it is the number that closes and not the word.
         w["capabilities"] = RoomJson::array();
         for (int i = 0; i < 17; ++i) w["capabilities"].push_back("x");
       },
       true},
      {"16 capabilities",
       [](RoomJson& w) {
         w["capabilities"] = RoomJson::array();
         for (int i = 0; i < 16; ++i) w["capabilities"].push_back("x");
       },
       false},
      {"identity without id", [](RoomJson& w) { w.erase("accountId"); }, true},
      {"id with a letter", [](RoomJson& w) { w["accountId"] = "1a"; }, true},
      {"instance in capitals", [](RoomJson& w) { w["instance"] = "0123456789ABCDEF01234567"; }, true},
      {"instance of 23", [](RoomJson& w) { w["instance"] = "0123456789abcdef0123456"; }, true},
      {"account of 25 bytes", [](RoomJson& w) { w["account"] = std::string(25, 'a'); }, true},
      {"room chat in general", [](RoomJson& w) { w["general"].push_back(test::chatJson("room", 1, "bo", "x")); }, true},
      {"101 general entries",
       [](RoomJson& w) {
         // The sequences rise from 1 without a repeat, which leaves the number of entries as the
         // only fault.
         for (int i = 1; i <= 101; ++i) w["general"].push_back(test::chatJson("general", i, "bo", "x"));
       },
       true},
  };
  for (const Case& test : cases) {
    RoomClient client = clientIn(Start::authenticating);
    RoomJson welcome = test::welcomeJson();
    test.change(welcome);
    client.feed(welcome);
    // Comparing the two truths covers both directions: a bad welcome that is accepted fails, and
    // so does a good one that closes.
    EXPECT_EQ(client.protocol.state == RoomConnectionState::closed, test.closes) << test.name;
  }
  RoomClient client = clientIn(Start::authenticating);
  RoomJson welcome = test::welcomeJson();
  welcome.erase("session");
  client.feed(welcome);
  EXPECT_EQ(client.protocol.session, 0u);
  RoomClient contract = clientIn(Start::authenticating);
  // The welcome is still without a session, which is no fault, so the protocol number alone
  // closes. Of the welcome's faults this one is tested for its reason, which tells the player that
  // the versions do not fit.
  welcome["protocol"] = 21;
  contract.feed(welcome);
  EXPECT_EQ(contract.protocol.closeReason, RoomCloseReason::incompatible_contract);
}

TEST(RoomProtocolParse, ResumedWelcomeKeepsTheHistories) {
  RoomClient client;
  client.authenticate();
  RoomJson welcome = test::welcomeJson();
  welcome["general"].push_back(test::chatJson("general", 4, "bo", "morning"));
  client.feed(welcome);
  RoomJson room = test::roomJson(1, 3);
  // The client asked for a fresh membership, so there is nothing it could have missed, and a room
  // text that brings old entries contradicts its own missing resumed mark.
  room["history"].push_back(test::chatJson("room", 1, "bo", "first"));
  client.feed(room);  // not resumed: a history with entries is refused
  EXPECT_EQ(client.protocol.state, RoomConnectionState::closed);

  // The refused room text closed the connection, so the session is begun again, this time with a
  // room text without entries.
  client.serial = client.protocol.begin("home", true, false);
  client.protocol.authenticate(client.serial, "<t>");
  client.feed(welcome);
  client.feed(test::roomJson(1, 3));
  // Sequence 4 is above the room's revision 3. The entry is kept and moves the point to resume
  // after from 3 to 4.
  client.feed(test::chatJson("room", 4, "bo", "later"));
  ASSERT_EQ(client.protocol.roomHistory.size(), 1u);
  EXPECT_EQ(client.protocol.generalHistory.size(), 1u);
  EXPECT_EQ(client.protocol.after, 4u);

  // Same instance, account and id: both histories stay, and the repeated general entry is not doubled.
  client.protocol.close(client.serial);
  client.serial = client.protocol.begin("home", true, false);
  client.protocol.authenticate(client.serial, "<t>");
  // The welcome brings the general entry with sequence 4 a second time. It is recognised by its
  // sequence, so the history keeps one entry instead of two.
  client.feed(welcome);
  EXPECT_EQ(client.protocol.roomHistory.size(), 1u);
  EXPECT_EQ(client.protocol.generalHistory.size(), 1u);
  EXPECT_EQ(client.protocol.membership, 1u);
  EXPECT_EQ(client.protocol.after, 4u);
  // A resumed room continues after the last sequence with rising entries.
  RoomJson resumed = test::roomJson(1, 8);
  resumed["resumed"] = true;
  resumed["history"].push_back(test::chatJson("room", 6, "bo", "missed"));
  resumed["history"].push_back(test::chatJson("room", 7, "bo", "missed too"));
  client.feed(resumed);
  EXPECT_EQ(client.protocol.state, RoomConnectionState::connected);
  EXPECT_EQ(client.protocol.roomHistory.size(), 3u);

  // A welcome without an instance starts afresh.
  client.protocol.close(client.serial);
  client.serial = client.protocol.begin("home", true, false);
  client.protocol.authenticate(client.serial, "<t>");
  // Without an instance the client cannot tell that it is the same server run, so the numbers it
  // remembered mean nothing. Room history and membership are dropped, even though begin was asked
  // to keep them.
  welcome.erase("instance");
  client.feed(welcome);
  EXPECT_TRUE(client.protocol.roomHistory.empty());
  EXPECT_EQ(client.protocol.generalHistory.size(), 1u);  // the welcome's own general entry
  EXPECT_EQ(client.protocol.membership, 0u);
}

TEST(RoomProtocolParse, LanguageRequestsAndReplies) {
  RoomClient client;
  client.authenticate();
  client.sent();
  RoomJson welcome = test::welcomeJson();
  // The client wants English and the server answers with German. The client then sends its join
  // first and the language request second, which is why index 1 is compared.
  welcome["language"] = "de";
  client.feed(welcome);
  const auto texts = client.sent();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], R"({"language":"en","request":1,"type":"language"})");
  // One request has been made, so 1 is the only number that can be answered. Taking a reply with
  // any other number would set a language that was not asked for, and the server's language stays
  // at de until the right one comes.
  client.feed({{"type", "language"}, {"request", 2}, {"language", "en"}});  // a future request
  client.feed({{"type", "language"}, {"request", 0}, {"language", "en"}});  // an old one
  EXPECT_EQ(client.protocol.serverLanguage, "de");
  client.feed({{"type", "language"}, {"request", 1}, {"language", "en"}});
  EXPECT_EQ(client.protocol.serverLanguage, "en");
  EXPECT_EQ(client.protocol.languageAcknowledged, 1u);
}

TEST(RoomProtocolParse, RoomRosterLimits) {
  struct Case {
    const char* name;
    std::function<void(RoomJson&)> change;
    bool closes;
  };
  // Returns a change that replaces the whole room text. The count is captured by value because the
  // returned function outlives this call, and every player gets a separate id from 1000 on, so the
  // number of players is the only thing tested.
  const auto many = [](int count) {
    return [count](RoomJson& room) {
      std::vector<std::pair<std::string, std::string>> others;
      for (int i = 0; i < count; ++i) others.push_back({"p" + std::to_string(i), std::to_string(1000 + i)});
      room = test::roomJson(1, 1, others);
    };
  };
  // The unchanged room lists bo with the id 202 at revision 1, and the client itself is ana with
  // the id 101. Players, availability and identities must agree with each other: every listed
  // player has an availability and nobody else does.
  const std::vector<Case> cases = {
      {"128 players", many(128), false},
      {"129 players", many(129), true},
      {"extra availability member", [](RoomJson& r) { r["availability"]["ghost"] = "busy"; }, true},
      {"missing availability", [](RoomJson& r) { r["availability"].erase("bo"); }, true},
      {"own account listed",
       [](RoomJson& r) {
         // The account gets an availability along with its place in the list, otherwise the
         // missing one would already close and the rule about the own account would go untested.
         r["players"].push_back("ana");
         r["availability"]["ana"] = "busy";
       },
       true},
      {"own identity", [](RoomJson& r) { r["identities"]["bo"] = "101"; }, true},
      {"shared identity",
       [](RoomJson& r) {
         // The new player is complete in all three members, so only the id 202, which bo already
         // has, is at fault.
         r["players"].push_back("cy");
         r["availability"]["cy"] = "busy";
         r["identities"]["cy"] = "202";
       },
       true},
      {"bad availability word", [](RoomJson& r) { r["availability"]["bo"] = "asleep"; }, true},
      {"membership above revision", [](RoomJson& r) { r["membership"] = 2; }, true},
      {"membership 0", [](RoomJson& r) { r["membership"] = 0; }, true},
      {"nickname of spaces",
       [](RoomJson& r) {
         // The double braces make an object with the member bo and not a list of two words: the
         // JSON library reads a list of pairs that each start with a string as an object.
         r["nicknames"] = {{"bo", "  "}};
       },
       true},
      {"fitting nickname",
       [](RoomJson& r) {
         r["nicknames"] = {{"bo", "Bo"}};
       },
       false},
  };
  for (const Case& test : cases) {
    RoomClient client = clientIn(Start::joining);
    RoomJson room = test::roomJson(1, 1, {{"bo", "202"}});
    test.change(room);
    client.feed(room);
    EXPECT_EQ(client.protocol.state == RoomConnectionState::closed, test.closes) << test.name;
  }
  // Another generation or room is ignored; a stale revision is ignored only once connected.
  RoomClient client = clientIn(Start::joining);
  // The join went out with generation 1 for the room home. These two texts answer some other join,
  // and the client goes on waiting for its own.
  client.feed(test::roomJson(2, 1));
  client.feed(test::roomJson(1, 1, {}, "elsewhere"));
  EXPECT_EQ(client.protocol.state, RoomConnectionState::joining);
  client.feed(test::roomJson(1, 5));
  EXPECT_EQ(client.protocol.state, RoomConnectionState::connected);
  // Revision 5 is not above the 5 already held, so bo is not taken over from it. The same list
  // with revision 6 is, which shows that the revision made the difference.
  client.feed(test::roomJson(1, 5, {{"bo", "202"}}));
  EXPECT_TRUE(client.protocol.players.empty());
  client.feed(test::roomJson(1, 6, {{"bo", "202"}}));
  EXPECT_EQ(client.protocol.players.size(), 1u);
}

TEST(RoomProtocolParse, PeopleComeGoAndChangeTheirPresence) {
  RoomClient client = clientIn(Start::connected);
  RoomProtocol& p = client.protocol;
  // The revision must be above the 1 from clientIn for the arrival to count. The name in the event
  // is the nickname if the message has one.
  client.feed({{"type", "entered"},
               {"room", "home"},
               {"revision", 2},
               {"account", "cy"},
               {"availability", "busy"},
               {"accountId", "303"},
               {"nickname", "Cyra"}});
  ASSERT_EQ(p.events.size(), 1u);
  EXPECT_EQ(p.events[0].kind, RoomEventKind::entered);
  EXPECT_EQ(p.events[0].displayName, "Cyra");
  EXPECT_EQ(p.players.at("cy").accountId, "303");
  // Already there: the revision moves, no event.
  client.feed({{"type", "entered"}, {"room", "home"}, {"revision", 3}, {"account", "cy"}, {"availability", "busy"}});
  // Nobody called zed was in the room. Such a departure is no fault: the revision goes up to 4 and
  // no event is queued.
  client.feed({{"type", "left"}, {"room", "home"}, {"revision", 4}, {"account", "zed"}});
  EXPECT_EQ(p.roomRevision, 4u);
  EXPECT_EQ(p.events.size(), 1u);
  client.feed({{"type", "presence"},
               {"room", "home"},
               {"revision", 5},
               {"account", "cy"},
               {"availability", "trade"},
               {"accountId", "303"}});
  EXPECT_EQ(p.players.at("cy").availability, RoomAvailability::trade);
  // A changed availability is stored without an event, so the count is still the one arrival.
  EXPECT_EQ(p.events.size(), 1u);
  client.feed({{"type", "left"}, {"room", "home"}, {"revision", 6}, {"account", "cy"}});
  EXPECT_EQ(p.events.back().kind, RoomEventKind::left);
  EXPECT_EQ(p.events.back().displayName, "Cyra");  // the name from before the player left

  struct Case {
    const char* name;
    RoomJson message;
    const char* why;
  };
  // All rows carry revision 9, so none is skipped as old and the fault itself has to close. The
  // last word of a row only labels a failure; the test checks the close, not which rule caused it.
  const std::vector<Case> faults = {
      {"own account",
       {{"type", "entered"}, {"room", "home"}, {"revision", 9}, {"account", "ana"}, {"availability", "busy"}},
       "invalid_roster"},
      {"taken identity",
       {{"type", "entered"},
        {"room", "home"},
        {"revision", 9},
        {"account", "dee"},
        {"availability", "busy"},
        {"accountId", "202"}},
       "invalid_roster"},
      {"presence of an absent player",
       {{"type", "presence"}, {"room", "home"}, {"revision", 9}, {"account", "dee"}, {"availability", "busy"}},
       "invalid_presence"},
      {"presence with a changed identity",
       {{"type", "presence"},
        {"room", "home"},
        {"revision", 9},
        {"account", "bo"},
        {"availability", "busy"},
        {"accountId", "909"}},
       "changed_identity"},
      {"movement into another room",
       {{"type", "entered"},
        {"room", "home"},
        {"revision", 9},
        {"account", "dee"},
        {"availability", "busy"},
        {"from", "home"},
        {"to", "field"}},
       "invalid_movement"},
      {"travel with a fourth member",
       {{"type", "entered"},
        {"room", "home"},
        {"revision", 9},
        {"account", "dee"},
        {"availability", "busy"},
        {"from", "field"},
        {"to", "home"},
        {"travel", {{"kind", "fly"}, {"species", 25}, {"nickname", ""}, {"x", 1}}}},
       "invalid_travel"},
  };
  for (const Case& test : faults) {
    RoomClient faulty = clientIn(Start::connected);
    // The renderer is set before the message is fed, so the row with travel has one at hand and
    // cannot depend on its absence.
    faulty.protocol.setRenderText([](const ScriptMessage& message) { return message.key; });
    faulty.feed(test.message);
    EXPECT_EQ(faulty.protocol.state, RoomConnectionState::closed) << test.name << " (" << test.why << ")";
  }

  // A travelling player's arrival is told with the travel notice.
  RoomClient travel = clientIn(Start::connected);
  travel.protocol.setRenderText([](const ScriptMessage& message) {
    // The actor must be a plain string, or std::get throws. As this message brings no nickname,
    // the account name dee is what appears in the event.
    return message.key + ":" + std::get<std::string>(message.parameters.at("actor"));
  });
  travel.feed({{"type", "entered"},
               {"room", "home"},
               {"revision", 2},
               {"account", "dee"},
               {"availability", "busy"},
               {"from", "field"},
               {"to", "home"},
               {"travel", {{"kind", "surf"}, {"species", 7}, {"nickname", ""}}}});
  ASSERT_EQ(travel.protocol.events.size(), 1u);
  EXPECT_EQ(travel.protocol.events[0].text, "environment.travel.surf.arrived:dee");
}

TEST(RoomProtocolParse, ChatChannelsSequencesAndHistories) {
  RoomClient client = clientIn(Start::joining);
  RoomProtocol& p = client.protocol;
  // General chat does not depend on a room and is taken as soon as the welcome is through. Room
  // chat has to wait for the room text, whose revision decides which entries are new.
  client.feed(test::chatJson("general", 1, "bo", "taken while joining"));
  client.feed(test::chatJson("room", 2, "bo", "not while joining"));
  EXPECT_EQ(p.generalHistory.size(), 1u);
  EXPECT_TRUE(p.roomHistory.empty());
  client.feed(test::roomJson(1, 5));
  // The room revision 5 already covers this entry. Sequence 6 is the first one above it, and it is
  // then itself the mark that the repeated 6 fails to pass.
  client.feed(test::chatJson("room", 5, "bo", "not above the room revision"));
  client.feed(test::chatJson("room", 6, "bo", "fresh"));
  client.feed(test::chatJson("room", 6, "bo", "repeated"));
  ASSERT_EQ(p.roomHistory.size(), 1u);
  EXPECT_EQ(p.roomHistory[0].text, "fresh");
  // The general channel keeps its own sequence: 1 is old here because of the general entry taken
  // at the start, whatever number the room has reached.
  client.feed(test::chatJson("general", 1, "bo", "stale general"));
  EXPECT_EQ(p.generalHistory.size(), 1u);
  client.feed(test::chatJson("lobby", 9, "bo", "x"));
  EXPECT_EQ(p.state, RoomConnectionState::closed);

  // The 101st entry of a channel drops the oldest; local and character entries skip the sequence rule.
  RoomProtocol history;
  for (std::uint64_t i = 1; i <= 101; ++i) {
    RoomChatMessage message;
    message.channel = ChatChannel::general;
    message.sequence = i;
    message.text = std::to_string(i);
    // The last argument decides about the event. These 101 calls pass false and the local entry
    // below passes true, so one event remains at the end.
    history.addChatMessage(message, false);
  }
  ASSERT_EQ(history.generalHistory.size(), 100u);
  EXPECT_EQ(history.generalHistory.front().text, "2");
  // The local entry has no sequence and still takes a place. It pushes out "2", so the history now
  // runs from "3" to "101" and ends with "mine".
  history.addLocalChat(ChatChannel::general, "mine", true);
  // The calls below read the channel that is selected, so the client has to be switched to the
  // general one first. They count backwards from 1, the newest entry, up to 100, the oldest.
  history.toggleChannel();
  EXPECT_EQ(history.recentChat(1)->text, "mine");
  EXPECT_EQ(history.recentChat(2)->text, "101");
  EXPECT_EQ(history.recentChat(100)->text, "3");
  EXPECT_FALSE(history.recentChat(0).has_value());
  EXPECT_FALSE(history.recentChat(101).has_value());
  EXPECT_EQ(history.events.size(), 1u);
}

TEST(RoomProtocolParse, BlockedPlayersStayOut) {
  RoomClient client = clientIn(Start::connected);
  RoomProtocol& p = client.protocol;
  // Only this entry carries the id 202. The next one comes without an id, which matters below:
  // blocking works by id and not by account name.
  client.feed(test::chatJson("general", 1, "bo", "before", "202"));
  client.feed(test::chatJson("general", 2, "cy", "no identity"));
  ASSERT_EQ(p.events.size(), 2u);

  struct Case {
    const char* name;
    std::map<std::string, std::string> entries;
  };
  std::map<std::string, std::string> tooMany;
  // The keys are all different and well formed, so the map really has 129 entries and is refused
  // for its size alone.
  for (int i = 0; i < 129; ++i) tooMany[std::to_string(5000 + i)] = "p";
  const std::vector<Case> refused = {
      {"129 entries", tooMany},
      {"own identity", {{"101", "ana"}}},
      {"a letter in the key", {{"20a", "bo"}}},
      {"empty name", {{"202", ""}}},
      {"name of 25 bytes", {{"202", std::string(25, 'b')}}},
      {"key of 21 digits", {{std::string(21, '1'), "bo"}}},
  };
  // A valid list is in place before the refusals, so that a rejected one can be seen to have
  // changed nothing: everything is checked before the old list is replaced.
  p.setBlocked({{"909", "old"}});
  for (const Case& test : refused) {
    EXPECT_THROW(p.setBlocked(test.entries), std::invalid_argument) << test.name;
    EXPECT_EQ(p.blocked, (std::map<std::string, std::string>{{"909", "old"}})) << test.name;
  }
  // A bad key and an unsuitable list have different errors. The id 101 is well formed but the
  // player's own, whereas x is no id at all.
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { p.setBlocked({{"101", "ana"}}); }), "invalid_blocks");
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { p.setBlocked({{"x", "ana"}}); }), "invalid_identity");

  // Blocking removes the account's entries from the history and the waiting events; unknown identities stay.
  p.setBlocked({{"202", "bo"}});
  ASSERT_EQ(p.generalHistory.size(), 1u);
  EXPECT_EQ(p.generalHistory[0].account, "cy");
  ASSERT_EQ(p.events.size(), 1u);
  // The sequences 3 and 4 are new in their channels, so the block is the only reason why these
  // entries appear neither in a history nor as an event.
  client.feed(test::chatJson("general", 3, "bo", "after", "202"));
  client.feed(test::chatJson("room", 4, "bo", "after", "202"));
  EXPECT_EQ(p.generalHistory.size(), 1u);
  EXPECT_TRUE(p.roomHistory.empty());
  EXPECT_EQ(p.events.size(), 1u);

  // An offer from a blocked player is declined at once and never shown.
  p.takeEvents();
  // The offer names only the account bo. The id 202 that is blocked has to come from the list of
  // players in the room, where clientIn put it.
  client.feed(test::invitationJson(5, "offered", "bo", "ana"));
  EXPECT_FALSE(p.invitation.has_value());
  EXPECT_TRUE(p.events.empty());
  // The revision moves on although the offer is hidden. The same offer fed again would be old and
  // not be declined a second time.
  EXPECT_EQ(p.invitationRevision, 5u);
  EXPECT_EQ(client.sent(),
            (std::vector<std::string>{R"({"answer":"decline","generation":1,"id":"1","invitation":")" +
                                      test::kInvitationId + R"(","room":"home","type":"invitation.respond"})"}));
  EXPECT_FALSE(p.invite("bo", false));
}

TEST(RoomProtocolParse, InvitationsAndEncounters) {
  RoomClient client = clientIn(Start::connected);
  RoomProtocol& p = client.protocol;
  RoomJson busy = test::invitationJson(2, "declined", "ana", "bo");
  // The one reason that gets a status of its own is busy. An unfamiliar one such as "later" is no
  // fault and ends as a plain decline.
  busy["reason"] = "busy";
  client.feed(busy);
  EXPECT_EQ(p.invitation->status, RoomInvitationStatus::declined_busy);
  RoomJson declined = test::invitationJson(3, "declined", "ana", "bo");
  declined["reason"] = "later";
  client.feed(declined);
  EXPECT_EQ(p.invitation->status, RoomInvitationStatus::declined);
  client.feed(test::invitationJson(3, "offered", "bo", "ana"));  // not above the revision
  EXPECT_EQ(p.invitation->status, RoomInvitationStatus::declined);
  EXPECT_EQ(p.events.back().kind, RoomEventKind::invitation);

  struct Case {
    const char* name;
    RoomJson message;
  };
  // The revision 9 is new in every row, so the message is really examined. An invitation must have
  // the player at exactly one end: bo to cy has it at neither, ana to ana at both.
  const std::vector<Case> faults = {
      {"kind", test::invitationJson(9, "offered", "bo", "ana", "race")},
      {"status", test::invitationJson(9, "pondering", "bo", "ana")},
      {"between others", test::invitationJson(9, "offered", "bo", "cy")},
      {"to oneself", test::invitationJson(9, "offered", "ana", "ana")},
  };
  for (const Case& test : faults) {
    RoomClient faulty = clientIn(Start::connected);
    faulty.feed(test.message);
    EXPECT_EQ(faulty.protocol.state, RoomConnectionState::closed) << test.name;
  }

  // Ready for one invitation: another is ignored and does not move the revision.
  client.feed(test::invitationJson(4, "accepted", "bo", "ana"));
  // Declaring readiness binds the client to this invitation, and the encounter further down is
  // accepted only because of it.
  ASSERT_TRUE(p.invitationReady("YORL_TEAM 2\n1\n", test::kRules));
  RoomJson other = test::invitationJson(5, "offered", "bo", "ana");
  // The id has the right form, 32 hex digits, so it is ignored for being another invitation and
  // not refused as malformed.
  other["invitation"] = std::string(32, 'f');
  client.feed(other);
  EXPECT_EQ(p.invitationRevision, 4u);

  // The encounter: a 31-character id closes; the confirmed one is kept and a second is ignored.
  RoomClient shortId = clientIn(Start::connected);
  // Cutting off the first character leaves 31. This client has declared nothing and would ignore a
  // well-formed encounter, so the form is checked before that.
  shortId.feed({{"type", "encounter"}, {"id", test::kInvitationId.substr(1)}, {"kind", "battle"}, {"confirmed", true}});
  EXPECT_EQ(shortId.protocol.state, RoomConnectionState::closed);
  client.feed({{"type", "encounter"}, {"id", test::kInvitationId}, {"kind", "battle"}, {"confirmed", true}});
  ASSERT_TRUE(p.encounterNotice.has_value());
  EXPECT_TRUE(p.encounterNotice->confirmed);
  // The encounter takes the place of the invitation it came from. The readiness stays until
  // clearInvitation, which drops all three together.
  EXPECT_FALSE(p.invitation.has_value());
  // If the second notice were taken, it would turn the confirmed encounter back into an
  // unconfirmed one.
  client.feed({{"type", "encounter"}, {"id", test::kInvitationId}, {"kind", "battle"}, {"confirmed", false}});
  EXPECT_TRUE(p.encounterNotice->confirmed);
  p.clearInvitation();
  EXPECT_FALSE(p.ready || p.encounterNotice || p.invitation);
}

TEST(RoomProtocolState, BeginResetAndRoomChange) {
  RoomClient client = clientIn(Start::connected);
  RoomProtocol& p = client.protocol;
  // Asking to keep the session needs a closed connection. The begin with false near the end of
  // this test starts over without a close before it.
  EXPECT_THROW(p.begin("home", true, false), std::logic_error);  // not closed
  client.feed(test::chatJson("room", 2, "bo", "hi"));
  client.feed(test::chatJson("general", 2, "bo", "hi"));
  p.setBlocked({{"909", "old"}});
  p.chat(true, "queued chat");
  // Changing to the room the client is already in does nothing, so the generation stays at 1 and
  // the entries fed above survive until the real change.
  p.changeRoom("home", std::nullopt);
  EXPECT_EQ(p.generation, 1u);
  p.changeRoom("field", std::nullopt);
  EXPECT_EQ(p.generation, 2u);
  EXPECT_TRUE(p.players.empty());
  EXPECT_TRUE(p.roomHistory.empty());
  EXPECT_EQ(p.generalHistory.size(), 1u);
  ASSERT_EQ(p.outgoing.size(), 2u);  // the chat stays, the join follows
  EXPECT_EQ(p.events.size(), 1u);    // the general chat event stays, the room's are gone

  // The room text must name generation 2, raised by the change, or it would be ignored as an
  // answer to the first join.
  client.feed(test::roomJson(2, 3, {}, "field"));
  p.close(client.serial);
  const auto before = p.connection;
  // Each begin hands out the next number, and this is what makes calls with the number of an
  // earlier connection recognisable as old.
  EXPECT_EQ(p.begin("field", true, false), before + 1);
  EXPECT_EQ(p.account, "ana");
  EXPECT_EQ(p.instance, test::kInstance);
  EXPECT_EQ(p.generalHistory.size(), 1u);
  EXPECT_EQ(p.blocked.size(), 1u);
  p.setLanguage("de");
  // With false everything that belongs to the account goes: its name, the general history and the
  // blocks. Nickname and language are the player's own settings and outlive it.
  p.begin("field", false, false);
  EXPECT_TRUE(p.account.empty());
  EXPECT_TRUE(p.generalHistory.empty());
  EXPECT_TRUE(p.blocked.empty());
  EXPECT_EQ(p.nickname, "Ana");
  EXPECT_EQ(p.language, "de");
}

TEST(RoomProtocolReaders, FieldRules) {
  const auto field = [](const char* text) { return RoomJson::parse(text); };
  // The values are parsed from text, so each number has the type the JSON reader gives it. Zero is
  // accepted; negative, fractional and quoted numbers are refused and not converted.
  EXPECT_EQ(readUnsignedField(field(R"({"n":0})"), "n"), 0u);
  EXPECT_THROW(readUnsignedField(field(R"({"n":-1})"), "n"), std::invalid_argument);
  EXPECT_THROW(readUnsignedField(field(R"({"n":1.5})"), "n"), std::invalid_argument);
  EXPECT_THROW(readUnsignedField(field(R"({"n":"1"})"), "n"), std::invalid_argument);
  EXPECT_EQ(readAccountId("0"), "0");
  // Twenty nines do not fit into an unsigned 64-bit number, so ids have to stay strings
  // throughout. For the same reason the bare number 12 below is refused.
  EXPECT_EQ(readAccountId(std::string(20, '9')), std::string(20, '9'));
  for (const RoomJson& bad : {RoomJson(std::string(21, '9')), RoomJson(""), RoomJson(12)})
    EXPECT_THROW(readAccountId(bad), std::invalid_argument) << bad.dump();

  // The result is the text of the error, or an empty string if nothing was thrown, so good and bad
  // values can be checked in the same way.
  const auto travel = [](RoomJson value) { return scriptProtocol::test::refusalOf([&] { readPlayerTravel(value); }); };
  const RoomJson good = {{"kind", "waterfall_up"}, {"species", 25}, {"nickname", ""}};
  EXPECT_EQ(travel(good), "");
  // Each row overwrites or adds one member of the good value. The species 265 is refused although
  // 494 is too, so the rule is more than one upper limit. The row "extra" shows that a fourth
  // member is not tolerated.
  for (const auto& [member, value] : std::vector<std::pair<std::string, RoomJson>>{{"species", 0},
                                                                                   {"species", 494},
                                                                                   {"species", 265},
                                                                                   {"kind", "swim"},
                                                                                   {"nickname", std::string(193, 'n')},
                                                                                   {"extra", 1}}) {
    RoomJson bad = good;
    bad[member] = value;
    EXPECT_EQ(travel(bad), "invalid_travel") << member;
  }
  RoomProtocol p;
  // The last argument chooses the ending of the key, here arrived. The nickname is empty, so the
  // message refers to the text of species 25 instead of a fixed name, and the reader's language
  // can decide what it says.
  const ScriptMessage name = p.travelEventName(readPlayerTravel(good), "Ana", true);
  EXPECT_EQ(name.key, "environment.travel.waterfall_up.arrived");
  EXPECT_EQ(std::get<ScriptTextRef>(name.parameters.at("zevuduz")).key, "terms.species.25");
  EXPECT_EQ(playerTravelJson(readPlayerTravel(good)).dump(), R"({"kind":"waterfall_up","nickname":"","species":25})");
  // Writing checks the kind as well and throws for an unknown one, so such a travel cannot reach
  // the wire.
  EXPECT_THROW(playerTravelJson(PlayerTravel{"hover", 25, ""}), std::out_of_range);
  // The arguments are from, to and the room the client is in. Exactly one of the first two must be
  // that room; if neither or both are, there is no direction.
  EXPECT_EQ(movementDirection("a", "home", "home"), MovementDirection::arrives);
  EXPECT_EQ(movementDirection("home", "b", "home"), MovementDirection::leaves);
  EXPECT_FALSE(movementDirection("a", "b", "home").has_value());
  EXPECT_FALSE(movementDirection("home", "home", "home").has_value());
  EXPECT_TRUE(isValidRoomNickname(""));
  EXPECT_FALSE(isValidRoomNickname(std::string(33, 'a')));
  EXPECT_FALSE(isValidRoomNickname("\xEF\xBF\xBE"));  // U+FFFE
  // A nickname may be empty, as above, but not blank: a single space throws.
  EXPECT_THROW(p.setNickname(" "), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
