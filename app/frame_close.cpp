// A close of the window asked from outside the game, a quit signal or the window manager's close, also while one of
// the window's dialogs is open: the dialogs end first, each as cancelled and from the innermost out, and the window
// then closes through its normal close. Destroying the window under an open dialog would free that dialog, which
// lives on the stack of the code that opened it, and everything that code still reads.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>

#include "app/game_frame.h"
#include "app/session_log.h"

namespace yorl {

void GameFrame::closeFromOutside(OutsideClose kind) {
  if (kind == OutsideClose::forced || outsideClose_ == OutsideClose::none) outsideClose_ = kind;
}

void GameFrame::windowManagerClose() {
  if (innermostOpenDialog() == nullptr || outsideClose_ != OutsideClose::none) return;
  SessionLog::write("CLOSE asked by the window manager while a dialog is open");
  closeFromOutside(OutsideClose::asked);
}

bool GameFrame::continueCloseFromOutside() {
  if (outsideClose_ == OutsideClose::none) return false;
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
  const bool forced = outsideClose_ == OutsideClose::forced;
  outsideClose_ = OutsideClose::none;
  Close(forced);
  return true;
}

wxDialog* GameFrame::innermostOpenDialog() const {
  wxDialog* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog == nullptr || !dialog->IsModal()) continue;
    const wxWindow* owner = dialog->GetParent();
    while (owner != nullptr && owner != this) owner = owner->GetParent();
    // Windows are listed in the order they were made: a dialog opened over another comes after it.
    if (owner == this) innermost = dialog;
  }
  return innermost;
}

}  // namespace yorl
