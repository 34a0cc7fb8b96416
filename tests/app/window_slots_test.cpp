// Scenario: a player saves, loads, restores, exports, imports and renames save slots in the window over the
// shipped data. Actions: F5 at the start menu; New game into slot 1; F5, Enter; a change; F5, Enter, Down, Enter;
// Load in play; a second window's Load from the start menu; Backups and restore; Export; Import of a text save
// into slot 3; Rename. End state: every step spoken, the slot files and backups holding what each step stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include <wx/app.h>
#include <wx/uiaction.h>

#include "app/session_log.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/heard.h"
#include "game/naming/name_entry.h"
#include "game/world/world_feature.h"
#include "saves/backup_files.h"
#include "saves/legacy_save.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"
#include "window_test_support.h"
#include "window_walk_support.h"

namespace yorl {
namespace {

constexpr const char* kSafePointRefusal = "Action unavailable: Please load or start a game first.";

class WindowSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
  }

  std::filesystem::path slot(unsigned n) const { return saveSlotPath(SaveSlots{fixture_.userFolder}, n); }

  // Whether one of the texts spoken since the last call is exactly the given one.
  bool spokeExactly(const std::string& expected) {
    const std::vector<std::string> spoken = fixture_.takeSpoken();
    const bool found = std::find(spoken.begin(), spoken.end(), expected) != spoken.end();
    if (!found) {
      for (const std::string& text : spoken) ADD_FAILURE() << "spoken: " << text;
    }
    return found;
  }

  // Whether one of the texts spoken since the last call holds the given one.
  bool spokeContaining(const std::string& part) {
    const std::vector<std::string> spoken = fixture_.takeSpoken();
    for (const std::string& text : spoken) {
      if (text.find(part) != std::string::npos) return true;
    }
    for (const std::string& text : spoken) ADD_FAILURE() << "spoken: " << text;
    return false;
  }

  // A new game in slot 1 by keyboard, saved at once.
  WindowFace& newGameSavedInSlotOne() {
    WindowFace& frame = fixture_.open();
    fixture_.takeSpoken();
    fixture_.press(key::kDown);
    fixture_.press(key::kReturn);
    EXPECT_TRUE(test::answerWithThisDevice(fixture_));
    EXPECT_TRUE(spokeContaining("New game. Save slot 1"));
    fixture_.press(key::kReturn);
    EXPECT_EQ(frame.parts().menus().current(), "nickname");
    fixture_.press(key::kReturn);  // "Begin journey as Yorl"
    EXPECT_FALSE(frame.parts().screen().atStartScreen);
    fixture_.takeSpoken();
    fixture_.press(key::f(5));
    fixture_.press(key::kReturn);
    EXPECT_TRUE(spokeExactly("Save slot 1: Yorl saved. Your Home."));
    return frame;
  }

  test::WindowFixture fixture_;
};

TEST_F(WindowSlots, SaveOverwriteLoadAndReloadInANewWindow) {
  WindowFace& first = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::f(5));
  EXPECT_TRUE(spokeExactly(kSafePointRefusal));
  fixture_.close();

  WindowFace& frame = newGameSavedInSlotOne();
  (void)first;
  const std::string firstSave = test::readFile(slot(0));
  ASSERT_TRUE(firstSave.starts_with("{")) << firstSave.substr(0, 40);
  EXPECT_TRUE(listBackups(slot(0)).empty());

  frame.parts().state.money = 12345;
  fixture_.press(key::f(5));
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  EXPECT_TRUE(spokeExactly("Save slot 1: Yorl: overwrite; back up previous save. 2 of 2"));
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeExactly("Save slot 1: Yorl saved. Your Home."));
  const std::vector<BackupEntry> backups = listBackups(slot(0));
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(test::readFile(backups[0].file), firstSave);
  const std::string secondSave = test::readFile(slot(0));

  // Load in play backs the running game up first.
  frame.parts().state.money = 1;
  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  EXPECT_TRUE(test::answerWithThisDevice(fixture_));
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Save slot 1: Yorl loaded. "));
  EXPECT_EQ(frame.parts().state.money, 12345);
  std::size_t automatic = 0;
  for (const BackupEntry& entry : listBackups(slot(0))) automatic += entry.kind == BackupKind::automatic ? 1 : 0;
  EXPECT_EQ(automatic, 1u);
  EXPECT_EQ(test::readFile(slot(0)), secondSave);

  // A new window loads the slot from its start menu.
  WindowFace& again = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(test::answerWithThisDevice(fixture_));
  EXPECT_TRUE(spokeContaining("Load. Save slot 1"));
  fixture_.press(key::kReturn);
  std::string heard;
  for (const std::string& line : fixture_.takeSpoken()) heard += line + "\n";
  // The confirmation names the room as a sentence of its own, so the room's description does not run into it;
  // what the arrival says after it does not name the room again.
  const std::string room = again.parts().currentRoomName();
  ASSERT_FALSE(room.empty());
  EXPECT_TRUE(heard.starts_with("Save slot 1: Yorl loaded. " + room + ". ")) << heard;
  EXPECT_EQ(heard.find(room), heard.rfind(room)) << heard;
  EXPECT_FALSE(again.parts().screen().atStartScreen);
  EXPECT_EQ(again.parts().state.money, 12345);
}

