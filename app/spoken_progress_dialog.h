// A modal progress dialog built of the toolkit's own controls and said by the game's speech: its title, message and
// Cancel button as it opens, then the percentage at each tenth of the work.
#pragma once

#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "app/spoken_dialogs.h"

class wxButton;
class wxGauge;

namespace yorl {

// Asks the work for its percentage every 50 ms while it is shown; the work's end hides it, Cancel or Escape ends it
// before.
class SpokenProgressDialog : public wxDialog {
 public:
  // `work` answers the percentage done, or -1 once the work has ended.
  SpokenProgressDialog(wxWindow* parent, const FormVoice& voice, const std::string& title, const std::string& message,
                       const std::string& cancelLabel, std::function<int()> work);

  // One look at the work: shows (and at a new tenth says) its percentage, or ends the dialog once the work ended.
  void poll();
  bool ended() const { return ended_; }
  bool cancelled() const { return cancelled_; }
  wxButton& cancelButton() const { return *cancel_; }

  // Whether the player hears the dialog now; by default whether the keyboard focus is inside it, as the other
  // spoken controls tell their changes only then.
  std::function<bool()> heard;

 private:
  void finish(bool cancelled);

  FormVoice voice_;
  std::function<int()> work_;
  wxGauge* gauge_ = nullptr;
  wxButton* cancel_ = nullptr;
  wxTimer timer_;
  // The last tenth said, so that a slow download does not repeat itself and a fast one says only where it is.
  int saidTenth_ = 0;
  bool ended_ = false;
  bool cancelled_ = false;
};

// Shows the progress of the work modally, saying "{title}. {message} {button}" as it opens. `step(false)` is asked
// for the percentage (-1 once the work ended); when the player cancels, or the dialog closes before the work ended,
// `step(true)` is called once. True when the work ended by itself.
bool showSpokenProgress(wxWindow* parent, const DialogIntroduction& introduction, const std::string& title,
                        const std::string& message, const std::string& cancelLabel,
                        const std::function<int(bool cancelled)>& step);

}  // namespace yorl
