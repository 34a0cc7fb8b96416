// Closing the window, binding its events, the timer handler and the painting of the client panel.
#include <algorithm>

#include <wx/dcbuffer.h>

#include "app/game_frame.h"

namespace yorl {

BallPanel::BallPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &BallPanel::onPaint, this);
}

void BallPanel::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxColour(19, 26, 39)));
  dc.Clear();
  const wxSize size = GetClientSize();
  const int cx = size.GetWidth() / 2;
  const int cy = size.GetHeight() / 2;
  const int m = std::min(size.GetWidth(), size.GetHeight());
  const int r = m / 4;
  const wxBrush shell(wxColour(242, 239, 224));
  dc.SetPen(wxPen(wxColour(8, 12, 20), 8, wxPENSTYLE_SOLID));
  dc.SetBrush(shell);
  dc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
  dc.SetBrush(wxBrush(wxColour(214, 65, 77)));
  dc.DrawEllipticArc(cx - r, cy - r, 2 * r, 2 * r, 0, 180);
  dc.DrawLine(cx - r, cy, cx + r, cy);
  dc.SetBrush(shell);
  dc.DrawCircle(cx, cy, m / 16);
  dc.SetPen(wxPen(wxColour(115, 123, 136), 2, wxPENSTYLE_SOLID));
  dc.DrawCircle(cx, cy, m / 28);
}

void GameFrame::bindWindowEvents() {
  Bind(wxEVT_CLOSE_WINDOW, &GameFrame::onClose, this);
  Bind(wxEVT_MENU_OPEN, &GameFrame::onMenuOpen, this);
  Bind(wxEVT_MENU_CLOSE, &GameFrame::onMenuClose, this);
  Bind(wxEVT_ACTIVATE, &GameFrame::onActivate, this);
  panel_->Bind(wxEVT_CHAR, &GameFrame::onChar, this);
  Bind(wxEVT_CHAR_HOOK, &GameFrame::onCharHook, this);
  Bind(wxEVT_TIMER, &GameFrame::onTimer, this, timer_.GetId());
}

void GameFrame::onTimer(wxTimerEvent&) { tick(); }

void GameFrame::onClose(wxCloseEvent& event) {
  const bool transferPending = (saves_ && saves_->hasUnconfirmedTransfer()) ||
                               (cloudCopyActive_ && cloudUploadPending_) || (cloud_ && cloud_->hasUnsyncedSaves());
  if (event.CanVeto() && transferPending) {
    const std::string question =
        text("windows.close.pending",
             "A save is stored on this device, but its online transfer has not been confirmed yet. Close anyway?");
    announce(question);
    busy_ = true;
    const bool closeAnyway = questionBox_(question, text("windows.close.pending_title", "Online transfer pending"),
                                          text("windows.close.yes", "Close game"),
                                          text("windows.close.no", "Keep game open"));
    busy_ = false;
    if (!closeAnyway) {
      event.Veto();
      return;
    }
  }
  // The update check that would leave an installer to start here is not part of this build.
  event.Skip();
}

}  // namespace yorl
