// Scenario: the slot commands meet broken files over the shipped data, once in English and once in German. Actions:
// Import of a file broken off by a stray control character; Export into a folder past the path limit; Export into a
// folder that refuses new files; Load of a slot whose save fails its check; Restore of a backup that fails it too.
// End state: each refusal is the catalog's sentence in the player's language after "Action unavailable", the
// parser's, file system's or check's own text is the session log's line, and every slot and folder holds what it
// held before.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "app/screens/screen.h"
#include "app/screens/screen_host.h"
#include "app/screens/screen_list.h"
#include "app/session_log.h"
#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "platform/file_operations.h"
#include "saves/backup_files.h"
#include "saves/legacy_save.h"
#include "saves/slot_files.h"
#include "saves/slot_transfer.h"
#include "support/error_kinds.h"
#include "support/read_only_folder.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// The sentences one language says; "{folder}" stands for the folder of the export.
struct RefusalWords {
  const char* language;
  std::string unavailable;
  std::string damagedFile;
  std::string tooLong;
  std::string unwritable;
  std::string damagedSlot;
  std::string damagedBackup;
};

const RefusalWords kRefusalWords[] = {
    {"en", "Action unavailable: ", "The file is damaged or not a save of this game.",
     "The path of the file is too long. Choose a shorter name or a folder nearer the top.",
     "The folder {folder} cannot be written.",
     "The save in this slot is damaged. Its backups may still hold an earlier state.",
     "This backup is damaged and cannot be restored."},
    {"de", "Aktion nicht verfügbar: ", "Die Datei ist beschädigt oder kein Spielstand dieses Spiels.",
     "Der Pfad der Datei ist zu lang. Wähle einen kürzeren Namen oder einen Ordner weiter oben.",
     "In den Ordner {folder} lässt sich nicht schreiben.",
     "Der Spielstand in diesem Speicherplatz ist beschädigt. Seine Sicherungen enthalten vielleicht noch einen "
     "früheren Stand.",
     "Diese Sicherung ist beschädigt und lässt sich nicht wiederherstellen."},
};

// A path under the folder longer than the system takes: 20 folders of 204 letters, as a chooser lets a player type.
std::filesystem::path exportPastThePathLimit(const std::filesystem::path& folder) {
  std::filesystem::path deep = folder;
  for (int i = 0; i < 20; ++i) deep /= std::string(204, static_cast<char>('a' + i));
  return deep / "Orvane-slot-1.orvane";
}

class WindowRefusals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
};

