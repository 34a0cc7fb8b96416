// The room connection against plain and TLS WebSocket stand-ins: endpoints, limits, fragments, frames and closing.
#include "online/room_transport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <thread>

#include "doubles/loopback_listener.h"
#include "doubles/loopback_trust.h"
#include "doubles/websocket_stand_in.h"
#include "support/wait_until.h"

namespace yorl {
namespace {

using test::WebSocketPeer;
using test::WebSocketStandIn;
using namespace std::chrono_literals;

// Takes whole batches of events until `count` of the kind have arrived or the time runs out.
std::vector<RoomTransportEvent> collectUntil(RoomTransport& transport, std::int32_t kind,
                                             std::chrono::milliseconds limit = 5000ms, int count = 1) {
  std::vector<RoomTransportEvent> all;
  int seen = 0;
  test::waitUntil(
      [&] {
        for (RoomTransportEvent& event : transport.takeEvents()) {
          seen += event.kind == kind ? 1 : 0;
          all.push_back(std::move(event));
        }
        return seen >= count;
      },
      limit);
  return all;
}

int countKind(const std::vector<RoomTransportEvent>& events, std::int32_t kind) {
  int count = 0;
  for (const RoomTransportEvent& event : events) count += event.kind == kind ? 1 : 0;
  return count;
}

// Accepts the upgrade and echoes every text until the peer goes.
void echo(WebSocketPeer& peer) {
  if (!peer.accept()) return;
  while (auto text = peer.readText()) {
    if (!peer.writeText(*text)) return;
  }
}

// Accepts the upgrade, then stays quiet until the server stops.
void quietAfterUpgrade(WebSocketPeer& peer) {
  if (peer.accept()) peer.pause(30s);
}

class RoomTransportTest : public ::testing::Test {
 protected:
  RoomTransportTest() : identity_(test::trustedAuthority().issueServer()) {}
  test::ServerIdentity identity_;
};

TEST_F(RoomTransportTest, SecureAndPlainLoopbackConnectionsCarryTexts) {
  WebSocketStandIn secure(&identity_, echo);
  WebSocketStandIn plain(nullptr, echo);
  for (const std::string& endpoint :
       {secure.url("/rooms/live"), plain.url("/rooms/live"), plain.url("/rooms/live", "localhost")}) {
    RoomTransport transport;
    transport.open(7, endpoint);
    auto events = collectUntil(transport, kRoomOpened);
    ASSERT_EQ(countKind(events, kRoomOpened), 1) << endpoint;
    EXPECT_EQ(events.back().handle, 7u);
    EXPECT_TRUE(transport.send(7, "{\"type\":\"hello\"}"));
    EXPECT_TRUE(transport.send(7, std::string(8192, 'x')));
    events = collectUntil(transport, kRoomMessage, 5000ms, 2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].text, "{\"type\":\"hello\"}");
    EXPECT_EQ(events[1].text, std::string(8192, 'x'));
    transport.close();
    EXPECT_TRUE(transport.takeEvents().empty());
  }
  EXPECT_EQ(secure.targets(), std::vector<std::string>{"/rooms/live"});
  EXPECT_EQ(secure.userAgents(), std::vector<std::string>{"YorlSaga"});
}

TEST_F(RoomTransportTest, BadEndpointsGiveOneClosedEventAndNoOpened) {
  WebSocketStandIn secure(&identity_, echo);
  WebSocketStandIn plain(nullptr, echo);
  test::ServerIdentity foreignIdentity = test::foreignAuthority().issueServer();
  WebSocketStandIn foreign(&foreignIdentity, echo);
  test::ServerIdentity otherHost = test::trustedAuthority().issueServer("elsewhere.invalid", false);
  WebSocketStandIn misnamed(&otherHost, echo);
  const std::vector<std::string> endpoints = {
      "",
      secure.url(""),
      secure.url("/room?x=1"),
      secure.url("/room#f"),
      "wss://user@127.0.0.1/room",
      secure.url("/a b"),
      secure.url("/a\\b"),
      // A control character would cut the path short or split the handshake's request line.
      secure.url("/room" + std::string(1, '\0') + "x"),
      secure.url("/room\tx"),
      secure.url("/room\x7f"),
      secure.url("/" + std::string(2048, 'p')),
      "https://127.0.0.1/room",
      "wss:///room",
      // Plain WebSocket only to this machine; the certificate names 127.0.0.1, not this host.
      plain.url("/room", "example.invalid"),
      secure.url("/room", "127.0.0.2"),
      foreign.url("/room"),
      // A trusted certificate for another host name.
      misnamed.url("/room"),
  };
  // All connections at once, so that one quiet spell after the last closed event covers every endpoint.
  std::vector<std::unique_ptr<RoomTransport>> transports;
  for (const std::string& endpoint : endpoints) {
    transports.push_back(std::make_unique<RoomTransport>());
    transports.back()->open(3, endpoint);
  }
  for (std::size_t i = 0; i < endpoints.size(); ++i) {
    const auto events = collectUntil(*transports[i], kRoomClosed);
    EXPECT_EQ(countKind(events, kRoomClosed), 1) << endpoints[i];
    EXPECT_EQ(countKind(events, kRoomOpened), 0) << endpoints[i];
    if (!events.empty()) {
      EXPECT_EQ(events.back().handle, 3u);
    }
  }
  // Nothing may follow the closed event. Only waiting can show that nothing comes; the connection thread writes its
  // events one right after the other, so a short spell is enough to catch a stray one.
  std::this_thread::sleep_for(20ms);
  for (std::size_t i = 0; i < endpoints.size(); ++i) EXPECT_TRUE(transports[i]->takeEvents().empty()) << endpoints[i];
  EXPECT_TRUE(foreign.targets().empty());
  EXPECT_TRUE(misnamed.targets().empty());
}

// Plain traffic stays on this machine: a host that is not a strict loopback spelling is refused
// before any connection is made, also spellings that lenient parsers read as 127.0.0.1.
TEST_F(RoomTransportTest, PlainConnectionsToOtherHostsAreRefusedBeforeConnecting) {
  test::LoopbackListener listener([](int descriptor) { ::close(descriptor); });
  const std::string port = std::to_string(listener.port());
  for (const std::string host : {"127.0.0.001", "127.000.000.001", "127.0.0.01", "0127.0.0.1", "127.1", "2130706433",
                                 "0x7f.0.0.1", "LOCALHOST"}) {
    RoomTransport transport;
    transport.open(13, "ws://" + host + ":" + port + "/room");
    const auto events = collectUntil(transport, kRoomClosed);
    EXPECT_EQ(countKind(events, kRoomClosed), 1) << host;
    EXPECT_EQ(countKind(events, kRoomOpened), 0) << host;
  }
  EXPECT_EQ(listener.connections(), 0);
  // The accepted spellings do reach the listener, which then hangs up.
  for (const std::string host : {"localhost", "127.0.0.1"}) {
    RoomTransport transport;
    transport.open(14, "ws://" + host + ":" + port + "/room");
    EXPECT_EQ(countKind(collectUntil(transport, kRoomClosed), kRoomClosed), 1) << host;
  }
  EXPECT_EQ(listener.connections(), 2);
}

TEST_F(RoomTransportTest, RefusedOrSilentUpgradeEndsTheConnection) {
  WebSocketStandIn refusing(
      &identity_, [](WebSocketPeer& peer) { peer.writeRaw("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"); });
  WebSocketStandIn silent(&identity_, [](WebSocketPeer& peer) { peer.pause(30s); });
  for (const std::string& endpoint : {refusing.url("/room"), silent.url("/room")}) {
    // The default limit is ten seconds and the silent server waits thirty, so a closed event within the five seconds
    // of collectUntil comes from the short limit given here.
    RoomTransport transport(300ms);
    transport.open(1, endpoint);
    const auto events = collectUntil(transport, kRoomClosed);
    EXPECT_EQ(countKind(events, kRoomClosed), 1) << endpoint;
    EXPECT_EQ(countKind(events, kRoomOpened), 0) << endpoint;
  }
}

TEST_F(RoomTransportTest, SendsAreRefusedOutsideAnOpenConnection) {
  WebSocketStandIn silent(&identity_, [](WebSocketPeer& peer) { peer.pause(30s); });
  RoomTransport transport;
  EXPECT_FALSE(transport.send(1, "before any connection"));
  transport.open(1, silent.url("/room"));
  EXPECT_FALSE(transport.send(1, "before the upgrade"));
  transport.close();

  WebSocketStandIn quiet(&identity_, quietAfterUpgrade);
  transport.open(2, quiet.url("/room"));
  ASSERT_EQ(countKind(collectUntil(transport, kRoomOpened), kRoomOpened), 1);
  EXPECT_FALSE(transport.send(1, "stale handle"));
  EXPECT_TRUE(transport.send(2, "fresh handle"));
}

TEST_F(RoomTransportTest, OverlongOrEmptyTextFailsTheConnection) {
  WebSocketStandIn quiet(&identity_, quietAfterUpgrade);
  for (const std::string& text : {std::string(8193, 'x'), std::string()}) {
    RoomTransport transport;
    transport.open(4, quiet.url("/room"));
    ASSERT_EQ(countKind(collectUntil(transport, kRoomOpened), kRoomOpened), 1);
    EXPECT_FALSE(transport.send(4, text));
    const auto events = collectUntil(transport, kRoomClosed);
    EXPECT_EQ(countKind(events, kRoomClosed), 1);
    EXPECT_FALSE(transport.send(4, "after the failure"));
  }
}

TEST_F(RoomTransportTest, OutboundQueueLimitFailsTheConnection) {
  // The server never reads, so written texts pile up until the queue limits refuse one.
  WebSocketStandIn quiet(&identity_, quietAfterUpgrade);
  RoomTransport transport;
  transport.open(5, quiet.url("/room"));
  ASSERT_EQ(countKind(collectUntil(transport, kRoomOpened), kRoomOpened), 1);
  const std::string text(8192, 'q');
  int accepted = 0;
  while (accepted < 100000 && transport.send(5, text)) ++accepted;
  EXPECT_GE(accepted, 32);
  EXPECT_EQ(countKind(collectUntil(transport, kRoomClosed), kRoomClosed), 1);
}

TEST_F(RoomTransportTest, FragmentedMessagesUpToTheLimit) {
  const std::string exact(262144, 'f');
  WebSocketStandIn fragments(&identity_, [&](WebSocketPeer& peer) {
    if (!peer.accept()) return;
    peer.writeFragments(exact, 5000);
    peer.writeFragments(exact + "!", 5000);
    peer.pause(30s);
  });
  RoomTransport transport;
  transport.open(6, fragments.url("/room"));
  const auto events = collectUntil(transport, kRoomClosed);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, kRoomOpened);
  EXPECT_EQ(events[1].kind, kRoomMessage);
  EXPECT_EQ(events[1].text, exact);
  EXPECT_EQ(events[2].kind, kRoomClosed);
}

