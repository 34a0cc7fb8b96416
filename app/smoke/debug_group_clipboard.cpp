// The main window's clipboard copies and the menu bar's check and radio items: the sign-in code's Copy button, the
// double press of the repeat key, the presses that must not copy, both failure notices, and the caught hint, clock
// and weekday items that change the game at once and carry its check mark.
#include <string>

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/string.h>

#include "app/onedrive_login_dialog.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_captures.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_modal.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

// The clock and weekday ids are bases: the loops at the end add a mode of 0 to 3 or a day of 0 to
// 7, giving 1020 to 1023 and 1040 to 1047, which stay clear of 1050.
constexpr int kCaughtHintItem = 1050;
constexpr int kFirstClockItem = 1020;
constexpr int kFirstWeekdayItem = 1040;
// Four capital letters, a hyphen, four capital letters.
constexpr const char* kSignInCode = "QWER-TZUI";

// The UTF-8 text as UTF-16 code units, decoded on its own rather than by the window's conversion.
std::u16string utf16Of(const std::string& utf8) {
  std::u16string wide;
  for (const wxUniChar character : wxString::FromUTF8(utf8.data(), utf8.size())) {
    const char32_t point = character.GetValue();
    // Above 0xFFFF one character becomes two units: U+1F600 leaves 0xF600 after the subtraction,
    // whose upper bits give 0xD83D and lower ten bits 0xDE00. Where wchar_t has 16 bits, the
    // string already yields surrogates one by one, and the other branch passes them through.
    if (point >= 0x10000) {
      wide.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(point));
    }
  }
  return wide;
}

bool transcriptEndsWith(const std::string& text, const std::string& tail) {
  // The size test must come first: with a shorter text the subtraction would wrap around and
  // compare would throw.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A menu command as a click on the item would send it, carrying the item's checked state.
void chooseMenuItem(WindowFace& frame, int id, bool checked) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&frame.window());
  event.SetInt(checked ? 1 : 0);
  // ProcessEvent runs the handler before it returns, so a check may follow directly. The toolkit
  // toggles nothing for such an event; a changed check mark comes from the handler.
  frame.window().GetEventHandler()->ProcessEvent(event);
}

bool itemChecked(WindowFace& frame, int id) {
  wxMenuBar* bar = frame.window().GetMenuBar();
  // FindItem guards IsChecked, which expects an existing id. A missing bar or item also reads as
  // unchecked, so only a true result shows that the item exists.
  return bar != nullptr && bar->FindItem(id) != nullptr && bar->IsChecked(id);
}

}  // namespace

void clipboardChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const std::string code = kSignInCode;

  {
    // Declared before the swap and so destroyed after it, because the swapped-in writer records
    // into this capture.
    Capture capture;
    HookSwap<std::function<bool(const std::u16string&)>> recording(frame.clipboardWriter_,
                                                                   clipboardCapture(capture, true, true, true));
    auto* dialog = new OneDriveLoginDialog(game, &frame.window(), "Testanmeldung", code,
                                           [&frame, code] { frame.copySignInCode(code); });
    pressButton(*dialog, wxID_COPY);
    report.check(capture.count == 1 && capture.text == utf16Of(code) &&
                     frame.lastSpokenText() == "Anmeldecode in Zwischenablage kopiert.",
                 "OneDrive copy button copies only code and announces success");

    // The button's copy already counted one; from zero, the next count of one belongs to the key
    // pair alone.
    capture.count = 0;
    dialog->Destroy();
    yieldToolkit();
    frame.forgetRepeatedPress();
    pressKey(frame, letters::kR);
    // Taken between the two presses: the first speaks the text again, the second must copy exactly
    // that text.
    const std::string kept = frame.lastSpokenText();
    pressKey(frame, letters::kR);
    report.check(capture.count == 1 && capture.text == utf16Of(kept), "double repeat copies exact Unicode output");
    // The success notice goes to the transcript without becoming the last spoken text, so the
    // repeat key still has the original to say. The sign-in copy above differs: its notice is the
    // last spoken text.
    report.check(
        transcriptEndsWith(frame.transcript(), "In Zwischenablage kopiert.\n") && frame.lastSpokenText() == kept,
        "clipboard success preserves repeatable original");

    frame.forgetRepeatedPress();
    pressKey(frame, letters::kR);
    pressKey(frame, letters::kR, KeyOptions{.held = true});
    // The count is not reset after the completed pair, so one still means that nothing new was
    // copied, here and in the next check.
    report.check(capture.count == 1, "held repeat never copies");

    // Down separates the pending press from the next one, which therefore starts a new pair
    // instead of completing one.
    pressKey(frame, keys::kDown);
    pressKey(frame, letters::kR);
    report.check(capture.count == 1, "intervening action resets repeat gesture");
  }
  {
    Capture capture;
    HookSwap<std::function<bool(const std::u16string&)>> failing(frame.clipboardWriter_,
                                                                 clipboardCapture(capture, false, true, false));
    // The last press above may still be waiting for its partner; forgetting it makes the next two
    // presses the pair.
    frame.forgetRepeatedPress();
    pressKey(frame, letters::kR);
    pressKey(frame, letters::kR);
    report.check(
        transcriptEndsWith(frame.transcript(), "Zwischenablage gerade nicht verfügbar. Bitte erneut versuchen.\n"),
        "clipboard failure is announced");
    frame.copySignInCode(code);
    report.check(frame.lastSpokenText() == "Der Anmeldecode konnte nicht kopiert werden. Bitte erneut versuchen.",
                 "OneDrive clipboard failure is announced");
  }

  frame.forgetRepeatedPress();
  chooseMenuItem(frame, kCaughtHintItem, false);
  // The flag is the inverse of the check mark: unchecking sets it, checking removes it.
  report.check(game.state.flags.contains("option:no_caught_hint") && !itemChecked(frame, kCaughtHintItem),
               "native caught hint setting updates checkmark");
  chooseMenuItem(frame, kCaughtHintItem, true);
  report.check(!game.state.flags.contains("option:no_caught_hint") && itemChecked(frame, kCaughtHintItem),
               "native caught hint setting updates checkmark");

  for (int mode = 0; mode < 4; ++mode) {
    // The event says unchecked, yet the item must end up checked: the choice follows from the id.
    chooseMenuItem(frame, kFirstClockItem + mode, false);
    report.check(game.state.clockMode == mode && itemChecked(frame, kFirstClockItem + mode),
                 "native time radio menu updates game and checkmark");
  }
  for (int day = 0; day < 8; ++day) {
    chooseMenuItem(frame, kFirstWeekdayItem + day, false);
    report.check(game.clock().weekdayOverride() == day && itemChecked(frame, kFirstWeekdayItem + day),
                 "native weekday radio menu updates game and checkmark");
  }
}

}  // namespace yorl::smoke