// The slots screen answers its own menu: the chosen slot and the confirmed overwrite are carried out without coming
// back through the input road as actions of their own, so the log holds one input line per key the player pressed.
TEST_F(WindowSlots, AnF5SaveIsAnsweredWithoutActionsOfItsOwn) {
  const std::filesystem::path diagnostics = fixture_.temp.path() / "diagnostics";
  SessionLog::open(diagnostics);
  const auto inputLines = [&diagnostics](Action action) {
    const std::string log = test::readFile(diagnostics / SessionLog::fileName());
    const std::string line = " INPUT " + std::to_string(actionValue(action)) + " ";
    std::size_t count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  };
  WindowFace& frame = newGameSavedInSlotOne();
  frame.parts().state.money = 987654;
  fixture_.press(key::f(5));
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Save slot 1: Yorl saved."));
  EXPECT_NE(test::readFile(slot(0)).find("987654"), std::string::npos);
  // Two saves: one F5 each, one Enter for the empty slot, two for the overwrite and its confirmation.
  EXPECT_EQ(inputLines(Action::Save), 2u);
  EXPECT_EQ(inputLines(Action::ChooseSlot), 0u);
  EXPECT_EQ(inputLines(Action::ConfirmSlot), 0u);
  EXPECT_EQ(listBackups(slot(0)).size(), 1u);
}

// Load on a slot without a save is a plain answer, not a failed action: no "Action unavailable" before it, and the
// slot list stays open on that slot.
TEST_F(WindowSlots, LoadOnAnEmptySlotAnswersPlainly) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  EXPECT_TRUE(test::answerWithThisDevice(fixture_));
  EXPECT_TRUE(spokeContaining("Load. Save slot 1"));
  fixture_.press(key::kDown);
  fixture_.takeSpoken();
  fixture_.press(key::kReturn);
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  EXPECT_EQ(spoken, std::vector<std::string>{"This slot has no save yet. Backups may be available."});
  EXPECT_EQ(frame.parts().menus().current(), "slots");
  EXPECT_EQ(frame.parts().menus().selection(), 1);
  EXPECT_TRUE(frame.parts().screen().atStartScreen);
}

// Types real keys, so it is a suite of its own on a display of its own (tests/keyboard_tests.txt).
class WindowSlotsKeys : public WindowSlots {};

// The controls card's keys without a use on these screens still answer at the start menu and in the slot lists its
// Load game and New game rows open, in words or with the no-effect sound, and leave the menu and its row alone. The
// keys are real key events, so the toolkit's own handling of Alt and of typed letters is in the loop.
TEST_F(WindowSlotsKeys, TheCardsKeysWithoutUseAnswerAtTheStartMenuAndInItsSlotLists) {
  struct Key {
    const char* name;
    int code;
    int modifiers;
  };
  const Key keys[] = {{"v", 'V', wxMOD_NONE}, {"Alt+Up", WXK_UP, wxMOD_ALT}, {"Alt+Down", WXK_DOWN, wxMOD_ALT}};
  const test::DisplayKeyboardLock keyboard;
  for (const char* language : {"en", "de"}) {
    test::WindowFixture fixture;
    fixture.shippedData = true;
    fixture.preferredLanguages = {language};
    WindowFace& frame = fixture.open();
    frame.window().Show();
    frame.window().Raise();
    frame.panel()->SetFocus();
    ASSERT_TRUE(test::KeyWalker::pumpUntil([&] { return test::focusInside(frame.window()) != nullptr; }));
    // The start menu itself, then the slot list of Load game (row 1) and of New game (row 2).
    for (const int opener : {-1, 0, 1}) {
      GameParts& game = frame.parts();
      game.startScreen().startMenu();
      game.menus().select(opener < 0 ? 1 : opener);
      frame.refresh();
      if (opener >= 0) {
        fixture.press(key::kReturn);
        ASSERT_TRUE(test::answerWithThisDevice(fixture));
      }
      const std::string menu = game.menus().current();
      ASSERT_EQ(menu, opener < 0 ? "start" : "slots");
      const std::int32_t row = game.menus().selection();
      for (const Key& key : keys) {
        SCOPED_TRACE(std::string(language) + " " + menu + " from row " + std::to_string(opener) + ": " + key.name);
        test::KeyWalker::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        fixture.takeSpoken();
        const std::size_t sounds = frame.audio().pendingCommands();
        std::vector<std::string> spoken;
        wxUIActionSimulator().Char(key.code, key.modifiers);
        const bool answered = test::KeyWalker::pumpUntil([&] {
          for (std::string& line : fixture.takeSpoken()) spoken.push_back(std::move(line));
          return !spoken.empty() || frame.audio().pendingCommands() > sounds;
        });
        EXPECT_TRUE(answered) << "silence";
        EXPECT_EQ(game.menus().current(), menu);
        EXPECT_EQ(game.menus().selection(), row);
      }
    }
  }
}

