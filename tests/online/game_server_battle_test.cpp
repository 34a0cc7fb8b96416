// The game-server stand-in's battle rooms and Link Battles, spoken to over real HTTPS the way the game's poll does:
// paging, opening and joining rooms, commands, acknowledgements, endings and the scripted replies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "net/http_transport.h"
#include "online/battle_state_text.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// One parsed reply. data() uses at(), which throws when the key is absent, so a test that reads
// data() from a refusal fails right there. code() falls back to an empty string, so a success
// compares equal to "".
struct Reply {
  std::int32_t status = 0;
  Json body;
  const Json& data() const { return body.at("data"); }
  std::string code() const { return body.value("errorCode", std::string()); }
};

// Both digests have the form an ack must have, 64 lower-case hex digits, and differ in every
// digit, so swapping one for the other changes only whether the two sides agree.
const std::string kDigest(64, 'a');
const std::string kOtherDigest(64, 'b');

// A battle id that no battle has.
const std::string kUnknownId(32, '0');

class GameServerBattle : public ::testing::Test {
 protected:
  // Signs in three players. Hana and Ivo fill the two sides in runningBattle(), which leaves Juno
  // as the signed-in outsider for the refusals.
  GameServerBattle() {
    for (const char* name : {"Hana", "Ivo", "Juno"}) {
      server.addAccount({name, "secret5", std::string(name) + "@example.org", true});
      tokens[name] = server.signIn(name);
    }
  }

  // One POST as the game's poll sends it; the reply must have the server's wire shape.
  Reply post(const std::string& player, Json body, const std::string& action) {
    // The body is taken by value, so the action goes into a copy and a caller can send the same
    // body again, as the tables of cases do.
    body["action"] = action;
    net::TransportEndpoints endpoints;
    endpoints.gameApi = server.endpoint();
    net::HttpsTransport transport(net::kGameServerMode, endpoints);
    net::HttpRequest request;
    request.method = "POST";
    request.url = server.endpoint();
    request.body = body.dump();
    request.headers["Content-Type"] = "application/json";
    // An empty player name sends no Authorization header at all, which is how the tests play
    // someone signed out. at() throws for a name without a token instead of sending an empty one.
    // The token is the one from the constructor, so it is still sent after expireSignIn().
    if (!player.empty()) request.headers["Authorization"] = "Bearer " + tokens.at(player);
    request.responseLimit = 262144;
    const net::HttpResponse response = transport.request(request, nullptr);
    // parse() throws on a body that is not JSON, so such a reply ends the test here.
    Reply reply{response.status, Json::parse(response.body)};
    EXPECT_TRUE(reply.body.is_object());
    // Checks every reply of every test: a success is status 200 with exactly "ok" and "data", a
    // refusal any other status with a text code and a text message. These are EXPECTs because the
    // ASSERT macros return without a value and cannot be used in a function that returns a Reply.
    if (reply.body.value("ok", false)) {
      EXPECT_EQ(reply.status, 200);
      EXPECT_EQ(reply.body.size(), 2u) << reply.body.dump();
      EXPECT_TRUE(reply.body.at("data").is_object());
    } else {
      EXPECT_NE(reply.status, 200);
      EXPECT_EQ(reply.body.at("ok"), false);
      EXPECT_TRUE(reply.body.at("errorCode").is_string());
      EXPECT_TRUE(reply.body.at("error").is_string());
    }
    return reply;
  }

  // Serves both create and join. Create leaves roomId empty, but the key must still be in the
  // body: a create without it is refused as invalid_request.
  static Json roomRequest(const std::string& room, const std::string& password, const std::string& team,
                          const std::string& roomId = {}) {
    return Json{{"room", room},
                {"roomPassword", password},
                {"team", team},
                {"rules", std::string(kOnlineRulesTag)},
                {"roomId", roomId}};
  }

  // Hana opens a room and Ivo joins it; the battle id.
  std::string runningBattle() {
    // Hana is side a and Ivo side b in every battle made here. It may be called repeatedly in one
    // test: each call opens another room of the same name and password, and the id alone tells
    // them apart.
    const Reply created = post("Hana", roomRequest("Dune", "sand1", "team-hana"), "battle.create");
    EXPECT_EQ(created.status, 200);
    const std::string id = created.data().at("id");
    const Reply joined = post("Ivo", roomRequest("Dune", "sand1", "team-ivo", id), "battle.join");
    EXPECT_EQ(joined.status, 200) << joined.body.dump();
    return id;
  }

