// A room server on paper: the texts it sends (welcome, room, chat, invitation, package chunks) and a protocol driven
// by them to the state a test needs, and the loss of a multiplayer session's connection. No socket: every text goes
// straight into RoomProtocol::parse.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/multiplayer_session.h"
#include "online/room_protocol.h"
#include "script/packages/package_test_support.h"
#include "script/protocol/protocol_fixture.h"

namespace yorl::test {

using RoomJson = nlohmann::json;

inline const std::string kInstance = "0123456789abcdef01234567";
inline const std::string kInvitationId = "00112233445566778899aabbccddeeff";
inline const std::string kRules = "g4-m1-r1-6d0c2a9e41f35b78c0e4a1d29f7b3c56";

// What the welcome says about the client.
struct WelcomeShape {
  bool presence = true;
  bool identity = true;
  std::string instance = kInstance;
  std::string account = "ana";
  std::string accountId = "101";
};

inline RoomJson welcomeJson(const WelcomeShape& shape = {}) {
  RoomJson capabilities = RoomJson::array();
  if (shape.presence) capabilities.push_back("presence");
  if (shape.identity) capabilities.push_back("identity");
  RoomJson welcome = {{"type", "welcome"},           {"protocol", 22}, {"compatibility", roomCompatibilityContract()},
                      {"account", shape.account},    {"session", 7},   {"capabilities", capabilities},
                      {"general", RoomJson::array()}};
  if (shape.identity) welcome["accountId"] = shape.accountId;
  if (!shape.instance.empty()) welcome["instance"] = shape.instance;
  return welcome;
}

// One general-channel or room-channel chat message as the server writes it.
inline RoomJson chatJson(const std::string& channel, std::uint64_t sequence, const std::string& account,
                         const std::string& text, const std::string& accountId = "") {
  RoomJson chat = {
      {"type", "chat"}, {"channel", channel}, {"sequence", sequence}, {"account", account}, {"text", text}};
  if (channel == "room") chat["room"] = "home";
  if (!accountId.empty()) chat["accountId"] = accountId;
  return chat;
}

// A room of other players: each name with its identity ("" for none), all available.
inline RoomJson roomJson(std::uint64_t generation, std::uint64_t revision,
                         const std::vector<std::pair<std::string, std::string>>& others = {},
                         const std::string& room = "home") {
  RoomJson names = RoomJson::array();
  RoomJson availability = RoomJson::object();
  RoomJson identities = RoomJson::object();
  for (const auto& [name, id] : others) {
    names.push_back(name);
    availability[name] = "available";
    if (!id.empty()) identities[name] = id;
  }
  return {{"type", "room"},
          {"generation", generation},
          {"room", room},
          {"players", names},
          {"availability", availability},
          {"identities", identities},
          {"revision", revision},
          {"membership", 1},
          {"history", RoomJson::array()},
          {"resumed", false}};
}

inline RoomJson invitationJson(std::uint64_t revision, const std::string& status, const std::string& from,
                               const std::string& to, const std::string& kind = "battle") {
  return {{"type", "invitation"}, {"room", "home"},   {"revision", revision},
          {"kind", kind},         {"status", status}, {"invitation", kInvitationId},
          {"from", from},         {"to", to},         {"expires", 99}};
}

// A protocol and the serial of its connection; `now` is the steady clock the caller hands in.
struct RoomClient {
  RoomProtocol protocol;
  std::uint64_t serial = 0;
  std::int64_t now = 1000;

  void feed(const RoomJson& message) { protocol.parse(serial, message.dump(), now); }
  void feedText(std::string_view text) { protocol.parse(serial, text, now); }

  // Up to the welcome: begun, authenticated, nothing taken.
  void authenticate(bool takeover = false) {
    protocol.setNickname("Ana");
    serial = protocol.begin("home", false, takeover);
    protocol.authenticate(serial, "<t>");
  }

  // Connected in "home" with the other players given, the queues emptied.
  void connect(const std::vector<std::pair<std::string, std::string>>& others = {{"bo", "202"}},
               const WelcomeShape& shape = {}) {
    authenticate();
    feed(welcomeJson(shape));
    feed(roomJson(1, 1, others));
    ASSERT_EQ(protocol.state, RoomConnectionState::connected);
    protocol.takeOutgoing();
    protocol.takeEvents();
  }

  std::vector<std::string> sent() { return protocol.takeOutgoing(); }
};

// The fixture host's contract and a client projection of a one-package set, padded to the length asked for.
inline std::shared_ptr<const scriptPackages::PackageHostContract> fixtureHost() {
  return std::make_shared<const scriptPackages::PackageHostContract>(scriptPackages::testing::testContract());
}

inline std::string packageSetText(std::size_t paddedLength, const std::string& package = "alpha") {
  auto entry = scriptPackages::testing::minimalPackage(package);
  entry["runtime"].erase("source");
  std::string text = scriptPackages::testing::packageSet(scriptPackages::Json::array({entry})).dump();
  if (text.size() < paddedLength) text.append(paddedLength - text.size(), ' ');
  return text;
}

// The small package registry of the script protocol tests, installed as if a package set and an environment of
// revision 1 had arrived for the protocol's current room.
struct ProtocolHost {
  scriptProtocol::test::ProtocolRegistry packages;

  void install(RoomProtocol& protocol) {
    protocol.packageSnapshot =
        std::shared_ptr<const scriptPackages::PackageRegistry>(std::shared_ptr<void>(), packages.registry.get());
    protocol.packageRevision = 1;
    scriptProtocol::EnvironmentSnapshot snapshot;
    snapshot.header = {protocol.room, protocol.accountId, protocol.generation};
    snapshot.packageRevision = 1;
    protocol.environment = snapshot;
  }
};

// The game server's answer to a room ticket request: a good ticket for the stand-in room address, in the shape the
// multiplayer session checks.
inline std::string roomTicketReply() {
  return nlohmann::json{{"ok", true},
                        {"data",
                         {{"ticket", std::string(64, 'c')},
                          {"endpoint", "ws://127.0.0.1:9/rooms"},
                          {"protocol", 22},
                          {"compatibility", roomCompatibilityContract()}}}}
      .dump();
}

// The session asks for its room ticket, gets it and opens the connection it was given; `handle` is that connection's.
inline void openRoomConnection(MultiplayerSession& session, std::uint64_t& handle) {
  ASSERT_EQ(session.takeRequest(), R"({"action":"realtime.ticket"})");
  session.response(session.connectionHandle(), 200, roomTicketReply());
  ASSERT_TRUE(session.takeConnectRequest());
  handle = session.connectionHandle();
  session.onConnectionOpened(handle);
}

// The network drops the session's room connection. The session ticks on until the back-off has passed and it asks
// for a new ticket; with `lasting` the loss lasts more than ten seconds first, long enough to be told.
inline void loseRoomConnection(MultiplayerSession& session, std::chrono::steady_clock::time_point& now, bool lasting) {
  session.onConnectionClosed(session.connectionHandle());
  session.announceEvents();
  if (lasting) now += std::chrono::seconds(11);
  session.tick();
  now += std::chrono::seconds(2);
  session.tick();
}

}  // namespace yorl::test
