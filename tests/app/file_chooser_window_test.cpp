// The spoken file chooser under a real toolkit, where a player without sight meets its edges: every row says its
// position, the arrows at either end of the list go round as the game's menus do (and Home, End and the page keys
// there say the row again), also pressed as real keys again and again past both ends, names in another encoding than
// UTF-8 or with control characters are said with those bytes replaced while they still open the right entry, a file
// named for an export without the game's extension gets it, so that the import's list shows it again, a name that
// would make no such file (a control character in it included) is refused in words, and a letter typed over the
// selected name says what replaced it, a control character typed through the toolkit's Unicode entry that it is one.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/spoken_file_chooser.h"
#include "support/temp_folder.h"
#include "window_test_support.h"

namespace yorl {
namespace {

const std::string kReplaced = "\xEF\xBF\xBD";

class FileChooserWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    voice_.text = test::englishText;
    voice_.say = [this](const std::string& line) { said_.push_back(line); };
  }

  FileChoice choice(bool opening) const {
    FileChoice choice;
    choice.opening = opening;
    choice.title = opening ? "Import" : "Export";
    choice.folder = temp_.path();
    choice.proposedName = opening ? "" : "Orvane-slot-1.orvane";
    choice.filter = opening ? "Saves (*.orvane;*.yorl)|*.orvane;*.yorl" : "Saves (*.orvane)|*.orvane";
    return choice;
  }

  // The key as the toolkit hands it to the list; true when the chooser answered it itself.
  static bool press(SpokenFileChooser& chooser, int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(&chooser.list());
    return chooser.list().GetEventHandler()->ProcessEvent(key);
  }

  std::vector<std::string> takeSaid() { return std::exchange(said_, {}); }

  // Runs the chooser modally and, once it holds the display's keyboard focus, presses the keys as real key events,
  // so that the toolkit's own handling of each key (its list's cursor) is in the loop. The last key should end the
  // chooser; a chooser the keys never reach is cancelled after fifteen seconds, so that it cannot hold the test.
  static void runWithKeys(SpokenFileChooser& chooser, const std::function<void(wxUIActionSimulator&)>& type) {
    using namespace std::chrono_literals;
    const test::DisplayKeyboardLock typing;
    const auto shown = std::chrono::steady_clock::now();
    bool typed = false;
    wxTimer step;
    step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (!chooser.IsModal()) return;
      if (std::chrono::steady_clock::now() - shown > 15s) {
        chooser.EndModal(wxID_CANCEL);
        return;
      }
      if (typed) return;
      if (!chooser.IsActive()) {
        chooser.Raise();
        return;
      }
      typed = true;
      wxUIActionSimulator keys;
      type(keys);
    });
    step.Start(50);
    chooser.CallAfter([&chooser] { chooser.Raise(); });
    chooser.ShowModal();
  }

  test::TempFolder temp_;
  test::WindowFixture fixture_;
  FormVoice voice_;
  std::vector<std::string> said_;
};

