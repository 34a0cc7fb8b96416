// Pieces of the smoke run's developer path outside the window. The game API's documents, spoken to over real HTTPS
// the way the game's sessions send: the five save slots with their revisions and conflicts, the one-shot change of
// the working copy, the trade view, the link battle view, the request counter and the refusal of anything the
// documents do not answer. And the typed persistence error checks against the shipped catalogs: the real save-name
// rule passes all four, and a rule that lets the 193-byte name through fails the run instead of passing unseen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/save_name_rule.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "net/http_transport.h"
#include "online/battle_state_text.h"
#include "saves/save_names.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

const std::string kStandInToken(64, 'c');

struct Reply {
  int status = 0;
  std::string body;
  Json json() const { return Json::parse(body); }
  Json data() const { return json().at("data"); }
};

class SmokeStandIn : public ::testing::Test {
 protected:
  SmokeStandIn() : server("/api-test/index.php") {
    server.useSmokeDocuments({"SmokeAlice", kStandInToken, R"({"world":31,"save":10,"scriptApi":8,"network":22})",
                              [](const std::string& bytes) { return readSaveName(bytes); }});
  }

  Reply post(Json body, const std::string& action, const std::string& token = kStandInToken) {
    body["action"] = action;
    net::TransportEndpoints endpoints;
    endpoints.gameApi = server.endpoint();
    net::HttpsTransport transport(net::kGameServerMode, endpoints);
    net::HttpRequest request;
    request.method = "POST";
    request.url = server.endpoint();
    request.body = body.dump();
    request.headers["Content-Type"] = "application/json";
    request.headers["Authorization"] = "Bearer " + token;
    request.responseLimit = 1048576;
    const net::HttpResponse response = transport.request(request, nullptr);
    return {response.status, response.body};
  }

  test::GameServerStandIn server;
};

// An older text save, with the save name given or without one.
std::string saveText(const std::optional<std::string>& name) {
  const std::string text = "YORL_SAVE 9\n\"fork\" 3 4 1 500 0 0\n1 1 1 80 1 50 0\n12345 0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
  return name ? writeSaveName(text, *name) : text;
}

TEST_F(SmokeStandIn, SaveSlotsKeepRevisionsAndRefuseAStaleUpload) {
  const Json listed = post({}, "saves.list").data().at("slots");
  ASSERT_EQ(listed.size(), 5u);
  for (std::size_t slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(listed[slot].at("slot"), slot);
    EXPECT_EQ(listed[slot].at("revision"), 0);
    EXPECT_EQ(listed[slot].at("exists"), false);
    EXPECT_EQ(listed[slot].at("name"), "");
    EXPECT_EQ(listed[slot].at("bytes"), "");
  }

  struct Upload {
    int slot;
    std::optional<std::string> name;
    int status;
    std::uint64_t revision;  // of the slot afterwards
    Json storedName;
  };
  const Upload uploads[] = {
      {2, std::string("Reise"), 200, 1, "Reise"},
      {2, std::string("Zweite"), 409, 1, "Reise"},  // the same stale revision 0
      {3, std::nullopt, 200, 1, nullptr},           // a text without a save name keeps "name" null
  };
  for (const Upload& upload : uploads) {
    SCOPED_TRACE(upload.slot);
    const Reply reply = post({{"slot", upload.slot}, {"revision", 0}, {"bytes", saveText(upload.name)}}, "saves.put");
    EXPECT_EQ(reply.status, upload.status);
    if (upload.status == 409) {
      EXPECT_EQ(reply.body, R"({"ok":false,"error":"conflict"})");
    }
    const Json entry = post({{"slot", upload.slot}}, "saves.get").data();
    EXPECT_EQ(entry.at("revision"), upload.revision);
    EXPECT_EQ(entry.at("exists"), true);
    EXPECT_EQ(entry.at("name"), upload.storedName);
    EXPECT_EQ(entry.at("digest").get<std::string>().size(), 64u);
  }
  // The list and the downloads changed nothing: slot 2 still holds the first upload.
  EXPECT_EQ(post({}, "saves.list").data().at("slots")[2].at("bytes"), saveText(std::string("Reise")));
}

TEST_F(SmokeStandIn, OneShotInstallRunsOnceAndTheCounterCountsFailures) {
  int installs = 0;
  server.armSmokeInstall([&installs] { ++installs; });
  EXPECT_EQ(post({{"slot", 1}}, "saves.get").status, 200);
  EXPECT_EQ(post({{"slot", 1}}, "saves.get").status, 200);
  EXPECT_EQ(installs, 1);

  // Failed requests count too: a slot outside the five, a missing member, a wrong token.
  EXPECT_EQ(post({{"slot", 5}}, "saves.get").status, 400);
  EXPECT_EQ(post({{"slot", 0}}, "saves.put").status, 400);
  EXPECT_EQ(post({}, "saves.list", std::string(64, 'f')).status, 401);
  EXPECT_EQ(server.smokeRequests(), 5u);
  EXPECT_FALSE(server.unexpectedSmokeAction());
}

