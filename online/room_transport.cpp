// The room connection's queues and limits on the UI side, and its thread over the WebSocket layer.
#include "online/room_transport.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "net/http_transport.h"
#include "platform/net_address.h"
#include "platform/websocket_client.h"

namespace yorl {

namespace {

constexpr std::size_t kEndpointLimit = 2048;
// Applies to a whole outgoing text and to each received piece of a message.
constexpr std::size_t kTextLimit = 8192;
constexpr std::size_t kOutboundCount = 64;
// Full-size texts reach this before the count limit: 32 of 8192 bytes fill it, although 64 texts
// are allowed.
constexpr std::uint64_t kOutboundBytes = 262144;
constexpr std::size_t kEventCount = 128;
// Room for two messages of the largest size between two calls of takeEvents.
constexpr std::uint64_t kInboundBytes = 524288;
constexpr std::size_t kMessageLimit = 262144;
constexpr const char* kUserAgent = "YorlSaga";

// The reason a connection ended; it stays inside the thread.
struct RoomFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns the address into a checked target or throws before a socket is opened. User names, queries
// and fragments are refused through their marker characters.
platform::WebSocketEndpoint checkedEndpoint(const std::string& endpoint) {
  if (endpoint.empty()) throw RoomFailure("Invalid room endpoint");
  if (endpoint.size() > kEndpointLimit || endpoint.find_first_of(" #?@\\") != std::string::npos ||
      net::hasControlCharacter(endpoint)) {
    throw RoomFailure("Room transport failed");
  }
  platform::WebSocketEndpoint target;
  if (endpoint.starts_with("wss://"))
    target.secure = true;
  else if (endpoint.starts_with("ws://"))
    target.secure = false;
  else
    throw RoomFailure("Invalid room endpoint");
  target.host = std::string(platform::addressHost(endpoint));
  target.target = std::string(platform::addressPath(endpoint));
  if (target.host.empty() || target.target.empty() || !platform::addressPortValid(endpoint)) {
    throw RoomFailure("Room transport failed");
  }
  if (!target.secure) {
    // Unencrypted room traffic never leaves this machine: only loopback spellings, turned into
    // numeric addresses without asking a resolver, and each checked again before connecting.
    target.addresses = platform::loopbackAddresses(target.host);
    if (target.addresses.empty()) throw RoomFailure("Room transport failed");
    for (const std::string& address : target.addresses) {
      if (!platform::isLoopbackAddress(address)) throw RoomFailure("Room transport failed");
    }
  }
  const std::string_view port = platform::addressPort(endpoint);
  // Without a port the scheme decides: 443 for wss, 80 for ws.
  target.port = port.empty() ? (target.secure ? "443" : "80") : std::string(port);
  // Brackets belong to the address spelling, not the host: "[::1]" becomes "::1". The loopback
  // lookup above still gets the bracketed form.
  if (target.host.starts_with('[')) target.host = target.host.substr(1, target.host.size() - 2);
  target.userAgent = kUserAgent;
  return target;
}

}  // namespace

// Shared by the owner's thread and the connection thread. The mutex guards the queues, byte counts
// and the opened and failed flags; stopping is atomic because it is read without the lock.
struct RoomTransport::Connection {
  explicit Connection(std::uint64_t id) : handle(id) {}

  std::mutex mutex;
  std::vector<RoomTransportEvent> events;
  std::deque<std::string> outbound;
  std::uint64_t handle;
  // Counts the text queued since the last takeEvents, which sets it back to 0.
  std::uint64_t inboundBytes = 0;
  std::uint64_t outboundBytes = 0;
  bool opened = false;
  // Goes from false to true and is not reset; a new attempt gets a new Connection.
  bool failed = false;
  std::atomic<bool> stopping{false};
  platform::WebSocketClient client;

  // The event rule: refused once failed; a full queue fails the connection.
  bool addEvent(std::int32_t kind, std::string text) {
    const std::lock_guard lock(mutex);
    if (failed) return false;
    // With 500000 bytes waiting, a message of 30000 passes the limit: it is lost and the
    // connection fails, so no gap goes unnoticed.
    if (events.size() >= kEventCount || inboundBytes + text.size() > kInboundBytes) {
      failed = true;
      return false;
    }
    inboundBytes += text.size();
    events.push_back({kind, handle, std::move(text)});
    return true;
  }

