// What the client sends to the room server: the exact bytes of every message kind, the refusals of each request,
// the queue limit and the length limit of the room connection.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shipped_world.h"
#include "online/online_team.h"
#include "online/room_protocol.h"
#include "room_protocol_fixture.h"
#include "script/protocol/protocol_fixture.h"

namespace yorl {
namespace {

using test::RoomClient;
using test::RoomJson;

// The first authenticate takes the state from connecting to authenticating, and the sending
// depends on that state and on the connection number, so the later calls find nothing to do. The
// text is compared whole, which pins the order of its members as well as their values.
TEST(RoomProtocolOutgoing, AuthenticateIsExactAndSentOnce) {
  RoomClient client;
  client.authenticate(true);
  EXPECT_EQ(client.protocol.state, RoomConnectionState::authenticating);
  // The wish to take over is spent once it is in the text: the flag is already down here, while
  // the queued text below still carries "takeover":true.
  EXPECT_FALSE(client.protocol.takeover);
  // The first of these calls has the right number but comes too late, the second has an older
  // number; neither may add a second text to the one compared below.
  client.protocol.authenticate(client.serial, "<t>");
  client.protocol.authenticate(client.serial - 1, "<t>");
  EXPECT_EQ(client.sent(), (std::vector<std::string>{
                               R"({"compatibility":{"network":22,"save":10,"scriptApi":8,"world":31},"language":"en",)"
                               R"("protocol":22,"takeover":true,"token":"<t>","type":"authenticate"})"}));

  // An older connection number or another state queues nothing.
  RoomProtocol idle;
  // The number passed here is the protocol's own, so it is the state alone that refuses: nothing
  // has been begun yet.
  idle.authenticate(idle.connection, "t");
  const auto serial = idle.begin("home", false, false);
  idle.authenticate(serial - 1, "t");
  EXPECT_TRUE(idle.takeOutgoing().empty());
  idle.authenticate(serial, "t");
  // Without a takeover the member is left out altogether instead of being sent as false.
  EXPECT_EQ(idle.takeOutgoing().at(0).find("takeover"), std::string::npos);
}

TEST(RoomProtocolOutgoing, JoinsCarryPresenceResumeAndTravel) {
  RoomClient client;
  client.authenticate();
  // Taking the texts empties the queue. The authenticate text has to go here, or it would stand
  // before the join in the next comparison.
  client.sent();
  client.feed(test::welcomeJson());
  EXPECT_EQ(client.sent(),
            (std::vector<std::string>{R"({"availability":"available","generation":1,"nickname":"Ana","presence":true,)"
                                      R"("room":"home","rules":")" +
                                      test::kRules + R"(","type":"join"})"}));
  client.feed(test::roomJson(1, 4));
  EXPECT_EQ(client.protocol.membership, 1u);
  // The room text has generation 1 and revision 4. That revision becomes the point to resume after
  // until a later room text or chat entry moves it.
  EXPECT_EQ(client.protocol.after, 4u);

  // A room change joins again with the travel and one generation more, and forgets the membership.
  client.protocol.changeRoom("field", PlayerTravel{"surf", 7, "Wave"});
  EXPECT_EQ(client.sent(),
            (std::vector<std::string>{R"({"availability":"available","generation":2,"nickname":"Ana","presence":true,)"
                                      R"("room":"field","rules":")" +
                                      test::kRules +
                                      R"(","travel":{"kind":"surf","nickname":"Wave","species":7},)"
                                      R"("type":"join"})"}));
  EXPECT_EQ(client.protocol.state, RoomConnectionState::joining);

  // A resumed connection on the same instance asks to continue its membership.
  client.feed(test::roomJson(2, 9, {}, "field"));
  // Before this close the room was joined under generation 2 with revision 9. The new connection
  // counts generations from 1 again, so the join below says generation 1 while its resume part
  // names revision 9 and membership 1 from the old connection.
  client.protocol.close(client.serial);
  client.serial = client.protocol.begin("field", true, false);
  client.protocol.authenticate(client.serial, "<t>");
  client.sent();
  client.feed(test::welcomeJson());
  EXPECT_EQ(client.sent(),
            (std::vector<std::string>{R"({"availability":"available","generation":1,"nickname":"Ana","presence":true,)"
                                      R"("resume":{"after":9,"instance":"0123456789abcdef01234567","membership":1},)"
                                      R"("room":"field","rules":")" +
                                      test::kRules + R"(","type":"join"})"}));

