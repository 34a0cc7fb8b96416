// The window's own dialogs and its menu bar said by the game's speech under a real toolkit: the question before
// closing, the message boxes, the number entry, the About dialog, the room form's clipboard failure, the file chooser
// of an export or import, and the open menu bar's menus and items.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/account/account_forms.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/spoken_file_chooser.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "window_test_support.h"

namespace yorl {
namespace {

template <typename Control>
Control* findChild(wxWindow& parent) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* found = dynamic_cast<Control*>(child)) return found;
    if (Control* inner = findChild<Control>(*child)) return inner;
  }
  return nullptr;
}

// The toolkit tells a control that the focus reached it.
void focus(wxWindow& control) {
  wxFocusEvent event(wxEVT_SET_FOCUS, control.GetId());
  event.SetEventObject(&control);
  control.GetEventHandler()->ProcessEvent(event);
}

class SpokenDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }

  static void command(WindowFace& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  }

  test::WindowFixture fixture_;
};

// Closing with a transfer pending asks, and the question says itself: at once while the window is heard, else as
// the dialog takes the focus; Tab's next button says itself; only "Close game" closes.
TEST_F(SpokenDialogs, TheCloseQuestionSaysItsTitleQuestionAndButtons) {
  const std::string opening =
      "Online transfer pending. A save is stored on this device, but its online transfer has not been confirmed yet. "
      "Close anyway? Keep game open. Button.";
  for (const bool heard : {true, false}) {
    SCOPED_TRACE(heard ? "window heard" : "window away");
    auto environment = fixture_.environment();
    environment.onlineSaves = [] { return std::make_unique<test::PendingTransfer>(); };
    WindowFace& frame = openGameWindow({}, false, environment);
    frame.activeCheck_ = [heard] { return heard; };
    test::processPending();
    fixture_.takeSpoken();
    std::vector<std::string> saidAtOpening;
    std::vector<std::string> saidOnFocus;
    int answer = wxID_NO;
    frame.spokenDialogRunner_ = [&](wxDialog& dialog) {
      EXPECT_TRUE(frame.busy());
      saidAtOpening = fixture_.takeSpoken();
      focus(*dialog.FindWindow(wxID_NO));
      focus(*dialog.FindWindow(wxID_YES));
      saidOnFocus = fixture_.takeSpoken();
      return answer;
    };
    EXPECT_FALSE(frame.window().Close(false));
    if (heard) {
      EXPECT_EQ(saidAtOpening, std::vector<std::string>{opening});
      EXPECT_EQ(saidOnFocus, std::vector<std::string>{"Close game. Button."});
    } else {
      EXPECT_TRUE(saidAtOpening.empty());
      EXPECT_EQ(saidOnFocus, (std::vector<std::string>{opening, "Close game. Button."}));
    }
    answer = wxID_YES;
    EXPECT_TRUE(frame.window().Close(false));
    test::processPending();
  }
}

// The diagnostics box says its title, the report and its button as it opens; the rate dialog says its question and
// the field with its value and range, and stores the number chosen; the About dialog says the build summary whole, and
// its copy button is heard while the dialog holds the focus.
TEST_F(SpokenDialogs, TheMenuBarsDialogsSayThemselves) {
  WindowFace& frame = fixture_.open();
  std::vector<std::string> opened;
  std::function<int(wxDialog&)> inside;
  frame.spokenDialogRunner_ = [&](wxDialog& dialog) {
    const std::vector<std::string> said = fixture_.takeSpoken();
    opened.push_back(said.empty() ? std::string("<silent>") : said.back());
    return inside ? inside(dialog) : wxID_CANCEL;
  };
  fixture_.takeSpoken();
  command(frame, 1016);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].starts_with("Screen reader diagnostics. Selected output: screen reader. ")) << opened[0];
  EXPECT_TRUE(opened[0].ends_with(" NVDA has priority for screen reader output. OK. Button.")) << opened[0];

  std::vector<std::string> changes;
  inside = [&](wxDialog& dialog) {
    wxSpinCtrl* field = findChild<wxSpinCtrl>(dialog);
    EXPECT_NE(field, nullptr);
    if (field == nullptr) return wxID_CANCEL;
    // The field says itself as the focus reaches it; the arrows' new values are heard in the real-key scene.
    focus(*field);
    changes = fixture_.takeSpoken();
    field->SetValue(351);
    return wxID_OK;
  };
  command(frame, 1062);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1],
            "eSpeak NG. Words per minute: 80 to 450. Speech rate: Number field: 350, from 80 to 450. Up and Down "
            "change the number, Enter confirms, Escape cancels.");
  EXPECT_TRUE(changes.empty()) << "the opening named the field already";
  EXPECT_EQ(frame.speech().preferences().rate, 351);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Speech rate: 351 words per minute. Load game. 1 of 11"});

  std::vector<std::string> copied;
  frame.clipboardWriter_ = [](const std::u16string&) { return true; };
  inside = [&](wxDialog& dialog) {
    wxCommandEvent press(wxEVT_BUTTON, wxID_COPY);
    press.SetEventObject(dialog.FindWindow(wxID_COPY));
    dialog.FindWindow(wxID_COPY)->GetEventHandler()->ProcessEvent(press);
    copied = fixture_.takeSpoken();
    return wxID_OK;
  };
  command(frame, 1075);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_TRUE(opened[2].starts_with("About Orvane. Build: ")) << opened[2];
  EXPECT_NE(opened[2].find(". Date: "), std::string::npos) << opened[2];
  EXPECT_TRUE(opened[2].ends_with(". Tab reaches the copy button, Escape closes.")) << opened[2];
  EXPECT_EQ(copied, std::vector<std::string>{"Copied to clipboard."});
}

