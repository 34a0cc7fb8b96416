// The chat fixture's opening: the window's tick stops, "Fixture" signs in and joins multiplayer through the ordinary
// menu; the game's own room connection reaches the fixture's room server through the ticket's address, and the room's
// handshake is played from here. Then the history recall keys of the main window, and the rest of the room's joining.
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/screens/multiplayer/multiplayer_rooms.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/window_face.h"
#include "doubles/game_server_stand_in.h"
#include "game/game_parts.h"
#include "online/multiplayer_session.h"
#include "script/script_runtime.h"

namespace yorl::smoke {

namespace {

// The session's state once the room, its packages and its environment are in.
constexpr int kJoined = 4;
// The join row is looked for within this many Down presses.
constexpr int kJoinRowPresses = 12;

bool copied(const Capture& capture, const std::u16string& part) {
  return capture.text.find(part) != std::u16string::npos;
}

}  // namespace

ChatFixture::ChatFixture(WindowFace& frame)
    : room([&frame] { pollRooms(frame); }), runtime(makeFixtureScriptRuntime()) {}

ChatFixture::~ChatFixture() = default;

MultiplayerSession& multiplayerSession(WindowFace& frame) {
  auto* rooms = dynamic_cast<shell::SessionMultiplayerRooms*>(frame.screens().multiplayer().rooms());
  if (rooms == nullptr) throw std::runtime_error("The chat fixture needs the window's multiplayer session");
  return rooms->session();
}

bool containsText(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void pollRooms(WindowFace& frame) {
  if (shell::MultiplayerRooms* rooms = frame.screens().multiplayer().rooms()) rooms->poll();
}

void chatFixtureJoinChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  run.chat = std::make_shared<ChatFixture>(frame);
  ChatFixture& chat = *run.chat;
  MultiplayerSession& session = multiplayerSession(frame);

  // From here the run polls every background step itself, until the route group starts the tick again.
  frame.tickTimer().Stop();
  frame.screens().multiplayer().rooms()->closeConnection();
  chat.signIn = frame.onlineAccount()->credentialsJson();
  chat.saveText = [&game] {
    std::ostringstream out;
    game.writeSave(out);
    return out.str();
  }();
  run.servers.gameServer().setRoomEndpoint(chat.room.url());
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn("Fixture"));
  session.openRoot();
  frame.refresh();
  for (int press = 0; press < kJoinRowPresses && !containsText(frame.lastSpokenText(), "Mehrspieler beitreten");
       ++press)
    pressKey(frame, keys::kDown);
  const std::uint64_t requestsBefore = run.servers.gameServer().smokeRequests();
  pressKey(frame, keys::kSpace);

  // The ticket's request reached the game API when the room connection it names arrives; the client's first
  // messages (its language and its authentication) are taken with it.
  chat.room.take([](const std::vector<std::string>& sent) {
    for (const std::string& text : sent)
      if (roomMessageType(text) == "authenticate") return true;
    return false;
  });
  report.check(run.servers.gameServer().smokeRequests() > requestsBefore && chat.room.connected(),
               "native chat fixture requests ticket through shared menu");

  chat.room.send(chatFixtureWelcome(clientCapabilities().dump()));
  const std::vector<std::string> joins =
      answerHandshake(chat.room, chat.room.take([](const std::vector<std::string>& sent) {
        for (const std::string& text : sent)
          if (roomMessageType(text) == "join") return true;
        return false;
      }));
  report.check(joins.size() == 1, "native chat fixture emits exactly one room join");
  if (joins.empty()) throw std::runtime_error("The chat fixture received no room join");
  const nlohmann::json join = nlohmann::json::parse(joins.front());
  report.check(join.at("room").get<std::string>() == game.state.map, "native chat fixture joins the current room");

  chat.generation = join.at("generation").get<std::uint64_t>();
  frame.refresh();
  chat.clipboardWriter = frame.clipboardWriter_;
  frame.clipboardWriter_ = clipboardCapture(chat.copies, true, true, true);
  pressKey(frame, keys::kRight, {.alt = true});
  report.check(frame.lastSpokenText() == frame.text("multiplayer.channel.general", "General"),
               "native Alt Right selects general recall");
  pressKey(frame, '1', {.alt = true});
  report.check(containsText(frame.lastSpokenText(), "Newest fixture message"), "native Alt 1 recalls newest message");
  pressKey(frame, '1', {.alt = true});
  report.check(chat.copies.count == 1 && copied(chat.copies, u"Newest fixture message"),
               "native quick Alt 1 pair copies recalled message");
  pressKey(frame, '1', {.alt = true, .held = true});
  report.check(chat.copies.count == 1, "native held Alt 1 never copies");
  pressKey(frame, '2', {.alt = true});
  report.check(containsText(frame.lastSpokenText(), "Older fixture message"), "native Alt 2 recalls preceding message");

  const std::string kept = frame.lastSpokenText();
  pressKey(frame, keys::kLeft, {.alt = true, .held = true});
  pressKey(frame, '1', {.alt = true, .held = true});
  pressKey(frame, keys::kLeft, {.control = true, .alt = true});
  pressKey(frame, '1', {.control = true, .alt = true});
  pressKey(frame, keys::kLeft, {.shift = true, .alt = true});
  report.check(frame.lastSpokenText() == kept, "native chat ignores repeats AltGr and shifted shortcuts");

  chat.room.send(fixtureRoomDocument(game.state.map, chat.generation));
  answerHandshake(chat.room, chat.room.take());
  acknowledgePackageFixture(chat.room, *frame.database().packageRegistry);
  chat.room.send(fixtureEnvironment(*frame.database().packageRegistry, game.state.map, chat.generation));
  const RoomFixtureScripts scripts{*frame.database().packageRegistry, *chat.runtime, game.localization};
  // The screen gives way to the room once the personal views are current and the block list the new connection asks
  // the game API for is back from the session's worker.
  const auto entered = [&session] { return session.connectionState() == kJoined && !session.isOpen(); };
  const std::vector<scriptProtocol::ScriptInputMessage> inputs = settleRoomFixtureUntil(chat.room, scripts, entered);
  report.check(inputs.empty(), "native chat fixture resolves server-owned personal views without script actions");
  frame.refresh();
  report.check(entered(), "native chat fixture joins room");
}

}  // namespace yorl::smoke
