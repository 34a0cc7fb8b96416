// Keys go through the window's own handlers as the toolkit would deliver them; waits end at a deadline, since they now
// wait on real loopback traffic and a count of short sleeps says nothing about time.
#include "app/smoke/smoke_drivers.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/trade/trade_screen.h"

#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <variant>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "app/key_input.h"
#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "cloud/cloud_front.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/trade_session.h"
#include "platform/tick_count.h"

namespace yorl::smoke {

namespace {

// The main window's key for a toolkit key code, for the held-key events it takes directly.
int windowKey(int code) {
  switch (code) {
    case keys::kEnd:
      return key::kEnd;
    case keys::kHome:
      return key::kHome;
    case keys::kLeft:
      return key::kLeft;
    case keys::kUp:
      return key::kUp;
    case keys::kRight:
      return key::kRight;
    case keys::kDown:
      return key::kDown;
    default:
      break;
  }
  if (code >= WXK_F1 && code <= WXK_F12) return key::f(code - WXK_F1 + 1);
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  return code;
}

// Notes when a key-up of one key code reaches the toolkit from the display, whichever window takes it.
class KeyUpWatch final : public wxEventFilter {
 public:
  explicit KeyUpWatch(int code) : code_(code) { wxEvtHandler::AddFilter(this); }
  ~KeyUpWatch() override { wxEvtHandler::RemoveFilter(this); }
  KeyUpWatch(const KeyUpWatch&) = delete;
  KeyUpWatch& operator=(const KeyUpWatch&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_UP && static_cast<wxKeyEvent&>(event).GetKeyCode() == code_) seen_ = true;
    return Event_Skip;
  }
  bool seen() const { return seen_; }

 private:
  int code_;
  bool seen_ = false;
};

}  // namespace

wxKeyEvent toolkitKeyEvent(wxEventType type, int code, const KeyOptions& options) {
  wxKeyEvent event(type);
  event.m_keyCode = code;
  event.m_controlDown = options.control;
  event.m_shiftDown = options.shift;
  event.m_altDown = options.alt;
  event.m_metaDown = false;
  event.m_uniChar = static_cast<wxChar>(options.character);
  event.m_rawCode = static_cast<wxUint32>(code);
  event.m_rawFlags = 0;
  event.m_isRepeat = options.held;
  return event;
}

void pressKey(wxWindow& window, int code, const KeyOptions& options) {
  if (options.held) {
    // The main window tells a held key from its own record of key-downs and key-ups, so a single event cannot be a
    // repeat there: its key handler gets the held press directly.
    if (auto* frame = dynamic_cast<WindowFace*>(&window)) {
      KeyPress press;
      press.code = windowKey(code);
      press.repeat = true;
      press.character = options.character;
      if (options.control) press.modifiers |= kModifierCtrl;
      if (options.shift) press.modifiers |= kModifierShift;
      if (options.alt) press.modifiers |= kModifierAlt;
      frame->handleKey(press);
      return;
    }
  }
  wxKeyEvent down = toolkitKeyEvent(wxEVT_CHAR_HOOK, code, options);
  window.GetEventHandler()->ProcessEvent(down);
  if (options.held) return;
  KeyOptions released = options;
  released.held = false;
  wxKeyEvent up = toolkitKeyEvent(wxEVT_KEY_UP, code, released);
  window.GetEventHandler()->ProcessEvent(up);
}

void pressKey(WindowFace& frame, int code, const KeyOptions& options) { pressKey(frame.window(), code, options); }

void yieldToolkit() {
  if (wxTheApp != nullptr) wxTheApp->Yield(true);
}

