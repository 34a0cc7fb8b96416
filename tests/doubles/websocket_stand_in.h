// A WebSocket server on 127.0.0.1, plain or over TLS, whose side of each connection the test scripts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doubles/test_authority.h"

namespace yorl::test {

// The server's side of one connection. The request has been read when the script starts.
class WebSocketPeer {
 public:
  virtual ~WebSocketPeer() = default;
  // Answers the upgrade with 101.
  virtual bool accept() = 0;
  // Raw bytes instead of the upgrade (a refusal such as a 403).
  virtual bool writeRaw(std::string_view bytes) = 0;
  virtual std::optional<std::string> readText() = 0;
  // A whole frame of the client was already read from the connection, or bytes of the client wait on it, so that
  // readText would not wait for the client.
  virtual bool readable() = 0;
  virtual bool writeText(std::string_view text) = 0;
  // One text message split into frames of the given size.
  virtual bool writeFragments(std::string_view text, std::size_t piece) = 0;
  virtual bool writeBinary(std::string_view bytes) = 0;
  virtual bool writeClose() = 0;
  // Reads the next frame off the connection below the WebSocket layer, so that nothing answers it: the
  // status code when it is a close frame.
  virtual std::optional<std::uint16_t> readCloseUnanswered() = 0;
  // Waits, ending early when the server stops; false when it stopped.
  virtual bool pause(std::chrono::milliseconds time) = 0;
};

using WebSocketScript = std::function<void(WebSocketPeer&)>;

class WebSocketStandIn {
 public:
  // Without an identity the server speaks plain WebSocket.
  WebSocketStandIn(const ServerIdentity* identity, WebSocketScript script);
  ~WebSocketStandIn();
  WebSocketStandIn(const WebSocketStandIn&) = delete;
  WebSocketStandIn& operator=(const WebSocketStandIn&) = delete;

  // "wss://127.0.0.1:<port>" (or "ws://") followed by the path.
  std::string url(std::string_view path, std::string_view host = "127.0.0.1") const;
  // The targets of the upgrade requests received so far.
  std::vector<std::string> targets() const;
  std::vector<std::string> userAgents() const;
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl::test
