// The operations through which the smoke run acts on the real main window: keys, menu rows, waiting texts, the game
// state, hook swaps and the bounded waits for background work.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/instance_ids.h"
#include "game/base/state.h"

#include <wx/event.h>

class wxWindow;

namespace yorl {
class WindowFace;
}

namespace yorl::smoke {

class SmokeReport;

// Toolkit key codes the scenarios send.
namespace keys {
inline constexpr int kBack = 8;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kDelete = 127;
inline constexpr int kEnd = 312;
inline constexpr int kHome = 313;
inline constexpr int kLeft = 314;
inline constexpr int kUp = 315;
inline constexpr int kRight = 316;
inline constexpr int kDown = 317;
inline constexpr int kF6 = 345;
inline constexpr int kF8 = 347;
}  // namespace keys

struct KeyOptions {
  bool control = false;
  bool shift = false;
  bool alt = false;
  // The event of a key held down (an auto-repeat).
  bool held = false;
  // The character the key types; 0 for none.
  char32_t character = 0;
};

// A key event as the toolkit delivers one, every field set: the toolkit's own constructor leaves the hardware code,
// its flags and the repeat flag unset, and whatever reads them reads what the memory held. A made-up event has no
// hardware code (flags 0), so the window takes the key code for the physical key; the repeat flag is `held`.
wxKeyEvent toolkitKeyEvent(wxEventType type, int code, const KeyOptions& options = {});
// One key through the window's own handler, at once: a character-hook key event, then the key's release.
void pressKey(wxWindow& window, int code, const KeyOptions& options = {});
// The same through the main window's face.
void pressKey(WindowFace& frame, int code, const KeyOptions& options = {});
// Processes the pending window messages and toolkit events until none is left.
void yieldToolkit();
// A key typed into a native control: first the control's own key handler; when that lets the key through, real X
// key events (XTest) reach the focused control. Writes "set isolated thread keyboard modifiers" and "queue Windows key
// messages" for the native path; nothing when the target is null or its handler consumed the key (the key's release
// then follows through the same handler, as a real key comes up again).
void injectKey(SmokeReport& report, wxWindow* target, int code, bool control, bool shift);

// How a menu is walked: the focused row's presented text, one Down press, the activating press.
struct RowWalker {
  std::function<std::string()> presented;
  std::function<void()> down;
  std::function<void()> activate;
};
// Moves the focus to the row whose text begins with the label, at most 100 Down presses; true when found. The
// activating press follows only for a found row.
bool focusRowByLabel(const RowWalker& walker, const std::string& label, bool activate);
bool focusRowByLabel(WindowFace& frame, const std::string& label, bool activate);
// Whether the text the game spoke last holds the part.
bool lastSpokenHolds(WindowFace& frame, std::string_view part);

// Presses while the game waits, at most 100 times; answers the number of presses.
int confirmPending(const std::function<bool()>& waiting, const std::function<void()>& press);
int confirmPending(WindowFace& frame);

// Gives every Zevuduz of party, storage, day care and nursery (in that order) an identifier no earlier one has: a
// repeated or empty one is replaced by a fresh one from the entropy.
void makeInstanceIdsUnique(State& state, const std::function<InstanceEntropy()>& entropy);
// Installs the state in the window's game: the daily zone "Etc/UTC" when it has none, unique instance identifiers,
// the game's checks of an installed state; nothing else of the window is reset and no refresh is made.
void setSmokeState(WindowFace& frame, State state);

// Puts a capture in a hook of the main window for one step and the previous callable back at the end of the step.
template <typename Hook>
class HookSwap {
 public:
  HookSwap(Hook& hook, Hook capture) : hook_(hook), saved_(std::move(hook)) { hook_ = std::move(capture); }
  ~HookSwap() { hook_ = std::move(saved_); }
  HookSwap(const HookSwap&) = delete;
  HookSwap& operator=(const HookSwap&) = delete;

 private:
  Hook& hook_;
  Hook saved_;
};

// How long the run waits for background work or a modal dialog: ten seconds, longer in the sanitizer build.
std::chrono::milliseconds settleLimit();

// The clock and the pause of a bounded wait; the monotonic tick count and 2 ms by default.
struct WaitClock {
  std::function<std::uint64_t()> now;
  std::function<void()> pause;
};
WaitClock systemWaitClock();

// Polls until `idle` holds before an iteration; false when the limit passed first.
bool settleUntil(const std::function<bool()>& idle, const std::function<void()>& poll, std::chrono::milliseconds limit,
                 const WaitClock& clock);
// Polls and reads until two reads in a row say idle; false when the limit passed first.
bool settleTwiceIdle(const std::function<void()>& poll, const std::function<bool()>& idle,
                     std::chrono::milliseconds limit, const WaitClock& clock);

// The online saves, the OneDrive front and the trade session of the window, polled until idle; true when settled
// (also when the window has no such session).
bool settleOnlineSaves(WindowFace& frame);
bool settleCloud(WindowFace& frame);
bool settleTrade(WindowFace& frame);

}  // namespace yorl::smoke