TEST_F(RoomTransportTest, BinaryAndCloseFramesEndTheConnection) {
  const std::vector<std::function<void(WebSocketPeer&)>> endings = {
      [](WebSocketPeer& peer) { peer.writeBinary("\x01\x02"); },
      [](WebSocketPeer& peer) { peer.writeClose(); },
  };
  for (const auto& ending : endings) {
    WebSocketStandIn server(&identity_, [&](WebSocketPeer& peer) {
      if (!peer.accept()) return;
      peer.writeText("first");
      ending(peer);
      peer.pause(30s);
    });
    RoomTransport transport;
    transport.open(8, server.url("/room"));
    const auto events = collectUntil(transport, kRoomClosed);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].text, "first");
    EXPECT_EQ(events[2].kind, kRoomClosed);
  }
}

// A text that is not UTF-8 breaks the protocol: the client sends a close with the status for invalid
// data and ends the connection, also when the peer never answers the close nor hangs up.
TEST_F(RoomTransportTest, TextThatIsNotUtf8EndsTheConnectionThoughThePeerNeverAnswers) {
  std::atomic<int> closeStatus{0};
  WebSocketStandIn server(&identity_, [&](WebSocketPeer& peer) {
    if (!peer.accept()) return;
    peer.writeText("first");
    peer.writeText("caf\xC3\x28 is not UTF-8");
    closeStatus = peer.readCloseUnanswered().value_or(-1);
    peer.pause(30s);
  });
  RoomTransport transport;
  transport.open(15, server.url("/room"));
  // The hang guard is generous: the client gives the peer a moment to hang up before it drops it.
  const auto events = collectUntil(transport, kRoomClosed, 20000ms);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, kRoomOpened);
  EXPECT_EQ(events[1].text, "first");
  EXPECT_EQ(events[2].kind, kRoomClosed);
  ASSERT_TRUE(test::waitUntil([&] { return closeStatus != 0; }));
  EXPECT_EQ(closeStatus, 1007);
  EXPECT_FALSE(transport.send(15, "after the failure"));
}

