// Two games trade against the game server stand-in through their trade polls, and every point where a game can
// stop recovers on the next start: nothing is lost and nothing is duplicated.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "doubles/game_server_stand_in.h"
#include "online/trade_poll.h"
#include "stand_in_transports.h"
#include "trade_progress_support.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::FakeTradeHost;
using test::GameServerStandIn;
using test::kTradeId;
using test::RecordedRequest;
using test::saveDatabase;

// One game: its running state, the save it last wrote, its trade and its poll against the stand-in.
struct Player {
  Player(GameServerStandIn& server, const std::string& name, int firstInstance)
      : host(name, firstInstance),
        payloads(saveDatabase(), [] { return 12; }),
        progress(host, saveDatabase(), payloads),
        poll(progress,
             TradePollHooks{server.endpoint(),
                            test::standInTransports(server.endpoint()),
                            [this] { return host.token; },
                            [this] { return host.writeTradeSave(); },
                            [this](const std::string&) {
                              ++saves;
                              saved = host.game;
                            },
                            [this](const LocalizedText& text) { notices.push_back(text.render(Localization())); },
                            {},
                            {}}) {
    host.token = server.signIn(name);
    saved = host.game;
  }

  FakeTradeHost host;
  TradeDocuments payloads;
  TradeProgress progress;
  TradePoll poll;
  State saved;
  int saves = 0;
  std::vector<std::string> notices;
};

// Polls the players until the condition holds; a generous guard stops a hang.
void pollUntil(std::initializer_list<Player*> players, const std::function<bool()>& done) {
  // About a minute of 2 ms rounds.
  for (int round = 0; !done(); ++round) {
    ASSERT_LT(round, 30000) << "the trade did not settle";
    for (Player* player : players) player->poll.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A Trade Center request sent the way the poll sends one, answered synchronously.
net::HttpResponse centerRequest(GameServerStandIn& server, const std::string& token, const Json& body) {
  net::HttpRequest request;
  request.method = "POST";
  request.url = server.endpoint();
  request.body = body.dump();
  request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token}};
  request.responseLimit = kTradeResponseByteLimit;
  return test::standInTransports(server.endpoint())()->request(request, nullptr);
}

struct Stage {
  GameServerStandIn server;
  std::unique_ptr<Player> a;
  std::unique_ptr<Player> b;

  Stage() {
    for (const char* name : {"mira", "tom"}) server.addAccount({name, "secret-password", "x@example.org", true});
    a = std::make_unique<Player>(server, "mira", 1);
    b = std::make_unique<Player>(server, "tom", 7);
    const Json create{{"action", "trade.create"}, {"id", kTradeId}, {"room", "Swap"}, {"roomPassword", "abcd"}};
    EXPECT_EQ(centerRequest(server, a->host.token, create).status, 200);
    const Json join{{"action", "trade.join"}, {"id", kTradeId}, {"room", "Swap"}, {"roomPassword", "abcd"}};
    EXPECT_EQ(centerRequest(server, b->host.token, join).status, 200);
    for (Player* player : {a.get(), b.get()}) player->progress.begin(kTradeId);
    pollUntil({a.get(), b.get()}, [&] { return !a->progress.isBusy() && !b->progress.isBusy(); });
  }

  // Both offer their first party member and see each other's offer.
  void offer() {
    a->progress.offer(0);
    pollUntil({a.get()}, [&] { return !a->progress.isBusy(); });
    // Each offer moves the revision on: the other side offers on the state that shows it.
    b->progress.refresh();
    pollUntil({b.get()}, [&] { return !b->progress.isBusy(); });
    b->progress.offer(0);
    pollUntil({b.get()}, [&] { return !b->progress.isBusy(); });
    a->progress.refresh();
    pollUntil({a.get()}, [&] { return !a->progress.isBusy(); });
  }
};

