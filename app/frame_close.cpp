// Closing the window, binding its events and the timer handler.
#include "app/game_frame.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/update/update_screen.h"
#include "app/session_log.h"

namespace yorl {

void GameFrame::bindWindowEvents() {
  Bind(wxEVT_CLOSE_WINDOW, &GameFrame::onClose, this);
  Bind(wxEVT_MENU_OPEN, &GameFrame::onMenuOpen, this);
  Bind(wxEVT_MENU_CLOSE, &GameFrame::onMenuClose, this);
  Bind(wxEVT_ACTIVATE, &GameFrame::onActivate, this);
  panel_->Bind(wxEVT_CHAR, &GameFrame::onChar, this);
  Bind(wxEVT_CHAR_HOOK, &GameFrame::onCharHook, this);
  // Key-ups go to the focused window only: the panel normally, the frame itself otherwise.
  panel_->Bind(wxEVT_KEY_UP, &GameFrame::onKeyUp, this);
  Bind(wxEVT_KEY_UP, &GameFrame::onKeyUp, this);
  panel_->Bind(wxEVT_KILL_FOCUS, &GameFrame::onFocusLost, this);
  Bind(wxEVT_TIMER, &GameFrame::onTimer, this, timer_.GetId());
}

void GameFrame::onTimer(wxTimerEvent&) { tick(); }

void GameFrame::onClose(wxCloseEvent& event) {
  const bool transferPending =
      screens_ && (screens_->onlineSaves().transferPending() || screens_->cloud().savesPending());
  if (event.CanVeto() && transferPending) {
    const std::string question =
        text("windows.close.pending",
             "A save is stored on this device, but its online transfer has not been confirmed yet. Close anyway?");
    announce(question);
    busy_ = true;
    const bool closeAnyway =
        questionBox_(question, text("windows.close.pending_title", "Online transfer pending"),
                     text("windows.close.yes", "Close game"), text("windows.close.no", "Keep game open"));
    busy_ = false;
    if (!closeAnyway) {
      // A game kept open must not start the installer at a later close.
      if (screens_) screens_->update().dropPendingInstaller();
      event.Veto();
      return;
    }
  }
  if (screens_ && !screens_->update().startPendingInstaller()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  if (quitByPlayer_) announce(text("windows.quit.goodbye", "Goodbye."));
  SessionLog::write("CLOSE window closes");
  event.Skip();
}

}  // namespace yorl