TEST_F(WindowRefusals, BrokenFilesAreRefusedInThePlayersWordsAndLoggedInTheLibrarysWords) {
  for (const RefusalWords& words : kRefusalWords) {
    SCOPED_TRACE(words.language);
    test::WindowFixture fixture;
    fixture.shippedData = true;
    fixture.preferredLanguages = {words.language};
    const std::filesystem::path diagnostics = fixture.temp.path() / "diagnostics";
    SessionLog::open(diagnostics);
    const auto logHas = [&](const std::string& line) {
      return test::readFile(diagnostics / SessionLog::fileName()).find(" ACTION ERROR: " + line) != std::string::npos;
    };
    WindowFace& frame = fixture.open();
    const auto slot = [&](unsigned n) { return saveSlotPath(SaveSlots{fixture.userFolder}, n); };

    // Slot 1 holds a good save (an older text save converted by an import); slot 2 an older save that walked more
    // steps than a save may count.
    State good;
    good.map = "home";
    good.playerName = "Ada";
    std::ostringstream goodText;
    writeLegacySave(frame.database(), good, goodText);
    const std::filesystem::path outside = fixture.temp.path() / "outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "good.yorl", std::ios::binary) << goodText.str();
    importSave(slot(0), outside / "good.yorl", frame.database(), readSaveFileIfPresent(slot(0)), "Europe/Berlin",
               "orvane", 31);
    State walked = good;
    walked.steps = 300;
    std::ostringstream walkedText;
    writeLegacySave(frame.database(), walked, walkedText);
    std::filesystem::create_directories(slot(1).parent_path());
    std::ofstream(slot(1), std::ios::binary) << walkedText.str();
    // Slot 3 holds no save, only a backup of the same walked save.
    const std::filesystem::path backup = slot(2).parent_path() / "backups" / "before-save-20240517-120000-000000.yorl";
    std::filesystem::create_directories(backup.parent_path());
    std::ofstream(backup, std::ios::binary) << walkedText.str();
    const std::string slotOne = test::readFile(slot(0));
    const std::string slotTwo = test::readFile(slot(1));
    // The conversion kept the text save it converted.
    const std::size_t slotOneBackups = listBackups(slot(0)).size();
    const std::filesystem::path exports = fixture.temp.path() / "exports";
    std::filesystem::create_directories(exports);

    std::optional<std::filesystem::path> chosen;
    frame.transferFileChooser_ = [&](bool, int) { return chosen; };
    const auto refused = [&](const std::string& sentence) {
      const std::vector<std::string> spoken = fixture.takeSpoken();
      const bool found = std::find(spoken.begin(), spoken.end(), words.unavailable + sentence) != spoken.end();
      if (!found) {
        for (const std::string& text : spoken) ADD_FAILURE() << "spoken: " << text;
      }
      return found;
    };
    fixture.takeSpoken();

    // Import into slot 1, confirming the replacement, from a file broken off by a stray control character.
    chosen = outside / "broken.orvane";
    std::ofstream(*chosen, std::ios::binary) << slotOne.substr(0, 900) << "\x1A\"E";
    frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
    fixture.press(key::kReturn);
    fixture.press(key::kDown);
    fixture.press(key::kReturn);
    EXPECT_TRUE(refused(words.damagedFile));
    EXPECT_TRUE(logHas("[json.exception.parse_error.101] parse error at line 1, column 901"));
    fixture.press(key::kEscape);

    // Export of slot 1 into a folder whose path is past the system's limit.
    chosen = exportPastThePathLimit(exports);
    frame.fire(Action::ExportSlot, WindowFace::InputSource::Keyboard);
    fixture.press(key::kReturn);
    EXPECT_TRUE(refused(words.tooLong));
    EXPECT_TRUE(logHas("filesystem error: status: File name too long"));
    fixture.press(key::kEscape);

    // Export of slot 1 into a folder that refuses new files.
    chosen = exports / "Orvane-slot-1.orvane";
    {
      test::ReadOnlyFolder refusing(exports);
      const platform::FileOperationsOverride installed(refusing);
      frame.fire(Action::ExportSlot, WindowFace::InputSource::Keyboard);
      fixture.press(key::kReturn);
    }
    std::string unwritable = words.unwritable;
    unwritable.replace(unwritable.find("{folder}"), 8, exports.string());
    EXPECT_TRUE(refused(unwritable));
    EXPECT_TRUE(logHas("cannot make the lock file for " + chosen->string() + ": Permission denied\r\n"));
    fixture.press(key::kEscape);

    // Load of slot 2 from the start menu.
    frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
    EXPECT_TRUE(test::answerWithThisDevice(fixture));
    fixture.press(key::kDown);
    fixture.takeSpoken();
    fixture.press(key::kReturn);
    EXPECT_TRUE(refused(words.damagedSlot));
    EXPECT_TRUE(logHas("Invalid walking counters\r\n"));
    EXPECT_TRUE(frame.parts().screen().atStartScreen);
    fixture.press(key::kEscape);

    // Restore of slot 3's backup, confirming it.
    frame.fire(Action::Backups, WindowFace::InputSource::Keyboard);
    fixture.press(key::kDown);
    fixture.press(key::kDown);
    fixture.press(key::kReturn);
    fixture.press(key::kReturn);
    fixture.press(key::kDown);
    fixture.takeSpoken();
    fixture.press(key::kReturn);
    EXPECT_TRUE(refused(words.damagedBackup));
    EXPECT_EQ(test::countOf(test::readFile(diagnostics / SessionLog::fileName()),
                            " ACTION ERROR: Invalid walking counters\r\n"),
              2u);
    EXPECT_TRUE(frame.parts().screen().atStartScreen);
    EXPECT_FALSE(std::filesystem::exists(slot(2)));
    EXPECT_EQ(listBackups(slot(2)).size(), 1u);

    // Nothing was lost or made.
    EXPECT_EQ(test::readFile(slot(0)), slotOne);
    EXPECT_EQ(test::readFile(slot(1)), slotTwo);
    EXPECT_EQ(listBackups(slot(0)).size(), slotOneBackups);
    EXPECT_TRUE(listBackups(slot(1)).empty());
    EXPECT_TRUE(std::filesystem::is_empty(exports));
    fixture.close();
  }
}

