// The room connection: one WebSocket per room on its own thread, its queues and limits, and the events it hands to the
// UI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace yorl {

enum RoomTransportEventKind : std::int32_t {
  kRoomOpened = 0,
  kRoomMessage = 1,
  // Every other value is treated as closed too.
  kRoomClosed = 2,
};

struct RoomTransportEvent {
  std::int32_t kind = kRoomClosed;
  std::uint64_t handle = 0;
  // The message for kRoomMessage; empty otherwise.
  std::string text;
};

// The main window's holder of the room connection. Every operation runs on the UI thread;
// network work runs on one thread per connection. Every network, protocol or limit problem
// reaches the owner only as one closed event with the connection's handle.
class RoomTransport {
 public:
  // How long the upgrade may take before the connection counts as failed.
  explicit RoomTransport(std::chrono::milliseconds handshakeLimit = std::chrono::seconds(10));
  ~RoomTransport();
  RoomTransport(const RoomTransport&) = delete;
  RoomTransport& operator=(const RoomTransport&) = delete;

  // Closes any current connection, then starts a new one for the endpoint ("wss://host/path";
  // "ws://" only to this machine). Endpoint errors end the new connection with a closed event.
  void open(std::uint64_t handle, std::string endpoint);
  // Queues a text for the open connection of that handle; false when there is none, it is not
  // open yet or has failed. A text that breaks a limit is refused and fails the connection.
  bool send(std::uint64_t handle, std::string text);
  // The waiting events, oldest first.
  std::vector<RoomTransportEvent> takeEvents();
  // Stops and joins the connection thread; never adds an event.
  void close();

  struct Connection;

 private:
  std::shared_ptr<Connection> connection_;
  std::thread thread_;
  std::chrono::milliseconds handshakeLimit_;
};

}  // namespace yorl
