// A dialog or window of the game said as its menus are: the focused control as the focus moves, and each typed or
// deleted character.
#include "app/spoken_form.h"

#include "app/choice_focus.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

namespace yorl {

namespace {

std::string utf8(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  return std::string(bytes.data(), bytes.length());
}

// The line of the text a field holds where its caret stands (a read-only history is read line by line).
wxString caretLine(const wxTextCtrl& field) {
  long column = 0;
  long line = 0;
  if (!field.PositionToXY(field.GetInsertionPoint(), &column, &line)) return field.GetValue();
  return field.GetLineText(line);
}

}  // namespace

struct SpokenForm::State {
  FormVoice voice;
  bool hushed = false;
  Opening opening;
  // The control whose line was said last: a focus that comes back to it without a move says nothing. The toolkit
  // tells a dialog's focus again as its activation flickers while it is raised; a screen reader is not there to
  // tell a real return from that. Only compared, never followed: the control may be gone.
  const wxWindow* lastSaid = nullptr;
  // The text of each field as last seen, against which the next change is told.
  std::map<const wxTextCtrl*, wxString> values;

  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const {
    return voice.text(key, english, std::move(arguments));
  }

  std::string describe(wxWindow& control) const;
  void focused(wxWindow& control);
  void typed(wxTextCtrl& field);
  // The word for a typed or deleted piece of text.
  std::string echo(const wxString& piece) const;
};

std::string SpokenForm::State::describe(wxWindow& control) const {
  if (auto* button = dynamic_cast<wxButton*>(&control)) {
    return text("windows.dialog.field_button", "{name}. Button.", {{"name", utf8(button->GetLabelText())}});
  }
  if (auto* box = dynamic_cast<wxCheckBox*>(&control)) {
    const std::map<std::string, std::string> words{{"name", utf8(box->GetLabelText())}};
    return box->GetValue() ? text("windows.dialog.field_checked", "{name}. Check box, checked.", words)
                           : text("windows.dialog.field_unchecked", "{name}. Check box, not checked.", words);
  }
  const std::string name = utf8(control.GetName());
  if (auto* choice = dynamic_cast<wxChoice*>(&control)) {
    return text("windows.dialog.field_choice", "{name}: Choice: {value}.",
                {{"name", name}, {"value", utf8(choice->GetStringSelection())}});
  }
  if (auto* list = dynamic_cast<wxListBox*>(&control)) {
    if (list->GetCount() == 0) return text("windows.dialog.field_list_empty", "{name}: Empty list.", {{"name", name}});
    return text("windows.dialog.field_list", "{name}: List: {value}.",
                {{"name", name}, {"value", utf8(list->GetStringSelection())}});
  }
  auto* field = dynamic_cast<wxTextCtrl*>(&control);
  if (field == nullptr) return name;
  const bool empty = field->IsEmpty();
  if (field->HasFlag(wxTE_PASSWORD)) {
    // What a password holds stays unsaid; only whether it holds something.
    return empty ? text("windows.dialog.field_password_empty", "{name}: Empty password field.", {{"name", name}})
                 : text("windows.dialog.field_password", "{name}: Password field, filled in.", {{"name", name}});
  }
  if (!field->IsEditable()) {
    const std::string line = utf8(caretLine(*field));
    return line.empty() ? text("windows.dialog.field_readonly_empty", "{name}: Empty read-only text.", {{"name", name}})
                        : text("windows.dialog.field_readonly", "{name}: Read-only text: {value}.",
                               {{"name", name}, {"value", line}});
  }
  const std::map<std::string, std::string> words{{"name", name}, {"value", utf8(field->GetValue())}};
  if (field->IsMultiLine()) {
    return empty ? text("windows.dialog.field_textarea_empty", "{name}: Empty text area.", words)
                 : text("windows.dialog.field_textarea", "{name}: Text area: {value}.", words);
  }
  return empty ? text("windows.dialog.field_text_empty", "{name}: Empty text field.", words)
               : text("windows.dialog.field_text", "{name}: Text field: {value}.", words);
}

void SpokenForm::State::focused(wxWindow& control) {
  if (hushed) return;
  if (opening) {
    const Opening said = std::exchange(opening, nullptr);
    lastSaid = &control;
    voice.say(said(control));
    return;
  }
  if (lastSaid == &control) return;
  lastSaid = &control;
  voice.say(describe(control));
}

std::string SpokenForm::State::echo(const wxString& piece) const {
  if (piece == "\n" || piece == "\r\n") return text("windows.dialog.new_line", "New line");
  if (piece.find_first_not_of(" \t") == wxString::npos) return text("windows.dialog.space", "Space");
  return utf8(piece);
}

void SpokenForm::State::typed(wxTextCtrl& field) {
  const wxString after = field.GetValue();
  const wxString before = std::exchange(values[&field], after);
  // Text the program put there is no typing; only the focused field's changes are the player's.
  if (hushed || wxWindow::FindFocus() != &field) return;
  const std::size_t shorter = std::min(before.length(), after.length());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && before[before.length() - 1 - tail] == after[after.length() - 1 - tail]) ++tail;
  const wxString inserted = after.Mid(head, after.length() - head - tail);
  const wxString removed = before.Mid(head, before.length() - head - tail);
  if (inserted.empty() && removed.empty()) return;
  if (field.HasFlag(wxTE_PASSWORD)) {
    voice.say(text("windows.dialog.hidden_character", "Star"));
    return;
  }
  voice.say(echo(inserted.empty() ? removed : inserted));
}