  // Without presence and without an instance: neither availability nor resume.
  RoomClient plain;
  plain.authenticate();
  plain.sent();
  test::WelcomeShape shape;
  // Both optional parts are switched off in one welcome: presence governs the two members
  // availability and presence, the instance governs resume. The nickname does not depend on either
  // and is still sent.
  shape.presence = false;
  shape.instance = "";
  plain.feed(test::welcomeJson(shape));
  EXPECT_EQ(plain.sent(), (std::vector<std::string>{R"({"generation":1,"nickname":"Ana","room":"home","rules":")" +
                                                    test::kRules + R"(","type":"join"})"}));
}

// The requests share one counter for their ids, so their order in this test fixes every number:
// chat, chat, presence and players take 1 to 4, and the later calls go on to 10. A call inserted
// in between shifts all ids after it.
TEST(RoomProtocolOutgoing, GoldenRequests) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  EXPECT_TRUE(p.chat(false, "hi"));
  EXPECT_TRUE(p.chat(true, "hi"));
  EXPECT_TRUE(p.presence(RoomAvailability::busy));
  EXPECT_TRUE(p.requestPlayers());
  // The language request has its own count, "request":1, and takes no id. That is why the next
  // presence gets id 5 and the invitation after it id 6. General chat in turn names neither room
  // nor generation, as it is not bound to a room.
  p.setLanguage("de");
  EXPECT_EQ(
      client.sent(),
      (std::vector<std::string>{
          R"({"channel":"room","generation":1,"id":"1","room":"home","text":"hi","type":"chat"})",
          R"({"channel":"general","id":"2","text":"hi","type":"chat"})",
          R"({"availability":"busy","availabilityRevision":2,"generation":1,"id":"3","room":"home","type":"presence"})",
          R"({"generation":1,"id":"4","room":"home","type":"players"})",
          R"({"language":"de","request":1,"type":"language"})"}));
  EXPECT_EQ(p.playersRequest, "4");

  // This differs from the busy sent before, so a text with id 5 is queued first and the invitation
  // is found at index 1.
  EXPECT_TRUE(p.presence(RoomAvailability::available));
  EXPECT_TRUE(p.invite("bo", true));
  EXPECT_EQ(client.sent().at(1),
            R"({"generation":1,"id":"6","kind":"trade","room":"home","target":"bo","type":"invite"})");

  client.feed(test::invitationJson(2, "offered", "bo", "ana"));
  EXPECT_FALSE(p.cancelInvitation());  // not the player's own invitation
  // Busy is not an answer of its own on the wire: it goes out as a decline with the reason busy.
  // Accept is still possible afterwards, because answering does not change the invitation held
  // here.
  EXPECT_TRUE(p.respondInvitation(InvitationAnswer::busy));
  EXPECT_TRUE(p.respondInvitation(InvitationAnswer::accept));
  EXPECT_EQ(client.sent(), (std::vector<std::string>{
                               R"({"answer":"decline","generation":1,"id":"7","invitation":")" + test::kInvitationId +
                                   R"(","reason":"busy","room":"home","type":"invitation.respond"})",
                               R"({"answer":"accept","generation":1,"id":"8","invitation":")" + test::kInvitationId +
                                   R"(","room":"home","type":"invitation.respond"})"}));

  // Revision 3 is above the 2 of the offer, otherwise the message would be ignored as stale. The
  // names are swapped, so the player is now the sender: answering is refused and withdrawing
  // allowed, even though the status is already accepted.
  client.feed(test::invitationJson(3, "accepted", "ana", "bo"));
  EXPECT_FALSE(p.respondInvitation(InvitationAnswer::accept));  // sent by the player itself
  EXPECT_TRUE(p.cancelInvitation());
  EXPECT_TRUE(p.invitationReady("YORL_TEAM 2\n1\n", test::kRules));
  EXPECT_EQ(client.sent(),
            (std::vector<std::string>{R"({"generation":1,"id":"9","invitation":")" + test::kInvitationId +
                                          R"(","room":"home","type":"invitation.cancel"})",
                                      R"({"generation":1,"id":"10","invitation":")" + test::kInvitationId +
                                          R"(","room":"home","rules":")" + test::kRules +
                                          R"(","team":"YORL_TEAM 2\n1\n","type":"invitation.ready"})"}));
}

