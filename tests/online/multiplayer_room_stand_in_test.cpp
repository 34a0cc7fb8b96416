// The room stand-in as a client on the wire sees it: messages that reach it together in one read are each answered,
// and a room that grants identities sends its package set and the room's environment after the join.
#include <gtest/gtest.h>

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <nlohmann/json.hpp>

#include <sys/socket.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/room_stand_in.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Json = nlohmann::json;

// One client frame of a text message, masked as a client must.
std::string maskedTextFrame(const std::string& text) {
  const std::array<unsigned char, 4> mask = {0x12, 0x34, 0x56, 0x78};
  std::string frame{static_cast<char>(0x81)};
  if (text.size() < 126) {
    frame += static_cast<char>(0x80 | text.size());
  } else {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(text.size() >> 8);
    frame += static_cast<char>(text.size() & 0xFF);
  }
  for (unsigned char byte : mask) frame += static_cast<char>(byte);
  for (std::size_t at = 0; at < text.size(); ++at) frame += static_cast<char>(text[at] ^ mask[at % 4]);
  return frame;
}

// A WebSocket client of the room stand-in that can write several messages in one write.
class RoomWire {
 public:
  explicit RoomWire(const std::string& url) {
    const std::size_t portAt = url.rfind(':');
    const std::string port = url.substr(portAt + 1, url.find('/', portAt) - portAt - 1);
    asio::ip::tcp::resolver resolver(context_);
    asio::connect(socket_.next_layer(), resolver.resolve("127.0.0.1", port));
    socket_.handshake("127.0.0.1", "/rooms");
    // A hang guard: a message that never comes ends the connection, and the read fails, long after any answer.
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!done_.wait_for(lock, std::chrono::seconds(60), [this] { return finished_; }))
        ::shutdown(socket_.next_layer().native_handle(), SHUT_RDWR);
    });
  }

  ~RoomWire() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    watchdog_.join();
  }
  RoomWire(const RoomWire&) = delete;
  RoomWire& operator=(const RoomWire&) = delete;

  void send(const std::vector<Json>& messages) {
    std::string bytes;
    for (const Json& message : messages) bytes += maskedTextFrame(message.dump());
    asio::write(socket_.next_layer(), asio::buffer(bytes));
  }

  Json read() {
    beast::flat_buffer buffer;
    socket_.read(buffer);
    return Json::parse(beast::buffers_to_string(buffer.data()));
  }

  // The next message of that type, skipping the others.
  Json readType(const std::string& type) {
    for (;;) {
      Json message = read();
      if (message.value("type", "") == type) return message;
    }
  }

 private:
  asio::io_context context_;
  beast::websocket::stream<asio::ip::tcp::socket> socket_{context_};
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watchdog_;
};

std::optional<std::string> anyTicket(const std::string& ticket) { return ticket; }

TEST(MultiplayerRoomStandInTest, MessagesArrivingTogetherAreEachAnswered) {
  test::RoomStandIn rooms(anyTicket);
  RoomWire wire(rooms.url());
  wire.send({{{"type", "authenticate"}, {"token", "Ada"}}});
  ASSERT_EQ(wire.read().at("type"), "welcome");

  // Three chats in one write: the server relays all three, without waiting for more from the client.
  wire.send({{{"type", "chat"}, {"channel", "general"}, {"text", "one"}},
             {{"type", "chat"}, {"channel", "general"}, {"text", "two"}},
             {{"type", "chat"}, {"channel", "general"}, {"text", "three"}}});
  for (const char* text : {"one", "two", "three"}) EXPECT_EQ(wire.readType("chat").at("text"), text);
}

TEST(MultiplayerRoomStandInTest, IdentitiesComeWithThePackageSetAndTheRoomsEnvironment) {
  test::RoomStandIn rooms(anyTicket);
  rooms.giveIdentities([](const std::string& account) { return account == "Ada" ? "11" : "12"; },
                       test::shippedWorld().packageRegistry);
  RoomWire wire(rooms.url());
  wire.send({{{"type", "authenticate"}, {"token", "Ada"}}});
  const Json welcome = wire.read();
  ASSERT_EQ(welcome.at("type"), "welcome");
  EXPECT_EQ(welcome.at("accountId"), "11");
  const std::uint64_t session = welcome.at("session").get<std::uint64_t>();
  EXPECT_GT(session, 0u);

  wire.send({{{"type", "join"}, {"room", "square"}, {"generation", 4}}});
  EXPECT_EQ(wire.read().at("type"), "room");
  const Json chunk = wire.read();
  EXPECT_EQ(chunk.at("type"), "packages.chunk");
  EXPECT_EQ(chunk.at("session"), session);
  Json environment = chunk;
  while (environment.at("type") == "packages.chunk") environment = wire.read();
  EXPECT_EQ(environment.at("type"), "environment.snapshot");
  EXPECT_EQ(environment.at("room"), "square");
  EXPECT_EQ(environment.at("accountId"), "11");
  EXPECT_EQ(environment.at("generation"), 4);

  // Another room: its environment follows, the package set is not sent again.
  wire.send({{{"type", "join"}, {"room", "harbor"}, {"generation", 5}}});
  EXPECT_EQ(wire.read().at("type"), "room");
  const Json next = wire.read();
  EXPECT_EQ(next.at("type"), "environment.snapshot");
  EXPECT_EQ(next.at("room"), "harbor");
}

}  // namespace
}  // namespace yorl
