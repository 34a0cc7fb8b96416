// A dialog or window of the game said as its menus are: the focused control as the focus moves, each typed or
// deleted character, the caret's moves and selections, and a character a full field refuses.
#include "app/spoken_form.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <utility>

#include "app/choice_focus.h"
#include "core/utf8.h"
#include "game/base/menu_stack.h"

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

bool isCaretKey(int code) {
  return code == WXK_LEFT || code == WXK_RIGHT || code == WXK_HOME || code == WXK_END || code == WXK_NUMPAD_LEFT ||
         code == WXK_NUMPAD_RIGHT || code == WXK_NUMPAD_HOME || code == WXK_NUMPAD_END;
}

// Keys that are only held with another: they answer with the key they are held with.
bool isModifierKey(int code) {
  return code == WXK_SHIFT || code == WXK_CONTROL || code == WXK_ALT || code == WXK_RAW_CONTROL ||
         code == WXK_WINDOWS_LEFT || code == WXK_WINDOWS_RIGHT || code == WXK_CAPITAL || code == WXK_NUMLOCK ||
         code == WXK_SCROLL || code == WXK_NONE;
}

// The keys that open a choice's list of the toolkit (GTK: Alt+Down, Alt+Up, F4, Space).
bool isChoicePopupKey(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  if (modifiers == wxMOD_ALT) {
    return code == WXK_DOWN || code == WXK_UP || code == WXK_NUMPAD_DOWN || code == WXK_NUMPAD_UP;
  }
  return modifiers == wxMOD_NONE && (code == WXK_F4 || code == WXK_SPACE);
}

// Ctrl with H, I, J or M types the control character of Backspace, Tab, a new line or Enter, which the toolkit's fields
// act on as those keys: Ctrl+M, the game's menu key, confirmed a number dialog a moment later, under whatever key came
// next. In a form these chords have no use of their own.
bool typesControlKey(const wxKeyEvent& event) {
  if (event.GetModifiers() != wxMOD_CONTROL) return false;
  const int code = event.GetKeyCode();
  return code == 'H' || code == 'I' || code == 'J' || code == 'M';
}

// The calls queued one after the other before a key's silence is known: the toolkit handles the key after the
// window's hook, and the form says a field's caret, a removal or a newly focused field from calls queued meanwhile.
constexpr int kKeySettleRounds = 3;

// A key pressed in a text field and the field as it was before the key.
struct FieldKey {
  int code = 0;
  bool shift = false;
  wxString value;
  long caret = 0;
  long selectedFrom = 0;
  long selectedTo = 0;
};

}  // namespace

struct SpokenForm::State : std::enable_shared_from_this<SpokenForm::State> {
  FormVoice voice;
  bool hushed = false;
  // The window the form speaks for; empty once the toolkit deleted it.
  wxWeakRef<wxWindow> window;
  Opening opening;
  // The control whose line was said last: a focus that comes back to it without a move says nothing. The toolkit
  // tells a dialog's focus again as its activation flickers while it is raised; a screen reader is not there to
  // tell a real return from that. Only compared, never followed: the control may be gone.
  const wxWindow* lastSaid = nullptr;
  // The text of each field as last seen, against which the next change is told.
  std::map<const wxTextCtrl*, wxString> values;
  // Text taken out of a field and not said yet: typing over a selection may take it out before the typed character
  // goes in, and then what replaced the selection is said.
  std::map<const wxTextCtrl*, wxString> removals;
  // The selection a field held when the key being handled went down: what the key types replaces it, which a
  // comparison of the texts alone cannot tell ("e" typed over a name ending in "e" looks like a deletion).
  std::map<const wxTextCtrl*, std::pair<long, long>> keySelections;
  // The lines of the controls the form was given to watch.
  std::map<const wxWindow*, std::function<std::string()>> lines;
  // The row lines of the lists that say their rows themselves.
  std::map<const wxListBox*, std::function<std::string(int)>> rowLines;

  // The row as the list says it: its own line when it has one, else the row's text.
  std::string row(const wxListBox& list, int index) const {
    if (const auto own = rowLines.find(&list); own != rowLines.end()) return own->second(index);
    return index == wxNOT_FOUND ? std::string() : utf8(list.GetString(static_cast<unsigned>(index)));
  }

  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const {
    return voice.text(key, english, std::move(arguments));
  }

