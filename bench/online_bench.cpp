// The pace of a Link Battle: building one from two six-member team texts, one turn with its state text and digest,
// and a battle view bringing both commands of a turn until its acknowledgement is queued and the first battle message
// presented. A player waits for each: building should stay under 5 ms, a turn under 2 ms and a view under 5 ms.
// Also the room connection's close while the server holds its handshake (it should not wait for the server; the
// room tests keep only a hang guard). And the online saves: the digest and multipart body of a 16 MiB save upload
// (under 150 ms), one driver tick while a request is on the wire (under 0.2 ms), and opening the five online slots
// from a held "saves.list" reply with progress previews (under 2 ms). And one multiplayer driver tick that applies
// and narrates 128 queued room events (under 1 ms). And the chat history menu drawn with 100 lines in each channel
// (under 2 ms).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "core/sha256.h"
#include "game/base/mersenne_random.h"
#include "game/game_parts.h"
#include "game/heard.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_links.h"
#include "game/script/script_feature.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/database_saves.h"
#include "online/database_saves_impl.h"
#include "online/link_battle_support.h"
#include "online/local_slot_orders.h"
#include "online/multipart_body.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_battle.h"
#include "online/online_saves_poll.h"
#include "online/online_session.h"
#include "online/online_session_impl.h"
#include "online/online_working_copies.h"
#include "online/room_protocol.h"
#include "online/room_transport.h"
#include "online/trade_documents.h"
#include "online/trade_poll.h"
#include "online/trade_progress.h"
#include "saves/slot_files.h"
#include "saves/slot_write.h"

#include "doubles/loopback_trust.h"
#include "doubles/websocket_stand_in.h"
#include "online/trade_progress_support.h"
#include "saves/running_save_game.h"
#include "support/temp_folder.h"

namespace {

using namespace yorl;
using Json = nlohmann::json;

void BM_LinkBattleBuildFromTwoSixMemberTeams(benchmark::State& state) {
  std::mt19937 keys(42);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::uint32_t seed = 0;
  for (auto _ : state) {
    const auto battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, ++seed, 0);
    if (battle->party(1).size() != 6U) state.SkipWithError("the second team lost members");
    benchmark::DoNotOptimize(battle.get());
  }
}
BENCHMARK(BM_LinkBattleBuildFromTwoSixMemberTeams)->Unit(benchmark::kMillisecond);

void BM_LinkBattleTurnWithStateDigest(benchmark::State& state) {
  std::mt19937 keys(43);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::uint32_t seed = 0;
  auto battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, ++seed, 0);
  for (auto _ : state) {
    if (battle->result >= 0) {
      state.PauseTiming();
      battle = buildOnlineBattle(test::shippedWorld(), teamA, teamB, ++seed, 0);
      state.ResumeTiming();
    }
    state.PauseTiming();
    const OnlineCommand a = test::randomLegalCommand(*battle, 0, keys);
    const OnlineCommand b = test::randomLegalCommand(*battle, 1, keys);
    state.ResumeTiming();
    playOnlineTurn(*battle, a, b);
    const std::string digest = battleStateDigest(*battle);
    if (digest.size() != 64U) state.SkipWithError("the digest is not 64 hexadecimal digits");
    state.PauseTiming();
    (void)GameParts(battle->game()).takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LinkBattleTurnWithStateDigest)->Unit(benchmark::kMillisecond);

const char* const kWords[] = {"attack", "switch", "replace", "wait", "forfeit"};

Json commandJson(const OnlineCommand& command) { return {{"kind", kWords[command.kind]}, {"index", command.index}}; }

// A player's game of the shipped world on fixed clocks, with its online session.
struct ViewDesk {
  MersenneRandom random{20261215};
  test::KeptGame kept{test::shippedWorld(), random, [] { return 12; },
                      [] {
                        return CalendarDay{2024, 5, 13, 0};
                      },
                      [] { return std::int64_t{1700000000}; }};
  test::PlayedGame& game = kept.played;
  OnlineSession session{kept.game};

