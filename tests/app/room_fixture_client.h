// The smoke run's room fixture with the game's real multiplayer session as its client: a game over the given content,
// signed in at the game API stand-in, whose tickets name the fixture's address, and the session's driver with the
// real room connection. The tests and the benchmark of the fixture share it.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/build_info.h"
#include "app/smoke/room_fixture.h"
#include "content/database.h"
#include "doubles/game_server_stand_in.h"
#include "game/game.h"
#include "game/script/fixture_packages.h"
#include "online/link_desk.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "script/protocol/chat_and_views.h"

namespace yorl::test {

// The game's room connection with a hand on what the client sends: a rewrite of each outgoing text, and texts sent
// as if the session had sent them.
class ClientLink final : public RoomLink {
 public:
  explicit ClientLink(std::function<std::string(std::string)>& rewrite) : rewrite_(rewrite) {}
  void open(std::uint64_t handle, std::string endpoint) override {
    handle_ = handle;
    link_.open(handle, std::move(endpoint));
  }
  bool send(std::uint64_t handle, std::string text) override {
    return link_.send(handle, rewrite_ ? rewrite_(std::move(text)) : std::move(text));
  }
  std::vector<RoomTransportEvent> takeEvents() override { return link_.takeEvents(); }
  void close() override { link_.close(); }
  bool inject(const std::string& text) { return link_.send(handle_, text); }

 private:
  TransportRoomLink link_;
  std::function<std::string(std::string)>& rewrite_;
  std::uint64_t handle_ = 0;
};

class RoomFixtureClient {
 public:
  // The player stands in `room` of the content; the database must outlive the client.
  explicit RoomFixtureClient(const Database& database, const std::string& room = "rest") : fixture(database) {
    server.addAccount({"Ada", "secret5", "ada@example.org", true});
    server.setRoomEndpoint(this->room.url());
    game.newGame();
    game.state.map = room;
    online.restoreSignIn(nlohmann::json{{"token", server.signIn("Ada")}, {"username", "Ada"}}.dump());
    session = std::make_unique<MultiplayerSession>(game, online, [] { return std::chrono::steady_clock::now(); });
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = standInTransports(server.endpoint());
    auto made = std::make_unique<ClientLink>(rewrite);
    link = made.get();
    driver = std::make_unique<MultiplayerDriver>(*session, std::move(made), std::move(hooks));
  }
  ~RoomFixtureClient() {
    driver.reset();
    session.reset();
  }
  RoomFixtureClient(const RoomFixtureClient&) = delete;
  RoomFixtureClient& operator=(const RoomFixtureClient&) = delete;

  // Joins through the ticket: the connection arrives with the client's authentication.
  void connect() {
    session->connect();
    room.take([](const std::vector<std::string>& sent) {
      for (const std::string& text : sent)
        if (smoke::roomMessageType(text) == "authenticate") return true;
      return false;
    });
    if (!room.connected()) throw std::runtime_error("The session did not reach the room fixture");
  }

  // The room's handshake up to the package transfer: welcome, the client's join, the room; answers the join's
  // generation.
  std::uint64_t joinRoom() {
    connect();
    room.send(smoke::chatFixtureWelcome(clientCapabilities().dump()));
    std::optional<std::uint64_t> generation;
    room.take([&generation](const std::vector<std::string>& sent) {
      for (const std::string& text : sent)
        if (smoke::roomMessageType(text) == "join")
          generation = nlohmann::json::parse(text).at("generation").get<std::uint64_t>();
      return generation.has_value();
    });
    if (!generation) throw std::runtime_error("The session sent no room join");
    room.send(smoke::fixtureRoomDocument(game.state.map, *generation));
    smoke::answerHandshake(room, room.take());
    return *generation;
  }

  void leave() {
    session->disconnect();
    driver->poll();
  }

  // A personal view request of the module from this room.
  std::string viewRequest(const std::string& module) const {
    scriptProtocol::PersonalViewRequest request;
    request.header = {game.state.map, "42", 1};
    request.module = module;
    return scriptProtocol::encodePersonalViewRequest(request);
  }

  GameServerStandIn server;
  smoke::RoomFixture room{[this] {
    if (driver) driver->poll();
  }};
  FixtureGame fixture;
  Game& game = *fixture.game;
  OnlineSession online{game};
  std::function<std::string(std::string)> rewrite;
  ClientLink* link = nullptr;
  std::unique_ptr<MultiplayerSession> session;
  std::unique_ptr<MultiplayerDriver> driver;
};

}  // namespace yorl::test