  std::string counted(const std::string& key, const std::string& singular, const std::string& plural,
                      std::size_t count) const {
    return voice.counted(key, singular, plural, count);
  }

  std::string describe(wxWindow& control) const;
  void focused(wxWindow& control);
  // The field's line once the toolkit has finished putting the focus there (a field reached by Tab selects its text
  // only after the focus arrived).
  void fieldFocused(wxTextCtrl& field);
  void typed(wxTextCtrl& field);
  // When the key being handled went down over a selection and the change replaced just that selection: what took
  // its place and what it held.
  bool replacedSelection(const wxTextCtrl& field, const wxString& before, const wxString& after, wxString& inserted,
                         wxString& removed);
  void sayRemoval(wxTextCtrl& field);
  // What a key left behind once the field handled it: where the caret stands now, or what is selected now.
  void keyHandled(wxTextCtrl& field, const FieldKey& key);
  // The word for a typed or deleted piece of text.
  std::string echo(const wxString& piece) const;
  // The word for the character at a position of the field (never a password's character itself).
  std::string characterAt(const wxTextCtrl& field, long position) const;
  // What the field's selection holds, or nothing when it holds nothing.
  std::string selectionLine(const wxTextCtrl& field) const;
  // A key reached the window: once the toolkit and the form's queued calls have handled it, a key that said nothing
  // says the focused control again, so that no key of the window ends in silence.
  void keyPressed();
  void settleKey(std::uint64_t before, int rounds);
  // The control of the window that holds the keyboard focus (the choice around the toolkit's inner button), or null.
  wxWindow* focusedControl() const;
};

std::string SpokenForm::State::describe(wxWindow& control) const {
  if (const auto given = lines.find(&control); given != lines.end()) return given->second();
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
                {{"name", name}, {"value", row(*list, list->GetSelection())}});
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
  // A line holds no control character a voice could say; a text area's line breaks are its lines.
  const std::string value = field->IsMultiLine() ? utf8(field->GetValue()) : sayableText(utf8(field->GetValue()));
  const std::map<std::string, std::string> words{{"name", name}, {"value", value}};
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
  if (auto* field = dynamic_cast<wxTextCtrl*>(&control); field != nullptr && field->IsEditable()) {
    field->CallAfter([weak = weak_from_this(), field] {
      if (const std::shared_ptr<State> state = weak.lock()) state->fieldFocused(*field);
    });
    return;
  }
  voice.say(describe(control));
}

void SpokenForm::State::keyPressed() {
  if (hushed || !voice.heard) return;
  settleKey(voice.heard(), kKeySettleRounds);
}

void SpokenForm::State::settleKey(std::uint64_t before, int rounds) {
  if (rounds > 0) {
    wxTheApp->CallAfter([weak = weak_from_this(), before, rounds] {
      if (const std::shared_ptr<State> state = weak.lock()) state->settleKey(before, rounds - 1);
    });
    return;
  }
  // A key that closed the window is answered by whoever opened it.
  if (hushed || voice.heard() != before || !window || !window->IsShown()) return;
  if (wxWindow* control = focusedControl()) voice.say(describe(*control));
}

wxWindow* SpokenForm::State::focusedControl() const {
  for (wxWindow* at = wxWindow::FindFocus(); at != nullptr; at = at->GetParent()) {
    if (at == window.get()) return nullptr;
    if (lines.contains(at) || dynamic_cast<wxButton*>(at) != nullptr || dynamic_cast<wxCheckBox*>(at) != nullptr ||
        dynamic_cast<wxChoice*>(at) != nullptr || dynamic_cast<wxListBox*>(at) != nullptr ||
        dynamic_cast<wxTextCtrl*>(at) != nullptr) {
      // Only a control inside the form's own window.
      for (wxWindow* parent = at->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (parent == window.get()) return at;
      }
      return nullptr;
    }
    if (at->IsTopLevel()) return nullptr;
  }
  return nullptr;
}

void SpokenForm::State::fieldFocused(wxTextCtrl& field) {
  if (hushed || wxWindow::FindFocus() != &field) return;
  const std::string selected = selectionLine(field);
  voice.say(selected.empty() ? describe(field) : titledText(describe(field), selected));
}

