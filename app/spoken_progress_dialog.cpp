// The spoken progress dialog: a message, a gauge and a Cancel button, polled by its own timer while it is shown.
#include "app/spoken_progress_dialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

namespace yorl {

SpokenProgressDialog::SpokenProgressDialog(wxWindow* parent, const FormVoice& voice, const std::string& title,
                                           const std::string& message, const std::string& cancelLabel,
                                           std::function<int()> work)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      voice_(voice),
      work_(std::move(work)),
      timer_(this) {
  heard = [this] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && wxGetTopLevelParent(focus) == this;
  };
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* text = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(message));
  text->Wrap(520);
  sizer->Add(text, 0, wxEXPAND | wxALL, 12);
  gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(360, -1));
  sizer->Add(gauge_, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
  cancel_ = new wxButton(this, wxID_CANCEL, wxString::FromUTF8(cancelLabel));
  // Escape and the window's close box reach the same button.
  cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { finish(true); });
  sizer->Add(cancel_, 0, wxALIGN_RIGHT | wxALL, 12);
  SetEscapeId(wxID_CANCEL);
  cancel_->SetDefault();
  SetSizerAndFit(sizer);
  CentreOnParent();
  cancel_->SetFocus();
  // The work is asked only while the dialog is on screen: a test that drives the dialog asks it itself.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { poll(); });
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && !ended_ && !cancelled_) {
      timer_.Start(50);
    } else {
      timer_.Stop();
    }
  });
}

void SpokenProgressDialog::poll() {
  if (ended_ || cancelled_) return;
  const int percent = work_();
  if (percent < 0) {
    finish(false);
    return;
  }
  const int shown = std::clamp(percent, 0, 100);
  gauge_->SetValue(shown);
  // Each line replaces the one before; a tenth passed unheard is not said late, the one reached next is.
  const int tenth = shown / 10;
  if (tenth <= saidTenth_ || !heard()) return;
  saidTenth_ = tenth;
  voice_.say(
      voice_.text("windows.dialog.progress_percent", "{percent} percent", {{"percent", std::to_string(tenth * 10)}}));
}

void SpokenProgressDialog::finish(bool cancelled) {
  if (ended_ || cancelled_) return;
  timer_.Stop();
  (cancelled ? cancelled_ : ended_) = true;
  if (IsModal()) EndModal(cancelled ? wxID_CANCEL : wxID_OK);
}

bool showSpokenProgress(wxWindow* parent, const DialogIntroduction& introduction, const std::string& title,
                        const std::string& message, const std::string& cancelLabel,
                        const std::function<int(bool cancelled)>& step) {
  SpokenProgressDialog dialog(parent, introduction.voice, title, message, cancelLabel, [&step] { return step(false); });
  SpokenForm spoken(dialog, introduction.voice);
  const FormVoice& voice = introduction.voice;
  introduceDialog(spoken, introduction, dialog.cancelButton(), [&voice, &spoken, title, message](wxWindow& at) {
    return voice.text("windows.dialog.message_opened", "{title}. {message} {focus}",
                      {{"title", title}, {"message", message}, {"focus", spoken.describe(at)}});
  });
  runSpokenDialog(introduction, dialog);
  spoken.hush();
  if (dialog.ended()) return true;
  // Cancelled, or closed some other way before the work ended: the work stops too.
  step(true);
  return false;
}

}  // namespace yorl
