// The close of the window. One asked from outside ends the open dialogs first: destroying the window under an open
// dialog would free that dialog, which lives on the stack of the code that opened it, and everything that code reads.
#include "app/window_close.h"

#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include "app/session_log.h"
#include "platform/quit_signals.h"

namespace yorl {

WindowClose::WindowClose(wxWindow& window) : window_(window), timer_(&window) {}

WindowClose::~WindowClose() {
  timer_.Stop();
  window_.Unbind(wxEVT_TIMER, &WindowClose::onTimer, this, timer_.GetId());
}

void WindowClose::listen() {
  if (watch_) return;
  watch_ = std::make_unique<WindowCloseWatch>(window_, [this] { windowManagerClose(); });
  window_.Bind(wxEVT_TIMER, &WindowClose::onTimer, this, timer_.GetId());
  timer_.Start(20);
}

void WindowClose::stop() { timer_.Stop(); }

void WindowClose::onTimer(wxTimerEvent&) { (void)step(); }

void WindowClose::quitByPlayer() {
  byPlayer_ = true;
  if (!window_.Close(false)) byPlayer_ = false;
}

void WindowClose::begin(Kind kind) {
  if (kind == Kind::forced || kind_ == Kind::none) kind_ = kind;
}

void WindowClose::windowManagerClose() {
  if (innermostOpenDialog() == nullptr || kind_ != Kind::none) return;
  SessionLog::write("CLOSE asked by the window manager while a dialog is open");
  begin(Kind::asked);
}

bool WindowClose::step() {
  if (watch_) watch_->keepListening();
  if (const int signal = platform::takeQuitSignal(); signal != 0) {
    SessionLog::write(std::string("SIGNAL ") + platform::quitSignalName(signal) + ": closing the window");
    // Asked from outside, the close cannot wait for an answer the player is not there to give.
    begin(Kind::forced);
  }
  if (kind_ == Kind::none) return false;
  // A dialog just ended still runs its loop until that loop's next turn. Ending the dialog under it now would stop the
  // loop running (the ended one) instead of its own, and that dialog would never give its answer back. Two timers
  // take this step, so the next one can come within the same turn; the wait is bounded all the same.
  if (endedDialog_ && wxEventLoopBase::GetActive() == endedDialogLoop_ && ++endedDialogWaits_ < 50) return true;
  endedDialog_ = nullptr;
  endedDialogLoop_ = nullptr;
  endedDialogWaits_ = 0;
  if (wxDialog* dialog = innermostOpenDialog()) {
    SessionLog::write("CLOSE ends the open dialog first");
    endedDialog_ = dialog;
    endedDialogLoop_ = wxEventLoopBase::GetActive();
    dialog->EndModal(wxID_CANCEL);
    return true;
  }
  // The dialog's own loop has yet to give the answer back to the code that opened it.
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  if (active != nullptr && wxTheApp != nullptr && active != wxTheApp->GetMainLoop()) return true;
  const bool forced = kind_ == Kind::forced;
  kind_ = Kind::none;
  window_.Close(forced);
  return true;
}

wxDialog* WindowClose::innermostOpenDialog() const {
  wxDialog* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog == nullptr || !dialog->IsModal()) continue;
    const wxWindow* owner = dialog->GetParent();
    while (owner != nullptr && owner != &window_) owner = owner->GetParent();
    // Windows are listed in the order they were made: a dialog opened over another comes after it.
    if (owner == &window_) innermost = dialog;
  }
  return innermost;
}

}  // namespace yorl