TEST_F(WindowSlots, RestoreExportImportAndRename) {
  WindowFace& frame = newGameSavedInSlotOne();
  const std::string firstSave = test::readFile(slot(0));
  frame.parts().state.money = 987654;
  fixture_.press(key::f(5));
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeExactly("Save slot 1: Yorl saved. Your Home."));
  const std::string secondSave = test::readFile(slot(0));

  // Restoring the backup of the first save plays from a recovery snapshot; the slot stays as it was.
  frame.fire(Action::Backups, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Save slot 1: Yorl, "));
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  // The message ends where the player now stands, and the place is said once.
  const std::vector<std::string> restored = fixture_.takeSpoken();
  const std::string room = frame.parts().currentRoomName();
  std::size_t placeSaid = 0;
  for (const std::string& line : restored) {
    for (std::size_t at = line.find(room); at != std::string::npos; at = line.find(room, at + room.size())) ++placeSaid;
  }
  EXPECT_EQ(placeSaid, 1u) << ::testing::PrintToString(restored);
  const std::string message =
      "You are now playing the backup of save slot 1: Yorl. Save to keep it; until then the slot holds its old save. " +
      room + ". ";
  EXPECT_TRUE(std::any_of(restored.begin(), restored.end(), [&](const std::string& line) {
    return line.starts_with(message);
  })) << ::testing::PrintToString(restored);
  EXPECT_NE(frame.parts().state.money, 777);
  EXPECT_EQ(test::readFile(slot(0)), secondSave);
  std::size_t recovery = 0;
  for (const BackupEntry& entry : listBackups(slot(0))) recovery += entry.kind == BackupKind::recovery ? 1 : 0;
  EXPECT_EQ(recovery, 1u);

  // Export to a file the test chooses, in a folder whose name holds a tab, as one chosen from the chooser's list may.
  const std::filesystem::path exported = fixture_.temp.path() / "old\texports" / "Orvane-slot-1.orvane";
  std::filesystem::create_directories(exported.parent_path());
  std::optional<std::filesystem::path> chosen = exported;
  frame.transferFileChooser_ = [&](bool, int) { return chosen; };
  frame.fire(Action::ExportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kReturn);
  // The confirmation says where the file went, the folder's tab as a replacement character, never raw.
  EXPECT_TRUE(
      spokeContaining("Save your progress first to include it in a new export. The file is "
                      "Orvane-slot-1.orvane in the folder " +
                      (fixture_.temp.path() / (std::string("old") + "\xEF\xBF\xBD" + "exports")).string() + "."));
  EXPECT_EQ(test::readFile(exported), secondSave);

  // An export inside the save folder is refused, also when its letters differ in case.
  std::string shouted = fixture_.userFolder.filename().string();
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::filesystem::path& inside : {fixture_.userFolder / "slots" / ".." / "inside.orvane",
                                              fixture_.userFolder.parent_path() / shouted / "x.orvane"}) {
    chosen = inside;
    frame.fire(Action::ExportSlot, WindowFace::InputSource::Keyboard);
    fixture_.press(key::kReturn);
    EXPECT_TRUE(
        spokeExactly("Action unavailable: Please export outside the save folder. Use import to replace a save slot."))
        << inside;
  }

  // An export of the empty slot 2 says that the slot holds no save; an import of a text that is no save says so.
  frame.fire(Action::ExportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeExactly("Action unavailable: This slot holds no save. Save or import a game first."));
  const std::filesystem::path notes = fixture_.temp.path() / "outside" / "notes.orvane";
  std::filesystem::create_directories(notes.parent_path());
  std::ofstream(notes, std::ios::binary) << "Milk, eggs, flour.\n";
  chosen = notes;
  frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeExactly("Action unavailable: This file is not a save of this game."));
  EXPECT_FALSE(std::filesystem::exists(slot(2)));

  // Importing a text save into slot 3 converts it.
  State older;
  older.map = "home";
  older.playerName = "Ada";
  std::ostringstream text;
  writeLegacySave(frame.database(), older, text);
  const std::filesystem::path textFile = fixture_.temp.path() / "outside" / "old.yorl";
  std::filesystem::create_directories(textFile.parent_path());
  std::ofstream(textFile, std::ios::binary) << text.str();
  chosen = textFile;
  frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Imported into Save slot 3."));
  EXPECT_TRUE(test::readFile(slot(2)).starts_with("{"));
  chosen.reset();
  frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Import cancelled"));

  // Renaming the save of slot 3 asks for the name; the running game keeps its own. The slots menu
  // still open from the cancelled import would rename its focused slot at once, so it is left first.
  fixture_.press(key::kEscape);
  std::vector<std::string> prompts;
  frame.textEntryDialog_ = [&](const std::string& prompt, const std::string&, const std::string&, int) {
    prompts.push_back(prompt);
    return std::optional<std::string>("Harbour");
  };
  frame.fire(Action::RenameSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Name saved: Harbour."));
  EXPECT_EQ(prompts, std::vector<std::string>{"Save name (blank to show the slot number):"});
  EXPECT_EQ(readSaveName(test::readFile(slot(2))), std::optional<std::string>("Harbour"));
  EXPECT_NE(frame.parts().state.saveName, std::optional<std::string>("Harbour"));
  (void)firstSave;
}