// Each row says where it stands; an arrow that would stop at an end goes round to the other, and a key that would
// leave the selection where it is at an end says the row again. A key that moves inside the list is the list's own.
TEST_F(FileChooserWindow, RowsSayTheirPositionAndTheEndsAnswer) {
  for (const char* file : {"a.orvane", "b.orvane", "Saves/inner.orvane"}) temp_.write(file, "x");
  std::filesystem::create_directories(temp_.path("Empty"));
  WindowFace& frame = fixture_.open();
  SpokenFileChooser chooser(&frame.window(), voice_, choice(true));
  EXPECT_EQ(chooser.rowLine(2), "Saves, folder. 3 of 5");
  EXPECT_EQ(chooser.opening(chooser.firstFocus()),
            "Import. Folder " + temp_.path().string() +
                ": List: a.orvane. 4 of 5. Up and Down choose a file, Enter opens a folder or chooses the file, Tab "
                "reaches the file name, Escape cancels.");
  struct Case {
    const char* what;
    int from;
    int key;
    std::optional<std::string> said;  // nothing: the list moves by itself
    int to;
  };
  const Case cases[] = {
      {"Down on the last row", 4, WXK_DOWN, "Up one folder. 1 of 5", 0},
      {"Up on the first row", 0, WXK_UP, "b.orvane. 5 of 5", 4},
      {"keypad Down on the last row", 4, WXK_NUMPAD_DOWN, "Up one folder. 1 of 5", 0},
      {"End on the last row", 4, WXK_END, "b.orvane. 5 of 5", 4},
      {"Page Down on the last row", 4, WXK_PAGEDOWN, "b.orvane. 5 of 5", 4},
      {"Home on the first row", 0, WXK_HOME, "Up one folder. 1 of 5", 0},
      {"Page Up on the first row", 0, WXK_PAGEUP, "Up one folder. 1 of 5", 0},
      {"Down inside the list", 1, WXK_DOWN, std::nullopt, 1},
      {"End inside the list", 1, WXK_END, std::nullopt, 1},
      {"a letter", 4, 'B', std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chooser.list().SetSelection(c.from);
    takeSaid();
    EXPECT_EQ(press(chooser, c.key), c.said.has_value());
    EXPECT_EQ(chooser.list().GetSelection(), c.to);
    EXPECT_EQ(takeSaid(), c.said ? std::vector<std::string>{*c.said} : std::vector<std::string>{});
  }

  // A folder whose only row is the way up says that row for either arrow.
  chooser.list().SetSelection(1);
  chooser.activateEntry();
  EXPECT_EQ(takeSaid(),
            std::vector<std::string>{"Folder " + temp_.path("Empty").string() + ": List: Up one folder. 1 of 1."});
  for (const int key : {WXK_DOWN, WXK_UP}) {
    EXPECT_TRUE(press(chooser, key));
    EXPECT_EQ(takeSaid(), std::vector<std::string>{"Up one folder. 1 of 1"});
  }
}

// A name in another encoding is said with its stray bytes replaced, the folder it names as well, while Enter still
// opens the entry the file system holds.
TEST_F(FileChooserWindow, NamesInAnotherEncodingAreSaidWithTheirBytesReplaced) {
  const std::string folder = "D\xFCnen";
  const std::string file = "Caf\xE9.orvane";
  temp_.write(folder + "/" + file, "x");
  // Control characters are replaced as well: a voice would say their raw bytes or nothing at all.
  temp_.write("Tab\there\x1B\x7F.orvane", "x");
  temp_.write("Line\nbreak\xC2\x85.orvane", "x");
  WindowFace& frame = fixture_.open();
  SpokenFileChooser chooser(&frame.window(), voice_, choice(true));
  ASSERT_EQ(chooser.list().GetCount(), 4u);
  EXPECT_EQ(chooser.rowLine(1), "D" + kReplaced + "nen, folder. 2 of 4");
  EXPECT_EQ(chooser.rowLine(2), "Line" + kReplaced + "break" + kReplaced + ".orvane. 3 of 4");
  EXPECT_EQ(chooser.rowLine(3), "Tab" + kReplaced + "here" + kReplaced + kReplaced + ".orvane. 4 of 4");
  chooser.list().SetSelection(3);
  chooser.activateEntry();
  EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp_.path("Tab\there\x1B\x7F.orvane")));
  SpokenFileChooser again(&frame.window(), voice_, choice(true));
  again.list().SetSelection(1);
  takeSaid();
  again.activateEntry();
  const std::string shownFolder = temp_.path().string() + "/D" + kReplaced + "nen";
  EXPECT_EQ(takeSaid(),
            std::vector<std::string>{"Folder " + shownFolder + ": List: Caf" + kReplaced + ".orvane. 2 of 2."});
  EXPECT_EQ(again.folder(), temp_.path(folder));
  again.activateEntry();
  EXPECT_EQ(again.chosen(), std::optional<std::filesystem::path>(temp_.path(folder + "/" + file)));

  // Started inside such a folder, the chooser names it the same way.
  FileChoice inside = choice(false);
  inside.folder = temp_.path(folder);
  SpokenFileChooser saving(&frame.window(), voice_, inside);
  EXPECT_EQ(saving.opening(saving.firstFocus()),
            "Export. Folder " + shownFolder +
                ". File name: Text field: Orvane-slot-1.orvane. Enter saves under this name, Tab reaches the folder's "
                "files, Escape cancels.");
}