TEST_F(RoomTransportTest, The129thWaitingEventEndsTheConnection) {
  std::atomic<bool> hungUp{false};
  WebSocketStandIn chatty(&identity_, [&](WebSocketPeer& peer) {
    if (!peer.accept()) return;
    for (int i = 0; i < 200 && peer.writeText("m" + std::to_string(i)); ++i) {
    }
    // The client hangs up once its event queue overflows.
    while (peer.readText()) {
    }
    hungUp = true;
  });
  RoomTransport transport;
  transport.open(9, chatty.url("/room"));
  // The owner does not take events while the server sends.
  ASSERT_TRUE(test::waitUntil([&] { return hungUp.load(); }, 10s));
  // Only the closed event can follow a failure, so taking in several batches from here changes nothing.
  const auto events = collectUntil(transport, kRoomClosed);
  ASSERT_EQ(events.size(), 129u);
  EXPECT_EQ(events[0].kind, kRoomOpened);
  EXPECT_EQ(events[127].text, "m126");
  EXPECT_EQ(events[128].kind, kRoomClosed);
}

TEST_F(RoomTransportTest, CloseDuringHandshakeOrWhileOpenAddsNoEvent) {
  WebSocketStandIn silent(&identity_, [](WebSocketPeer& peer) { peer.pause(30s); });
  WebSocketStandIn quiet(&identity_, quietAfterUpgrade);
  RoomTransport transport;
  transport.open(10, silent.url("/room"));
  // The server has read the upgrade request and never answers: the connection is in its handshake.
  ASSERT_TRUE(test::waitUntil([&] { return !silent.targets().empty(); }));
  const auto start = std::chrono::steady_clock::now();
  transport.close();
  // A close that waited for the handshake would wait out the server's thirty seconds; the bound is only a hang
  // guard, generous for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_TRUE(transport.takeEvents().empty());
  transport.open(11, quiet.url("/room"));
  ASSERT_EQ(countKind(collectUntil(transport, kRoomOpened), kRoomOpened), 1);
  // A new open closes the previous connection first, without an event of it.
  transport.open(12, quiet.url("/room"));
  const auto events = collectUntil(transport, kRoomOpened);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].handle, 12u);
  transport.close();
  EXPECT_TRUE(transport.takeEvents().empty());
}

}  // namespace
}  // namespace yorl