void injectKey(SmokeReport& report, wxWindow* target, int code, bool control, bool shift) {
  if (target == nullptr) return;
  KeyOptions options;
  options.control = control;
  options.shift = shift;
  wxKeyEvent hook = toolkitKeyEvent(wxEVT_CHAR_HOOK, code, options);
  hook.SetEventObject(target);
  hook.SetId(target->GetId());
  const bool taken = target->GetEventHandler()->ProcessEvent(hook) && !hook.IsNextEventAllowed();
  // The offered key comes up again before anything else: a window that tells a held key from its key-downs and
  // key-ups would otherwise take the next offer of that key for a held one, since the real key events that may
  // follow carry the hardware code and release only that.
  wxKeyEvent up = toolkitKeyEvent(wxEVT_KEY_UP, code, options);
  up.SetEventObject(target);
  up.SetId(target->GetId());
  target->GetEventHandler()->ProcessEvent(up);
  if (taken) return;
  // The X server's keyboard is shared by the display: the key reaches the control that holds the focus, with no
  // modifier but those asked for.
  target->SetFocus();
  yieldToolkit();
  const bool isolated = wxWindow::FindFocus() == target && (control || !wxGetKeyState(WXK_CONTROL)) &&
                        (shift || !wxGetKeyState(WXK_SHIFT)) && !wxGetKeyState(WXK_ALT);
  report.check(isolated, "set isolated thread keyboard modifiers");
  int modifiers = wxMOD_NONE;
  if (control) modifiers |= wxMOD_CONTROL;
  if (shift) modifiers |= wxMOD_SHIFT;
  const KeyUpWatch watch(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
  wxUIActionSimulator simulator;
  const bool sent = simulator.KeyDown(code, modifiers) && simulator.KeyUp(code, modifiers);
  report.check(sent, "queue Windows key messages");
  // The server delivers the events through the toolkit's queue: give it a moment to bring them, and on a loaded
  // machine until the key has come up (bounded by the run's settle limit), so that what the key does is done.
  const std::uint64_t start = platform::tickCountMs();
  const std::uint64_t until = start + 100;
  const std::uint64_t limit = start + static_cast<std::uint64_t>(settleLimit().count());
  while (platform::tickCountMs() < until || (sent && !watch.seen() && platform::tickCountMs() < limit)) {
    yieldToolkit();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool focusRowByLabel(const RowWalker& walker, const std::string& label, bool activate) {
  for (int press = 0; press < 100; ++press) {
    if (std::string_view(walker.presented()).starts_with(label)) {
      if (activate) walker.activate();
      return true;
    }
    walker.down();
  }
  return false;
}

bool focusRowByLabel(WindowFace& frame, const std::string& label, bool activate) {
  RowWalker walker;
  walker.presented = [&frame] { return frame.parts().outputQueue().lastText(); };
  walker.down = [&frame] { pressKey(frame, keys::kDown); };
  walker.activate = [&frame] { pressKey(frame, keys::kSpace); };
  return focusRowByLabel(walker, label, activate);
}

int confirmPending(const std::function<bool()>& waiting, const std::function<void()>& press) {
  int presses = 0;
  while (presses < 100 && waiting()) {
    press();
    ++presses;
  }
  return presses;
}

int confirmPending(WindowFace& frame) {
  return confirmPending([&frame] { return frame.parts().outputQueue().waiting(); },
                        [&frame] { pressKey(frame, keys::kSpace); });
}

void makeInstanceIdsUnique(State& state, const std::function<InstanceEntropy()>& entropy) {
  std::set<std::string, std::less<>> seen;
  for (auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (Zevuduz& zevuduz : *list) {
      if (!zevuduz.instanceId.empty() && seen.insert(zevuduz.instanceId).second) continue;
      zevuduz.instanceId =
          allocateZevuduzInstanceId(entropy, [&seen](std::string_view id) { return seen.find(id) != seen.end(); });
      seen.insert(zevuduz.instanceId);
    }
  }
}

void setSmokeState(WindowFace& frame, State state) {
  GameParts& game = frame.parts();
  if (state.dailyZone.empty()) state.dailyZone = "Etc/UTC";
  std::function<InstanceEntropy()> entropy;
  if (const auto* services = std::get_if<Save10GameServices>(&game.services)) entropy = services->entropy;
  if (!entropy) entropy = nativeGameServices().entropy;
  makeInstanceIdsUnique(state, entropy);
  // The game checks an installed state against the content itself (and repairs one of an older form).
  game.restoreState(state);
}

std::chrono::milliseconds settleLimit() {
#if defined(__SANITIZE_ADDRESS__)
  return std::chrono::seconds(60);
#else
  return std::chrono::seconds(10);
#endif
}

WaitClock systemWaitClock() {
  return {[] { return platform::tickCountMs(); }, [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }};
}

bool settleUntil(const std::function<bool()>& idle, const std::function<void()>& poll, std::chrono::milliseconds limit,
                 const WaitClock& clock) {
  const std::uint64_t start = clock.now();
  while (!idle()) {
    if (clock.now() - start >= static_cast<std::uint64_t>(limit.count())) return false;
    poll();
    clock.pause();
  }
  return true;
}

bool settleTwiceIdle(const std::function<void()>& poll, const std::function<bool()>& idle,
                     std::chrono::milliseconds limit, const WaitClock& clock) {
  const std::uint64_t start = clock.now();
  int idleReads = 0;
  while (idleReads < 2) {
    if (clock.now() - start >= static_cast<std::uint64_t>(limit.count())) return false;
    poll();
    idleReads = idle() ? idleReads + 1 : 0;
    clock.pause();
  }
  return true;
}

bool settleOnlineSaves(WindowFace& frame) {
  auto* saves = dynamic_cast<DatabaseSaves*>(frame.screens().onlineSaves().saves());
  if (saves == nullptr) return true;
  return settleUntil([saves] { return !saves->isBusy(); }, [&frame] { frame.screens().onlineSaves().poll(); },
                     settleLimit(), systemWaitClock());
}

bool settleCloud(WindowFace& frame) {
  WindowsCloudUi* cloud = frame.screens().cloud().front();
  if (cloud == nullptr) return true;
  return settleTwiceIdle([cloud] { cloud->poll(); }, [cloud] { return !cloud->isBusy(); }, settleLimit(),
                         systemWaitClock()) &&
         !cloud->isBusy();
}

bool settleTrade(WindowFace& frame) {
  auto* trade = dynamic_cast<TradeSession*>(frame.screens().trade().center());
  if (trade == nullptr) return true;
  return settleUntil([trade] { return !trade->isBusy(); }, [trade] { trade->poll(); }, settleLimit(),
                     systemWaitClock());
}

bool lastSpokenHolds(WindowFace& frame, std::string_view part) {
  return frame.lastSpokenText().find(part) != std::string::npos;
}

}  // namespace yorl::smoke