  // The details key is left out unless wanted, so a plain view is asked for by its absence and not
  // by a false.
  Reply get(const std::string& player, const std::string& id, bool details = false) {
    Json body{{"id", id}};
    if (details) body["details"] = true;
    return post(player, body, "battle.get");
  }

  // The index is signed because a command may carry a negative one; the tests send -2 with
  // "replace".
  Reply command(const std::string& player, const std::string& id, std::uint32_t turn, const std::string& kind,
                std::int32_t index) {
    return post(player, Json{{"id", id}, {"turn", turn}, {"kind", kind}, {"index", index}}, "battle.command");
  }

  // done is a Json value and not an integer so that a test can also send the wrong type, such as
  // true, and see it refused.
  Reply ack(const std::string& player, const std::string& id, std::uint32_t turn, const std::string& digest,
            Json done = 0) {
    return post(player, Json{{"id", id}, {"turn", turn}, {"digest", digest}, {"done", done}}, "battle.ack");
  }

  // Both commands of the turn in.
  void bothCommand(const std::string& id, std::uint32_t turn) {
    // A failing ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with a turn that lacks a command, so look at the first failure reported. Hana's command
    // comes first, and neither may have commanded this turn before.
    ASSERT_EQ(command("Hana", id, turn, "attack", 0).status, 200);
    ASSERT_EQ(command("Ivo", id, turn, "switch", 2).status, 200);
  }

  test::GameServerStandIn server;
  // The bearer token of each player by name, filled once in the constructor and not updated when a
  // sign-in expires.
  std::map<std::string, std::string> tokens;
};

TEST_F(GameServerBattle, RoomsArePagedAndACursorServesOnce) {
  // With two rooms a page, the five rooms offered to Hana come as pages of 2, 2 and 1.
  server.setRoomPageSize(2);
  const std::vector<std::string> hosts{"Ivo", "Juno", "Ivo", "Juno", "Ivo"};
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    ids.push_back(server.addRoom(hosts[i], "Room " + std::to_string(i), "pass" + std::to_string(i), "team"));
  }
  // The asker's own room is not offered to the asker.
  (void)server.addRoom("Hana", "Mine", "mine1", "team");

  std::vector<Json> listed;
  std::vector<std::string> cursors;
  Reply page = post("Hana", Json::object(), "battle.rooms");
  // The bound ends the walk even if the cursors never run out; the counts below then fail instead
  // of the test hanging.
  for (int guard = 0; guard < 10; ++guard) {
    ASSERT_EQ(page.status, 200) << page.body.dump();
    for (const Json& room : page.data().at("rooms")) listed.push_back(room);
    if (page.data().at("next").is_null()) break;
    // Kept so that a cursor already used can be sent a second time further down.
    cursors.push_back(page.data().at("next"));
    page = post("Hana", Json{{"after", cursors.back()}}, "battle.rooms");
  }
  // Three pages need two cursors, since the last page answers next with null.
  EXPECT_EQ(cursors.size(), 2u);
  ASSERT_EQ(listed.size(), 5u);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // The whole object is compared, so the order of opening is checked and any further key in a
    // listed room, such as its password, would fail.
    EXPECT_EQ(listed[i], (Json{{"id", ids[i]}, {"room", "Room " + std::to_string(i)}, {"host", hosts[i]}}));
  }

  // A cursor already served, and one never issued, are refused.
  for (const std::string& cursor : {cursors.front(), std::string("page-999")}) {
    // The first cursor was spent fetching the second page. Both kinds of bad cursor get the same
    // status and code.
    const Reply refused = post("Hana", Json{{"after", cursor}}, "battle.rooms");
    EXPECT_EQ(refused.status, 400) << cursor;
    EXPECT_EQ(refused.code(), "invalid_cursor") << cursor;
  }

  // A joined room leaves the list; the page size holds for a fresh walk.
  ASSERT_EQ(post("Hana", roomRequest("Room 0", "pass0", "team-hana", ids[0]), "battle.join").status, 200);
  // Of the rooms 0 to 4, Juno hosts 1 and 3, and 0 has just been joined, which leaves 2 and 4.
  // Hana's own room is open to Juno as well but was added last, so it falls beyond this page of
  // two.
  const Reply first = post("Juno", Json::object(), "battle.rooms");
  ASSERT_EQ(first.data().at("rooms").size(), 2u);
  EXPECT_EQ(first.data().at("rooms")[0].at("id"), ids[2]);  // Juno's own rooms are left out, Room 0 is taken
  EXPECT_EQ(first.data().at("rooms")[1].at("id"), ids[4]);
  EXPECT_EQ(first.data().at("rooms")[1].at("host"), "Ivo");
}