TEST(RoomProtocolOutgoing, PresenceSendsOnlyTheLatestChange) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  // The client already is available after connecting, so the call succeeds without a text: true
  // means the wish is met, not that something was queued.
  EXPECT_TRUE(p.presence(RoomAvailability::available));
  EXPECT_TRUE(client.sent().empty());
  EXPECT_TRUE(p.setAvailability(RoomAvailability::busy));
  EXPECT_TRUE(p.setAvailability(RoomAvailability::battle));
  EXPECT_TRUE(p.presence(RoomAvailability::battle));
  const auto texts = client.sent();
  ASSERT_EQ(texts.size(), 1u);
  // The revision counts changes and not texts. It stands at 1 after the join, busy makes it 2 and
  // battle 3; asking for battle once more leaves it at 3, and the text for busy is not among those
  // sent.
  EXPECT_NE(texts[0].find(R"("availability":"battle","availabilityRevision":3)"), std::string::npos);
  // A number outside the enumeration is a programming error and throws, while none is a known
  // value that cannot be chosen and is merely refused.
  EXPECT_THROW(p.presence(static_cast<RoomAvailability>(5)), std::invalid_argument);
  EXPECT_FALSE(p.setAvailability(RoomAvailability::none));
}

TEST(RoomProtocolOutgoing, ChatTextLimits) {
  RoomClient client;
  client.connect();
  struct Case {
    const char* name;
    std::string text;
    bool queued;
  };
  // The limit counts bytes, and a text is refused when it is wholly blank but not trimmed when it
  // merely starts with a blank. The override case is written as two literals because a hexadecimal
  // escape takes in every hex digit that follows, so \xAE directly before b would read as one
  // longer escape.
  const std::vector<Case> cases = {
      {"2000 bytes", std::string(2000, 'a'), true},
      {"2001 bytes", std::string(2001, 'a'), false},
      {"only spaces", "   ", false},
      {"empty", "", false},
      {"a tab", "a\tb", false},
      {"right-to-left override",
       "a\xE2\x80\xAE"
       "b",
       false},
      {"broken UTF-8", "a\xC3", false},
      {"leading blank kept", " hi", true},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(client.protocol.chat(true, test.text), test.queued) << test.name;
    // Taking the texts in every round keeps the cases apart: the size then tells about this case
    // alone, and the queue does not fill up.
    const auto texts = client.sent();
    EXPECT_EQ(texts.size(), test.queued ? 1u : 0u) << test.name;
    if (test.queued) {
      // The text is read back from the JSON, so the comparison holds whatever escapes the writer
      // chose.
      EXPECT_EQ(RoomJson::parse(texts[0]).at("text"), test.text) << test.name;
    }
  }
}

TEST(RoomProtocolOutgoing, ThirtyTwoTextsWaitAtMost) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  // General chat is used to fill the queue; these 32 requests also bring the request counter to
  // 32. An assertion stops the test here, since the refusals below mean nothing if the queue is
  // not full.
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(p.chat(true, "line " + std::to_string(i)));
  EXPECT_FALSE(p.chat(true, "one more"));
  EXPECT_FALSE(p.requestPlayers());
  EXPECT_FALSE(p.invite("bo", false));
  // The change is recorded though the text cannot wait; it goes out with a later call.
  EXPECT_FALSE(p.presence(RoomAvailability::busy));
  EXPECT_EQ(p.availability, RoomAvailability::busy);
  p.setLanguage("de");  // never refused
  // These are the 32 chats and the language text, which goes past the limit.
  EXPECT_EQ(p.outgoing.size(), 33u);
  // The four refused requests used up no id: a number is spent only on a text that is really
  // queued.
  EXPECT_EQ(p.requestCounter, 32u);

  // environment.player is queued all the same.
  test::ProtocolHost host;
  host.install(p);
  EXPECT_TRUE(p.sendTeam({{25, 5, 0, "Zap"}}));
  EXPECT_EQ(p.outgoing.size(), 34u);
}

