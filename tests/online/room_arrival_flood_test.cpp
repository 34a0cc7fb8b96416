// A hostile room server that keeps announcing arrivals. Covers: the roster's cap against arrivals told one by one
// (the protocol alone), the speech of paced and burst arrivals and the work each room message costs (a multiplayer
// session without a network, on a fake clock), and a burst over the real WebSocket transport (the room stand-in).
// Expected: never more than 128 other players; the arrival past them closes the connection as a longer roster list
// does; a flood is heard as three names a second and one count of the rest; a room message costs as many allocations
// with 120 players as with 10.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/stand_in_transports.h"
#include "room_protocol_fixture.h"

#if !defined(__SANITIZE_ADDRESS__)
// The allocations of this thread, counted by the program's own operator new: the measure of a room message's work
// (the sanitizer keeps its own operator new, so its build leaves the count out).
namespace {
thread_local std::size_t allocations = 0;

void* allocate(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded)) return block;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
#endif

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

constexpr std::size_t kCap = kRoomRosterLimit;

Json rosterMessage(const char* type, const std::string& room, std::uint64_t revision, const std::string& account,
                   const char* availability = "available") {
  Json message = {{"type", type}, {"room", room}, {"revision", revision}, {"account", account}};
  if (std::string(type) != "left") message["availability"] = availability;
  return message;
}

std::vector<std::pair<std::string, std::string>> othersNamed(std::size_t count) {
  std::vector<std::pair<std::string, std::string>> others;
  for (std::size_t i = 0; i < count; ++i) others.push_back({"p" + std::to_string(i), ""});
  return others;
}

TEST(RoomArrivalFlood, TheRosterNeverGrowsPastItsCap) {
  struct Case {
    const char* name;
    std::size_t others;
    std::vector<Json> messages;
    bool closes;
    std::size_t players;
    std::uint64_t changes;
  };
  const std::vector<Case> cases = {
      {"the 128th other player enters", kCap - 1, {rosterMessage("entered", "home", 2, "new")}, false, kCap, 1},
      {"a 129th is refused", kCap, {rosterMessage("entered", "home", 2, "new")}, true, 0, 1},
      {"one already there enters again", kCap, {rosterMessage("entered", "home", 2, "p5")}, false, kCap, 0},
      {"a departure frees a place",
       kCap,
       {rosterMessage("left", "home", 2, "p0"), rosterMessage("entered", "home", 3, "new")},
       false,
       kCap,
       2},
      {"a presence change", 2, {rosterMessage("presence", "home", 2, "p1", "busy")}, false, 2, 1},
      {"the same presence again", 2, {rosterMessage("presence", "home", 2, "p1")}, false, 2, 0},
      {"the same room again", 2, {test::roomJson(1, 2, othersNamed(2))}, false, 2, 0},
      {"a room of more players", 2, {test::roomJson(1, 2, othersNamed(3))}, false, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RoomClient client;
    client.connect(othersNamed(c.others));
    const std::uint64_t before = client.protocol.rosterChanges;
    for (const Json& message : c.messages) client.feed(message);
    EXPECT_EQ(client.protocol.state == RoomConnectionState::closed, c.closes);
    EXPECT_EQ(client.protocol.players.size(), c.players);
    EXPECT_EQ(client.protocol.rosterChanges - before, c.changes) << "the count moves exactly when the roster does";
  }

  // Forty thousand arrivals told one at a time: the 129th closes the connection, and nothing after it is taken.
  test::RoomClient client;
  client.connect({});
  std::size_t largest = 0;
  std::uint64_t closedAt = 0;
  for (std::uint64_t i = 0; i < 40000; ++i) {
    client.feed(rosterMessage("entered", "home", i + 2, "p" + std::to_string(i)));
    largest = std::max(largest, client.protocol.players.size());
    if (closedAt == 0 && client.protocol.state == RoomConnectionState::closed) closedAt = i + 1;
  }
  EXPECT_EQ(largest, kCap);
  EXPECT_EQ(closedAt, kCap + 1);
}

// A signed-in multiplayer session in a room of its own, played as the driver and the room server would.
class RoomArrivalFloodSession : public ::testing::Test {
 protected:
  RoomArrivalFloodSession() {
    online.restoreSignIn(Json{{"token", std::string(64, 'a')}, {"username", "Rowan"}}.dump());
    session->connect();
    test::openRoomConnection(*session, handle);
    test::WelcomeShape welcome;
    welcome.account = "Rowan";
    welcome.presence = welcome.identity = false;
    welcome.instance.clear();
    session->onRoomMessage(handle, test::welcomeJson(welcome).dump());
    session->onRoomMessage(handle, test::roomJson(session->room().generation, 1, {}, player.played.state.map).dump());
    (void)session->takeOutgoing();
    session->tick();
    session->announceEvents();
    (void)heard();
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }

  // The room server tells the next arrival; false once the connection is gone.
  bool arrive() {
    session->onRoomMessage(handle, arrivalText(arrivals));
    ++arrivals;
    largest = std::max(largest, session->room().players.size());
    return session->connectionState() == 4;
  }

  std::string arrivalText(std::size_t index) const {
    return rosterMessage("entered", player.played.state.map, index + 2, "p" + std::to_string(index)).dump();
  }

  static bool namedArrival(const std::string& line) {
    return line.starts_with("p") && line.ends_with(" enters the room.");
  }

  test::ShippedPlayer player{"en"};
  OnlineSession online{player.game};
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session =
      std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
  std::uint64_t handle = 0;
  std::size_t arrivals = 0;
  std::size_t largest = 0;
};

TEST_F(RoomArrivalFloodSession, ABurstIsHeardAsThreeNamesAndOneCount) {
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(arrive());
  session->announceEvents();
  EXPECT_EQ(heard(), (std::vector<std::string>{"p0 enters the room.", "p1 enters the room.", "p2 enters the room."}));
  now += 999ms;
  session->announceEvents();
  EXPECT_TRUE(heard().empty()) << "the count waits until the second is over";
  now += 1ms;
  session->announceEvents();
  EXPECT_EQ(heard(), std::vector<std::string>{"97 more players enter the room."});
  now += 5s;
  session->announceEvents();
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(session->room().players.size(), 100u);

  // A burst past the cap ends at the 129th: no count is told of a connection that is gone.
  while (arrivals < 1000 && arrive()) {
  }
  EXPECT_EQ(arrivals, kCap + 1);
  EXPECT_EQ(largest, kCap);
  session->announceEvents();
  now += 2s;
  session->announceEvents();
  for (const std::string& line : heard()) EXPECT_FALSE(line.find("more player") != std::string::npos) << line;
}

TEST_F(RoomArrivalFloodSession, PacedArrivalsAreHeardAsAFewLinesASecond) {
  // One arrival a tick, forty thousand announced; the connection ends at the 129th and the rest go nowhere.
  std::vector<std::string> lines;
  std::size_t endedAt = 0;
  for (std::size_t i = 0; i < 40000 && largest <= kCap; ++i) {
    if (!arrive() && endedAt == 0) endedAt = arrivals;
    session->announceEvents();
    now += 20ms;
    for (std::string& line : heard()) lines.push_back(std::move(line));
  }
  EXPECT_EQ(endedAt, kCap + 1);
  EXPECT_EQ(largest, kCap);
  // Three names in each second and one count of that second's others: 50 arrivals a second, the last second cut short.
  const auto names = std::count_if(lines.begin(), lines.end(), namedArrival);
  const auto counts = std::count(lines.begin(), lines.end(), "47 more players enter the room.");
  EXPECT_EQ(names, 9);
  EXPECT_EQ(counts, 2);
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(names + counts)) << ::testing::PrintToString(lines);
}