TEST_F(GameServerBattle, AScriptedPageRepeatsItsCursor) {
  // One room a page makes the first reply hold "One" and a cursor that leads to "Two".
  server.setRoomPageSize(1);
  (void)server.addRoom("Ivo", "One", "pass1", "team");
  (void)server.addRoom("Ivo", "Two", "pass2", "team");
  const Reply first = post("Hana", Json::object(), "battle.rooms");
  const std::string cursor = first.data().at("next");
  // The first page of a walk carries no cursor, so the script waits for a page that continues one.
  server.repeatCursorNext();
  // This starts a second walk while the script is armed. Its cursor is only checked for being
  // there; the script must survive the request, and the cursor of the first walk must stay usable.
  EXPECT_FALSE(post("Hana", Json::object(), "battle.rooms").data().at("next").is_null());
  const Reply repeated = post("Hana", Json{{"after", cursor}}, "battle.rooms");
  // The page returns the very cursor it was asked with, while its rooms are still the right ones
  // for that cursor. A client that simply followed next would ask for this page again.
  EXPECT_EQ(repeated.data().at("next"), cursor);
  EXPECT_EQ(repeated.data().at("rooms")[0].at("room"), "Two");
}

TEST_F(GameServerBattle, OpeningMakesThePlayerSideAAndJoiningStartsTheBattle) {
  const Reply created = post("Hana", roomRequest("Dune", "sand1", "team-hana"), "battle.create");
  ASSERT_EQ(created.status, 200);
  const std::string id = created.data().at("id");
  EXPECT_EQ(id.size(), 32u);
  // npos means that no character outside the lower-case hex digits was found.
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(created.data().at("side"), "a");
  EXPECT_EQ(created.data().at("phase"), "pending");
  EXPECT_EQ(created.data().at("turn"), 0);
  // A pending view shows no team either, not even to the host who sent it.
  EXPECT_FALSE(created.data().contains("teamA"));
  EXPECT_EQ(get("Hana", id).data().at("phase"), "pending");

  const Reply joined = post("Ivo", roomRequest("Dune", "sand1", "team-ivo", id), "battle.join");
  ASSERT_EQ(joined.status, 200);
  EXPECT_EQ(joined.data().at("id"), id);
  EXPECT_EQ(joined.data().at("side"), "b");
  EXPECT_EQ(joined.data().at("phase"), "running");
  // Hana sent nothing in between: the host learns of the joining by polling battle.get.
  EXPECT_EQ(get("Hana", id).data().at("phase"), "running");
  const std::optional<test::StandInBattle> kept = server.battle(id);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->teamA, "team-hana");
  EXPECT_EQ(kept->teamB, "team-ivo");
  EXPECT_EQ(kept->nameB, "Ivo");
}

