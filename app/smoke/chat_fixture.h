// The chat fixture of the developer path: the room server the game's own room connection joins as "Fixture", the
// fixture's script runtime, and what the four chat groups keep from before the fixture to put it back at its end.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/smoke/room_fixture.h"
#include "app/smoke/smoke_captures.h"

class wxWindow;

namespace yorl {
class WindowFace;
class MultiplayerSession;
class ScriptRuntime;
}  // namespace yorl

namespace yorl::smoke {

struct ChatFixture {
  explicit ChatFixture(WindowFace& frame);
  ~ChatFixture();
  ChatFixture(const ChatFixture&) = delete;
  ChatFixture& operator=(const ChatFixture&) = delete;

  // The room server; its client is the window's multiplayer session, polled without the window's tick.
  RoomFixture room;
  // Kept to the end of the run: modules it registered stay registered.
  std::unique_ptr<ScriptRuntime> runtime;
  // Taken before the fixture signs in, put back when it ends.
  std::string signIn;
  std::string saveText;
  std::function<bool(const std::u16string&)> clipboardWriter;
  // The clipboard double: the last copied text and the number of copies.
  Capture copies;
  std::uint64_t generation = 0;
  // The control that held the keyboard focus when the typing began; the chat's keys go to it.
  wxWindow* focus = nullptr;
};

// The window's multiplayer session; the run ends with an error when the window has none.
MultiplayerSession& multiplayerSession(WindowFace& frame);
// Whether the text holds the part (spoken texts are compared as bytes).
bool containsText(const std::string& text, const std::string& part);
// One poll of the window's multiplayer rooms, as its stopped tick would make it.
void pollRooms(WindowFace& frame);

}  // namespace yorl::smoke
