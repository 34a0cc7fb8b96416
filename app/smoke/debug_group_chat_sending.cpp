// Sending the typed draft and what reaches the fixture's room: the room and general channels, the chat shortcuts C
// and Shift+C with their Ctrl+Enter twins, Escape, the history recall after the chat closed, an absent history entry,
// a battle invitation heard on the first quiet poll, and the way out of the chat fixture: the session disconnected,
// the earlier sign-in back, and a save text the fixture left untouched.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl::smoke {

namespace {

// The continue row of the multiplayer screen is looked for within this many Down presses.
constexpr int kContinueRowPresses = 20;
// Back presses that lead out of the multiplayer screen.
constexpr int kBackPresses = 3;

// Whether the client sent exactly one chat message, to that channel with that text. A message without a channel
// ends the run.
bool oneChatMessage(const std::vector<std::string>& sent, const std::string& channel, const std::string& text) {
  if (sent.size() != 1) return false;
  const nlohmann::json message = nlohmann::json::parse(sent.front(), nullptr, false);
  if (!message.is_object() || !message.contains("channel"))
    throw std::runtime_error("Native chat message without a channel");
  return message.at("channel") == channel && message.value("text", std::string()) == text;
}

std::string invitationMessage(const std::string& room) {
  return nlohmann::json{{"type", "invitation"}, {"room", room},        {"revision", 2},
                        {"kind", "battle"},     {"status", "offered"}, {"invitation", "native-invite"},
                        {"from", "Gookodil"},   {"to", "Fixture"},     {"expires", 1000}}
      .dump();
}

}  // namespace

void chatSendingChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  ChatFixture& chat = *run.chat;
  MultiplayerSession& session = multiplayerSession(frame);
  const auto spoken = [&frame] { return frame.lastSpokenText(); };
  const auto key = [&](int code, bool control = false, bool shift = false) {
    injectKey(report, chat.focus, code, control, shift);
  };
  // Everything the client sent since the last take, once something came: a loaded machine may bring a sent message
  // only well after the fixture's quiet time (bounded by the run's settle limit).
  const auto sent = [&chat] {
    return chat.room.take([](const std::vector<std::string>& taken) { return !taken.empty(); });
  };
  // What the client sent since the last take, without waiting for anything.
  const auto drain = [&chat] { chat.room.take(); };
  const std::string general = "allgemeinen Kanal";

  key(keys::kReturn);
  report.check(session.wantsAction() && session.textPromptValue().empty(), "native Enter sends and keeps chat open");
  report.check(oneChatMessage(sent(), "room", "e Hallo \xC3\xA4"),
               "native room chat reaches shared sender with typed text");
  key(keys::kEscape);
  report.check(!session.wantsAction(), "native Escape closes chat");

  key(keys::kReturn, true, true);
  report.check(session.wantsAction() && containsText(spoken(), general), "native Ctrl Shift Enter opens general chat");
  key('O');
  key('K');
  key(keys::kReturn);
  report.check(oneChatMessage(sent(), "general", "ok"), "translated Windows input sends to general channel");

  key(keys::kEscape);
  key('C');
  report.check(session.wantsAction() && session.textPromptValue().empty(),
               "native C opens room chat without inserting opener");
  key('C');
  key('C', false, true);
  report.check(session.textPromptValue() == "cC", "C and Shift C remain text while editing");
  key(keys::kReturn);
  report.check(oneChatMessage(sent(), "room", "cC"), "C shortcut uses existing room sender");

  key(keys::kEscape);
  key('C', false, true);
  report.check(session.wantsAction() && containsText(spoken(), general), "native Shift C opens general chat");

  key(keys::kEscape);
  pressKey(frame, '1', {.alt = true});
  report.check(containsText(spoken(), "Newest fixture message"),
               "native chat close preserves selected history channel");
  pressKey(frame, keys::kLeft, {.alt = true});
  report.check(spoken() == frame.text("multiplayer.channel.room", "Current room"),
               "native Alt Left selects room recall");
  pressKey(frame, '9', {.alt = true});
  report.check(spoken() == frame.text("multiplayer.history.empty", "No messages in this channel yet"),
               "native absent history entry has explicit feedback");

  session.openRoot();
  frame.refresh();
  for (int press = 0; press < kContinueRowPresses && !containsText(spoken(), "Im Raum weiterspielen"); ++press)
    pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(game.menus().current().empty() && !session.isOpen(),
               "native invitation recipient is actually available in room");

  session.announceEvents();
  frame.refresh();
  drain();
  std::string kept = spoken();
  chat.room.send(invitationMessage(game.state.map));
  // The client's connection thread reads the invitation in its own time (late on a loaded machine): the window is
  // polled until its session holds it, and the poll that took it in must have said it.
  const bool arrived =
      chat.room.awaitDelivery() && settleUntil([&session] { return session.room().invitation.has_value(); },
                                               [&frame] { pollRooms(frame); }, settleLimit(), systemWaitClock());
  report.check(arrived && spoken() != kept && containsText(spoken(), "Gookodil fordert dich zu einem Kampf heraus") &&
                   containsText(spoken(), "Einladung annehmen"),
               "quiet native multiplayer poll announces invitation immediately");
  kept = spoken();
  pollRooms(frame);
  report.check(spoken() == kept && game.outputQueue().outputs().empty(),
               "idle native invitation poll does not repeat feedback");

  // The way out: the window's own clipboard, a fresh recall gesture, no room, the sign-in from before the fixture.
  frame.clipboardWriter_ = chat.clipboardWriter;
  frame.forgetRepeatedPress();
  session.disconnect();
  frame.screens().multiplayer().rooms()->closeConnection();
  // Back from the invitation's screen leads to the multiplayer screen's root first; Back there opens the game menu.
  for (int press = 0; press < kBackPresses && session.isOpen(); ++press) session.action(Action::Back);
  frame.onlineAccount()->restoreSignIn(chat.signIn);
  frame.refresh();
  report.check(!session.isOpen() && !game.menus().current().empty(), "native multiplayer Back returns to game menu");
  pressKey(frame, keys::kEscape);
  report.check(game.menus().current().empty(), "native game menu Back restores walking after chat");

  std::ostringstream save;
  game.writeSave(save);
  report.check(save.str() == chat.saveText, "native chat shortcuts preserve personal save");
}

}  // namespace yorl::smoke
