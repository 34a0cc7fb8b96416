// The chat window group of the smoke run: F8 opens the optional chat window in German, and its taskbar standing, access
// keys, editor and history, the F6 switch between the two windows, hiding, reopening and Escape are checked.
#include "app/smoke/chat_checks.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"

#include <set>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/multiplayer/chat_window.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_run.h"
#include "app/window_face.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

// Upper case without the process locale, which may be "C" and then leaves letters such as "ä" alone.
wxUniChar upperKey(wxUniChar key) {
  const wxUint32 code = key.GetValue();
  if (code < 0x80) return wxString(key).Upper()[0];
  if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return wxUniChar(code - 0x20);
  return wxString(key).Upper()[0];
}

}  // namespace

AccessKeys collectAccessKeys(const std::vector<wxString>& labels) {
  AccessKeys keys;
  std::set<wxString> seen;
  for (const wxString& label : labels) {
    const size_t marker = label.find('&');
    if (marker == wxString::npos || marker + 1 >= label.length()) continue;
    const wxString key(upperKey(label[marker + 1]));
    ++keys.labelled;
    if (!seen.insert(key).second) keys.duplicate = true;
  }
  return keys;
}

std::vector<wxString> accessKeyLabels(wxWindow& panel) {
  std::vector<wxString> labels;
  for (wxWindow* child : panel.GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) != nullptr || dynamic_cast<wxButton*>(child) != nullptr ||
        dynamic_cast<wxCheckBox*>(child) != nullptr) {
      labels.push_back(child->GetLabel());
    }
  }
  return labels;
}

bool editorFocusedAndHistoryMultiline(wxWindow& panel) {
  bool editor = false;
  bool history = false;
  for (wxWindow* child : panel.GetChildren()) {
    auto* field = dynamic_cast<wxTextCtrl*>(child);
    if (field == nullptr) continue;
    if (field->IsEditable()) {
      editor = wxWindow::FindFocus() == field;
    } else {
      history = field->IsMultiLine();
    }
  }
  return editor && history;
}

bool ownsTaskbarEntry(wxTopLevelWindow& window) {
  if (!window.IsTopLevel()) return false;
#if defined(__WXGTK__)
  // The toolkit keeps these two hints only in its native window; its headers are not part of the build, and the
  // native library is loaded already with the toolkit.
  using TransientFor = void* (*)(void*);
  using SkipTaskbar = int (*)(void*);
  const auto transientFor = reinterpret_cast<TransientFor>(dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
  const auto skipTaskbar = reinterpret_cast<SkipTaskbar>(dlsym(RTLD_DEFAULT, "gtk_window_get_skip_taskbar_hint"));
  void* native = window.GetHandle();
  if (transientFor == nullptr || skipTaskbar == nullptr || native == nullptr) return false;
  return transientFor(native) == nullptr && skipTaskbar(native) == 0;
#else
  return !window.HasFlag(wxFRAME_NO_TASKBAR) && !window.HasFlag(wxFRAME_FLOAT_ON_PARENT) &&
         !window.HasExtraStyle(wxTOPLEVEL_EX_DIALOG);
#endif
}

namespace {

WindowsChatWindow* chatWindowOf(WindowFace& frame) {
  auto* hold = dynamic_cast<ChatWindowHold*>(frame.screens().multiplayer().chatWindow());
  return hold != nullptr ? hold->window() : nullptr;
}

bool focusInside(const wxWindow* window) {
  const wxWindow* focused = wxWindow::FindFocus();
  return window != nullptr && focused != nullptr && wxGetTopLevelParent(const_cast<wxWindow*>(focused)) == window;
}

// The activation and focus of a top-level window arrive from the X server after the key's own handling: the check
// waits for them, at most the run's settle time, and then reads whatever holds.
void settleFocus(const std::function<bool()>& expected) {
  yieldToolkit();
  settleUntil(expected, yieldToolkit, settleLimit(), systemWaitClock());
}

}  // namespace

// Every step after the first reads the window F8 made; without one, each of them is written as failed.
void chatWindowChecks(WindowFace& frame, SmokeReport& report) {
  frame.parts().language().setLanguage("de");
  frame.menuBar().updateMenuTitles();

  pressKey(frame, keys::kF8);
  WindowsChatWindow* chat = nullptr;
  settleFocus([&] {
    chat = chatWindowOf(frame);
    return chat != nullptr && chat->IsShown() && focusInside(chat);
  });
  chat = chatWindowOf(frame);
  report.check(chat != nullptr && chat->IsShown(), "F8 opens the optional chat window");

  wxWindow* panel = chat != nullptr && !chat->GetChildren().empty() ? chat->GetChildren().front() : nullptr;
  report.check(chat != nullptr && ownsTaskbarEntry(*chat), "Chat is an independent taskbar and Alt-Tab window");

  const AccessKeys keys = panel != nullptr ? collectAccessKeys(accessKeyLabels(*panel)) : AccessKeys{};
  report.check(panel != nullptr && !keys.duplicate && keys.labelled == 9,
               "Chat controls expose nine distinct native Alt access keys");
  report.check(panel != nullptr && editorFocusedAndHistoryMultiline(*panel),
               "Chat starts in a standard editor and exposes read-only multiline history");

  if (chat != nullptr) {
    pressKey(*chat, keys::kF6);
    settleFocus([&] { return frame.window().IsActive() && focusInside(&frame.window()); });
    chat->refresh();
  }
  report.check(chat != nullptr && frame.window().IsShown() && chat->IsShown() && frame.window().IsActive() &&
                   focusInside(&frame.window()) && !focusInside(chat),
               "Both windows stay open while game focus owns output");

  if (chat != nullptr) {
    pressKey(frame, keys::kF6);
    settleFocus([&] { return !frame.window().IsActive() && focusInside(chat); });
  }
  report.check(
      chat != nullptr && frame.window().IsShown() && chat->IsShown() && !frame.window().IsActive() && focusInside(chat),
      "Chat focus owns output while the game window remains open");

  if (chat != nullptr) {
    pressKey(*chat, keys::kF8);
    yieldToolkit();
  }
  report.check(chat != nullptr && chatWindowOf(frame) == chat && !chat->IsShown(),
               "F8 hides the chat without destroying it");

  WindowsChatWindow* remembered = chatWindowOf(frame);
  pressKey(frame, keys::kF8);
  settleFocus([&] { return remembered != nullptr && remembered->IsShown() && focusInside(remembered); });
  report.check(remembered != nullptr && chatWindowOf(frame) == remembered && remembered->IsShown(),
               "Reopening reuses the same chat window");

  if (remembered != nullptr) {
    pressKey(*remembered, keys::kEscape);
    yieldToolkit();
  }
  report.check(remembered != nullptr && !remembered->IsShown(), "Escape returns from chat to the game");
}

}  // namespace yorl::smoke