TEST(RoomProtocolOutgoing, EnvironmentAndScriptTexts) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  test::ProtocolHost host;
  host.install(p);
  const std::vector<EnvironmentTeamMember> team = {{25, 5, 0, "Zap"}};
  EXPECT_TRUE(p.sendTeam(team));
  // The team is compared with the one last sent. A repeat reports success, yet the queue below
  // holds a single text with sequence 1.
  EXPECT_TRUE(p.sendTeam(team));  // unchanged: nothing sent
  EXPECT_EQ(
      client.sent(),
      (std::vector<std::string>{
          R"({"accountId":"101","generation":1,"payload":{"sequence":1,"team":[{"egg":false,"level":5,"nickname":"Zap",)"
          R"("species":25}]},"room":"home","type":"environment.player"})"}));
  EXPECT_FALSE(p.sendScriptInput(scriptProtocol::ScriptBackInput{}));  // no key predicate yet
  // This predicate accepts every key, so from here on a refusal has another cause. The module
  // "nowhere" is refused all the same, for its own name.
  p.setKeyCheck([](std::string_view) { return true; });
  scriptProtocol::ScriptBackInput back;
  back.interactionId = std::string(48, 'a');
  back.sequence = 2;
  EXPECT_TRUE(p.sendScriptInput(back));
  scriptProtocol::PersonalViewRequest request;
  request.module = "market_days";
  EXPECT_TRUE(p.requestPersonalView(request));
  request.module = "nowhere";
  EXPECT_FALSE(p.requestPersonalView(request));
  const auto texts = client.sent();
  ASSERT_EQ(texts.size(), 2u);
  // The caller leaves the header empty and the protocol fills in room, account id and generation.
  // The expected texts are therefore built with the same encoder and the header home, 101, 1.
  EXPECT_EQ(texts[0], scriptProtocol::encodeScriptInput({{"home", "101", 1}, back}));
  request.module = "market_days";
  request.header = {"home", "101", 1};
  EXPECT_EQ(texts[1], scriptProtocol::encodePersonalViewRequest(request));

  // A new generation starts the team sequence again.
  p.changeRoom("market", std::nullopt);
  EXPECT_EQ(client.sent().size(), 1u);  // the join only: room-bound texts are gone
}