TEST_F(GameServerBattle, RoomsRefuseWhatTheServerWouldRefuse) {
  // Three rooms in three states: this one stays pending, the next is full and the third was closed
  // by its host. The cases below pick the state they need by id.
  const std::string id = post("Hana", roomRequest("Dune", "sand1", "team-hana"), "battle.create").data().at("id");
  const std::string full = runningBattle();
  const std::string closed = post("Juno", roomRequest("Gone", "gone1", "team-juno"), "battle.create").data().at("id");
  ASSERT_EQ(post("Juno", Json{{"id", closed}}, "battle.cancel").status, 200);

  // Each of these bodies is valid but for one change, so the expected code can only come from that
  // change. The join with other rules even has the right id and password.
  Json noRoomId = roomRequest("Dune", "sand1", "team-ivo");
  noRoomId.erase("roomId");
  Json numberTeam = roomRequest("Dune", "sand1", "team-ivo");
  numberTeam["team"] = 7;
  Json otherRules = roomRequest("Dune", "sand1", "team-ivo", id);
  otherRules["rules"] = "g4-m1-r0-00000000000000000000000000000000";
  Json otherRulesCreate = roomRequest("Dune", "sand1", "team-ivo");
  otherRulesCreate["rules"] = otherRules["rules"];
  // field is the input the refusal points at, and empty where the reply names none.
  struct Case {
    const char* what;
    std::string player;
    Json body;
    std::string action;
    std::int32_t status;
    std::string code;
    std::string field;
  };
  // In the 73-byte case, 71 letters and one two-byte UTF-8 letter make 72 characters but 73 bytes,
  // so the upper limit is tested in bytes. The join cases other than "wrong password" carry the
  // password their room was opened with, so that it does not hide the refusal they are after.
  const std::vector<Case> cases{
      {"signed out", "", roomRequest("Dune", "sand1", "t"), "battle.create", 401, "authentication_required", ""},
      {"three characters", "Ivo", roomRequest("Dune", "abc", "t"), "battle.create", 400, "room_password_too_short",
       "roomPassword"},
      {"73 bytes", "Ivo", roomRequest("Dune", std::string(71, 'x') + "\xc3\xa4", "t"), "battle.create", 400,
       "room_password_too_long", "roomPassword"},
      {"no name", "Ivo", roomRequest("", "sand1", "t"), "battle.create", 400, "invalid_room_name", "room"},
      {"no roomId", "Ivo", noRoomId, "battle.create", 400, "invalid_request", ""},
      {"team not a text", "Ivo", numberTeam, "battle.create", 400, "invalid_request", ""},
      {"other rules on create", "Ivo", otherRulesCreate, "battle.create", 400, "invalid_rules", ""},
      {"wrong password", "Ivo", roomRequest("Dune", "sand2", "t", id), "battle.join", 403, "wrong_room_password",
       "roomPassword"},
      {"other rules on join", "Ivo", otherRules, "battle.join", 400, "invalid_rules", ""},
      {"own room", "Hana", roomRequest("Dune", "sand1", "t", id), "battle.join", 409, "own_room", ""},
      {"full room", "Juno", roomRequest("Dune", "sand1", "t", full), "battle.join", 409, "room_full", ""},
      {"closed room", "Ivo", roomRequest("Gone", "gone1", "t", closed), "battle.join", 410, "room_closed", ""},
      {"unknown room", "Ivo", roomRequest("Dune", "sand1", "t", kUnknownId), "battle.join", 404, "room_not_found", ""},
  };
  // All cases run against the same rooms one after another, so a refusal that altered a room would
  // also upset later cases.
  for (const Case& c : cases) {
    const Reply reply = post(c.player, c.body, c.action);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_EQ(reply.code(), c.code) << c.what;
    EXPECT_EQ(reply.body.value("field", std::string()), c.field) << c.what;
  }
  // Nothing refused changed the room; four two-byte characters are a valid password.
  EXPECT_EQ(server.battle(id)->phase, "pending");
  EXPECT_EQ(post("Ivo", roomRequest("Tal", "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", "t"), "battle.create").status, 200);
}

TEST_F(GameServerBattle, EveryBattleActionWantsASignedInSide) {
  const std::string id = runningBattle();
  struct Case {
    const char* action;
    Json body;
  };
  // Every body is one its action could take from a side of the battle, so only the sender or the
  // id is wrong in the requests below.
  const std::vector<Case> cases{{"battle.get", Json{{"id", id}}},
                                {"battle.command", Json{{"id", id}, {"turn", 0}, {"kind", "attack"}, {"index", 0}}},
                                {"battle.ack", Json{{"id", id}, {"turn", 0}, {"digest", kDigest}, {"done", 0}}},
                                {"battle.cancel", Json{{"id", id}}},
                                {"battle.rooms", Json::object()},
                                {"battle.list", Json::object()}};
  for (const Case& c : cases) {
    const Reply signedOut = post("", c.body, c.action);
    EXPECT_EQ(signedOut.status, 401) << c.action;
    EXPECT_EQ(signedOut.code(), "authentication_required") << c.action;
    // battle.rooms and battle.list name no battle, so they have no stranger and no bad id to test.
    if (!c.body.contains("id")) continue;
    const Reply stranger = post("Juno", c.body, c.action);
    EXPECT_EQ(stranger.status, 403) << c.action;
    // Two kinds of bad id: 32 capital letters break the lower-case form and are invalid, while 32
    // zeros are well formed but belong to no battle, which gives 404.
    Json upper = c.body;
    upper["id"] = std::string(32, 'A');
    EXPECT_EQ(post("Hana", upper, c.action).code(), "invalid_battle_id") << c.action;
    upper["id"] = kUnknownId;
    EXPECT_EQ(post("Hana", upper, c.action).status, 404) << c.action;
  }
  // None of them touched the battle.
  const test::StandInBattle battle = *server.battle(id);
  // The cases include a command and a cancel, so either of them getting through would show here as
  // a filled slot or a finished battle.
  EXPECT_EQ(battle.phase, "running");
  EXPECT_FALSE(battle.commands[0]);

  // A sign-in that expired is refused like none; the other player's goes on.
  server.expireSignIn("Ivo");
  // The old token still goes out in the header, so this covers a token the server no longer
  // accepts and not a missing one.
  EXPECT_EQ(get("Ivo", id).code(), "authentication_required");
  EXPECT_EQ(get("Hana", id).status, 200);
  EXPECT_EQ(server.tokenOf("Ivo"), "");
}