std::string SpokenForm::State::selectionLine(const wxTextCtrl& field) const {
  long from = 0;
  long to = 0;
  field.GetSelection(&from, &to);
  if (from >= to) return {};
  if (from == 0 && to >= field.GetLastPosition()) return text("windows.dialog.all_selected", "All selected");
  const wxString piece = field.GetRange(from, to);
  if (field.HasFlag(wxTE_PASSWORD)) {
    return counted("windows.dialog.hidden_selected", "Selected {count} character", "Selected {count} characters",
                   piece.length());
  }
  return text("windows.dialog.selected", "Selected {text}", {{"text", echo(piece)}});
}

std::string SpokenForm::State::characterAt(const wxTextCtrl& field, long position) const {
  if (field.HasFlag(wxTE_PASSWORD)) return text("windows.dialog.hidden_character", "Star");
  return echo(field.GetRange(position, position + 1));
}

void SpokenForm::State::keyHandled(wxTextCtrl& field, const FieldKey& key) {
  // A key that changed the text was said as typing.
  if (hushed || wxWindow::FindFocus() != &field || field.GetValue() != key.value) return;
  long from = 0;
  long to = 0;
  field.GetSelection(&from, &to);
  if (from < to && (from != key.selectedFrom || to != key.selectedTo)) {
    voice.say(selectionLine(field));
    return;
  }
  if (!isCaretKey(key.code) || key.shift) return;
  const long caret = field.GetInsertionPoint();
  const long end = field.GetLastPosition();
  if (end == 0) {
    voice.say(text("windows.dialog.blank", "Blank"));
  } else if (caret >= end) {
    voice.say(text("windows.dialog.text_end", "End of text"));
  } else if (caret == 0 && key.caret == 0 && key.code != WXK_HOME && key.code != WXK_NUMPAD_HOME) {
    // Left at the start goes nowhere.
    voice.say(text("windows.dialog.text_start", "Start of text"));
  } else {
    voice.say(characterAt(field, caret));
  }
}

std::string SpokenForm::State::echo(const wxString& piece) const {
  if (piece == "\n" || piece == "\r\n") return text("windows.dialog.new_line", "New line");
  if (piece.find_first_not_of(" \t") == wxString::npos) return text("windows.dialog.space", "Space");
  // A control character (typed through the toolkit's Unicode entry) is named, never handed to the voice raw.
  if (std::all_of(piece.begin(), piece.end(), [](wxUniChar c) { return isControlCharacter(c.GetValue()); })) {
    return text("windows.dialog.control_character", "Control character");
  }
  return sayableText(utf8(piece));
}

void SpokenForm::State::typed(wxTextCtrl& field) {
  const wxString after = field.GetValue();
  const wxString before = std::exchange(values[&field], after);
  // Text the program put there is no typing; only the focused field's changes are the player's.
  if (hushed || wxWindow::FindFocus() != &field) return;
  wxString inserted;
  wxString removed;
  if (!replacedSelection(field, before, after, inserted, removed)) {
    const std::size_t shorter = std::min(before.length(), after.length());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.length() - 1 - tail] == after[after.length() - 1 - tail]) ++tail;
    inserted = after.Mid(head, after.length() - head - tail);
    removed = before.Mid(head, before.length() - head - tail);
  }
  if (inserted.empty() && removed.empty()) return;
  if (inserted.empty()) {
    // Said once the key is done: a typed character may follow into the place the removal made.
    const bool waiting = removals.contains(&field);
    removals[&field] += removed;
    if (!waiting) {
      field.CallAfter([weak = weak_from_this(), &field] {
        if (const std::shared_ptr<State> state = weak.lock()) state->sayRemoval(field);
      });
    }
    return;
  }
  const bool replacing = removals.erase(&field) > 0 || !removed.empty();
  if (field.HasFlag(wxTE_PASSWORD)) {
    voice.say(text("windows.dialog.hidden_character", "Star"));
  } else if (replacing) {
    voice.say(text("windows.dialog.replaced", "Selection replaced by {text}", {{"text", echo(inserted)}}));
  } else {
    voice.say(echo(inserted));
  }
}