TEST_F(SmokeStandIn, TradeOfferTwiceKeepsRevisionOne) {
  server.setSmokeTradeOffer("other offer");
  const Json first = post({{"zevuduz", "first offer"}}, "trade.offer").data();
  const Json second = post({{"zevuduz", "second offer"}}, "trade.offer").data();
  EXPECT_EQ(first.at("revision"), 1);
  EXPECT_EQ(second.at("revision"), 1);
  EXPECT_EQ(second.at("players")[0].at("zevuduz"), "second offer");
  EXPECT_NE(second.at("players")[0].at("digest"), first.at("players")[0].at("digest"));
  EXPECT_EQ(second.at("players")[1].at("zevuduz"), "other offer");
  EXPECT_EQ(post({}, "trade.confirm").data().at("phase"), "committed");
  const Json acknowledged = post({}, "trade.ack").data();
  EXPECT_EQ(acknowledged.at("players")[0].at("acknowledged"), true);
  EXPECT_EQ(acknowledged.at("players")[1].at("acknowledged"), false);
}

TEST_F(SmokeStandIn, LinkBattleRunsUntilTheRunEndsIt) {
  const Json opened =
      post({{"room", "Smoke"}, {"roomPassword", "abcd"}, {"team", "team text"}, {"rules", kOnlineRulesTag}},
           "battle.create")
          .data();
  EXPECT_EQ(opened.at("id"), std::string(32, 'b'));
  EXPECT_EQ(opened.at("side"), "a");
  EXPECT_EQ(opened.at("phase"), "active");
  EXPECT_EQ(opened.at("seed"), 15);
  EXPECT_EQ(opened.at("rules"), kOnlineRulesTag);
  EXPECT_EQ(opened.at("teamA"), opened.at("teamB"));
  EXPECT_EQ(opened.at("nameB"), "SmokeBob");
  EXPECT_EQ(post({{"id", opened.at("id")}}, "battle.get").data().at("phase"), "active");

  server.finishSmokeBattle();
  const Json finished = post({{"id", opened.at("id")}}, "battle.get").data();
  EXPECT_EQ(finished.at("phase"), "finished");
  EXPECT_EQ(finished.at("reason"), "cancelled_b");
}

TEST_F(SmokeStandIn, RealtimeTicketAndAnUnexpectedAction) {
  server.setRoomEndpoint("ws://127.0.0.1:1/rooms");
  const Json ticket = post({}, "realtime.ticket").data();
  EXPECT_EQ(ticket.at("protocol"), 22);
  EXPECT_EQ(ticket.at("compatibility"), Json::parse(R"({"world":31,"save":10,"scriptApi":8,"network":22})"));
  EXPECT_EQ(ticket.at("endpoint"), "ws://127.0.0.1:1/rooms");
  EXPECT_EQ(server.redeemTicket(ticket.at("ticket").get<std::string>()), "SmokeAlice");
  EXPECT_EQ(post({}, "realtime.blocks").data(), Json::parse(R"({"blocked":[]})"));

  EXPECT_EQ(post({}, "battle.get").status, 400);  // no battle was opened
  EXPECT_EQ(post({}, "reports.create").status, 400);
  EXPECT_EQ(server.unexpectedSmokeAction(), "battle.get");
}

TEST(SmokeErrorTexts, TypedPersistenceErrorChecksFollowTheRule) {
  struct Case {
    const char* name;
    bool realRule;
    std::string report;
    bool passed;
  };
  const Case cases[] = {
      {"the real rule", true,
       "PASS native typed persistence error English\nPASS native typed persistence error German\n"
       "PASS native stored error snapshot follows locale\nPASS native error log diagnostic stays English\n",
       true},
      {"a rule that accepts 193 bytes", false, "FAIL native typed persistence error English\nDETAIL said last\n",
       false},
  };
  for (const Case& c : cases) {
    test::ShippedPlayer player("de");
    test::PlayedGame& game = player.played;
    std::ostringstream out;
    smoke::SmokeReport report(out, [] { return std::string("said last"); });
    smoke::typedPersistenceErrorChecks(
        game, report, [&game](const std::exception& error) { return exceptionText(error).render(game.localization); },
        [&c](std::string_view name) {
          if (c.realRule) validateSaveName(name);
        });
    EXPECT_EQ(out.str(), c.report) << c.name;
    EXPECT_EQ(report.passed(), c.passed) << c.name;
  }
}

}  // namespace
}  // namespace yorl