TEST_F(GameServerBattle, DetailsOnlyOnRequest) {
  // Set before the battle is made, as the seed belongs to the battle and is the same in each later
  // view of it.
  server.setNextSeed(4242);
  const std::string id = runningBattle();
  const Json plain = get("Ivo", id).data();
  // A plain view must lack these keys altogether; an empty or null value would fail too.
  for (const char* key : {"teamA", "teamB", "seed", "rules", "nameA", "nameB"}) {
    EXPECT_FALSE(plain.contains(key)) << key;
  }
  const Json detailed = get("Ivo", id, true).data();
  EXPECT_EQ(detailed.at("teamA"), "team-hana");
  EXPECT_EQ(detailed.at("teamB"), "team-ivo");
  EXPECT_EQ(detailed.at("seed"), 4242);
  EXPECT_EQ(detailed.at("rules"), std::string(kOnlineRulesTag));
  EXPECT_EQ(detailed.at("nameA"), "Hana");
  EXPECT_EQ(detailed.at("nameB"), "Ivo");
  // The side is that of the asker, so Ivo reads "b" although names and teams are given by side a
  // and b.
  EXPECT_EQ(detailed.at("side"), "b");
  // "details" must be true itself.
  EXPECT_FALSE(post("Ivo", Json{{"id", id}, {"details", "yes"}}, "battle.get").data().contains("teamA"));
}

TEST_F(GameServerBattle, OneCommandPerSideAndTurn) {
  const std::string id = runningBattle();
  Reply first = command("Hana", id, 0, "attack", 1);
  ASSERT_EQ(first.status, 200);
  // The first command is confirmed to its sender, but commands stays out of the view until both
  // are in, so neither side can see the other's choice before making its own.
  EXPECT_TRUE(first.data().at("submitted"));
  EXPECT_FALSE(first.data().contains("commands"));
  // submitted speaks of the asker: with only Hana's command in, Ivo still reads false.
  EXPECT_FALSE(get("Ivo", id).data().at("submitted"));

  struct Case {
    const char* what;
    std::string player;
    Json body;
    std::int32_t status;
    std::string code;
  };
  // The bodies lack the id, which the loop adds. A well-formed command that does not fit the state
  // of the battle gets 409, one that is malformed gets 400: turn 1 is merely too early, turn -1 is
  // no turn at all.
  const std::vector<Case> cases{
      {"second of the side", "Hana", Json{{"turn", 0}, {"kind", "switch"}, {"index", 1}}, 409, "already_submitted"},
      {"later turn", "Ivo", Json{{"turn", 1}, {"kind", "attack"}, {"index", 0}}, 409, "invalid_turn"},
      {"unknown kind", "Ivo", Json{{"turn", 0}, {"kind", "run"}, {"index", 0}}, 400, "invalid_command"},
      {"index not a number", "Ivo", Json{{"turn", 0}, {"kind", "attack"}, {"index", "0"}}, 400, "invalid_command"},
      {"negative turn", "Ivo", Json{{"turn", -1}, {"kind", "attack"}, {"index", 0}}, 400, "invalid_command"},
  };
  for (const Case& c : cases) {
    Json body = c.body;
    body["id"] = id;
    const Reply reply = post(c.player, body, "battle.command");
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_EQ(reply.code(), c.code) << c.what;
  }

  // Ivo's four refused commands did not use up his turn. The index -2 is accepted and handed on
  // unchanged.
  const Reply second = command("Ivo", id, 0, "replace", -2);
  ASSERT_EQ(second.status, 200);
  // Side a's command stands first and side b's second, and both players get the same array.
  const Json both = Json::array({Json{{"kind", "attack"}, {"index", 1}}, Json{{"kind", "replace"}, {"index", -2}}});
  EXPECT_EQ(second.data().at("commands"), both);
  EXPECT_EQ(get("Hana", id).data().at("commands"), both);
  EXPECT_TRUE(get("Hana", id).data().at("submitted"));
  // With both commands in, the turn is still 0, as only the acks move it on, so another command
  // counts as a repeat.
  EXPECT_EQ(command("Ivo", id, 0, "attack", 0).code(), "already_submitted");
}