bool SpokenForm::State::replacedSelection(const wxTextCtrl& field, const wxString& before, const wxString& after,
                                          wxString& inserted, wxString& removed) {
  const auto selection = keySelections.find(&field);
  if (selection == keySelections.end()) return false;
  // One change per key replaces the selection; a second one (the typed text after the selection went) is compared.
  const auto [from, to] = selection->second;
  keySelections.erase(selection);
  const auto start = static_cast<std::size_t>(from);
  const auto end = static_cast<std::size_t>(to);
  const std::size_t kept = before.length() - (end - start);
  if (end > before.length() || after.length() < kept || before.Left(start) != after.Left(start) ||
      before.Mid(end) != after.Right(before.length() - end)) {
    return false;
  }
  removed = before.Mid(start, end - start);
  inserted = after.Mid(start, after.length() - kept);
  return true;
}

void SpokenForm::State::sayRemoval(wxTextCtrl& field) {
  const auto removal = removals.find(&field);
  if (removal == removals.end()) return;
  const wxString removed = removal->second;
  removals.erase(removal);
  if (hushed || wxWindow::FindFocus() != &field) return;
  if (field.HasFlag(wxTE_PASSWORD)) {
    // Only how much of the password went, never what.
    voice.say(counted("windows.dialog.hidden_deleted", "Deleted {count} character", "Deleted {count} characters",
                      removed.length()));
    return;
  }
  voice.say(text("windows.dialog.deleted", "Deleted {text}", {{"text", echo(removed)}}));
}

SpokenForm::SpokenForm(wxWindow& window, FormVoice voice) : state_(std::make_shared<State>()) {
  state_->voice = std::move(voice);
  state_->window = &window;
  const std::weak_ptr<State> weak = state_;
  // Every key of the window comes here first, whichever control holds the focus.
  window.Bind(wxEVT_CHAR_HOOK, [weak](wxKeyEvent& event) {
    const std::shared_ptr<State> state = weak.lock();
    // The toolkit's list of a choice opens over the window and takes every key without a word until it closes:
    // the choice's keys stay with the choice, whose Up and Down choose, and the choice is said again.
    if (state && !state->hushed && isChoicePopupKey(event)) {
      if (auto* choice = dynamic_cast<wxChoice*>(state->focusedControl())) {
        state->voice.say(state->describe(*choice));
        return;
      }
    }
    // Such a chord stops here and says the focused control, as every key without use does.
    if (state && !state->hushed && typesControlKey(event)) {
      if (wxWindow* control = state->focusedControl()) state->voice.say(state->describe(*control));
      return;
    }
    event.Skip();
    if (state && !isModifierKey(event.GetKeyCode())) state->keyPressed();
  });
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
    } else if (auto* list = dynamic_cast<wxListBox*>(control)) {
      state->voice.say(state->row(*list, event.GetSelection()));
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
        // The field moves its caret or selection only after the key-down: the key is told once it is handled.
        field->Bind(wxEVT_KEY_DOWN, [weak, field](wxKeyEvent& event) {
          event.Skip();
          FieldKey key{event.GetKeyCode(), event.ShiftDown(), field->GetValue(), field->GetInsertionPoint(), 0, 0};
          field->GetSelection(&key.selectedFrom, &key.selectedTo);
          if (const std::shared_ptr<State> state = weak.lock(); state && key.selectedFrom < key.selectedTo) {
            state->keySelections[field] = {key.selectedFrom, key.selectedTo};
          }
          field->CallAfter([weak, field, key] {
            if (const std::shared_ptr<State> state = weak.lock()) {
              state->keySelections.erase(field);
              state->keyHandled(*field, key);
            }
          });
        });
        field->Bind(wxEVT_TEXT_MAXLEN, [weak, field](wxCommandEvent& event) {
          event.Skip();
          const std::shared_ptr<State> state = weak.lock();
          if (!state || state->hushed || wxWindow::FindFocus() != field) return;
          state->voice.say(state->text("windows.dialog.field_full", "The field is full."));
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

void SpokenForm::watch(wxWindow& control, std::function<std::string()> line) {
  state_->lines[&control] = std::move(line);
  const std::weak_ptr<State> weak = state_;
  control.Bind(wxEVT_SET_FOCUS, [weak, &control](wxFocusEvent& event) {
    event.Skip();
    if (const std::shared_ptr<State> state = weak.lock()) state->focused(control);
  });
}

void SpokenForm::sayRows(wxListBox& list, std::function<std::string(int row)> line) {
  state_->rowLines[&list] = std::move(line);
}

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
