// The window's message, question and number dialogs, said by the game's speech as they open and as the focus moves.
#include "app/spoken_dialogs.h"

#include <wx/button.h>
#include <wx/numdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <memory>
#include <utility>

namespace yorl {

namespace {

// Builds small modal dialogs and pairs them with a SpokenForm that says their controls. The usual
// path is to make the dialog, attach the form, hand over the opening line, run the dialog modally
// and then hush the form. The form is declared after its dialog, so it is destroyed first. The
// number dialog comes ready-made from the toolkit, so its field is found by a depth-first walk
// through the child windows.
wxSpinCtrl* findNumberField(wxWindow& parent) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* field = dynamic_cast<wxSpinCtrl*>(child)) return field;
    if (wxSpinCtrl* inner = findNumberField(*child)) return inner;
  }
  return nullptr;
}

}  // namespace

int runSpokenDialog(const DialogIntroduction& introduction, wxDialog& dialog) {
  return introduction.runner ? introduction.runner(dialog) : dialog.ShowModal();
}

// The opening is built at once for sayNow. If that declines or is null, the form receives the
// function itself and builds the line later, so whatever the function captures must outlive the
// form's use of it.
void introduceDialog(SpokenForm& spoken, const DialogIntroduction& introduction, wxWindow& focused,
                     const std::function<std::string(wxWindow&)>& opening) {
  if (introduction.sayNow && introduction.sayNow(opening(focused))) {
    spoken.introducedOn(focused);
    return;
  }
  spoken.introduceWith(opening);
}

// Needs at least one button. The controls are children of the dialog, which deletes them.
SpokenMessageDialog::SpokenMessageDialog(wxWindow* parent, const std::string& title, const std::string& message,
                                         const std::vector<DialogButton>& buttons, int focused, int escape,
                                         const wxArtID& icon)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* content = new wxBoxSizer(wxHORIZONTAL);
  if (!icon.empty()) {
    content->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(icon, wxART_MESSAGE_BOX)), 0, wxALL,
                 12);
  }
  auto* text =
      new wxStaticText(this, wxID_ANY, wxString::FromUTF8(message), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  // Wrapped at 520 pixels before the sizer is fitted, so that the dialog's height allows for the
  // extra lines.
  text->Wrap(520);
  content->Add(text, 1, wxEXPAND | wxALL, 12);
  sizer->Add(content, 1, wxEXPAND);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (const DialogButton& button : buttons) {
    auto* control = new wxButton(this, button.id, wxString::FromUTF8(button.label));
    // The id is copied into the handler because the loop's reference is gone when the button is
    // pressed. Ending the dialog directly lets any id be an answer, not just the toolkit's OK and
    // Cancel.
    control->Bind(wxEVT_BUTTON, [this, id = button.id](wxCommandEvent&) { EndModal(id); });
    row->Add(control, 0, wxALL, 6);
    if (button.id == focused) focused_ = control;
  }
  // A focused id that no button has falls back to the first button: with ids 1 and 2 and focused
  // 9, the focus starts on 1.
  if (focused_ == nullptr) focused_ = FindWindow(buttons.front().id);
  sizer->Add(row, 0, wxALIGN_RIGHT | wxALL, 6);
  SetEscapeId(escape);
  SetAffirmativeId(focused);
  // SetDefault belongs to wxButton, while focused_ is kept as a plain window, hence the cast.
  if (auto* button = dynamic_cast<wxButton*>(focused_)) button->SetDefault();
  SetSizerAndFit(sizer);
  CentreOnParent();
  focused_->SetFocus();
}

int showSpokenMessage(wxWindow* parent, const DialogIntroduction& introduction, const std::string& title,
                      const std::string& message, const std::vector<DialogButton>& buttons, int focused, int escape,
                      const wxArtID& icon) {
  SpokenMessageDialog dialog(parent, title, message, buttons, focused, escape, icon);
  SpokenForm spoken(dialog, introduction.voice);
  const FormVoice& voice = introduction.voice;
  // The title and message are copied, but voice and spoken are held by reference; both live until
  // the modal run below has ended.
  introduceDialog(spoken, introduction, dialog.focusedButton(), [&voice, &spoken, title, message](wxWindow& at) {
    return voice.text("windows.dialog.message_opened", "{title}. {message} {focus}",
                      {{"title", title}, {"message", message}, {"focus", spoken.describe(at)}});
  });
  const int answer = runSpokenDialog(introduction, dialog);
  spoken.hush();
  return answer;
}