  // Adds its event directly, since addEvent refuses once failed and a full queue must not swallow
  // the closing notice. Texts not yet sent are dropped.
  void markClosed() {
    const std::lock_guard lock(mutex);
    opened = false;
    failed = true;
    outbound.clear();
    outboundBytes = 0;
    events.push_back({kRoomClosed, handle, {}});
  }
};

namespace {

// Runs on the connection thread until the client finishes. The callbacks hold references to locals
// here, so they must not be used after it returns.
void runConnection(const std::shared_ptr<RoomTransport::Connection>& connection, const std::string& endpoint,
                   std::chrono::milliseconds handshakeLimit) {
  const platform::WebSocketEndpoint target = checkedEndpoint(endpoint);
  std::string partial;
  platform::WebSocketCallbacks callbacks;
  callbacks.opened = [&] {
    {
      // The flag is set before the event, so a send in reply to it is accepted. The inner scope
      // frees the mutex first, because addEvent locks it again and it is not recursive.
      const std::lock_guard lock(connection->mutex);
      connection->opened = true;
    }
    return connection->addEvent(kRoomOpened, {});
  };
  callbacks.received = [&](std::string_view bytes, bool text, bool last) {
    // Binary messages break the protocol; so does a message longer than the limit.
    if (!text || bytes.size() > kTextLimit || partial.size() + bytes.size() > kMessageLimit) return false;
    partial.append(bytes);
    if (!last) return true;
    // Pieces are joined until the last one; exchange then leaves partial empty for the next
    // message.
    return connection->addEvent(kRoomMessage, std::exchange(partial, {}));
  };
  callbacks.nextOutgoing = [&]() -> std::optional<std::string> {
    const std::lock_guard lock(connection->mutex);
    if (connection->outbound.empty()) return std::nullopt;
    std::string text = std::move(connection->outbound.front());
    connection->outbound.pop_front();
    connection->outboundBytes -= text.size();
    return text;
  };
  // Lets the client notice a failure marked by send or addEvent.
  callbacks.failed = [&] {
    const std::lock_guard lock(connection->mutex);
    return connection->failed;
  };
  if (!connection->client.run(target, handshakeLimit, callbacks)) throw RoomFailure("Socket operation failed");
}

}  // namespace

RoomTransport::RoomTransport(std::chrono::milliseconds handshakeLimit) : handshakeLimit_(handshakeLimit) {}

// A std::thread that is still joinable when destroyed ends the program, so close joins it first.
RoomTransport::~RoomTransport() { close(); }

// Waits for the previous thread to end, so connections do not overlap. The new thread holds its
// own share of the Connection.
void RoomTransport::open(std::uint64_t handle, std::string endpoint) {
  close();
  auto connection = std::make_shared<Connection>(handle);
  connection_ = connection;
  thread_ = std::thread([connection, endpoint = std::move(endpoint), limit = handshakeLimit_] {
    if (connection->stopping) return;
    try {
      runConnection(connection, endpoint, limit);
    } catch (const std::exception&) {
      // Only a failure reports a closed event; after close() the owner already knows.
      if (!connection->stopping) connection->markClosed();
    }
  });
}

// True means queued, not sent. A stale handle or a connection not open is refused without harm,
// but an empty or oversized text or a full queue fails the connection.
bool RoomTransport::send(std::uint64_t handle, std::string text) {
  if (!connection_) return false;
  Connection& connection = *connection_;
  bool accepted = false;
  {
    const std::lock_guard lock(connection.mutex);
    if (handle != connection.handle || !connection.opened || connection.failed) return false;
    if (text.empty() || text.size() > kTextLimit || connection.outbound.size() >= kOutboundCount ||
        connection.outboundBytes + text.size() > kOutboundBytes) {
      // The thread sees the mark at its next wake and ends the connection with a closed event.
      connection.failed = true;
    } else {
      connection.outboundBytes += text.size();
      connection.outbound.push_back(std::move(text));
      accepted = true;
    }
  }
  // Called after the lock is released, both for a new text and for the failure mark.
  connection.client.wake();
  return accepted;
}

std::vector<RoomTransportEvent> RoomTransport::takeEvents() {
  if (!connection_) return {};
  const std::lock_guard lock(connection_->mutex);
  connection_->inboundBytes = 0;
  return std::exchange(connection_->events, {});
}

// The order matters: stopping is set before the client is stopped, so the thread treats its end as
// intended, and the join comes before the share is dropped. Events not yet taken are lost. A
// second call does nothing.
void RoomTransport::close() {
  if (connection_) {
    connection_->stopping.exchange(true);
    connection_->client.stop();
  }
  if (thread_.joinable()) thread_.join();
  connection_.reset();
}

}  // namespace yorl
