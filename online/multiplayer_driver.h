// The window-free driver of the multiplayer session: once per tick it ticks the session, runs its realtime request on
// a worker, opens, feeds and closes the room connection, hands the connection's events back with their own handles
// and asks the session's text prompt. The main window runs it from its 20 ms tick; headless tests run it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/http_transport.h"
#include "online/multiplayer_session.h"
#include "online/room_transport.h"

namespace yorl {

class MultiplayerDriven;

// The room connection as the driver uses it: the window's WebSocket holder, or a test's own.
class RoomLink {
 public:
  virtual ~RoomLink() = default;
  // Replaces any connection still open.
  virtual void open(std::uint64_t handle, std::string endpoint) = 0;
  // False when the connection of that handle is gone.
  virtual bool send(std::uint64_t handle, std::string text) = 0;
  virtual std::vector<RoomTransportEvent> takeEvents() = 0;
  virtual void close() = 0;
};

// The room connection over the WebSocket transport.
class TransportRoomLink final : public RoomLink {
 public:
  void open(std::uint64_t handle, std::string endpoint) override { transport_.open(handle, std::move(endpoint)); }
  bool send(std::uint64_t handle, std::string text) override { return transport_.send(handle, std::move(text)); }
  std::vector<RoomTransportEvent> takeEvents() override { return transport_.takeEvents(); }
  void close() override { transport_.close(); }

 private:
  RoomTransport transport_;
};

struct MultiplayerDriverHooks {
  // The game server's request address.
  std::string endpoint;
  // A transport of the worker's own in game-server mode.
  std::function<std::unique_ptr<net::HttpTransport>()> makeTransport;
  // True while a modal dialog of the window is open; may be empty.
  std::function<bool()> dialogOpen;
  // Asks a one-line text (at most 2000 characters) with the prompt as message and caption; nothing when cancelled.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& value)> askText;
};

// The most bytes of a realtime reply the worker accepts.
inline constexpr std::uint64_t kRealtimeResponseLimit = 16384;

class MultiplayerDriver {
 public:
  MultiplayerDriver(MultiplayerDriven& session, std::unique_ptr<RoomLink> link, MultiplayerDriverHooks hooks);
  // Closes the room connection and waits for a request still in flight (bounded by the transport's time limits).
  ~MultiplayerDriver();
  MultiplayerDriver(const MultiplayerDriver&) = delete;
  MultiplayerDriver& operator=(const MultiplayerDriver&) = delete;

  // One tick; true when the window should refresh.
  bool poll();
  // Hands every gathered connection event to the session in arrival order; true when there was any.
  bool deliverRoomEvents();
  void closeConnection();
  bool requestInFlight() const { return pending_.valid(); }
  // True while the driver's own text prompt is being asked.
  bool promptOpen() const { return promptOpen_; }

 private:
  bool collect();
  bool sendOutgoing();
  void startRequest();

  MultiplayerDriven& session_;
  std::unique_ptr<RoomLink> link_;
  MultiplayerDriverHooks hooks_;
  std::future<net::HttpResponse> pending_;
  std::uint64_t pendingHandle_ = 0;
  std::uint64_t sendHandle_ = 0;
  bool promptOpen_ = false;
};

}  // namespace yorl