// A name typed for an export gets the game's extension unless it has it in any letter case, after the dots the name
// ends in, so that no dot is doubled; a typed folder opens. A name that would make no file the import lists (nothing
// but dots, only the extension, a hidden name) keeps the chooser open and says why.
TEST_F(FileChooserWindow, AnExportNamedWithoutTheExtensionGetsIt) {
  std::filesystem::create_directories(temp_.path("Saves"));
  std::filesystem::create_directories(temp_.path("Box.orvane"));
  WindowFace& frame = fixture_.open();
  const std::string noName = "Type a file name or choose a file in the list.";
  const std::string hidden =
      "A name that begins with a dot makes a hidden file, which the list of saves does not show. Type the name "
      "without the dot.";
  const std::string controls =
      "A file name cannot hold a control character, such as a tab or a line break. Type the name without it.";
  struct Case {
    const char* typed;
    std::optional<std::string> chosen;  // below the folder; nothing: the chooser stays open
    std::string folder;                 // where the chooser then stands, below the folder
    std::string refusal = {};           // what the chooser says when it stays open for a name
  };
  const Case cases[] = {
      {"export1", "export1.orvane", ""},
      {"  export1  ", "export1.orvane", ""},
      {"export1.orvane", "export1.orvane", ""},
      {"EXPORT1.ORVANE", "EXPORT1.ORVANE", ""},
      {"notes.txt", "notes.txt.orvane", ""},
      {"Saves/export2", "Saves/export2.orvane", ""},
      {"export1.", "export1.orvane", ""},
      {"export1..", "export1.orvane", ""},
      {"Saves/export2.", "Saves/export2.orvane", ""},
      {"Saves", std::nullopt, "Saves"},
      // The name with its extension is a folder: it opens as a typed folder would.
      {"Box", std::nullopt, "Box.orvane"},
      {"", std::nullopt, "", noName},
      {"   ", std::nullopt, "", noName},
      {"...", std::nullopt, "", noName},
      {".orvane", std::nullopt, "", ".orvane is only the extension. Type a name in front of it."},
      {".ORVANE.", std::nullopt, "", ".ORVANE is only the extension. Type a name in front of it."},
      {"Saves/.orvane", std::nullopt, "", ".orvane is only the extension. Type a name in front of it."},
      {".export1", std::nullopt, "", hidden},
      // A control character anywhere in what was typed, the folder part included, makes no file.
      {"ctl\ax", std::nullopt, "", controls},
      {"Saves/tab\there.orvane", std::nullopt, "", controls},
      {"esc\x1B", std::nullopt, "", controls},
      {"next\xC2\x85line", std::nullopt, "", controls},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SpokenFileChooser chooser(&frame.window(), voice_, choice(false));
    chooser.nameField().ChangeValue(wxString::FromUTF8(c.typed));
    takeSaid();
    chooser.confirm();
    if (c.chosen) {
      EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp_.path(*c.chosen)));
    } else {
      EXPECT_FALSE(chooser.chosen());
    }
    EXPECT_EQ(chooser.folder(), c.folder.empty() ? temp_.path() : temp_.path(c.folder));
    if (!c.refusal.empty()) {
      EXPECT_EQ(takeSaid(), std::vector<std::string>{c.refusal});
    }
  }

  // The import's list shows the file the export wrote.
  temp_.write("export1.orvane", "x");
  SpokenFileChooser importing(&frame.window(), voice_, choice(true));
  std::vector<std::string> rows;
  for (const wxString& row : importing.list().GetStrings()) rows.push_back(row.utf8_string());
  EXPECT_EQ(rows, (std::vector<std::string>{"Up one folder", "Box.orvane, folder", "Saves, folder", "export1.orvane"}));
}

// Real arrow keys past both ends of the list, twice each way: after the chooser went round from the last row to the
// first, the toolkit's own list moves on from the row the chooser chose, not from the row it stood on itself.
TEST_F(FileChooserWindow, RealArrowKeysGoRoundAgainAndAgain) {
  for (const char* file : {"a.orvane", "b.orvane"}) temp_.write(file, "x");
  WindowFace& frame = fixture_.open();
  SpokenFileChooser chooser(&frame.window(), voice_, choice(true));
  ASSERT_EQ(chooser.list().GetSelection(), 1);
  const std::vector<int> presses = {WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN,
                                    WXK_UP,   WXK_UP,   WXK_UP,   WXK_UP,   WXK_UP,   WXK_UP,   WXK_UP};
  runWithKeys(chooser, [&](wxUIActionSimulator& keys) {
    takeSaid();
    for (const int key : presses) keys.Char(key);
    keys.Char(WXK_ESCAPE);
  });
  const std::string up = "Up one folder. 1 of 3";
  const std::string a = "a.orvane. 2 of 3";
  const std::string b = "b.orvane. 3 of 3";
  // From "a.orvane": Down seven times goes round twice and ends on "b.orvane"; Up seven times goes round twice and
  // comes back to it.
  EXPECT_EQ(takeSaid(), (std::vector<std::string>{b, up, a, b, up, a, b, a, up, b, a, up, b, a}));
}

// A letter typed as a real key over the selected name says what replaced the selection; the next letter, with nothing
// selected, says itself. A control character typed through the toolkit's own Unicode entry (Ctrl+Shift+U, 7, Space
// types the bell) is named, never handed to the voice raw, and Enter refuses the name in words: no file is chosen, so
// none is written.
TEST_F(FileChooserWindow, TypedKeysSayWhatTheyPutInTheNameAndAControlCharacterIsRefused) {
  WindowFace& frame = fixture_.open();
  SpokenFileChooser chooser(&frame.window(), voice_, choice(false));
  runWithKeys(chooser, [&](wxUIActionSimulator& keys) {
    chooser.nameField().SelectAll();
    takeSaid();
    keys.Char('e');
    keys.Char('x');
    keys.Char('u', wxMOD_CONTROL | wxMOD_SHIFT);
    keys.Char('7');
    keys.Char(' ');
    keys.Char('y');
    // Enter refuses the name and leaves the chooser open; Escape then ends it.
    keys.Char(WXK_RETURN);
    keys.Char(WXK_ESCAPE);
  });
  EXPECT_EQ(chooser.nameField().GetValue(), wxString::FromUTF8("ex\ay"));
  EXPECT_FALSE(chooser.chosen());
  EXPECT_EQ(takeSaid(), (std::vector<std::string>{
                            "Selection replaced by e", "x", "Control character", "y",
                            "A file name cannot hold a control character, such as a tab or a line break. Type the "
                            "name without it."}));
  EXPECT_TRUE(std::filesystem::is_empty(temp_.path()));
}

}  // namespace
}  // namespace yorl