TEST_F(GameServerBattle, AcknowledgementsDecideTheTurn) {
  // Hana always sends kDigest, so digestB alone decides whether the digests agree. reason and turn
  // are what both players must read afterwards; an empty reason stands for a view without one.
  struct Case {
    const char* what;
    std::string digestB;
    std::int32_t doneA;
    std::int32_t doneB;
    std::string phase;
    std::string reason;
    std::uint32_t turn;
  };
  // The battle goes on to turn 1 only if the digests match and both say 0. Equal digests with done
  // 1 against 0 are a desync, just like differing digests, and 1 against 1 completes the battle. A
  // finished battle stays at turn 0.
  const std::vector<Case> cases{
      {"agree", kDigest, 0, 0, "running", "", 1},
      {"digests differ", kOtherDigest, 0, 0, "finished", "desync", 0},
      {"one says done", kDigest, 1, 0, "finished", "desync", 0},
      {"both done", kDigest, 1, 1, "finished", "complete", 0},
  };
  for (const Case& c : cases) {
    // A new battle for each case, because three of the four outcomes finish it.
    const std::string id = runningBattle();
    bothCommand(id, 0);
    // Side a's ack: held, and turn 0 stays shown with its commands until side b's is in.
    const Reply held = ack("Hana", id, 0, kDigest, c.doneA);
    ASSERT_EQ(held.status, 200) << c.what;
    EXPECT_TRUE(held.data().at("acknowledged")) << c.what;
    EXPECT_EQ(held.data().at("turn"), 0) << c.what;
    EXPECT_TRUE(held.data().contains("commands")) << c.what;
    // acknowledged is the asker's own flag too: Ivo reads false while Hana's ack is held, and
    // still gets the commands he needs to play the turn.
    const Json waiting = get("Ivo", id).data();
    EXPECT_FALSE(waiting.at("acknowledged")) << c.what;
    EXPECT_TRUE(waiting.contains("commands")) << c.what;
    // A resent ack keeps the first.
    ASSERT_EQ(ack("Hana", id, 0, kOtherDigest, c.doneA).status, 200) << c.what;

    const Reply decided = ack("Ivo", id, 0, c.digestB, c.doneB);
    ASSERT_EQ(decided.status, 200) << c.what;
    const std::vector<std::array<test::StandInAck, 2>> history = server.battle(id)->ackHistory;
    // One entry for the one decided turn, holding both acks by side; the resent ack added none.
    ASSERT_EQ(history.size(), 1u) << c.what;
    // Had the resend replaced the first ack, kOtherDigest would stand here and the "agree" case
    // would end in a desync.
    EXPECT_EQ(history[0][0].digest, kDigest) << c.what;
    EXPECT_EQ(history[0][1].digest, c.digestB) << c.what;
    EXPECT_EQ(history[0][1].done, c.doneB) << c.what;
    for (const std::string player : {"Hana", "Ivo"}) {
      const Json view = get(player, id).data();
      EXPECT_EQ(view.at("phase"), c.phase) << c.what;
      EXPECT_EQ(view.value("reason", std::string()), c.reason) << c.what;
      EXPECT_EQ(view.at("turn"), c.turn) << c.what;
      // The commands go once the turn is decided, whether a new turn opens or the battle ends.
      EXPECT_FALSE(view.contains("commands")) << c.what;
    }
  }
}

