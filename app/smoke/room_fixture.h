// The room server of the smoke run's chat fixture: a plain WebSocket server on 127.0.0.1 that the game's own room
// connection reaches through the ticket's address, and the room's side of the conversation played from the run's
// thread: the welcome, the room, the package set with every acknowledgement checked, the environment and the
// personal views, which the fixture works out with the package's own inspect entry in a script runtime of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/protocol/script_input.h"

namespace yorl {
class Localization;
class ScriptRuntime;
namespace scriptPackages {
class PackageRegistry;
}
}  // namespace yorl

namespace yorl::smoke {

// The script runtime of the fixture's own side, with the budgets of the game's script environment.
std::unique_ptr<ScriptRuntime> makeFixtureScriptRuntime();

// The package set and catalogs the fixture serves, and the runtime it inspects with.
struct RoomFixtureScripts {
  const scriptPackages::PackageRegistry& registry;
  ScriptRuntime& runtime;
  const Localization& localization;
};

class RoomFixture {
 public:
  // `poll` lets the client side run once (its room connection delivers and sends); the fixture calls it while it
  // waits for the client's messages.
  explicit RoomFixture(std::function<void()> poll);
  ~RoomFixture();
  RoomFixture(const RoomFixture&) = delete;
  RoomFixture& operator=(const RoomFixture&) = delete;

  // "ws://127.0.0.1:<port>/rooms".
  std::string url() const;
  // Sends the text to the connected client as the room server's next message.
  void send(const std::string& text);
  // Waits, without letting the client run, until everything handed over is written to the connection; when the
  // client's connection thread reads it is up to that thread, so a check of what the client made of it polls until
  // the client shows it. False when the writing did not end within the run's settle limit.
  bool awaitDelivery();
  // Lets the client run until what it sent since the last take satisfies `enough` (any message when empty) and then
  // until nothing more has come for a short quiet time, bounded by the run's settle limit; returns the messages in
  // arrival order. Without `enough` and with nothing sent it returns an empty list after the quiet time.
  using Enough = std::function<bool(const std::vector<std::string>&)>;
  std::vector<std::string> take(const Enough& enough = {});
  // Lets the client run until at least one message came (bounded); returns what came, without the quiet time.
  std::vector<std::string> takeFirst();
  // Every message the client sent through the fixture's life, in order.
  std::vector<std::string> received() const;
  // Whether a client is connected now.
  bool connected() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The "type" of a room message; empty when it has none.
std::string roomMessageType(const std::string& text);

// The welcome of the chat fixture: account "Fixture" with the peer's two general messages, protocol 22, the
// client's compatibility, account id "42", session 77 and the identity capability.
std::string chatFixtureWelcome(const std::string& compatibility);
// The room document for the room and the generation of the client's join.
std::string fixtureRoomDocument(const std::string& room, std::uint64_t generation);
// The environment snapshot of the room for that generation: every declared environment character at its spawn room.
std::string fixtureEnvironment(const scriptPackages::PackageRegistry& registry, const std::string& room,
                               std::uint64_t generation);

// The client's messages of the handshake: each language message is handed back unchanged, the joins are returned
// in order, and any other type ends with "Unexpected native chat handshake message: <type>". The client sends its
// language once the room is in, so the fixture answers what follows the room document the same way.
std::vector<std::string> answerHandshake(RoomFixture& fixture, const std::vector<std::string>& messages);

// Sends the client projection of the package set in chunks of at most 16384 bytes; after each the client must answer
// with exactly one acknowledgement ("Native fixture expected package ACK") that confirms every byte so far ("Native
// fixture package ACK offset").
void acknowledgePackageFixture(RoomFixture& fixture, const scriptPackages::PackageRegistry& registry);

// Takes what the client sends until it is quiet (at most 32 rounds, "Native fixture transport did not settle"):
// presence and player updates are passed over, personal view requests answered, script inputs collected and
// returned; anything else ends with "Unexpected native fixture message: <type>". It waits for the `expected` number of
// script inputs within the run's settle limit before it takes a quiet client for done: a client under load may send
// its first message only well after the quiet time. With none expected it ends after the first quiet time.
std::vector<scriptProtocol::ScriptInputMessage> settleRoomFixture(RoomFixture& fixture,
                                                                  const RoomFixtureScripts& scripts,
                                                                  std::size_t expected = 0);

// settleRoomFixture over and over until `entered` holds after a quiet client, bounded by the run's settle limit; the
// script inputs of every round are returned. The quiet time starts with the fixture's last message, and a slow client
// (the sanitizer build) may read the environment and ask for its personal views only after it: the join is over once
// the game has taken the room, not once the client was quiet for a moment.
std::vector<scriptProtocol::ScriptInputMessage> settleRoomFixtureUntil(RoomFixture& fixture,
                                                                       const RoomFixtureScripts& scripts,
                                                                       const std::function<bool()>& entered);

// The answer to one personal view request (its text) from the module's inspect entry; a runtime error "Native fixture
// query failed: <why>" when the module has no declaration, the inspection fails or its answer breaks the declaration.
std::string fixturePersonalView(const RoomFixtureScripts& scripts, const std::string& request);

}  // namespace yorl::smoke