// Ctrl+C on a list of the room report that cannot reach the clipboard says why, in a message over the form.
TEST_F(SpokenDialogs, TheRoomFormsClipboardFailureIsSaid) {
  WindowFace& frame = fixture_.open();
  frame.clipboardWriter_ = [](const std::u16string&) { return false; };
  std::vector<std::string> message;
  frame.spokenDialogRunner_ = [&](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle(), "Report a problem");
    focus(*dialog.FindWindow(wxID_OK));
    message = fixture_.takeSpoken();
    return wxID_OK;
  };
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
    fixture_.takeSpoken();
    wxListBox* people = findChild<wxListBox>(dialog);
    EXPECT_NE(people, nullptr);
    if (people == nullptr) return wxID_CANCEL;
    wxKeyEvent copy(wxEVT_CHAR_HOOK);
    copy.m_keyCode = 'C';
    copy.m_controlDown = true;
    copy.SetEventObject(people);
    people->GetEventHandler()->ProcessEvent(copy);
    return wxID_CANCEL;
  };
  const nlohmann::json description = test::feedbackFormDescription();
  fixture_.takeSpoken();
  EXPECT_FALSE(frame.screens().account().forms().showForm(description));
  EXPECT_EQ(message, std::vector<std::string>{
                         "Report a problem. Clipboard currently unavailable. Please try again. OK. Button."});
}

// The file chooser lists a folder's subfolders and the files of its kinds (hidden entries and other kinds left
// out), opens folders by Enter on their rows, and says why it stays open: no name, a file that is not there, a
// folder that does not exist.
TEST_F(SpokenDialogs, TheFileChooserWalksFoldersAndSaysWhyItStaysOpen) {
  test::TempFolder temp;
  for (const char* file : {"b.orvane", "A.YORL", "notes.txt", ".hidden.orvane", "Saves/inner.orvane"})
    temp.write(file, "x");
  std::filesystem::create_directories(temp.path(".config"));
  std::vector<std::string> said;
  FormVoice voice;
  voice.text = test::englishText;
  voice.say = [&said](const std::string& line) { said.push_back(line); };
  const std::string root = temp.path().string();

  FileChoice opening;
  opening.opening = true;
  opening.title = "Import file into Save slot 2";
  opening.folder = temp.path();
  opening.filter = "Saves (*.orvane;*.yorl)|*.orvane;*.yorl";
  {
    WindowFace& frame = fixture_.open();
    SpokenFileChooser chooser(&frame.window(), voice, opening);
    std::vector<std::string> rows;
    for (const wxString& row : chooser.list().GetStrings()) rows.push_back(row.utf8_string());
    EXPECT_EQ(rows, (std::vector<std::string>{"Up one folder", "Saves, folder", "A.YORL", "b.orvane"}));
    EXPECT_EQ(
        chooser.opening(chooser.firstFocus()),
        "Import file into Save slot 2. Folder " + root +
            ": List: A.YORL. 3 of 4. Up and Down choose a file, Enter opens a folder or chooses the file, Tab reaches "
            "the file name, Escape cancels.");
    chooser.list().SetSelection(1);
    chooser.activateEntry();
    EXPECT_EQ(said, std::vector<std::string>{"Folder " + root + "/Saves: List: inner.orvane. 2 of 2."});
    chooser.nameField().ChangeValue("missing.orvane");
    chooser.confirm();
    EXPECT_EQ(said.back(), "There is no file missing.orvane in the folder " + root + "/Saves.");
    chooser.nameField().ChangeValue("..");
    chooser.confirm();
    EXPECT_EQ(said.back(), "Folder " + root + ": List: A.YORL. 3 of 4.");
    EXPECT_EQ(chooser.nameField().GetValue(), "");
    EXPECT_FALSE(chooser.chosen());
    // Without a name, the list's file is the one chosen.
    chooser.confirm();
    EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp.path("A.YORL")));
  }

  FileChoice saving = opening;
  saving.opening = false;
  saving.title = "Export saved slot (without unsaved progress)";
  saving.proposedName = "Orvane-slot-1.orvane";
  saving.filter = "Saves (*.orvane)|*.orvane";
  {
    WindowFace& frame = fixture_.open();
    SpokenFileChooser chooser(&frame.window(), voice, saving);
    EXPECT_EQ(chooser.opening(chooser.firstFocus()),
              "Export saved slot (without unsaved progress). Folder " + root +
                  ". File name: Text field: Orvane-slot-1.orvane. Enter saves under this name, Tab reaches the "
                  "folder's files, Escape cancels.");
    said.clear();
    for (const auto& [typed, reason] : std::vector<std::pair<std::string, std::string>>{
             {"  ", "Type a file name or choose a file in the list."},
             {"nowhere/x.orvane", "The folder " + root + "/nowhere does not exist."}}) {
      chooser.nameField().ChangeValue(typed);
      chooser.confirm();
      EXPECT_EQ(said.back(), reason) << typed;
      EXPECT_FALSE(chooser.chosen()) << typed;
    }
    chooser.nameField().ChangeValue("Saves/new.orvane");
    chooser.confirm();
    EXPECT_EQ(chooser.chosen(), std::optional<std::filesystem::path>(temp.path("Saves/new.orvane")));
  }
}

