// The spoken file chooser under a real toolkit, where a player without sight meets its edges: every row says its
// position, the arrows at either end of the list go round as the game's menus do (and Home, End and the page keys
// there say the row again), names in another encoding than UTF-8 are said with their bytes replaced while they still
// open the right entry, and a file named for an export without the game's extension gets it, so that the import's
// list shows it again.
#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/textctrl.h>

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
  WindowFace& frame = fixture_.open();
  SpokenFileChooser chooser(&frame.window(), voice_, choice(true));
  ASSERT_EQ(chooser.list().GetCount(), 2u);
  EXPECT_EQ(chooser.rowLine(1), "D" + kReplaced + "nen, folder. 2 of 2");
  chooser.list().SetSelection(1);
  chooser.activateEntry();
  const std::string shownFolder = temp_.path().string() + "/D" + kReplaced + "nen";
  EXPECT_EQ(takeSaid(),
            std::vector<std::string>{"Folder " + shownFolder + ": List: Caf" + kReplaced + ".orvane. 2 of 2."});
  EXPECT_EQ(chooser.folder(), temp_.path(folder));
  chooser.activateEntry();
  EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp_.path(folder + "/" + file)));

  // Started inside such a folder, the chooser names it the same way.
  FileChoice inside = choice(false);
  inside.folder = temp_.path(folder);
  SpokenFileChooser saving(&frame.window(), voice_, inside);
  EXPECT_EQ(saving.opening(saving.firstFocus()),
            "Export. Folder " + shownFolder +
                ". File name: Text field: Orvane-slot-1.orvane. Enter saves under this name, Tab reaches the folder's "
                "files, Escape cancels.");
}

// A name typed for an export gets the game's extension unless it has it in any letter case; a typed folder opens.
TEST_F(FileChooserWindow, AnExportNamedWithoutTheExtensionGetsIt) {
  std::filesystem::create_directories(temp_.path("Saves"));
  std::filesystem::create_directories(temp_.path("Box.orvane"));
  WindowFace& frame = fixture_.open();
  struct Case {
    const char* typed;
    std::optional<std::string> chosen;  // below the folder; nothing: the chooser stays open
    std::string folder;                 // where the chooser then stands, below the folder
  };
  const Case cases[] = {
      {"export1", "export1.orvane", ""},
      {"  export1  ", "export1.orvane", ""},
      {"export1.orvane", "export1.orvane", ""},
      {"EXPORT1.ORVANE", "EXPORT1.ORVANE", ""},
      {"notes.txt", "notes.txt.orvane", ""},
      {"Saves/export2", "Saves/export2.orvane", ""},
      {"Saves", std::nullopt, "Saves"},
      // The name with its extension is a folder: it opens as a typed folder would.
      {"Box", std::nullopt, "Box.orvane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SpokenFileChooser chooser(&frame.window(), voice_, choice(false));
    chooser.nameField().ChangeValue(c.typed);
    chooser.confirm();
    if (c.chosen) {
      EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp_.path(*c.chosen)));
    } else {
      EXPECT_FALSE(chooser.chosen());
    }
    EXPECT_EQ(chooser.folder(), c.folder.empty() ? temp_.path() : temp_.path(c.folder));
  }

  // The import's list shows the file the export wrote.
  temp_.write("export1.orvane", "x");
  SpokenFileChooser importing(&frame.window(), voice_, choice(true));
  std::vector<std::string> rows;
  for (const wxString& row : importing.list().GetStrings()) rows.push_back(row.utf8_string());
  EXPECT_EQ(rows, (std::vector<std::string>{"Up one folder", "Box.orvane, folder", "Saves, folder", "export1.orvane"}));
}

}  // namespace
}  // namespace yorl
