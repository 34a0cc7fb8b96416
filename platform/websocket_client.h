// One WebSocket client connection (plain or over verified TLS), run on the calling thread and woken from others.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yorl::platform {

struct WebSocketEndpoint {
  // TLS with the authorities of platform::trustAnchors() and the host-name check.
  bool secure = true;
  // The server's name for the upgrade (and for the certificate check over TLS).
  std::string host;
  std::string port;
  // Numeric addresses to connect to, in order, instead of looking the host up. A plain
  // connection needs them and is refused unless every one is a loopback address.
  std::vector<std::string> addresses;
  // The request target: path and nothing else.
  std::string target;
  std::string userAgent;
};

// The owner's side of the connection. Every function runs on the thread inside run().
struct WebSocketCallbacks {
  // The upgrade completed; false ends the connection as failed.
  std::function<bool()> opened;
  // One received piece of at most 8192 bytes: whether the message is text and whether this
  // piece ends it; false ends the connection as failed.
  std::function<bool(std::string_view bytes, bool text, bool last)> received;
  // The next text to send once the previous one is written; none when nothing waits.
  std::function<std::optional<std::string>()> nextOutgoing;
  // Asked at every wake: true ends the connection as failed.
  std::function<bool()> failed;
};

class WebSocketClient {
 public:
  WebSocketClient();
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Connects and serves the connection until stop() (true) or a failure (false): no upgrade
  // within the handshake limit, a status other than 101, a refused certificate, a close frame,
  // a network error or a refusing callback. Runs once per client.
  bool run(const WebSocketEndpoint& endpoint, std::chrono::milliseconds handshakeLimit, WebSocketCallbacks& callbacks);
  // Any thread: look for outgoing texts and the failed flag soon.
  void wake();
  // Any thread: end run() soon, also when it has not begun yet.
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl::platform
