// The window walk's keys from the window's key table, the walker that presses them as real key events, and the watch
// that walks a modal dialog from inside its own loop.
#include "window_walk_support.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/toolkit_keys.h"
#include "game/tables/controls_table.h"

namespace yorl::test {

namespace {

using namespace std::chrono_literals;

// How long a key may take to its first words, and how long the window stays quiet after its last.
constexpr auto kFirstWords = 1000ms;
constexpr auto kQuiet = 30ms;

}  // namespace

// Each line brings its own leading break, so the text can follow a heading directly, and an empty
// list adds nothing to it.
std::string listedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

namespace {

// The key keeps the row's address, so `row` must be an element of the table itself and outlive the
// key. Closing goes by the key code alone: Enter with Ctrl counts as a closing key just as plain
// Enter does.
WalkKey walkKeyOf(const KeyBinding& row) {
  const bool closes =
      row.code == key::kEscape || row.code == key::kReturn || row.code == key::kNumpadEnter || row.code == key::kSpace;
  return {row.name, toolkitKeyCode(row.code), toolkitModifiers(row.modifiers), closes, &row};
}

}  // namespace

std::vector<WalkKey> walkKeys() {
  std::vector<WalkKey> keys;
  for (const KeyBinding* row : controlsKeyBindings(ControlsTableContext::Game, ControlsTableOptions{true, false}))
    keys.push_back(walkKeyOf(*row));
  return keys;
}

std::vector<WalkKey> tableKeys(const std::function<bool(const KeyBinding&)>& which) {
  std::vector<WalkKey> keys;
  // Bound by reference, since walkKeyOf stores the row's address; a copy made here would be gone
  // after each turn.
  for (const KeyBinding& row : keyBindings()) {
    if (which(row)) keys.push_back(walkKeyOf(row));
  }
  return keys;
}

// Rows count from 0, and a list without a selection (`from` below 0) gives no move. With 5 rows,
// Down from 4 gives row 0 and Up from 0 gives row 4. A page key from row 2 gives row -1, which
// tells the caller to judge by `towards` instead; Page Down from row 4 must stay on 4.
std::optional<ListMove> listMove(const WalkKey& key, int from, int count) {
  if (key.modifiers != 0 || count < 2 || from < 0) return std::nullopt;
  const int last = count - 1;
  switch (key.code) {
    case WXK_DOWN:
      return ListMove{from == last ? 0 : from + 1, 0};
    case WXK_UP:
      return ListMove{from == 0 ? last : from - 1, 0};
    case WXK_HOME:
      return ListMove{0, 0};
    case WXK_END:
      return ListMove{last, 0};
    case WXK_PAGEUP:
      return from == 0 ? ListMove{0, 0} : ListMove{-1, -1};
    case WXK_PAGEDOWN:
      return from == last ? ListMove{last, 0} : ListMove{-1, 1};
    default:
      return std::nullopt;
  }
}

// The row's text may stand anywhere in a line, so a line that adds a position or state to it still
// counts. No lines at all never match.
bool saysRow(const std::vector<std::string>& said, const std::string& row) {
  return std::any_of(said.begin(), said.end(),
                     [&](const std::string& line) { return line.find(row) != std::string::npos; });
}

// The condition is asked before the clock, so one that already holds succeeds without running the
// toolkit. A handler run by Yield may take longer than the limit, as a whole dialog walk started
// by ModalWatch does; the clock is looked at again only when it returns.
bool KeyWalker::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // With true, a Yield asked for while the loop is already yielding returns at once instead of
    // being reported as an error.
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::vector<std::string> KeyWalker::listen() {
  std::vector<std::string> lines;
  // Every line starts the quiet time again: with lines at 20 and 45 ms the end moves from 30 to 50
  // and then to 75 ms.
  auto until = std::chrono::steady_clock::now() + kQuiet;
  while (std::chrono::steady_clock::now() < until) {
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(2ms);
    for (std::string& line : fixture_.takeSpoken()) {
      // Copied before it is moved into `heard`; the other way round the caller would get an
      // emptied string.
      lines.push_back(line);
      heard.push_back(std::move(line));
      until = std::chrono::steady_clock::now() + kQuiet;
    }
  }
  return lines;
}

KeyWalker::KeyWalker(WindowFixture& fixture) : fixture_(fixture) {}

KeyWalker::~KeyWalker() = default;

void KeyWalker::type(const WalkKey& key) {
  wxWindow* const active = wxGetActiveWindow();
  // The dialog count is compared as well as the window, because a new dialog may lie at the
  // address of one already gone. The stored window is only compared, never used, so it may be
  // stale. The count starts at -1, which no real count equals.
  if (simulator_ == nullptr || active != simulatorWindow_ || ModalWatch::dialogsSeen() != simulatorDialogs_) {
    // The old simulator goes before the new one is made; a plain assignment would have both alive
    // for a moment.
    simulator_.reset();
    simulator_ = std::make_unique<wxUIActionSimulator>();
    simulatorWindow_ = active;
    simulatorDialogs_ = ModalWatch::dialogsSeen();
  }
  simulator_->Char(key.code, key.modifiers);
}

// Speech still waiting from before the key would pass for its answer, so callers clear it with
// listen() first. The result of the wait is not needed: silence is judged by the collected lines,
// after listen() has given late words a last chance.
std::vector<std::string> KeyWalker::press(const std::string& where, const WalkKey& key) {
  type(key);
  std::vector<std::string> lines;
  pumpUntil(
      [&] {
        // takeSpoken hands the lines over, so the condition has to collect what it finds while it
        // checks; a line only looked at here would be lost.
        for (std::string& line : fixture_.takeSpoken()) {
          lines.push_back(line);
          heard.push_back(std::move(line));
        }
        return !lines.empty();
      },
      std::chrono::duration_cast<std::chrono::milliseconds>(kFirstWords));
  // listen() has already put these lines into `heard`, so they are added to the answer alone.
  for (std::string& line : listen()) lines.push_back(std::move(line));
  if (lines.empty()) silences.push_back(where + ": " + key.name);
  if (std::getenv("WINDOW_WALK_TRACE") != nullptr) {
    std::cerr << where << ": " << key.name << " -> " << (lines.empty() ? std::string("(silence)") : lines.front())
              << std::endl;
  }
  return lines;
}

wxWindow* focusInside(wxWindow& top) {
  wxWindow* focused = wxWindow::FindFocus();
  // A dialog opened over `top` is a top-level window of its own, so focus inside it counts as
  // outside `top`.
  return focused != nullptr && wxGetTopLevelParent(focused) == &top ? focused : nullptr;
}

ModalWatch::ModalWatch(std::function<void(wxDialog&)> walk) : walk_(std::move(walk)) {
  // The code that opens a modal dialog is held up until the dialog closes. Timer events still
  // arrive in the dialog's own loop, and that is how poll() gets to run there.
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { poll(); });
  timer_.Start(20);
}