TEST_F(WindowSlots, QuickSaveRefusesAfterAnImportIntoTheActiveSlot) {
  WindowFace& frame = newGameSavedInSlotOne();
  frame.parts().state.flags.insert("setting:quick-save");
  fixture_.press(key::f(5));
  EXPECT_TRUE(spokeExactly("Save slot 1: Yorl saved. Your Home."));

  const std::filesystem::path source = fixture_.temp.path() / "outside" / "copy.orvane";
  std::filesystem::create_directories(source.parent_path());
  std::filesystem::copy_file(slot(0), source);
  frame.transferFileChooser_ = [&](bool, int) { return std::optional<std::filesystem::path>(source); };
  frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
  fixture_.press(key::kReturn);
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Imported into Save slot 1: Yorl."));
  fixture_.press(key::kEscape);
  fixture_.takeSpoken();
  fixture_.press(key::f(5));
  EXPECT_TRUE(
      spokeExactly("Action unavailable: The active slot was imported or changed outside the game. Please "
                   "load it, or turn off quick save in settings and select a save slot."));
}

// The destination menu asks the window for a name: the prompt answers it, a cancel returns to the name menu.
TEST_F(WindowSlots, DestinationNamePromptSavesOrReturns) {
  WindowFace& frame = newGameSavedInSlotOne();
  auto& world = dynamic_cast<WorldFeature&>(frame.parts().feature<WorldOperations>());
  std::vector<std::string> prompts;
  std::optional<std::string> answer;
  frame.textEntryDialog_ = [&](const std::string& prompt, const std::string&, const std::string&, int limit) {
    prompts.push_back(prompt + " " + std::to_string(limit));
    return answer;
  };
  world.openWaypointList();
  frame.refresh();
  fixture_.press(key::kReturn);  // save the current location
  fixture_.press(key::kReturn);  // the first colour
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);  // enter a name: cancelled
  EXPECT_EQ(frame.parts().menus().current(), "waypointname");
  answer = "Camp";
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_TRUE(spokeContaining("Destination saved: Camp, Red."));
  EXPECT_EQ(prompts, (std::vector<std::string>{"Marker name (blank for colour and location): 48",
                                               "Marker name (blank for colour and location): 48"}));
  EXPECT_EQ(world.waypoints().size(), 1U);
}

