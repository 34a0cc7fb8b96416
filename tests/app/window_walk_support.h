// The window walk's keys, read from the window's own key table, and a walker that presses them as real key events on
// whatever part of the window holds the keyboard focus and names each key met with silence.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "game/base/key_table.h"
#include "window_test_support.h"

class wxUIActionSimulator;

namespace yorl::test {

struct WalkKey {
  std::string name;
  // The toolkit's key code and its wxMOD_ modifiers.
  int code = 0;
  int modifiers = 0;
  // The key ends a dialog (it confirms, cancels or presses the focused button): it is tried once per opening.
  bool closes = false;
  // The row of the window's key table the key presses, null for a key the walk presses of its own.
  const KeyBinding* row = nullptr;
};

// Every key of the window's key table (game/base/key_table.h), those the controls card for ordinary play with the
// shared rooms names first, in the card's order, each once; of a run of rows handled by one rule (the letters without
// an action of their own, the Ctrl letters, Alt with a digit, numpad Enter) the first stands for the run.
std::vector<WalkKey> walkKeys();

// Every row of the key table that `which` picks, the rows handled by the rule of the row before them too (each of
// Alt's digits, each key of the numeric keypad), in the table's order: the keys of one part of the window (the chat
// window's own, the room prompt's, the keypad's), each pressed as itself.
std::vector<WalkKey> tableKeys(const std::function<bool(const KeyBinding&)>& which);

// Lines for a failure's message, each on a line of its own, indented.
std::string listedLines(const std::vector<std::string>& lines);

// Presses keys as the player does (real key events through the display) and listens to the window's speech.
class KeyWalker {
 public:
  explicit KeyWalker(WindowFixture& fixture);
  ~KeyWalker();
  KeyWalker(const KeyWalker&) = delete;
  KeyWalker& operator=(const KeyWalker&) = delete;

  // Sends the key as real key events to the active window, without waiting for its answer.
  void type(const WalkKey& key);

  // Presses the key, waits (bounded) for its first words, then until the window has been quiet for a moment; a key
  // met with silence is noted with `where`. The lines said.
  std::vector<std::string> press(const std::string& where, const WalkKey& key);
  // Runs the toolkit until the condition holds; false after the limit.
  static bool pumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::milliseconds(8000));
  // Lets the toolkit run until the window has said nothing for a moment; the lines said meanwhile.
  std::vector<std::string> listen();

  // Each silent key as "<where>: <key>".
  std::vector<std::string> silences;
  // Each key on a list of several rows that did not move its focus the way the key goes, or did not say the row it
  // now stands on, as "<where>: <key> <what went wrong>".
  std::vector<std::string> unmoved;
  // Everything said since the walker was made.
  std::vector<std::string> heard;

 private:
  WindowFixture& fixture_;
  // The toolkit's simulator hands the keyboard focus to the window active when it is made, after a pause of its own
  // (a twentieth of a second): it is made again only when another window has become active or a dialog has opened.
  std::unique_ptr<wxUIActionSimulator> simulator_;
  wxWindow* simulatorWindow_ = nullptr;
  int simulatorDialogs_ = -1;
};

// The control that holds the keyboard focus inside the top-level window, or null when the focus is elsewhere.
wxWindow* focusInside(wxWindow& top);

// Runs `walk` inside the next modal dialog that opens (once the dialog holds the keyboard focus); a dialog still open
// after the walk, and every later one while the watch lasts, is cancelled.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<void(wxDialog&)> walk);
  ~ModalWatch();
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  bool walked() const { return walked_; }
  // How many dialogs the watches have met so far.
  static int dialogsSeen() { return seen_; }

 private:
  void poll();

  std::function<void(wxDialog&)> walk_;
  wxTimer timer_;
  bool walked_ = false;
  bool walking_ = false;
  static inline int seen_ = 0;
};

// The row a moving key leads to in a list of `count` rows from `from` (Up and Down go round at the ends, Home and
// End to them, the page keys towards them), or none for a key that does not move through a list. A page key may stop
// short of its end: `towards` tells the caller which way it must have gone.
struct ListMove {
  int row = -1;
  int towards = 0;
};
std::optional<ListMove> listMove(const WalkKey& key, int from, int count);

// Whether the lines said name the row (its own words).
bool saysRow(const std::vector<std::string>& said, const std::string& row);

// Walks the open dialog: Tab round all its stops and Shift+Tab back round, then on each stop (or only the first)
// every key of `keys` that does not close the dialog, and Home, End and the arrows run past both ends twice; on a list
// of several rows also the page keys, each key checked to have moved the list's selection the way it goes and to have
// said the row it reached.
void walkDialog(wxDialog& dialog, KeyWalker& walker, const std::vector<WalkKey>& keys, const std::string& where,
                bool everyStop);

// Walks a part of the window that stays open beside the game rather than in a loop of its own (the chat window, the
// main window with the room's text prompt open) much as walkDialog walks a dialog: Tab round and Shift+Tab back,
// every other key (the closing keys among them) on the first stop of each kind of control (or, without `everyStop`,
// on the first stop only), and Home, End and the arrows run past both ends twice on each field, choice and list (on
// the one stop of a part that has only one). Whenever a key closed the part (`open` turns false) or took the focus
// out of `window`, `reopen` opens it again for the next.
void walkOpenPart(wxTopLevelWindow& window, KeyWalker& walker, const std::vector<WalkKey>& keys,
                  const std::string& where, bool everyStop, const std::function<bool()>& open,
                  const std::function<void()>& reopen);

}  // namespace yorl::test

namespace yorl::test {

// Presses the key as KeyWalker::press does, but a sound the window queued meanwhile (`sounds` counts them since the
// press began) answers it as words do: the no-effect sound of a key without use on the screen.
std::vector<std::string> pressHeardOrSounded(KeyWalker& walker, WindowFixture& fixture, const std::string& where,
                                             const WalkKey& key, const std::function<std::size_t()>& sounds);

}  // namespace yorl::test