TEST_F(GameServerBattle, TurnsFollowOneAnotherAndLateAcksChangeNothing) {
  const std::string id = runningBattle();
  // No ack before both commands are in, and none for a turn not yet reached.
  ASSERT_EQ(command("Hana", id, 0, "attack", 0).status, 200);
  // Only one command is in, so turn 0 is not ready for an ack even though it is the current turn.
  EXPECT_EQ(ack("Hana", id, 0, kDigest).code(), "invalid_turn");
  ASSERT_EQ(command("Ivo", id, 0, "attack", 0).status, 200);
  EXPECT_EQ(ack("Hana", id, 1, kDigest).code(), "invalid_turn");
  // The wire's done is a number and the digest 64 lower-case hex digits.
  EXPECT_EQ(ack("Hana", id, 0, kDigest, true).code(), "invalid_ack");
  // done is 0 or 1, so 2 is refused although it is a number.
  EXPECT_EQ(ack("Hana", id, 0, kDigest, 2).code(), "invalid_ack");
  EXPECT_EQ(ack("Hana", id, 0, std::string(64, 'A')).code(), "invalid_ack");
  // One digit short of 64; the ack before it has the right length but capital letters.
  EXPECT_EQ(ack("Hana", id, 0, std::string(63, 'a')).code(), "invalid_ack");

  for (std::uint32_t turn = 0; turn < 3; ++turn) {
    // Turn 0 has both its commands from above, and sending them again would fail as
    // already_submitted.
    if (turn > 0) bothCommand(id, turn);
    // For turn 0 this also shows that none of the refused acks was kept as Hana's first.
    ASSERT_EQ(ack("Hana", id, turn, kDigest).status, 200);
    ASSERT_EQ(ack("Ivo", id, turn, kDigest).status, 200);
  }
  EXPECT_EQ(server.battle(id)->ackHistory.size(), 3u);
  // Turns 0 to 2 are decided and the battle stands at turn 3. The late ack for turn 1 has a
  // different digest, yet it is answered with 200 and the current view and causes no desync.
  const Reply late = ack("Ivo", id, 1, kOtherDigest);
  EXPECT_EQ(late.status, 200);
  EXPECT_EQ(late.data().at("turn"), 3);
  EXPECT_EQ(late.data().at("phase"), "running");
  // Both flags belong to turn 3, for which nothing has been sent, and not to the turn the ack
  // named.
  EXPECT_FALSE(late.data().at("submitted"));
  EXPECT_FALSE(late.data().at("acknowledged"));
}

TEST_F(GameServerBattle, EitherSideCancels) {
  struct Case {
    std::string player;
    std::string reason;
  };
  // The reason names the side that cancelled, so both players read the same text and must compare
  // it with their own side.
  for (const Case& c : {Case{"Hana", "cancelled_a"}, Case{"Ivo", "cancelled_b"}}) {
    const std::string id = runningBattle();
    const Reply cancelled = post(c.player, Json{{"id", id}}, "battle.cancel");
    ASSERT_EQ(cancelled.status, 200);
    EXPECT_EQ(cancelled.data().at("phase"), "finished");
    EXPECT_EQ(cancelled.data().at("reason"), c.reason);
    // The other side sees the same ending, and a second cancel does not rewrite it.
    const std::string other = c.player == "Hana" ? "Ivo" : "Hana";
    EXPECT_EQ(post(other, Json{{"id", id}}, "battle.cancel").data().at("reason"), c.reason);
    // An ended battle refuses further commands, whereas the second cancel above was answered as a
    // success.
    EXPECT_EQ(command(other, id, 0, "attack", 0).code(), "battle_finished");
  }
  // The host closes a room nobody joined: it leaves the room list.
  const std::string room = post("Juno", roomRequest("Hall", "hall1", "t"), "battle.create").data().at("id");
  // A host alone in a room is side a, so closing it reads as a cancel by side a.
  EXPECT_EQ(post("Juno", Json{{"id", room}}, "battle.cancel").data().at("reason"), "cancelled_a");
  // Every other room in this test was joined, so nothing is left to offer.
  EXPECT_TRUE(post("Hana", Json::object(), "battle.rooms").data().at("rooms").empty());
}

TEST_F(GameServerBattle, TheListHoldsThePlayersUnfinishedBattles) {
  // A player without battles gets an empty array, not a missing key.
  EXPECT_EQ(post("Hana", Json::object(), "battle.list").data(), (Json{{"matches", Json::array()}}));
  const std::string running = runningBattle();
  const std::string ended = runningBattle();
  ASSERT_EQ(post("Ivo", Json{{"id", ended}}, "battle.cancel").status, 200);
  const std::string waiting = post("Ivo", roomRequest("Wait", "wait1", "t"), "battle.create").data().at("id");
  (void)post("Juno", roomRequest("Else", "else1", "t"), "battle.create");

  // Four battles exist by now, and Ivo's list leaves out two: the one he cancelled and the one
  // Juno opened. The running battle and his own waiting room remain, in the order they were made.
  const Json matches = post("Ivo", Json::object(), "battle.list").data().at("matches");
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_EQ(matches[0].at("id"), running);
  // The side may differ from entry to entry: Ivo joined the first battle and opened the second.
  EXPECT_EQ(matches[0].at("side"), "b");
  EXPECT_EQ(matches[0].at("phase"), "running");
  EXPECT_EQ(matches[1].at("id"), waiting);
  EXPECT_EQ(matches[1].at("side"), "a");
  EXPECT_EQ(matches[1].at("phase"), "pending");
  // The list, like a plain view, carries no teams.
  EXPECT_FALSE(matches[0].contains("teamA"));
}