ModalWatch::~ModalWatch() { timer_.Stop(); }

void ModalWatch::poll() {
  // The walk runs the toolkit, so the timer fires again in the middle of it; without this check
  // the same dialog would be walked inside its own walk.
  if (walking_) return;
  for (wxWindow* top : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(top);
    if (dialog == nullptr || !dialog->IsModal() || !dialog->IsShown()) continue;
    if (walked_) {
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    walking_ = true;
    ++seen_;
    dialog->Raise();
    if (KeyWalker::pumpUntil([dialog] { return focusInside(*dialog) != nullptr; })) walk_(*dialog);
    // Set even when the focus never came and `walk_` was not run, so that whoever waits for
    // walked() goes on.
    walked_ = true;
    walking_ = false;
    // EndModal lets the dialog's loop finish only after this handler returns, so the dialog can
    // still be asked here even when a key of the walk has ended it.
    if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    return;
  }
}

void walkDialog(wxDialog& dialog, KeyWalker& walker, const std::vector<WalkKey>& keys, const std::string& where,
                bool everyStop) {
  const WalkKey tab{"Tab", WXK_TAB, 0};
  const WalkKey backTab{"Shift+Tab", WXK_TAB, wxMOD_SHIFT};
  // Takes the dialog's opening words away, which would otherwise answer the first Tab.
  walker.listen();
  // Round with Tab to where it started, then back round with Shift+Tab.
  std::vector<wxWindow*> stops;
  // The stops are learned from where Tab leads. With controls A, B and C, three presses are made
  // and the fourth look finds A again, which ends the round. Focus leaving the dialog ends it too,
  // and 16 stops are the most it collects.
  for (wxWindow* at = focusInside(dialog); at != nullptr && stops.size() < 16; at = focusInside(dialog)) {
    if (std::find(stops.begin(), stops.end(), at) != stops.end()) break;
    stops.push_back(at);
    walker.press(where + ", Tab round from stop " + std::to_string(stops.size()), tab);
  }
  for (std::size_t back = 0; back < stops.size(); ++back) {
    walker.press(where + ", Shift+Tab round, press " + std::to_string(back + 1), backTab);
  }
  const WalkKey runs[] = {
      {"End", WXK_END, 0},   {"Down", WXK_DOWN, 0}, {"Down", WXK_DOWN, 0},
      {"Home", WXK_HOME, 0}, {"Up", WXK_UP, 0},     {"Up", WXK_UP, 0},
  };
  for (std::size_t stop = 0; stop < stops.size(); ++stop) {
    wxWindow* control = stops[stop];
    // A dialog that has ended takes no more keys, so the rest of the walk is given up, not just
    // this stop.
    if (!dialog.IsModal()) return;
    if (focusInside(dialog) != control) {
      control->SetFocus();
      walker.pumpUntil([&] { return focusInside(dialog) == control; });
      // Controls may speak when they gain the focus; those words must not count for the next key.
      walker.listen();
    }
    const std::string at = where + ", stop " + std::to_string(stop + 1) + " (" + control->GetName().utf8_string() + ")";
    for (const WalkKey& key : keys) {
      // Without `everyStop` the later stops skip only the table's keys; the runs past the ends
      // below still reach them.
      if (key.closes || key.code == WXK_TAB || (stop > 0 && !everyStop)) continue;
      walker.press(at, key);
      if (!dialog.IsModal()) return;
      // A key that moved the focus (a list's Enter, a page key) leaves it for the next key where it stood.
      if (focusInside(dialog) != control) {
        control->SetFocus();
        walker.pumpUntil([&] { return focusInside(dialog) == control; });
        walker.listen();
      }
    }
    auto* list = dynamic_cast<wxListBox*>(control);
    if (list == nullptr || list->GetCount() < 2) {
      for (const WalkKey& key : runs) walker.press(at + ", past the ends", key);
      for (const WalkKey& key : runs) walker.press(at + ", past the ends again", key);
      continue;
    }
    // A list of several rows: each key must move its focus the way it goes and say the row it reaches.
    const WalkKey listRuns[] = {
        {"End", WXK_END, 0},
        {"Down", WXK_DOWN, 0},
        {"Down", WXK_DOWN, 0},
        {"Home", WXK_HOME, 0},
        {"Up", WXK_UP, 0},
        {"Up", WXK_UP, 0},
        {"Home", WXK_HOME, 0},
        {"PageDown", WXK_PAGEDOWN, 0},
        {"PageDown", WXK_PAGEDOWN, 0},
        {"PageUp", WXK_PAGEUP, 0},
    };
    // In a list of 5 rows the keys lead from End on row 4 to 0, 1, 0, 4, 3 and back to 0, so the
    // page keys start from the top. The second round starts from wherever Page Up left the
    // selection.
    for (int round = 0; round < 2 && dialog.IsModal(); ++round) {
      for (const WalkKey& key : listRuns) {
        if (!dialog.IsModal() || focusInside(dialog) != list) break;
        // Read before the press, because the expected row depends on where the key started.
        const int from = list->GetSelection();
        const std::optional<ListMove> move = listMove(key, from, static_cast<int>(list->GetCount()));
        const std::vector<std::string> said =
            walker.press(at + (round == 0 ? ", through the list" : ", through the list again"), key);
        const int now = list->GetSelection();
        if (!move) continue;
        // Page Down from row 1 of a longer list passes on any row above 1 and fails if the
        // selection stayed. The messages below count rows from 1, so this start is named row 2.
        const bool went = move->row >= 0 ? now == move->row : (move->towards > 0 ? now > from : now < from);
        const std::string where =
            at + ": " + key.name + " from row " + std::to_string(from + 1) + " of " + std::to_string(list->GetCount());
        if (!went) {
          walker.unmoved.push_back(where + " went to row " + std::to_string(now + 1));
        } else if (now >= 0 && !saysRow(said, list->GetString(static_cast<unsigned>(now)).utf8_string())) {
          walker.unmoved.push_back(where + " did not say the row it reached, \"" +
                                   list->GetString(static_cast<unsigned>(now)).utf8_string() + "\"");
        }
      }
    }
  }
}

// The stops are kept as plain pointers across `reopen`, so it must bring back the same controls
// rather than build new ones.
void walkOpenPart(wxTopLevelWindow& window, KeyWalker& walker, const std::vector<WalkKey>& keys,
                  const std::string& where, bool everyStop, const std::function<bool()>& open,
                  const std::function<void()>& reopen) {
  const WalkKey tab{"Tab", WXK_TAB, 0};
  const WalkKey backTab{"Shift+Tab", WXK_TAB, wxMOD_SHIFT};
  // Back on the control, the part opened again first when a key closed it or sent the focus elsewhere.
  const auto standOn = [&](wxWindow* control) {
    // Opening comes before focusing, since a control in a closed part cannot take the focus. A
    // null `control` asks only for an open part with the focus in it.
    if (!open() || focusInside(window) == nullptr) {
      reopen();
      KeyWalker::pumpUntil([&] { return open() && focusInside(window) != nullptr; });
      walker.listen();
    }
    if (control != nullptr && focusInside(window) != control) {
      control->SetFocus();
      KeyWalker::pumpUntil([&] { return focusInside(window) == control; });
      walker.listen();
    }
  };
  walker.listen();
  std::vector<wxWindow*> stops;
  for (wxWindow* at = focusInside(window); at != nullptr && stops.size() < 16; at = focusInside(window)) {
    if (std::find(stops.begin(), stops.end(), at) != stops.end()) break;
    stops.push_back(at);
    walker.press(where + ", Tab round from stop " + std::to_string(stops.size()), tab);
  }
  // The Tab round may have ended outside the window or on a later stop; the way back starts from
  // the first one.
  standOn(stops.empty() ? nullptr : stops.front());
  for (std::size_t back = 0; back < stops.size(); ++back) {
    walker.press(where + ", Shift+Tab round, press " + std::to_string(back + 1), backTab);
  }
  const WalkKey runs[] = {
      {"End", WXK_END, 0},   {"Right", WXK_RIGHT, 0}, {"Right", WXK_RIGHT, 0}, {"Down", WXK_DOWN, 0},
      {"Down", WXK_DOWN, 0}, {"Home", WXK_HOME, 0},   {"Left", WXK_LEFT, 0},   {"Left", WXK_LEFT, 0},
      {"Up", WXK_UP, 0},     {"Up", WXK_UP, 0},
  };
  // A control's kind: its class, and for a text field whether it has lines and can be edited. Controls of one kind
  // answer a key through the same code, with other words.
  const auto kindOf = [](wxWindow* control) {
    // A read-only field of several lines gives "wxTextCtrl lines read-only", so it is walked apart
    // from an editable field of one line.
    std::string kind = wxString(control->GetClassInfo()->GetClassName()).utf8_string();
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
      kind += field->IsMultiLine() ? " lines" : " line";
      kind += field->IsEditable() ? " editable" : " read-only";
    }
    return kind;
  };
  std::set<std::string> kindsWalked;
  for (std::size_t stop = 0; stop < stops.size(); ++stop) {
    wxWindow* control = stops[stop];
    standOn(control);
    const std::string at = where + ", stop " + std::to_string(stop + 1) + " (" + control->GetName().utf8_string() + ")";
    // insert() reports true only for a kind not met before. With two choices among the stops, the
    // first gets every key and the second only the runs past the ends.
    const bool everyKey = everyStop ? kindsWalked.insert(kindOf(control)).second : stop == 0;
    for (const WalkKey& key : keys) {
      if (key.code == WXK_TAB || !everyKey) continue;
      walker.press(at, key);
      // Closing keys are pressed here too, so the part may be gone after any key and is restored
      // before the next.
      standOn(control);
    }
    // Only a field, a choice and a list have ends to run past.
    if (dynamic_cast<wxTextCtrl*>(control) == nullptr && dynamic_cast<wxChoice*>(control) == nullptr &&
        dynamic_cast<wxListBox*>(control) == nullptr && stops.size() > 1)
      continue;
    for (int round = 0; round < 2; ++round) {
      for (const WalkKey& key : runs) {
        walker.press(at + (round == 0 ? ", past the ends" : ", past the ends again"), key);
        standOn(control);
      }
    }
  }
}

}  // namespace yorl::test