// The line is put together when the form asks for it, so it holds the value of that moment, such
// as "Level: Number field: 5, from 1 to 20." The voice and the field are held by reference and
// must outlive the form's use of them.
void speakNumberField(SpokenForm& spoken, const FormVoice& voice, wxSpinCtrl& field) {
  spoken.watch(field, [&voice, &field] {
    return voice.text("windows.dialog.field_number", "{name}: Number field: {value}, from {minimum} to {maximum}.",
                      {{"name", field.GetName().utf8_string()},
                       {"value", field.GetTextValue().utf8_string()},
                       {"minimum", std::to_string(field.GetMin())},
                       {"maximum", std::to_string(field.GetMax())}});
  });
  // The arrows and typed digits both change the text; the value is said once for each change.
  auto said = std::make_shared<wxString>(field.GetTextValue());
  // The handler is copied into both bindings, so the last value sits behind a shared pointer. When
  // one step raises both events, the second finds the value already noted and stays silent.
  const auto changed = [say = voice.say, &field, said](wxCommandEvent& event) {
    // Skipping lets the toolkit's own handling of the event go on.
    event.Skip();
    const wxString now = field.GetTextValue();
    if (now == *said) return;
    *said = now;
    // The value was noted before this test, so a change made while the focus is elsewhere is not
    // said later.
    if (wxWindow::FindFocus() == &field) say(now.utf8_string());
  };
  field.Bind(wxEVT_TEXT, changed);
  field.Bind(wxEVT_SPINCTRL, changed);
}

long askSpokenNumber(wxWindow* parent, const DialogIntroduction& introduction, const std::string& message,
                     const std::string& prompt, const std::string& title, long value, long minimum, long maximum,
                     const std::function<void(wxWindow&)>& localizeButtons) {
  wxNumberEntryDialog dialog(parent, wxString::FromUTF8(message), wxString::FromUTF8(prompt), wxString::FromUTF8(title),
                             value, minimum, maximum);
  if (localizeButtons) localizeButtons(dialog);
  wxSpinCtrl* field = findNumberField(dialog);
  // Without a field to describe, the dialog runs unspoken but answers in the same way.
  if (field == nullptr) return runSpokenDialog(introduction, dialog) == wxID_OK ? dialog.GetValue() : -1;
  // Named after the question it answers, its closing colon left off.
  wxString name = wxString::FromUTF8(prompt).Strip(wxString::both);
  // Blanks are stripped first, so that one after the colon does not hide it: "Amount: " becomes
  // "Amount".
  if (name.EndsWith(":")) name.RemoveLast();
  field->SetName(name);
  SpokenForm spoken(dialog, introduction.voice);
  // The field must be named and watched before the introduction, which may describe it at once.
  speakNumberField(spoken, introduction.voice, *field);
  const FormVoice& voice = introduction.voice;
  introduceDialog(spoken, introduction, *field, [&voice, &spoken, title, message](wxWindow& at) {
    return voice.text("windows.dialog.number_opened",
                      "{title}. {message} {focus} Up and Down change the number, Enter confirms, Escape cancels.",
                      {{"title", title}, {"message", message}, {"focus", spoken.describe(at)}});
  });
  field->SetFocus();
  const bool confirmed = runSpokenDialog(introduction, dialog) == wxID_OK;
  spoken.hush();
  // Cancelling answers -1, so a caller can tell it from a chosen number only when the range starts
  // at 0 or above.
  if (!confirmed) return -1;
  // Read from the field itself, because the dialog copies its value only in its own OK handler,
  // which a runner may not go through.
  return field->GetValue();
}

}  // namespace yorl