TEST(TradeScenario, TwoGamesTradeAndBothReceiveWithThreeSavesEach) {
  Stage stage;
  Player& a = *stage.a;
  Player& b = *stage.b;
  stage.offer();
  ASSERT_TRUE(a.progress.canConfirm()) << a.progress.stateText();
  ASSERT_TRUE(b.progress.canConfirm()) << b.progress.stateText();
  a.progress.confirm();
  b.progress.confirm();
  pollUntil({&a, &b}, [&] {
    if (!a.progress.isBusy() && !b.progress.isBusy()) {
      for (Player* player : {&a, &b}) {
        if (player->progress.isActive()) player->progress.refresh();
      }
    }
    return !a.progress.isActive() && !b.progress.isActive();
  });
  EXPECT_EQ(stage.server.trade(kTradeId)->phase, "complete");
  EXPECT_EQ(a.saved.party[0].instanceId, test::sampleZevuduz(7).instanceId);
  EXPECT_EQ(b.saved.party[0].instanceId, test::sampleZevuduz(1).instanceId);
  EXPECT_EQ(a.saves, 3);
  EXPECT_EQ(b.saves, 3);
  EXPECT_FALSE(a.saved.trade.has_value());

  const std::vector<RecordedRequest> requests = stage.server.requests();
  for (const RecordedRequest& request : requests) {
    EXPECT_TRUE(request.header("Authorization").starts_with("Bearer ")) << request.body;
  }
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& request) {
    return request.header("Content-Type").starts_with("multipart/form-data");
  })) << "offers travel as multipart bodies";
}

// A game stops right after a save; the next start resumes from what that save holds.
TEST(TradeScenario, EveryStopRecoversOnTheNextStart) {
  const struct {
    const char* name;
    // The server's phase when the game stopped.
    const char* phase;
    bool received;
  } cases[] = {{"stopped while paired", "cancelled", false}, {"stopped once committed", "complete", true}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item.name);
    Stage stage;
    Player& a = *stage.a;
    Player& b = *stage.b;
    stage.offer();
    a.progress.confirm();
    // A writes its confirmation save, then stops before its confirmation reaches the server.
    a.poll.poll();
    ASSERT_EQ(a.saves, 1);
    ASSERT_TRUE(a.saved.trade.has_value());
    if (item.received) {
      stage.server.scriptNextFor("mira", "trade.confirm", {200, "", {}, true, true});
      pollUntil({&a}, [&] { return stage.server.trade(kTradeId)->seats[0].confirmed; });
      b.progress.confirm();
      pollUntil({&b}, [&] { return stage.server.trade(kTradeId)->phase == "committed" && !b.progress.isBusy(); });
    }
    const State lastSave = a.saved;
    stage.a.reset();

    Player restarted(stage.server, "mira", 1);
    restarted.host.game = lastSave;
    restarted.progress.resumeStoredTrade();
    pollUntil({&restarted, &b}, [&] {
      if (b.progress.isActive() && !b.progress.isBusy() && !b.progress.error()) b.progress.refresh();
      return !restarted.progress.isActive() && !b.progress.isActive();
    });
    EXPECT_EQ(stage.server.trade(kTradeId)->phase, item.phase);
    EXPECT_FALSE(restarted.saved.trade.has_value());
    EXPECT_EQ(restarted.saved.party[0].instanceId, test::sampleZevuduz(item.received ? 7 : 1).instanceId);
    EXPECT_EQ(b.saved.party[0].instanceId, test::sampleZevuduz(item.received ? 1 : 7).instanceId);
    EXPECT_EQ(restarted.saved.party.size(), 2u);
  }
}