namespace yorl::test {

// `sounds` must count from 0 for this press, or an earlier sound would answer it. The returned
// lines may be empty although the key was answered, by a sound alone.
std::vector<std::string> pressHeardOrSounded(KeyWalker& walker, WindowFixture& fixture, const std::string& where,
                                             const WalkKey& key, const std::function<std::size_t()>& sounds) {
  using namespace std::chrono_literals;
  walker.type(key);
  std::vector<std::string> lines;
  KeyWalker::pumpUntil(
      [&] {
        for (std::string& line : fixture.takeSpoken()) {
          lines.push_back(line);
          walker.heard.push_back(std::move(line));
        }
        return !lines.empty() || sounds() > 0;
      },
      1000ms);
  // A sound ends the wait above before any words have come; this still gathers those that follow
  // it.
  for (std::string& line : walker.listen()) lines.push_back(std::move(line));
  // The sounds are counted again after listening, so one that came late also keeps the key off the
  // list of silences.
  if (lines.empty() && sounds() == 0) walker.silences.push_back(where + ": " + key.name);
  if (std::getenv("WINDOW_WALK_TRACE") != nullptr) {
    std::cerr << where << ": " << key.name << " -> "
              << (!lines.empty() ? lines.front()
                  : sounds() > 0 ? std::string("(a sound)")
                                 : std::string("(silence)"))
              << std::endl;
  }
  return lines;
}

}  // namespace yorl::test
