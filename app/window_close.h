// The close of the window: the player's Quit, and a close asked from outside the game (a quit signal or the window
// manager's close), also while one of the window's dialogs is open: the dialogs end first, each as cancelled and from
// the innermost out, and the window then closes through its normal close.
#pragma once

#include <memory>

#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/window_close_watch.h"

class wxDialog;
class wxEventLoopBase;
class wxWindow;

namespace yorl {

class WindowClose {
 public:
  // The close of `window`, a top-level window; it hears nothing from outside until `listen`.
  explicit WindowClose(wxWindow& window);
  ~WindowClose();
  WindowClose(const WindowClose&) = delete;
  WindowClose& operator=(const WindowClose&) = delete;

  // Hears the window manager's close from now on, and takes its steps on a timer of its own as well as in `step`.
  void listen();
  // The timer of its own takes no more steps: the window goes.
  void stop();
  // One step, taken by the window's tick before anything else: takes a quit signal, ends the innermost open dialog as
  // cancelled, and once none is open and the code that opened it has gone on with that answer, closes the window
  // through its normal close. True while such a close is under way: the tick does nothing else then.
  bool step();

  // The player chose Quit: the window closes as a close that may still be refused.
  void quitByPlayer();
  // Whether the close now running is the player's Quit, which says goodbye once the close is certain.
  bool byPlayer() const { return byPlayer_; }

 private:
  // A quit signal closes whatever is open (forced: no question can keep the game); the window manager's close of the
  // window while a dialog is open asks as a close of the window always does (asked).
  enum class Kind { none, asked, forced };

  void begin(Kind kind);
  // The window manager asked to close the window; without an open dialog the toolkit hands that on as usual.
  void windowManagerClose();
  void onTimer(wxTimerEvent& event);
  // The innermost modal dialog over the window (one of its own, or one over one of those), or none.
  wxDialog* innermostOpenDialog() const;

  wxWindow& window_;
  bool byPlayer_ = false;
  Kind kind_ = Kind::none;
  std::unique_ptr<WindowCloseWatch> watch_;
  // The step also while a dialog runs inside the tick (a form the online sessions open from their poll): the toolkit
  // does not run the tick's own timer again until that tick returns.
  wxTimer timer_;
  // The dialog the close ended last and the loop that was running it, until that loop has let it go.
  wxWeakRef<wxDialog> endedDialog_;
  const wxEventLoopBase* endedDialogLoop_ = nullptr;
  int endedDialogWaits_ = 0;
};

}  // namespace yorl
