// Typing a room chat message on the game screen with real keys: Ctrl+Enter opens the chat, keys become characters
// echoed once each, a character event types an umlaut, and the caret keys move and speak whole characters. The Alt
// recall and its quick-pair copy must leave the open draft alone. The chat stays open for the sending group.
#include <string>
#include <string_view>

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "online/multiplayer_session.h"

namespace yorl::smoke {

namespace {

constexpr const char* kBlank = "Leerzeichen";
constexpr const char* kTextEnd = "Textende";
// "ä", one character of two bytes.
constexpr const char* kUmlaut = "\xC3\xA4";
constexpr char32_t kUmlautCode = 0xE4;

// A character as the panel receives it from the system's key translation.
void sendCharacter(wxWindow& window, char32_t character) {
  KeyOptions typed;
  typed.character = character;
  wxKeyEvent event = toolkitKeyEvent(wxEVT_CHAR, static_cast<int>(character), typed);
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  window.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void chatTypingChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  ChatFixture& chat = *run.chat;
  MultiplayerSession& session = multiplayerSession(frame);
  const auto spoken = [&frame] { return frame.lastSpokenText(); };
  const auto draft = [&session] { return session.textPromptValue(); };
  const auto key = [&](int code, bool control = false, bool shift = false) {
    injectKey(report, chat.focus, code, control, shift);
  };

  // Window tests running beside the run share its display and can take the keyboard focus; the game window takes it
  // back as it has it in front of a player, and the focus arrives from the display server a moment later.
  const auto focusInFrame = [&frame] {
    const wxWindow* focused = wxWindow::FindFocus();
    return focused != nullptr && focused != &frame.window() &&
           wxGetTopLevelParent(const_cast<wxWindow*>(focused)) == &frame.window();
  };
  yieldToolkit();
  if (!focusInFrame()) {
    frame.window().Raise();
    if (frame.panel() != nullptr) frame.panel()->SetFocus();
    settleUntil(focusInFrame, yieldToolkit, settleLimit(), systemWaitClock());
  }
  chat.focus = wxWindow::FindFocus();
  report.check(chat.focus != nullptr && chat.focus != &frame.window(),
               "chat character input targets focused child window");

  key(keys::kReturn, true);
  report.check(session.wantsAction() && session.textPrompt().empty() && !frame.busy(),
               "native Ctrl Enter opens in-game room chat");

  key('H');
  report.check(draft() == "h" && spoken() == "h", "queued Windows key is translated into chat character and echo");
  key(keys::kBack);
  report.check(draft().empty() && spoken() == "h", "Windows Backspace edits draft and speaks deleted character");

  for (const char typed : std::string_view("e Hallo ")) {
    const bool blank = typed == ' ';
    const int code = blank ? keys::kSpace : (typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed);
    key(code, false, typed == 'H');
    report.check(spoken() == (blank ? std::string(kBlank) : std::string(1, typed)),
                 "translated Windows character produces echo exactly once");
  }
  if (chat.focus != nullptr) sendCharacter(*chat.focus, kUmlautCode);
  report.check(draft() == std::string("e Hallo ") + kUmlaut,
               "native character events type letters and spaces without gameplay actions");

  key(keys::kHome);
  report.check(spoken() == "e", "chat Home speaks first character");
  key(keys::kDelete);
  report.check(spoken() == kBlank && draft().starts_with(" Hallo "), "Delete speaks new right-hand character");
  key('E');
  report.check(spoken() == "e" && draft().starts_with("e Hallo "), "typing inserts at the caret");

  key(keys::kEnd);
  report.check(spoken() == kTextEnd, "chat End says the end of the text");
  key(keys::kLeft);
  report.check(spoken() == kUmlaut, "chat Left speaks the last Unicode character");
  key(keys::kLeft);
  report.check(spoken() == kBlank, "chat Left speaks space");
  key(keys::kLeft);
  report.check(spoken() == "o", "chat Left speaks the preceding letter");
  key(keys::kRight);
  report.check(spoken() == kBlank, "chat Right speaks space");
  key(keys::kRight);
  report.check(spoken() == kUmlaut, "chat Right speaks Unicode character");
  key(keys::kRight);
  report.check(spoken() == kTextEnd, "chat Right at the text's end says so");
  key(keys::kUp);
  report.check(spoken().find(std::string("e Hallo ") + kUmlaut) != std::string::npos, "chat Up reads the full draft");

  frame.forgetRepeatedPress();
  const int copiesBefore = chat.copies.count;
  pressKey(frame, '1', {.alt = true});
  pressKey(frame, '1', {.alt = true});
  report.check(chat.copies.count == copiesBefore + 1 &&
                   chat.copies.text.find(u"Newest fixture message") != std::u16string::npos && session.wantsAction() &&
                   draft() == std::string("e Hallo ") + kUmlaut,
               "native Alt recall and copy inside chat preserve the draft");
}

}  // namespace yorl::smoke