SpokenForm::SpokenForm(wxWindow& window, FormVoice voice) : state_(std::make_shared<State>()) {
  state_->voice = std::move(voice);
  const std::weak_ptr<State> weak = state_;
  // Every focus event of a control reaches the form; the handlers outlive it harmlessly and say nothing then.
  const auto onFocus = [weak](wxFocusEvent& event) {
    event.Skip();
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (const std::shared_ptr<State> state = weak.lock(); state && control != nullptr) state->focused(*control);
  };
  // A changed choice, box or list says its new state while it holds the focus.
  const auto onChange = [weak](wxCommandEvent& event) {
    event.Skip();
    const std::shared_ptr<State> state = weak.lock();
    auto* control = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!state || state->hushed || control == nullptr || wxWindow::FindFocus() != control) return;
    if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
      state->voice.say(box->GetValue() ? state->text("windows.dialog.checked", "Checked.")
                                       : state->text("windows.dialog.unchecked", "Not checked."));
    } else {
      state->voice.say(utf8(event.GetString()));
    }
  };
  std::function<void(wxWindow&)> watch = [&](wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
      if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
        state_->values[field] = field->GetValue();
        field->Bind(wxEVT_TEXT, [weak, field](wxCommandEvent& event) {
          event.Skip();
          if (const std::shared_ptr<State> state = weak.lock()) state->typed(*field);
        });
      } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
        followChoiceFocus(*choice);
        child->Bind(wxEVT_CHOICE, onChange);
      } else if (dynamic_cast<wxCheckBox*>(child) != nullptr) {
        child->Bind(wxEVT_CHECKBOX, onChange);
      } else if (dynamic_cast<wxListBox*>(child) != nullptr) {
        child->Bind(wxEVT_LISTBOX, onChange);
      } else if (dynamic_cast<wxButton*>(child) == nullptr) {
        watch(*child);
        continue;
      }
      child->Bind(wxEVT_SET_FOCUS, onFocus);
    }
  };
  watch(window);
}

SpokenForm::~SpokenForm() = default;

void SpokenForm::introduceWith(Opening opening) { state_->opening = std::move(opening); }

void SpokenForm::introducedOn(const wxWindow& focused) {
  state_->opening = nullptr;
  state_->lastSaid = &focused;
}

std::string SpokenForm::describe(wxWindow& control) const { return state_->describe(control); }

void SpokenForm::follow(wxTextCtrl& field) { state_->values[&field] = field.GetValue(); }

void SpokenForm::hush() { state_->hushed = true; }

wxTextCtrl* SpokenForm::nameEntryField(wxWindow& dialog, const std::string& question) {
  for (wxWindow* child : dialog.GetChildren()) {
    auto* field = dynamic_cast<wxTextCtrl*>(child);
    if (field == nullptr) field = nameEntryField(*child, question);
    if (field == nullptr) continue;
    wxString name = wxString::FromUTF8(question).Strip(wxString::both);
    if (name.EndsWith(":")) name.RemoveLast();
    field->SetName(name);
    return field;
  }
  return nullptr;
}

}  // namespace yorl