TEST(RoomProtocolOutgoing, ReadyDeclarations) {
  RoomClient client;
  client.connect();
  RoomProtocol& p = client.protocol;
  client.feed(test::invitationJson(2, "accepted", "ana", "bo"));
  struct Case {
    const char* name;
    std::string team;
    std::string rules;
  };
  const std::string header = "YORL_TEAM 2\n";
  // Each row breaks one rule and keeps the other argument valid. The long team is filled up to
  // exactly 32769 bytes including its header, one more than the 32768 used further down.
  const std::vector<Case> refused = {
      {"team without its header", "YORL_TEAM 1\n1\n", test::kRules},
      {"empty team", "", test::kRules},
      {"32769 bytes", header + std::string(32769 - header.size(), 'x'), test::kRules},
      {"another rules tag", header + "1\n", "g4-m1-r2-6d0c2a9e41f35b78c0e4a1d29f7b3c56"},
  };
  for (const Case& test : refused) EXPECT_FALSE(p.invitationReady(test.team, test.rules)) << test.name;
  EXPECT_TRUE(client.sent().empty());

  // The transport refuses texts over 8192 bytes and then drops the connection: a team that would make such a text
  // is refused with its own error, before anything changes, and the connection stays.
  const std::string large = header + std::string(32768 - header.size(), 'x');
  // This team passes the limit for teams, so only the finished text is too long. That case throws,
  // unlike the plain false of the rows above, and it must leave the counter at 0 so that the next
  // request still gets id 1.
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { p.invitationReady(large, test::kRules); }), kRoomTextTooLarge);
  EXPECT_FALSE(p.ready.has_value());
  EXPECT_EQ(p.requestCounter, 0u);
  EXPECT_TRUE(client.sent().empty());
  EXPECT_EQ(p.state, RoomConnectionState::connected);
  // The header has 12 bytes, so the team has 8012 and leaves 180 of the 8192 for everything else
  // in the text. The line break takes one of these, because JSON writes it as two characters.
  const std::string fits = header + std::string(8000, 'x');
  EXPECT_TRUE(p.invitationReady(fits, test::kRules));
  EXPECT_LE(client.sent().at(0).size(), kRoomOutgoingMaxBytes);

  // Once ready: no second declaration, no room change, no withdrawal, no availability change.
  EXPECT_FALSE(p.invitationReady(header + "1\n", test::kRules));
  // The call gives no result to check: a refused room change shows only in the room staying the
  // same and in the queue staying empty.
  p.changeRoom("market", std::nullopt);
  EXPECT_EQ(p.room, "home");
  EXPECT_FALSE(p.cancelInvitation());
  EXPECT_FALSE(p.setAvailability(RoomAvailability::busy));
  EXPECT_TRUE(client.sent().empty());

  // A trade carries no team.
  RoomClient trader;
  trader.connect();
  trader.feed(test::invitationJson(2, "accepted", "bo", "ana", "trade"));
  // The team rule turns round with the kind: a battle refuses an empty team, a trade refuses a
  // filled one. With both arguments empty the text has neither a rules nor a team member.
  EXPECT_FALSE(trader.protocol.invitationReady(header + "1\n", ""));
  EXPECT_TRUE(trader.protocol.invitationReady("", ""));
  EXPECT_EQ(trader.sent().at(0), R"({"generation":1,"id":"1","invitation":")" + test::kInvitationId +
                                     R"(","room":"home","type":"invitation.ready"})");
}

// Six members with every field at its longest: the longest item and move identifiers of the shipped data, a
// nickname of quotation marks (each written twice over), the largest numbers. The ready text of this team still
// fits the room connection's limit.
TEST(RoomProtocolOutgoing, TheLongestShippedTeamFitsTheConnection) {
  const Database& database = test::shippedWorld();
  std::string item;
  for (const auto& [id, unused] : database.items)
    if (id.size() > item.size()) item = id;
  std::vector<std::string> moves;
  for (const auto& [id, unused] : database.moves) moves.push_back(id);
  // The sort is stable, so moves of equal length keep the order in which the database lists them
  // and the same ones are picked in every run. The loop below takes the first five and needs the
  // database to have that many.
  std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  Zevuduz member;
  member.species = 201;
  member.form = 27;
  member.level = 100;
  member.friendship = 255;
  member.nickname = std::string(96, '"');
  member.heldItem = item;
  // This is the largest 32-bit unsigned number, ten digits long in decimal.
  member.personality = 4294967295U;
  member.trainerId = 4294967295U;
  member.iv = {31, 31, 31, 31, 31, 31};
  // Five times 100 and one 10 make 510 in all, and nearly all the values have three digits.
  member.ev = {100, 100, 100, 100, 100, 10};
  member.appliedEV = member.ev;
  for (std::size_t i = 0; i < 5; ++i) {
    ZevuduzMove move;
    move.id = moves[i];
    move.ppUps = 3;
    member.moves.push_back(move);
  }
  const std::string team = writeOnlineTeam(database, std::vector<Zevuduz>(6, member));

  RoomClient client;
  client.connect();
  // The room name is part of the ready text as well and adds its 160 bytes. The change raises the
  // generation to 2, so the room text that follows has to name generation 2 to be taken.
  client.protocol.changeRoom(std::string(160, 'r'), std::nullopt);
  client.feed(test::roomJson(2, 2, {}, std::string(160, 'r')));
  client.feed(test::invitationJson(3, "accepted", "ana", "bo"));
  // This invitation names the long room itself, since an invitation counts only for the room the
  // client is in. Its revision 3 is above the 2 of the room text, and the expiry is 2^53 - 1,
  // sixteen digits long.
  client.feed({{"type", "invitation"},
               {"room", std::string(160, 'r')},
               {"revision", 3},
               {"kind", "battle"},
               {"status", "accepted"},
               {"invitation", test::kInvitationId},
               {"from", "ana"},
               {"to", "bo"},
               {"expires", 9007199254740991ULL}});
  // The join for the long room is still waiting and is taken out here, so that exactly one text,
  // the ready text, remains to be measured.
  client.sent();
  ASSERT_TRUE(client.protocol.invitationReady(team, test::kRules));
  const auto texts = client.sent();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_LE(texts[0].size(), kRoomOutgoingMaxBytes);
  // Both sizes go into the test report, where the room left below the limit can be read even when
  // the test passes.
  RecordProperty("team_bytes", static_cast<int>(team.size()));
  RecordProperty("ready_text_bytes", static_cast<int>(texts[0].size()));
}