// A screen that fails at one of the window's edges, the way a screen's own step would: a key it takes, a dialogue it
// runs through the host, its background step.
enum class Edge { key, dialog, tick };

class FailingScreen final : public Screen {
 public:
  explicit FailingScreen(ScreenHost& host) : host_(host) {}
  std::span<const std::string_view> menuIds() const override { return {}; }
  bool takeFirst(Action action) override {
    if (armed(Edge::key) && action == Action::KeyUp) fail();
    return false;
  }
  bool takeAction(Action action) override {
    if (!armed(Edge::dialog) || action != Action::KeyUp) return false;
    host_.runModal([this] {
      fail();
      return true;
    });
    return true;
  }
  void rowChosen(std::string_view, int) override {}
  void refresh() override {}
  void tick(bool) override {
    if (armed(Edge::tick)) fail();
  }

  std::optional<Edge> edge;
  void (*raise)() = nullptr;

 private:
  bool armed(Edge at) const { return raise != nullptr && edge == at; }
  // Fails once: the edge is heard once, whatever runs after it.
  void fail() {
    void (*once)() = std::exchange(raise, nullptr);
    once();
  }

  ScreenHost& host_;
};

// The window's edges for every failure: whatever a key, a dialogue or the background step throws (the JSON reader's,
// the file system's, the standard library's error, an untranslated text of ours), the player hears the catalog's
// sentence in their language and the error's own text is the session log's line; the game's own refusals keep their
// words.
TEST_F(WindowRefusals, EveryEdgeSaysTheGamesWordsForAnErrorWithoutThem) {
  const std::pair<Edge, const char*> edges[] = {{Edge::key, "key"}, {Edge::dialog, "dialog"}, {Edge::tick, "tick"}};
  for (const test::UnexplainedWords& words : test::kUnexplainedWords) {
    SCOPED_TRACE(words.language);
    const RefusalWords& refusals = std::string(words.language) == "en" ? kRefusalWords[0] : kRefusalWords[1];
    test::WindowFixture fixture;
    fixture.shippedData = true;
    fixture.preferredLanguages = {words.language};
    const std::filesystem::path diagnostics = fixture.temp.path() / "diagnostics";
    SessionLog::open(diagnostics);
    WindowFace& frame = fixture.open();
    auto& screen =
        static_cast<FailingScreen&>(frame.screens().addLast(std::make_unique<FailingScreen>(frame.screens().host())));
    for (const auto& [edge, edgeName] : edges) {
      for (const test::ErrorKind& kind : test::errorKinds()) {
        SCOPED_TRACE(std::string(edgeName) + ", " + kind.name);
        std::string raw;
        try {
          kind.raise();
        } catch (const std::exception& error) {
          raw = error.what();
        }
        fixture.takeSpoken();
        screen.edge = edge;
        screen.raise = kind.raise;
        if (edge == Edge::tick) {
          frame.tick();
        } else {
          frame.fire(Action::KeyUp, WindowFace::InputSource::Keyboard);
        }
        EXPECT_EQ(screen.raise, nullptr) << "the edge was not reached";
        const std::string expected = edge == Edge::key ? refusals.unavailable + words.sentence : words.sentence;
        const std::vector<std::string> spoken = fixture.takeSpoken();
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), expected), spoken.end())
            << (spoken.empty() ? std::string("nothing said") : spoken.back());
        for (const std::string& line : spoken) EXPECT_EQ(line.find(raw), std::string::npos) << line;
        const std::string log = test::readFile(diagnostics / SessionLog::fileName());
        EXPECT_NE(log.find(" UNSPOKEN ERROR: " + raw + "\r\n"), std::string::npos) << raw;
      }
    }
    // A game error keeps its own words at the edge.
    const LocalizedError<std::runtime_error> localized(
        localizedText("persistence.file.damaged", "The file is damaged or not a save of this game.", {}));
    EXPECT_EQ(frame.failureText(localized), refusals.damagedFile);
    fixture.close();
  }
}

}  // namespace
}  // namespace yorl