// The window's chooser starts in the player's documents folder, and says it as it opens.
TEST_F(SpokenDialogs, TheTransferChooserStartsInTheDocumentsFolder) {
  test::TempFolder temp;
  std::filesystem::create_directories(temp.path("home/Papers"));
  temp.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  const test::ScopedEnv home("HOME", temp.path("home").string());
  const test::ScopedEnv config("XDG_CONFIG_HOME", temp.path("config").string());
  WindowFace& frame = fixture_.open();
  std::vector<std::string> opened;
  frame.spokenDialogRunner_ = [&](wxDialog&) {
    const std::vector<std::string> said = fixture_.takeSpoken();
    opened.push_back(said.empty() ? std::string("<silent>") : said.back());
    return wxID_CANCEL;
  };
  fixture_.takeSpoken();
  EXPECT_FALSE(frame.transferFileChooser_(false, 0));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "Export saved slot (without unsaved progress). Folder " + temp.path("home/Papers").string() +
                           ". File name: Text field: Orvane-slot-1.orvane. Enter saves under this name, Tab reaches "
                           "the folder's files, Escape cancels.");
  EXPECT_FALSE(frame.busy());
}

// The open menu bar says each highlighted item with its place: the first item of a menu with the menu's name, said
// once, a submenu as such, a check or radio item with its mark, an item with a key with that key; the bar closed
// says so.
TEST_F(SpokenDialogs, TheOpenMenuBarSaysMenusAndItems) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  wxMenuBar* bar = frame.window().GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const auto send = [&](wxEventType type, int id, wxMenu* menu) {
    wxMenuEvent event(type, id, menu);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  };
  fixture_.takeSpoken();
  send(wxEVT_MENU_OPEN, 0, bar->GetMenu(0));
  send(wxEVT_MENU_HIGHLIGHT, 1033, nullptr);
  send(wxEVT_MENU_HIGHLIGHT, 1076, nullptr);
  send(wxEVT_MENU_CLOSE, 0, bar->GetMenu(0));
  test::processPending();
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"Game menu. Import save slot. 1 of 5", "Chat, F8. 3 of 5",
                                                             "Menu bar closed. Load game. 1 of 11"}));
  struct Case {
    int id;
    std::string english;
    std::string german;
  };
  const Case cases[] = {
      {1066, "Feedback to developers, Shift+F1. 5 of 10",
       "R\xC3\xBC"
       "ckmeldung an die Entwickler, Umschalt+F1. 5 von 10"},
      {1102, "Speech, submenu. 2 of 5", "Sprachausgabe, Untermen\xC3\xBC. 2 von 5"},
      {1060, "Screen reader (default), checked. 1 of 4", "Bildschirmleser (Standard), aktiviert. 1 von 4"},
      {1061, "eSpeak NG (optional), not checked. 2 of 4", "eSpeak NG (optional), nicht aktiviert. 2 von 4"},
      {1062, "Set eSpeak NG speech rate. Current: 350 words per minute. 3 of 4",
       "eSpeak-NG-Sprechgeschwindigkeit festlegen. Aktuell: 350 W\xC3\xB6rter pro Minute. 3 von 4"},
      {1008, "Quit. 5 of 5", "Beenden. 5 von 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(frame.menuBar().itemLine(c.id), c.english) << c.id;
  command(frame, 1072);
  for (const Case& c : cases) EXPECT_EQ(frame.menuBar().itemLine(c.id), c.german) << c.id;
  // A submenu that opens as its item is highlighted is named with the first item highlighted inside it.
  fixture_.takeSpoken();
  wxMenu* speech = bar->FindItem(1102)->GetSubMenu();
  send(wxEVT_MENU_OPEN, 0, speech);
  send(wxEVT_MENU_HIGHLIGHT, 1101, nullptr);
  send(wxEVT_MENU_HIGHLIGHT, 1060, nullptr);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"Audio, Untermen\xC3\xBC. 1 von 5",
                                                             "Men\xC3\xBC Sprachausgabe. Bildschirmleser (Standard), "
                                                             "aktiviert. 1 von 4"}));
}

}  // namespace
}  // namespace yorl