TEST(TradeScenario, ASaveThatDiffersFromTheRunningGameWritesNothing) {
  Stage stage;
  Player& a = *stage.a;
  stage.offer();
  a.progress.confirm();
  const std::string bytes = a.host.writeTradeSave();
  // One byte of the running game differs from the bytes the trade asked to save.
  a.host.game.party[1].nickname = "C";
  ASSERT_EQ(a.host.writeTradeSave().size(), bytes.size() + 1);
  a.poll.poll();
  EXPECT_EQ(a.saves, 0);
  EXPECT_EQ(a.notices, std::vector<std::string>{"The save changed during the trade."});
  EXPECT_TRUE(a.progress.error().has_value());
  a.host.game.party[1].nickname.clear();
  a.progress.retry();
  a.poll.poll();
  EXPECT_EQ(a.saves, 1) << "the same bytes are written once the game matches them again";
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

// A request whose connection is lost ends with the error, and the trade is given up: still open on the server, it is
// cancelled by the next state the player asks for; committed meanwhile, it is received with its three saves.
TEST(TradeScenario, ALostRequestAbandonsTheTradeYetACommittedTradeIsReceived) {
  {
    SCOPED_TRACE("lost while paired");
    Stage stage;
    Player& a = *stage.a;
    Player& b = *stage.b;
    stage.offer();
    stage.server.resetNext("trade.get");
    a.progress.refresh();
    pollUntil({&a}, [&] { return !a.progress.isBusy(); });
    ASSERT_TRUE(a.progress.error().has_value());
    EXPECT_TRUE(a.progress.isAbandoned());
    EXPECT_FALSE(a.poll.requestInFlight());
    a.progress.retry();
    pollUntil({&a}, [&] { return !a.progress.isActive(); });
    EXPECT_EQ(stage.server.trade(kTradeId)->phase, "cancelled");
    EXPECT_EQ(a.saves, 0);
    EXPECT_EQ(a.host.game.party[0], test::sampleZevuduz(1));
    b.progress.refresh();
    pollUntil({&b}, [&] { return !b.progress.isActive(); });
    EXPECT_EQ(b.host.game.party[0], test::sampleZevuduz(7));
  }
  SCOPED_TRACE("confirmation lost after the server committed");
  Stage stage;
  Player& a = *stage.a;
  Player& b = *stage.b;
  stage.offer();
  b.progress.confirm();
  pollUntil({&b}, [&] { return !b.progress.isBusy(); });
  // The server carries out the confirmation and commits, then the connection drops before the answer.
  stage.server.scriptNextFor("mira", "trade.confirm", {200, "", {}, true, true});
  a.progress.confirm();
  pollUntil({&a}, [&] { return a.progress.error().has_value(); });
  EXPECT_TRUE(a.progress.isAbandoned());
  EXPECT_EQ(stage.server.trade(kTradeId)->phase, "committed");
  a.progress.retry();
  pollUntil({&a, &b}, [&] {
    if (b.progress.isActive() && !b.progress.isBusy() && !b.progress.error()) b.progress.refresh();
    return !a.progress.isActive() && !b.progress.isActive();
  });
  EXPECT_FALSE(a.progress.error().has_value()) << a.progress.error()->render(Localization());
  EXPECT_EQ(a.saves, 3);
  EXPECT_EQ(b.saves, 3);
  EXPECT_EQ(a.saved.party[0].instanceId, test::sampleZevuduz(7).instanceId);
  EXPECT_EQ(b.saved.party[0].instanceId, test::sampleZevuduz(1).instanceId);
  EXPECT_FALSE(a.saved.trade.has_value());
}

// The stand-in refuses room passwords with the codes the game explains, and pages its rooms with cursors.
TEST(TradeScenario, TheStandInChecksRoomPasswordsAndPagesRooms) {
  GameServerStandIn server;
  server.addAccount({"mira", "secret-password", "x@example.org", true});
  const std::string token = server.signIn("mira");
  const struct {
    std::string password;
    std::string code;
  } cases[] = {{"abc", "room_password_too_short"},
               {std::string(73, 'p'), "room_password_too_long"},
               {"ab\tcd", "invalid_room_password"},
               {"abcd", ""}};
  int serial = 0;
  for (const auto& item : cases) {
    const std::string id = std::string(31, '0') + std::to_string(++serial);
    const Json create{{"action", "trade.create"}, {"id", id}, {"room", "Swap"}, {"roomPassword", item.password}};
    const net::HttpResponse reply = centerRequest(server, token, create);
    const Json body = Json::parse(reply.body);
    EXPECT_EQ(body.value("errorCode", ""), item.code) << reply.body;
    EXPECT_EQ(server.trade(id).has_value(), item.code.empty());
  }

  for (int i = 0; i < 5; ++i) server.addTradeRoom("tom", "Room " + std::to_string(i), "abcd");
  server.setTradePageSize(2);
  std::vector<std::string> seen;
  Json after;
  do {
    Json request{{"action", "trade.rooms"}};
    if (after.is_string()) request["after"] = after;
    const Json data = Json::parse(centerRequest(server, token, request).body).at("data");
    for (const Json& room : data.at("rooms")) seen.push_back(room.at("room"));
    after = data.at("next");
  } while (after.is_string());
  EXPECT_EQ(seen, (std::vector<std::string>{"Room 0", "Room 1", "Room 2", "Room 3", "Room 4"}));

  server.repeatTradeCursorNext();
  const Json first = Json::parse(centerRequest(server, token, {{"action", "trade.rooms"}}).body).at("data");
  const Json second =
      Json::parse(centerRequest(server, token, {{"action", "trade.rooms"}, {"after", first.at("next")}}).body)
          .at("data");
  EXPECT_EQ(second.at("next"), first.at("next"));
}

}  // namespace
}  // namespace yorl