TEST_F(RoomArrivalFloodSession, ARoomMessageCostsTheSameWithTenOrWithAHundredAndTwentyPlayers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's operator new is not counted";
#else
  // The allocations of one arrival told by name, with the others already in the room.
  const auto costOfArrival = [this] {
    session->announceEvents();
    now += 1s;
    session->announceEvents();
    (void)heard();
    const std::string text = arrivalText(arrivals);
    const std::size_t before = allocations;
    session->onRoomMessage(handle, text);
    session->announceEvents();
    const std::size_t cost = allocations - before;
    ++arrivals;
    EXPECT_EQ(heard().size(), 1u);
    return cost;
  };
  while (arrivals < 10) ASSERT_TRUE(arrive());
  const std::size_t withTen = costOfArrival();
  while (arrivals < 120) ASSERT_TRUE(arrive());
  const std::size_t withMany = costOfArrival();
  EXPECT_EQ(session->room().players.size(), 121u);
  EXPECT_EQ(withMany, withTen);
#endif
}

// The same burst over the real transport: the room stand-in writes the arrivals as fast as its socket takes them.
TEST(RoomArrivalFloodTransport, ABurstOverTheWireNeverGrowsTheRosterPastItsCap) {
  test::GameServerStandIn server;
  test::RoomStandIn rooms{[&server](const std::string& ticket) { return server.redeemTicket(ticket); }};
  server.addAccount({"Ada", "secret", "ada@example.org", true});
  server.setRoomEndpoint(rooms.url());
  const std::chrono::steady_clock::time_point now{std::chrono::seconds(5000)};
  test::ShippedPlayer player("en");
  OnlineSession online(player.game);
  MultiplayerSession session(player.game, online, [&now] { return now; });
  online.restoreSignIn(Json{{"token", server.signIn("Ada")}, {"username", "Ada"}}.dump());
  MultiplayerDriverHooks hooks;
  hooks.endpoint = server.endpoint();
  hooks.makeTransport = test::standInTransports(server.endpoint());
  MultiplayerDriver driver(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
  std::size_t largest = 0;
  std::vector<std::string> lines;
  const auto pollUntil = [&](const std::function<bool()>& done) {
    // Short real pauses; the round count is only a hang guard.
    for (int round = 0; round < 5000; ++round) {
      driver.poll();
      largest = std::max(largest, session.room().players.size());
      for (std::string& line : test::takeSpokenTexts(player.played)) lines.push_back(std::move(line));
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  };
  session.connect();
  ASSERT_TRUE(pollUntil([&] { return session.connectionState() == 4; }));
  lines.clear();
  const std::string room = player.played.state.map;
  for (std::size_t i = 0; i < 400; ++i)
    rooms.send("Ada", rosterMessage("entered", room, 100000 + i, "p" + std::to_string(i)).dump());
  ASSERT_TRUE(pollUntil([&] { return session.connectionState() != 4; })) << "the burst never ended the connection";
  EXPECT_LE(largest, kCap);
  EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.ends_with(" enters the room."); }),
            3);
}

}  // namespace
}  // namespace yorl