TEST(RoomProtocolOutgoing, ARoomTheConnectionCannotCarryChangesNothing) {
  RoomClient client;
  client.connect();
  // One history entry is put in place beforehand, because a history that was wrongly cleared could
  // not be told from one that had been empty.
  client.feed(test::chatJson("room", 2, "bo", "hi"));
  RoomProtocol& p = client.protocol;
  EXPECT_EQ(scriptProtocol::test::refusalOf([&] { p.changeRoom(std::string(9000, 'r'), std::nullopt); }),
            kRoomTextTooLarge);
  EXPECT_EQ(p.room, "home");
  EXPECT_EQ(p.roomHistory.size(), 1u);
  EXPECT_EQ(p.players.size(), 1u);
  EXPECT_EQ(p.state, RoomConnectionState::connected);
  EXPECT_TRUE(client.sent().empty());
  // Before the connection is up the room is only recorded.
  RoomProtocol idle;
  // In this state no join is built, so there is no text that could be too long and the same name
  // is accepted.
  idle.changeRoom(std::string(9000, 'r'), std::nullopt);
  EXPECT_EQ(idle.room.size(), 9000u);
}

TEST(RoomProtocolOutgoing, LanguageAndCompatibility) {
  RoomProtocol p;
  EXPECT_THROW(p.setLanguage("fr"), std::invalid_argument);
  const auto serial = p.begin("home", false, false);
  p.setLanguage("de");  // connecting: authenticate carries it
  EXPECT_EQ(p.language, "de");
  p.authenticate(serial, "t");
  EXPECT_NE(p.takeOutgoing().at(0).find(R"("language":"de")"), std::string::npos);
  // Authenticate has already carried this language, so setting it again leaves nothing to tell.
  p.setLanguage("de");
  EXPECT_TRUE(p.takeOutgoing().empty());

  const RoomJson contract = roomCompatibilityContract();
  RoomJson fifth = contract;
  fifth["extra"] = 1;
  RoomJson floating = contract;
  // The comparison is by value: 31.0 equals 31 although one is stored as a floating number. The
  // set of members must agree too, which is why one extra member is enough to fail.
  floating["world"] = 31.0;
  RoomJson other = contract;
  other["save"] = 11;
  EXPECT_TRUE(compatibilityMatches(contract));
  EXPECT_TRUE(compatibilityMatches(floating));
  EXPECT_FALSE(compatibilityMatches(fifth));
  EXPECT_FALSE(compatibilityMatches(other));
  EXPECT_FALSE(compatibilityMatches(RoomJson::array()));
  // The protocol number and the compatibility members are both needed; here the members are right
  // and 21 instead of 22 alone decides.
  EXPECT_FALSE(roomContractCompatible({{"protocol", 21}, {"compatibility", contract}}));
  EXPECT_TRUE(roomContractCompatible({{"protocol", 22}, {"compatibility", contract}}));
}

}  // namespace
}  // namespace yorl