TEST_F(GameServerBattle, SeedsAreScriptable) {
  server.setNextSeed(77);
  const std::string same = runningBattle();
  EXPECT_EQ(get("Hana", same, true).data().at("seed"), 77);
  EXPECT_EQ(get("Ivo", same, true).data().at("seed"), 77);

  // Seeds follow on; side b of the next battle alone is handed another one.
  server.divergeNextSeed(78);
  const std::string split = runningBattle();
  // Side a gets the regular seed, which must have moved on from the scripted 77, while side b is
  // told 78. Two games fed from these views would start from different seeds.
  const std::uint32_t seedA = get("Hana", split, true).data().at("seed");
  EXPECT_NE(seedA, 77u);
  EXPECT_EQ(get("Ivo", split, true).data().at("seed"), 78);
  // Only that battle.
  const std::string after = runningBattle();
  // The two seeds are compared with each other because their value is not scripted here.
  EXPECT_EQ(get("Hana", after, true).data().at("seed"), get("Ivo", after, true).data().at("seed"));
}

TEST_F(GameServerBattle, AViewAheadAndOtherRulesReachOnlyTheirPlayerOnce) {
  const std::string id = runningBattle();
  bothCommand(id, 0);
  // Waits for Ivo's next view, so Hana's request below gets the true turn and does not use it up.
  server.viewAheadNext("Ivo");
  EXPECT_EQ(get("Hana", id).data().at("turn"), 0);
  const Json ahead = get("Ivo", id).data();
  // The view claims turn 1 with its flags cleared and no commands, while the battle itself stays
  // at turn 0 with both commands in, as the next view and the record show.
  EXPECT_EQ(ahead.at("turn"), 1);
  EXPECT_FALSE(ahead.contains("commands"));
  EXPECT_FALSE(ahead.at("submitted"));
  const Json again = get("Ivo", id).data();
  EXPECT_EQ(again.at("turn"), 0);
  EXPECT_TRUE(again.contains("commands"));
  EXPECT_EQ(server.battle(id)->turn, 0u);

  // The rules twist waits for a view with details.
  server.viewRulesNext("Hana", "g4-m9-r9-ffffffffffffffffffffffffffffffff");
  // Neither a plain view for Hana nor a detailed one for Ivo uses up the script. Her first
  // detailed view gets the other rules, and the one after it the real ones again.
  EXPECT_FALSE(get("Hana", id).data().contains("rules"));
  EXPECT_EQ(get("Ivo", id, true).data().at("rules"), std::string(kOnlineRulesTag));
  EXPECT_EQ(get("Hana", id, true).data().at("rules"), "g4-m9-r9-ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(get("Hana", id, true).data().at("rules"), std::string(kOnlineRulesTag));
}

TEST_F(GameServerBattle, StatusRepliesDuringABattle) {
  const std::string id = runningBattle();
  struct Case {
    std::int32_t status;
    std::string code;
  };
  for (const Case& c : {Case{404, "battle_not_found"}, Case{410, "battle_gone"}, Case{429, "rate_limited"}}) {
    // Tied to Ivo: Hana's request goes through and leaves the refusal waiting, Ivo's next one
    // takes it, and the one after that succeeds again.
    server.failNext("battle.get", c.status, "Ivo");
    EXPECT_EQ(get("Hana", id).status, 200) << c.status;
    const Reply refused = get("Ivo", id);
    EXPECT_EQ(refused.status, c.status);
    EXPECT_EQ(refused.code(), c.code);
    EXPECT_EQ(get("Ivo", id).status, 200) << c.status;
  }
  // Without a player the next request of the action is refused, whoever sends it; the battle goes on untouched.
  server.failNext("battle.command", 410);
  EXPECT_EQ(command("Hana", id, 0, "attack", 0).status, 410);
  // The refusal came before the command was recorded, so side a's slot is still empty.
  EXPECT_FALSE(server.battle(id)->commands[0]);
  server.scriptNext("battle.ack", {200, R"({"ok":true,"data":{"phase":"finished"}})"});
  EXPECT_EQ(ack("Ivo", id, 0, kDigest).data(), (Json{{"phase", "finished"}}));
  EXPECT_EQ(server.battle(id)->phase, "running");
}

}  // namespace
}  // namespace yorl