// F3 renames the player through the window's dialog: a refused name keeps the entry, Cancel and OK close it.
TEST_F(WindowSlots, PlayerRenameDialogSavesRefusesOrCancels) {
  WindowFace& frame = newGameSavedInSlotOne();
  GameParts& game = frame.parts();
  game.state.playerName = "Ada";
  std::vector<std::string> asked;
  std::vector<std::optional<std::string>> answers = {"   ", std::nullopt, " Mira "};
  std::vector<std::string> heardAtOpening;
  frame.textEntryDialog_ = [&](const std::string& prompt, const std::string& title, const std::string& value,
                               int limit) {
    asked.push_back(title + "|" + prompt + "|" + value + "|" + std::to_string(limit));
    const std::vector<std::string> spoken = fixture_.takeSpoken();
    heardAtOpening.push_back(spoken.empty() ? std::string() : spoken.back());
    std::optional<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  fixture_.press(key::f(3));
  EXPECT_TRUE(spokeContaining("Please enter a name with 1 to 24 visible characters."));
  EXPECT_EQ(game.menus().current(), "nickname");
  EXPECT_EQ(game.state.playerName, "Ada");

  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);  // "Enter with the keyboard": cancelled
  EXPECT_TRUE(spokeContaining("Renaming cancelled."));
  EXPECT_NE(game.menus().current(), "nickname");
  EXPECT_EQ(test::concreteFeature<NameEntryFeature>(game).kind, 0);

  fixture_.press(key::f(3));
  EXPECT_TRUE(spokeContaining("Name saved: Mira."));
  EXPECT_EQ(game.state.playerName, "Mira");
  EXPECT_EQ(test::concreteFeature<NameEntryFeature>(game).kind, 0);
  const std::string expected = "Your name|Your new name (1 to 24 characters):|Ada|24";
  EXPECT_EQ(asked, (std::vector<std::string>{expected, expected, expected}));
  // Without a screen reader nothing reads the dialog: the game says its title, question and field as it opens.
  const std::string opening =
      "Your name. Your new name (1 to 24 characters): Text field: Ada. Enter confirms, Escape cancels.";
  EXPECT_EQ(heardAtOpening, (std::vector<std::string>{opening, opening, opening}));
}

// A new game asks for the player's name: the keyboard row opens the dialog empty; OK begins the journey with the
// typed name and speaks the home room, Cancel returns to the start menu.
TEST_F(WindowSlots, NewGameNameDialogBeginsTheJourneyOrReturnsToTheStartMenu) {
  struct DialogCase {
    std::optional<std::string> answer;
    std::string playerName;  // empty: back at the start menu
  };
  const std::vector<DialogCase> cases = {{" Mira ", "Mira"}, {std::nullopt, ""}};
  for (const DialogCase& c : cases) {
    WindowFace& frame = fixture_.open();
    GameParts& game = frame.parts();
    std::vector<std::string> asked;
    frame.textEntryDialog_ = [&](const std::string& prompt, const std::string& title, const std::string& value,
                                 int limit) {
      asked.push_back(title + "|" + prompt + "|" + value + "|" + std::to_string(limit));
      return c.answer;
    };
    fixture_.takeSpoken();
    fixture_.press(key::kDown);
    fixture_.press(key::kReturn);
    EXPECT_TRUE(test::answerWithThisDevice(fixture_));
    fixture_.press(key::kReturn);  // the first free slot
    EXPECT_TRUE(spokeExactly(
        "Welcome to Brindlewake! Before your journey begins, tell me who you are. Begin journey as Yorl. 1 of 6"));
    fixture_.press(key::kDown);
    fixture_.press(key::kReturn);  // "Enter with the keyboard"
    // The prompt is the start package's.
    EXPECT_EQ(asked, std::vector<std::string>{"Your name|Your name (1 to 24 characters):||24"});
    if (!c.playerName.empty()) {
      EXPECT_EQ(game.state.playerName, c.playerName);
      EXPECT_EQ(game.state.saveName, c.playerName);
      EXPECT_FALSE(game.screen().atStartScreen);
      EXPECT_TRUE(game.menus().current().empty());
      EXPECT_TRUE(spokeContaining(game.feature<WorldOperations>().roomDescription("home", false)));
    } else {
      EXPECT_TRUE(game.screen().atStartScreen);
      EXPECT_EQ(test::concreteFeature<NameEntryFeature>(game).kind, 0);
      EXPECT_TRUE(spokeContaining("Start menu."));
    }
    fixture_.close();
  }
}

}  // namespace
}  // namespace yorl
