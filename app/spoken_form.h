// A dialog or window of the game said as its menus are: the focused control's name, kind and content whenever the
// focus moves into it, each character typed or deleted (a password field's as a neutral word), where the caret went,
// what was selected, and a character a full field refused, for players who hear the game's own speech and no screen
// reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class wxListBox;
class wxTextCtrl;
class wxWindow;

namespace yorl {

// What a spoken window says its lines through.
struct FormVoice {
  // A text in the player's language, its arguments filled in.
  std::function<std::string(const std::string& key, const std::string& english,
                            std::map<std::string, std::string> arguments)>
      text;
  // A counted text in the player's language: the count chooses the singular or the plural and fills "{count}".
  std::function<std::string(const std::string& key, const std::string& singular, const std::string& plural,
                            std::size_t count)>
      counted;
  // Says a line at once, cutting off the line before (a typed character cuts off the echo of the one before). Only
  // called while the window holds the keyboard focus, so the line is heard although the main window lacks it.
  std::function<void(const std::string& line)> say;
  // How many lines `say` has said so far, when the voice counts them (null: it does not). With it, a key that the
  // window's controls answer with no words says where the focus stands.
  std::function<std::uint64_t()> heard;
};

class SpokenForm {
 public:
  // The line a window says for its first focus instead of the focused control's own: its name, its question and
  // the control the focus landed on.
  using Opening = std::function<std::string(wxWindow& focused)>;

  // Watches every control inside the window as it is now. The window may outlive the form and the form the window:
  // whichever goes first, the other says nothing more.
  SpokenForm(wxWindow& window, FormVoice voice);
  ~SpokenForm();
  SpokenForm(const SpokenForm&) = delete;
  SpokenForm& operator=(const SpokenForm&) = delete;

  // The next focus inside the window says this opening in place of the focused control's line.
  void introduceWith(Opening opening);
  // The opening was said already, before the toolkit handed the window the focus, and named this control: its first
  // focus says nothing more.
  void introducedOn(const wxWindow& focused);
  // The control's name, kind and content, as the focus says it (never a password's content).
  std::string describe(wxWindow& control) const;
  // The program changed the field's text itself: what is typed next is told against this text.
  void follow(wxTextCtrl& field);
  // A control of a kind the form does not know of itself (a number field), said by `line` as the focus reaches it.
  void watch(wxWindow& control, std::function<std::string()> line);
  // Each row of the list said by `line` (given the row's index) instead of its text alone, both as the selection
  // moves and as the focus reaches the list: a list that says where a row stands among the others.
  void sayRows(wxListBox& list, std::function<std::string(int row)> line);
  // The window says nothing more (it is closing, and its fields are cleared).
  void hush();

  // The text field of a one-line entry dialog, named after the question it answers (its closing colon left off) so
  // that its focus says what it asks; null when the dialog has none.
  static wxTextCtrl* nameEntryField(wxWindow& dialog, const std::string& question);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace yorl
