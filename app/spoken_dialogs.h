// The window's small modal dialogs built of the toolkit's own controls, so that the game's speech can say them as
// its menus are said: a message or question with its buttons, a number entry, and how any such dialog opens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/dialog.h>

#include "app/spoken_form.h"

class wxSpinCtrl;

namespace yorl {

// How a dialog's first words reach the player. While the main window holds the focus it says them at once (the
// toolkit hands the dialog the focus only later, and a key typed before would go unheard); otherwise the dialog says
// them on its first focus.
struct DialogIntroduction {
  FormVoice voice;
  // Says the line now and returns true, or returns false when the window is not heard; null: never now.
  std::function<bool(const std::string& line)> sayNow;
  // Runs the dialog modally and returns its answer; null: ShowModal. Lets a test drive the dialog it made.
  std::function<int(wxDialog&)> runner;
};

// Runs the dialog modally through the introduction's runner (ShowModal without one); the dialog's answer.
int runSpokenDialog(const DialogIntroduction& introduction, wxDialog& dialog);

// The dialog says `opening(focused)` when it opens, with `focused` the control the focus starts on; then each
// control as the focus reaches it.
void introduceDialog(SpokenForm& spoken, const DialogIntroduction& introduction, wxWindow& focused,
                     const std::function<std::string(wxWindow&)>& opening);

struct DialogButton {
  int id;
  std::string label;
};

// A message with a row of buttons; the focus starts on `focused`, and Escape answers `escape`. An icon (an art id
// such as wxART_WARNING) stands beside the message when given, for those who see the window.
class SpokenMessageDialog : public wxDialog {
 public:
  SpokenMessageDialog(wxWindow* parent, const std::string& title, const std::string& message,
                      const std::vector<DialogButton>& buttons, int focused, int escape, const wxArtID& icon = {});
  wxWindow& focusedButton() const { return *focused_; }

 private:
  wxWindow* focused_ = nullptr;
};

// Shows the message modally, saying "{title}. {message} {button}" as it opens; the id of the button chosen (the
// escape id when the dialog was closed).
int showSpokenMessage(wxWindow* parent, const DialogIntroduction& introduction, const std::string& title,
                      const std::string& message, const std::vector<DialogButton>& buttons, int focused, int escape,
                      const wxArtID& icon = {});

// The number field of a dialog said with its value and range; each change of the value is said while it holds the
// focus.
void speakNumberField(SpokenForm& spoken, const FormVoice& voice, wxSpinCtrl& field);

// The toolkit's number dialog, said: its title, message, the field with its value and range, and how to answer.
// The number chosen, or -1 when cancelled.
long askSpokenNumber(wxWindow* parent, const DialogIntroduction& introduction, const std::string& message,
                     const std::string& prompt, const std::string& title, long value, long minimum, long maximum,
                     const std::function<void(wxWindow&)>& localizeButtons);

}  // namespace yorl