  ViewDesk() {
    game.newGame();
    (void)game.takeOutputs();
  }
};

void BM_LinkBattleViewWithBothCommands(benchmark::State& state) {
  std::mt19937 keys(44);
  const std::string teamA = test::randomTeamText(keys, 6);
  const std::string teamB = test::randomTeamText(keys, 6);
  std::unique_ptr<ViewDesk> desk;
  std::uint32_t seed = 0;
  std::uint32_t turn = 0;
  Json view;
  const auto start = [&] {
    desk = std::make_unique<ViewDesk>();
    OnlineSession::Impl& s = desk->session.internals();
    s.account.token = std::string(64, 'd');
    desk->session.open(0);
    view = {{"id", "bench"},    {"side", "a"},    {"phase", "running"}, {"turn", 0},
            {"teamA", teamA},   {"teamB", teamB}, {"seed", ++seed},     {"rules", std::string(kOnlineRulesTag)},
            {"nameA", "Rowan"}, {"nameB", "Ilse"}};
    s.acceptView(view);
    view.erase("teamA");
    view.erase("teamB");
    turn = 0;
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (!desk || desk->session.internals().battle == nullptr || desk->session.internals().battle->result >= 0 ||
        turn >= 8) {
      start();
    }
    OnlineSession::Impl& s = desk->session.internals();
    if (s.battle == nullptr) {
      state.SkipWithError("the view built no battle");
      break;
    }
    view["turn"] = turn++;
    view["commands"] = Json::array({commandJson(test::randomLegalCommand(*s.battle, 0, keys)),
                                    commandJson(test::randomLegalCommand(*s.battle, 1, keys))});
    state.ResumeTiming();
    s.acceptView(view);
    state.PauseTiming();
    if (Json::parse(desk->session.takeRequest())["action"] != "battle.ack") {
      state.SkipWithError("no acknowledgement queued");
    }
    // As after the server's reply, with the turn's messages read.
    s.busy = false;
    s.narration.clear();
    s.submitted = false;
    s.queuedCommand.reset();
    (void)desk->game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LinkBattleViewWithBothCommands)->Unit(benchmark::kMillisecond);

// From the close call to its return while the server has read the upgrade request and never answers it.
// A resumed room of 128 players with nicknames, identities and availability, and 100 history entries, padded to the
// largest text the protocol reads.
std::string largestRoomText() {
  Json names = Json::array();
  Json availability = Json::object();
  Json identities = Json::object();
  Json nicknames = Json::object();
  for (int i = 0; i < 128; ++i) {
    const std::string name = "traveller_from_afar_" + std::to_string(1000 + i);
    names.push_back(name);
    availability[name] = "available";
    identities[name] = std::to_string(50000 + i);
    std::string nickname;
    for (int c = 0; c < 32; ++c) nickname += "\xC3\xA9";
    nicknames[name] = nickname;
  }
  Json history = Json::array();
  for (int i = 0; i < 100; ++i) {
    history.push_back({{"channel", "room"},
                       {"room", "square"},
                       {"sequence", 2 + i},
                       {"account", "traveller_from_afar_1000"},
                       {"accountId", "50000"},
                       {"text", std::string(2000, 'a' + i % 26)}});
  }
  std::string text = Json{
      {"type", "room"},
      {"generation", 1},
      {"room", "square"},
      {"players", names},
      {"availability", availability},
      {"identities", identities},
      {"nicknames", nicknames},
      {"revision", 1000},
      {"membership", 1},
      {"history", history},
      {"resumed", true}}.dump();
  if (text.size() < kRoomMessageMaxBytes) text.append(kRoomMessageMaxBytes - text.size(), ' ');
  return text;
}

// A protocol resumed on the same server instance, waiting for its room.
void resumeJoining(RoomProtocol& protocol) {
  const std::string welcome =
      R"({"type":"welcome","protocol":22,"compatibility":{"network":22,"save":10,"scriptApi":8,"world":31},)"
      R"("account":"ana","session":7,"capabilities":["presence","identity"],"accountId":"101",)"
      R"("instance":"0123456789abcdef01234567","general":[]})";
  auto serial = protocol.begin("square", false, false);
  protocol.authenticate(serial, "ticket");
  protocol.parse(serial, welcome, 0);
  protocol.parse(serial,
                 R"({"type":"room","generation":1,"room":"square","players":[],"availability":{},"identities":{},)"
                 R"("revision":1,"membership":1,"history":[],"resumed":false})",
                 0);
  protocol.close(serial);
  serial = protocol.begin("square", true, false);
  protocol.authenticate(serial, "ticket");
  protocol.parse(serial, welcome, 0);
}

// The room protocol taking in the largest room message the server may send (262,144 bytes: 128 players and 100
// history entries): it should stay under 5 ms.
void BM_RoomProtocolLargestRoom(benchmark::State& state) {
  const std::string text = largestRoomText();
  if (text.size() != kRoomMessageMaxBytes) state.SkipWithError("the room text is not of the largest size");
  for (auto _ : state) {
    state.PauseTiming();
    RoomProtocol protocol;
    resumeJoining(protocol);
    state.ResumeTiming();
    protocol.parse(protocol.connection, text, 0);
    if (protocol.state != RoomConnectionState::connected || protocol.players.size() != 128 ||
        protocol.roomHistory.size() != 100)
      state.SkipWithError("the room was not applied");
    benchmark::DoNotOptimize(protocol.players.size());
  }
}
BENCHMARK(BM_RoomProtocolLargestRoom)->Unit(benchmark::kMillisecond);

void BM_RoomCloseDuringHandshake(benchmark::State& state) {
  const test::ServerIdentity identity = test::trustedAuthority().issueServer();
  test::WebSocketStandIn silent(&identity, [](test::WebSocketPeer& peer) { peer.pause(std::chrono::seconds(30)); });
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = silent.targets().size();
    RoomTransport transport;
    transport.open(10, silent.url("/room"));
    while (silent.targets().size() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.ResumeTiming();
    transport.close();
  }
}
BENCHMARK(BM_RoomCloseDuringHandshake)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

namespace {

// A new game in the shipped world, signed in to the online account as the given player.
struct SignedInGame {
  SignedInGame(std::uint32_t seed, const std::string& username)
      : random(seed),
        kept(
            test::shippedWorld(), random, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }),
        // The online session meets a game that has begun.
        online((game.newGame(), kept.game)) {
    online.restoreSignIn(Json{{"token", std::string(64, 'c')}, {"username", username}}.dump());
  }

  MersenneRandom random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
  OnlineSession online;
};

// The upload of a save of the largest size: its digest and its multipart body. The player waits for both before the
// transfer starts; they should stay under 150 ms.
void BM_OnlineSaveUploadBodyAndDigestOf16MiB(benchmark::State& state) {
  std::mt19937 bytes(44);
  std::string save(yorl::kOnlineSaveByteLimit, ' ');
  for (char& c : save) c = static_cast<char>('a' + bytes() % 26);
  const std::string request = Json{{"action", "saves.put"}, {"slot", 2}, {"revision", 7}, {"bytes", save}}.dump();
  for (auto _ : state) {
    const std::string digest = yorl::sha256Hex(save);
    const auto body = yorl::multipartRequestBody(request);
    benchmark::DoNotOptimize(digest.data());
    benchmark::DoNotOptimize(body.second.data());
  }
}
BENCHMARK(BM_OnlineSaveUploadBodyAndDigestOf16MiB)->Unit(benchmark::kMillisecond);

// A transport whose request waits until the benchmark lets it go.
class HeldTransport final : public yorl::net::HttpTransport {
 public:
  explicit HeldTransport(std::shared_future<void> release) : release_(std::move(release)) {}
  yorl::net::HttpResponse request(const yorl::net::HttpRequest&, const std::atomic<bool>*) override {
    release_.wait();
    return {503, R"({"ok":false})", {}};
  }

 private:
  std::shared_future<void> release_;
};

// One 20 ms tick of the online saves driver while its request is still on the wire; should stay under 0.2 ms.
void BM_OnlineSavesPollTickWithRequestInFlight(benchmark::State& state) {
  SignedInGame signedIn(7, "Rowan");
  test::PlayedGame& game = signedIn.game;
  OnlineSession& online = signedIn.online;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  {
    DatabaseSaves saves(game.whole(), *game.database, online);
    OnlineSavesPollHooks hooks;
    hooks.endpoint = "https://127.0.0.1/api/index.php";
    hooks.makeTransport = [released] { return std::make_unique<HeldTransport>(released); };
    saves.attachDriver(hooks);
    saves.internals().request("saves.list", Json::object());
    saves.poll();
    for (auto _ : state) {
      saves.poll();
      if (!saves.isBusy()) state.SkipWithError("the request ended early");
    }
    release.set_value();
  }
}
BENCHMARK(BM_OnlineSavesPollTickWithRequestInFlight)->Unit(benchmark::kMicrosecond);

// The reply to "saves.list" is checked and the slot list opens with its five spoken captions; under 2 ms.
void BM_OnlineSlotListFromHeldReply(benchmark::State& state) {
  SignedInGame signedIn(7, "Rowan");
  test::PlayedGame& game = signedIn.game;
  OnlineSession& online = signedIn.online;
  DatabaseSaves saves(game.whole(), *game.database, online);
  Json slots = Json::array();
  for (int i = 0; i < 5; ++i) {
    Json badges = Json::array();
    for (int b = 0; b < 8; ++b) badges.push_back("badge:" + std::to_string(b));
    slots.push_back(Json{{"slot", i},
                         {"revision", 4},
                         {"name", "Journey " + std::to_string(i)},
                         {"exists", true},
                         {"backups", false},
                         {"progress", Json{{"room", game.state.map}, {"champion", i == 4}, {"badge_flags", badges}}}});
  }
  const std::string reply = Json{{"ok", true}, {"data", Json{{"slots", slots}}}}.dump();
  saves.open("manage");
  for (auto _ : state) {
    saves.internals().list("load");
    (void)saves.takeRequest();
    saves.response(200, reply);
    if (game.menus().rows().size() != 5U) state.SkipWithError("the slot list did not open");
    (void)game.takeOutputs();
  }
}
BENCHMARK(BM_OnlineSlotListFromHeldReply)->Unit(benchmark::kMillisecond);
// Writing a party member's trade document and reading it back, as an offer and its check do; should stay
// under 1 ms.
void BM_TradeDocumentWriteAndRead(benchmark::State& state) {
  const Zevuduz offered = test::sampleZevuduz(1);
  for (auto _ : state) {
    const std::string document = writeTradeDocument(test::saveDatabase(), offered);
    benchmark::DoNotOptimize(readTradeDocument(test::saveDatabase(), document));
  }
}
BENCHMARK(BM_TradeDocumentWriteAndRead)->Unit(benchmark::kMicrosecond);

// One 20 ms tick of the trade driver while its request is still on the wire; should stay under 0.2 ms.
void BM_TradePollTickWithRequestInFlight(benchmark::State& state) {
  test::FakeTradeHost host("mira", 1);
  const TradeDocuments payloads(test::saveDatabase(), [] { return 12; });
  TradeProgress progress(host, test::saveDatabase(), payloads);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  {
    TradePoll poll(progress, TradePollHooks{"https://127.0.0.1/api/index.php",
                                            [released] { return std::make_unique<HeldTransport>(released); },
                                            [] { return std::string(64, 'c'); },
                                            [&] { return host.writeTradeSave(); },
                                            [](const std::string&) {},
                                            {},
                                            {},
                                            {}});
    progress.begin(test::kTradeId);
    poll.poll();
    for (auto _ : state) {
      poll.poll();
      if (!poll.requestInFlight()) state.SkipWithError("the request ended early");
    }
    release.set_value();
  }
}
BENCHMARK(BM_TradePollTickWithRequestInFlight)->Unit(benchmark::kMicrosecond);

// The room connection of the tick below: every poll it hands over the events the benchmark queued.
class QueuedRoomLink final : public RoomLink {
 public:
  explicit QueuedRoomLink(std::vector<RoomTransportEvent>& events) : events_(events) {}
  void open(std::uint64_t, std::string) override {}
  bool send(std::uint64_t, std::string) override { return true; }
  std::vector<RoomTransportEvent> takeEvents() override { return std::exchange(events_, {}); }
  void close() override {}

 private:
  std::vector<RoomTransportEvent>& events_;
};

// One 20 ms tick of the multiplayer driver in a joined room with 128 arrivals and departures waiting; should stay
// under 1 ms.
void BM_MultiplayerTickWith128RoomEvents(benchmark::State& state) {
  SignedInGame signedIn(7, "Rowan");
  test::PlayedGame& game = signedIn.game;
  OnlineSession& online = signedIn.online;
  const auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
  MultiplayerSession session(game.whole(), online, [now] { return now; });
  std::vector<RoomTransportEvent> events;
  MultiplayerDriver driver(session, std::make_unique<QueuedRoomLink>(events), MultiplayerDriverHooks{});
  session.connect();
  (void)session.takeRequest();
  const Json ticket = {{"ticket", std::string(64, 'd')},
                       {"endpoint", "ws://127.0.0.1:9/rooms"},
                       {"protocol", 22},
                       {"compatibility", roomCompatibilityContract()}};
  session.response(session.connectionHandle(), 200, Json{{"ok", true}, {"data", ticket}}.dump());
  const std::uint64_t handle = session.connectionHandle();
  session.onConnectionOpened(handle);
  session.onRoomMessage(handle, Json{{"type", "welcome"},
                                     {"account", "Rowan"},
                                     {"general", Json::array()},
                                     {"protocol", 22},
                                     {"compatibility", roomCompatibilityContract()}}
                                    .dump());
  session.onRoomMessage(
      handle,
      Json{{"type", "room"}, {"generation", 1}, {"room", game.state.map}, {"players", Json::array()}, {"revision", 1}}
          .dump());
  driver.poll();
  (void)game.takeOutputs();
  std::uint64_t revision = 1;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 128; ++i) {
      const Json message = {{"type", i % 2 == 0 ? "entered" : "left"},
                            {"room", game.state.map},
                            {"account", "P" + std::to_string(i / 2)},
                            {"revision", ++revision}};
      events.push_back(RoomTransportEvent{kRoomMessage, handle, message.dump()});
    }
    state.ResumeTiming();
    driver.poll();
    if (game.takeOutputs().size() != 128) state.SkipWithError("not every event was narrated");
  }
}
BENCHMARK(BM_MultiplayerTickWith128RoomEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A current save document of the shipped world of about the given size: a fresh journey with many progress flags.
std::string flaggedJsonSave(std::size_t bytes, int variant) {
  MersenneRandom random(7);
  Save10GameServices services;
  services.entropy = [counter = std::uint8_t{0}]() mutable {
    InstanceEntropy entropy{};
    entropy[0] = ++counter;
    return entropy;
  };
  services.calendarZone = [] { return std::string("Europe/Berlin"); };
  services.calendarDay = [](std::string_view) { return CalendarDay{2024, 5, 17, 4}; };
  services.writer = "orvane";
  services.worldRevision = 31;
  test::HeldGame game(
      test::shippedWorld(), random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, GameServices{std::move(services)});
  game.newGame();
  std::ostringstream out;
  test::writeSave(game.whole(), out);
  const std::size_t base = out.str().size();
  // Flags of about 100 bytes: some ten thousand entries, as many as a long journey's records.
  const std::string padding(80, 'x');
  for (int flag = 0; base + static_cast<std::size_t>(flag) * 100 < bytes; ++flag) {
    game.state.flags.insert("progress:bench" + std::to_string(variant) + ":" + padding +
                            std::to_string(1000000 + flag));
  }
  out.str({});
  test::writeSave(game.whole(), out);
  return out.str();
}

// The local work order that lists the five local slots for a copy, each holding a save of 1 MiB: read, validated,
// digested and previewed. The player waits for the list; it should stay under 20 ms. As the online saves step runs
// it, a text the session's database accepted before is not read in full again; the first listing of a session
// (no accepted texts) reads every slot in full.
void listFiveOneMebibyteSlots(benchmark::State& state, bool firstOfSession) {
  const Database& database = test::shippedWorld();
  Localization localization;
  localization.loadCatalogs(std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "locales");
  const test::TempFolder folder;
  const SaveSlots slots{folder.root()};
  for (unsigned slot = 0; slot < 5; ++slot) {
    const std::string save = flaggedJsonSave(1024 * 1024, static_cast<int>(slot));
    if (save.size() < 1000 * 1024) state.SkipWithError("the save is smaller than 1 MiB");
    writeSlotSave(saveSlotPath(slots, slot), save, {});
  }
  ActiveSaveRecord active([] { return std::uint64_t{0}; });
  AcceptedSaveTexts accepted;
  LocalSlotContext context{slots, database, localization, active, false, {}, {}, &accepted};
  const Json listed = Json::parse(listLocalSlots(context));
  for (const Json& entry : listed.at("slots")) {
    if (entry.at("error") != "" || !entry.at("progress").is_object()) {
      state.SkipWithError(("a slot was not listed with its preview: " + entry.dump().substr(0, 300)).c_str());
      return;
    }
  }
  if (firstOfSession) context.accepted = nullptr;
  for (auto _ : state) benchmark::DoNotOptimize(listLocalSlots(context));
}
void BM_LocalListOfFiveOneMebibyteSlots(benchmark::State& state) { listFiveOneMebibyteSlots(state, false); }
BENCHMARK(BM_LocalListOfFiveOneMebibyteSlots)->Unit(benchmark::kMillisecond);
void BM_FirstLocalListOfFiveOneMebibyteSlots(benchmark::State& state) { listFiveOneMebibyteSlots(state, true); }
BENCHMARK(BM_FirstLocalListOfFiveOneMebibyteSlots)->Unit(benchmark::kMillisecond);

// One tick of the multiplayer session applying a script output of 32 effects (the most one batch carries) to a
// conversation with a room character: checked, rendered and presented; should stay under 2 ms.
void BM_MultiplayerTickApplyingA32EffectScriptBatch(benchmark::State& state) {
  SignedInGame signedIn(7, "ana");
  test::PlayedGame& game = signedIn.game;
  OnlineSession& online = signedIn.online;
  game.state.dailyZone = "Europe/Berlin";
  game.state.map = "lab";
  const auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
  MultiplayerSession session(game.whole(), online, [now] { return now; });
  session.connect();
  (void)session.takeRequest();
  const Json ticket = {{"ticket", std::string(64, 'd')},
                       {"endpoint", "ws://127.0.0.1:9/rooms"},
                       {"protocol", 22},
                       {"compatibility", roomCompatibilityContract()}};
  session.response(session.connectionHandle(), 200, Json{{"ok", true}, {"data", ticket}}.dump());
  const std::uint64_t handle = session.connectionHandle();
  session.onConnectionOpened(handle);
  session.onRoomMessage(handle, Json{{"type", "welcome"},
                                     {"account", "ana"},
                                     {"accountId", "101"},
                                     {"capabilities", {"identity"}},
                                     {"session", 7},
                                     {"instance", "0123456789abcdef01234567"},
                                     {"general", Json::array()},
                                     {"protocol", 22},
                                     {"compatibility", roomCompatibilityContract()}}
                                    .dump());
  RoomProtocol& protocol = session.internals().protocol;
  session.onRoomMessage(handle, Json{{"type", "room"},
                                     {"generation", protocol.generation},
                                     {"room", game.state.map},
                                     {"players", Json::array()},
                                     {"availability", Json::object()},
                                     {"identities", Json::object()},
                                     {"membership", 1},
                                     {"history", Json::array()},
                                     {"resumed", false},
                                     {"revision", 1}}
                                    .dump());
  // The room serves the game's own package set.
  const scriptPackages::PackageRegistry& registry = game.feature<ScriptFeature>().packageRegistry();
  protocol.packageSnapshot = std::shared_ptr<const scriptPackages::PackageRegistry>(std::shared_ptr<void>(), &registry);
  protocol.packageRevision = 1;
  scriptProtocol::EnvironmentSnapshot environment;
  environment.header = {protocol.room, protocol.accountId, protocol.generation};
  protocol.environment = environment;
  (void)game.takeOutputs();
  const Actor* ziva = game.featureContext().links.get<ScriptPackages>().packageActor("prof_ziva");
  if (ziva == nullptr || !game.feature<MultiplayerSeat>().multiplayerQuestions()->remoteInteraction(*ziva) ||
      !session.internals().remote.scene) {
    state.SkipWithError("the conversation did not start");
    return;
  }
  (void)game.takeOutputs();
  scriptProtocol::ScriptOutput output;
  output.interactionId = std::string(48, 'd');
  output.inputSequence = 1;
  for (int i = 0; i < 32; ++i) output.effects.push_back(ScriptMessage{"multiplayer.ready", {}, std::nullopt});
  std::uint64_t step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MultiplayerSession::Impl& impl = session.internals();
    impl.remote.scene->awaiting = true;
    output.token = {1, ++step};
    protocol.scriptInbox.push_back({{protocol.room, protocol.accountId, protocol.generation}, output});
    state.ResumeTiming();
    session.tick();
    state.PauseTiming();
    if (!impl.remote.scene || game.takeOutputs().empty()) {
      // The loop ends with the error; the timing stays paused.
      state.SkipWithError("the batch was not presented");
      break;
    }
    while (!game.outputQueue().deferredSteps().empty()) game.outputQueue().takeStep()();
    // The batch's text waits for Confirm before the conversation goes on, as the player hears it; the next batch
    // is presented only once the player has confirmed it.
    for (int guard = 0; game.outputQueue().waiting() && guard < 64; ++guard) game.action(Action::Confirm);
    (void)game.takeOutputs();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MultiplayerTickApplyingA32EffectScriptBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The chat history of a connected room with 100 lines in each channel, drawn as the player opens it.
void BM_MultiplayerHistoryMenuOf100Lines(benchmark::State& state) {
  SignedInGame signedIn(11, "Rowan");
  test::PlayedGame& game = signedIn.game;
  OnlineSession& online = signedIn.online;
  const auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
  MultiplayerSession session(game.whole(), online, [now] { return now; });
  MultiplayerSession::Impl& impl = session.internals();
  impl.protocol.state = RoomConnectionState::connected;
  impl.protocol.room = game.state.map;
  for (std::uint64_t n = 1; n <= 100; ++n) {
    for (const ChatChannel channel : {ChatChannel::room, ChatChannel::general}) {
      RoomChatMessage line;
      line.channel = channel;
      line.sequence = n;
      line.account = "Player" + std::to_string(n % 7);
      line.text = "A chat line of ordinary length, number " + std::to_string(n) + ", about the weather.";
      impl.protocol.addChatMessage(line, false);
    }
  }
  impl.menus.screenOpen = true;
  for (auto _ : state) {
    impl.menus.history(AudioEvent::MenuMove);
    benchmark::DoNotOptimize(game.takeOutputs());
  }
}
BENCHMARK(BM_MultiplayerHistoryMenuOf100Lines)->Unit(benchmark::kMillisecond);

}  // namespace
