// Refusals of stored data reach the player in the player's language: an English player hears the English text,
// a German player the German one, while what() keeps the fixed German message callers and logs rely on. Failures of
// the file work under an import, an export or a journal (a parser's or the file system's English) reach the player
// as the catalog sentence naming what is wrong with the file, while what() keeps the library's text for the log.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/file_operations.h"
#include "saves/backup_files.h"
#include "saves/field_fixture.h"
#include "saves/legacy_fixture.h"
#include "saves/legacy_metadata.h"
#include "saves/legacy_save.h"
#include "saves/migration_fixture.h"
#include "saves/save_test_support.h"
#include "saves/saving_database.h"
#include "saves/slot_files.h"
#include "saves/slot_transfer.h"
#include "saves/state_checks.h"
#include "saves/transfer_journal.h"
#include "saves/zevuduz_checks.h"
#include "support/read_only_folder.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// One refusal as three listeners get it: a player in each language and the log. All three strings
// stay empty when the call refused nothing.
struct RefusalHeard {
  std::string english;
  std::string german;
  std::string what;
};

// Runs the call and turns the exception it throws into its texts. Only exceptions derived from
// std::exception are caught; another type would pass through to the test framework.
RefusalHeard refusalHeardFrom(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    // Both languages are rendered from the one caught exception, so a case need not be run once
    // per language.
    const LocalizedText text = exceptionText(error);
    return {text.render(test::shippedCatalogs().fixedLanguage("en")),
            text.render(test::shippedCatalogs().fixedLanguage("de")), error.what()};
  }
  // Reaching this point means nothing was thrown. The empty strings then fail the comparisons,
  // since no case expects an empty sentence.
  return {};
}

TEST(SavedDataRefusals, EachIsHeardInThePlayersLanguage) {
  const struct {
    const char* label;
    std::function<void()> call;
    const char* english;
    const char* german;
  } cases[] = {
      {"save of another generation",
       [] {
         // The header line alone has to bring the refusal, as no save content follows it.
         std::istringstream in("YORL_SAVE 10\n");
         (void)readLegacySave(test::saveDatabase(), in);
       },
       "Unsupported save version. Version 9 can be read.",
       "Nicht unterstützte Spielstandversion. Lesbar ist Version 9."},
      {"save name flag written",
       [] {
         // Here the refusal comes on writing: the state already carries a tag under the
         // "metadata:" prefix before the writer runs.
         State state = test::legacyState();
         state.flags.insert("metadata:save-name:x");
         std::ostringstream out;
         writeLegacySave(test::saveDatabase(), state, out);
       },
       "Invalid save metadata.", "Ungültige Spielstand-Metadaten."},
      {"unquoted two-letter trainer",
       [] {
         State state;
         // The party has two members, and the trainer's name Al stands in the tag without
         // quotation marks.
         state.party = {test::sampleZevuduz(1), test::sampleZevuduz(2)};
         state.flags = {"metadata:original-trainer:0 1 Al"};
         readLegacyZevuduzMetadata(state);
       },
       "Invalid original trainer metadata.", "Ungültige Originaltrainer-Metadaten."},
      {"calculated training",
       [] {
         State state;
         state.flags = {"metadata:calculated-training:0"};
         readLearningMetadata(state, test::saveDatabase());
       },
       "Unsupported training metadata.", "Nicht unterstützte Trainingsmetadaten."},
      {"unknown move waiting to be learned",
       [] {
         Zevuduz zevuduz = test::sampleZevuduz(1);
         // The unknown move is placed in the list of pending moves, while the single pending move
         // has another name.
         zevuduz.pendingMove = "growl";
         zevuduz.pendingMoves = {"no_such_move"};
         validateLearningMetadata(test::saveDatabase(), zevuduz);
       },
       "Invalid learning metadata.", "Ungültige Lernmetadaten."},
      {"only a companion",
       [] {
         // This case and the next two start from the same field state and use the full check; only
         // the map and the tags differ. They are a companion tag in town, a surf tag on the lake,
         // and the lake with no tag added.
         State state = test::fieldState();
         state.map = "town";
         state.flags = {"watertrip:v1:companion:25:Ness"};
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Incomplete water trip state.", "Unvollständiger Wasserreise-Stand."},
      {"surf without the travel aid",
       [] {
         State state = test::fieldState();
         state.map = "lake";
         state.flags = {"watertrip:v1:surf"};
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Water trip without an acquired travel aid.", "Wasserreise ohne erworbene Reisehilfe."},
      {"on the water without a trip",
       [] {
         State state = test::fieldState();
         state.map = "lake";
         validateWaterTrip(state, test::fieldDatabase(), WaterTripCheckMode::full);
       },
       "Position on water without a valid crossing.", "Wasserposition ohne gültige Überfahrt."},
      {"small Glyphet letter",
       [] {
         State state;
         state.flags = {"glyphet:caught:a"};
         validateFestivalAndGlyphetTags(state);
       },
       "Invalid Glyphet letter", "Ungültiges Glyphet-Zeichen"},
      {"care date of 29 February 2023",
       [] {
         State state;
         // The date has the right shape of eight digits, with a month of 02 and a day of 29. Only
         // the calendar rules it out: 2023 is not divisible by 4, so its February ends on the
         // 28th.
         state.flags = {"festival:zevuduz_care:20230229"};
         validateFestivalAndGlyphetTags(state);
       },
       "Invalid care date", "Ungültiges Pflegedatum"},
  };
  // For these refusals what() must equal the whole German sentence, so the German text is compared
  // twice: once as rendered from the catalog and once as thrown.
  for (const auto& c : cases) {
    const RefusalHeard heard = refusalHeardFrom(c.call);
    EXPECT_EQ(heard.english, c.english) << c.label;
    EXPECT_EQ(heard.german, c.german) << c.label;
    EXPECT_EQ(heard.what, c.german) << c.label;
  }
}

// A slot holding a good save beside an empty export folder, and what an import or export must leave of them.
struct TransferDesk {
  // Must stay the first member: members are initialised in the order of declaration, and the slot
  // and exports paths below are built from it.
  test::TempFolder folder;
  std::filesystem::path slot = test::slotIn(folder.root(), 1);
  std::filesystem::path exports = folder.path("exports");
  // The bytes the slot is expected to hold at the end of a case. A case that changes or removes
  // the slot's file must change this string too, or expectUntouched reports a difference the case
  // itself made.
  std::string good = test::candidateOf(test::sourceText(), std::nullopt);

  TransferDesk() {
    // The fixture's write takes a path below its root, so the root is cut off again.
    // lexically_relative works on the path's text alone and does not need the slot's file to exist
    // yet.
    folder.write(slot.lexically_relative(folder.root()), good);
    std::filesystem::create_directories(exports);
  }

  // Reads the slot anew on each call, so a command is given the version on disk at that moment,
  // including a change the case has just made.
  SaveFileVersion slotNow() const { return readSaveFileIfPresent(slot); }
  void importFile(const std::filesystem::path& source) const {
    importSave(slot, source, test::saveDatabase(), slotNow(), test::kMigrationZone, "orvane", 31);
  }
  // The target's present version is read while the arguments are evaluated, before exportSave
  // starts. A refusal thrown by that read is heard by the case in the same way as one from the
  // export.
  void exportTo(const std::filesystem::path& target) const {
    exportSave(slot, target, test::saveDatabase(), readSaveFileIfPresent(target), test::kMigrationZone, "orvane", 31);
  }
  // Nothing lost, nothing made: the slot holds its bytes and no backup, the export folder stays empty.
  void expectUntouched(const std::string& slotBytes, const char* label) const {
    EXPECT_EQ(test::fileBytes(slot), slotBytes) << label;
    EXPECT_TRUE(listBackups(slot).empty()) << label;
    // The constructor made this folder, so is_empty has something to look at. The check also
    // catches a helper file left behind by an export that broke off, not only a finished one.
    EXPECT_TRUE(std::filesystem::is_empty(exports)) << label;
  }
};

// The save with its first egg made impossible (more steps left than an egg ever needs).
std::string withImpossibleEgg(const std::string& save) {
  // Only works on a save in JSON form; other text would throw here.
  nlohmann::json document = nlohmann::json::parse(save);
  bool changed = false;
  // A depth-first walk that stops at the first egg. It is a std::function captured by reference
  // because the lambda has to call itself by name.
  std::function<void(nlohmann::json&)> visit = [&](nlohmann::json& value) {
    if (changed) return;
    // The order of the tests matters: at() would throw on a value that is no object or lacks the
    // key. An entry with eggSteps of 0 is no egg and is searched further like any other value.
    if (value.is_object() && value.contains("eggSteps") && value.at("eggSteps").get<int>() > 0) {
      value["eggSteps"] = 122;
      changed = true;
      return;
    }
    // True for arrays and objects alike. The members are taken by reference, so the new step count
    // lands in the document and not in a copy.
    if (value.is_structured()) {
      for (auto& member : value) visit(member);
    }
  };
  visit(document);
  // An EXPECT is used because ASSERT needs a function returning void. If no egg is found the test
  // is marked failed, yet the unchanged save is still returned.
  EXPECT_TRUE(changed) << "the fixture's save holds no egg";
  return document.dump();
}

TEST(FileRefusals, EachNamesWhatIsWrongInThePlayersLanguageAndKeepsTheCauseForTheLog) {
  // Several faults share this pair of sentences, so the cause column is what tells them apart.
  const char* damagedEnglish = "The file is damaged or not a save of this game.";
  const char* damagedGerman = "Die Datei ist beschädigt oder kein Spielstand dieses Spiels.";
  const struct {
    const char* label;
    // Makes the fault on the desk and runs the command.
    std::function<void(TransferDesk&)> run;
    // "{folder}" stands for the exports folder.
    std::string english;
    std::string german;
    // Words of the library's text, which what() keeps for the session log.
    const char* cause;
  } cases[] = {
      {"an import broken off by a stray control character",
       [](TransferDesk& desk) {
         // The first 900 bytes are the start of a good document, so the parser gets as far as the
         // raw 0x1A, which JSON allows nowhere unescaped. The source lies in "outside", because a
         // file in the exports folder would break the check that it stays empty.
         desk.importFile(desk.folder.write("outside/broken.orvane", desk.good.substr(0, 900) + "\x1A\"E"));
       },
       damagedEnglish, damagedGerman, "[json.exception.parse_error.101]"},
      {"an import of a document of another program",
       [](TransferDesk& desk) { desk.importFile(desk.folder.write("outside/other.orvane", R"({"format":"notes"})")); },
       damagedEnglish, damagedGerman, "Invalid save document envelope"},
      {"an import of a plain text file",
       [](TransferDesk& desk) { desk.importFile(desk.folder.write("outside/notes.orvane", "Milk, eggs, flour.\n")); },
       "This file is not a save of this game.", "Diese Datei ist kein Spielstand dieses Spiels.", "not a save"},
      {"an import of a text save of another version",
       [](TransferDesk& desk) { desk.importFile(desk.folder.write("outside/older.orvane", "YORL_SAVE 8\n")); },
       "Unsupported save version. Version 9 can be read.",
       "Nicht unterstützte Spielstandversion. Lesbar ist Version 9.", "Spielstandversion"},
      {"an export of an empty slot",
       [](TransferDesk& desk) {
         // The file is removed and the expected bytes are emptied together, so the closing check
         // asks that the failed export has not brought the slot back.
         std::filesystem::remove(desk.slot);
         desk.good.clear();
         desk.exportTo(desk.exports / "Orvane-slot-2.orvane");
       },
       "This slot holds no save. Save or import a game first.",
       "Dieser Speicherplatz enthält keinen Spielstand. Speichere oder importiere zuerst ein Spiel.", "holds no save"},
      {"an export under a name of 255 bytes, which the game's files beside it would lengthen past the limit",
       [](TransferDesk& desk) { desk.exportTo(desk.exports / (std::string(248, 'n') + ".orvane")); },
       "The file name is too long. Choose a shorter name.", "Der Dateiname ist zu lang. Wähle einen kürzeren Namen.",
       "name is too long"},
      {"an export into a folder of another user",
       [](TransferDesk& desk) {
         // The refusal comes from replaced file operations, not from real permissions, which would
         // not stop an administrator. The override is declared second so that it is taken out
         // before the object it points to is destroyed, and both are gone when the desk is
         // checked.
         test::ReadOnlyFolder refusing(desk.exports);
         const platform::FileOperationsOverride installed(refusing);
         desk.exportTo(desk.exports / "Orvane-slot-2.orvane");
       },
       "The folder {folder} cannot be written.", "In den Ordner {folder} lässt sich nicht schreiben.",
       "Permission denied"},
      {"an export onto a read-only disk",
       [](TransferDesk& desk) {
         // The same setup with another error code: the player reads the same sentence as for a
         // denied permission, and only what() tells the two apart.
         test::ReadOnlyFolder refusing(desk.exports, std::errc::read_only_file_system);
         const platform::FileOperationsOverride installed(refusing);
         desk.exportTo(desk.exports / "Orvane-slot-2.orvane");
       },
       "The folder {folder} cannot be written.", "In den Ordner {folder} lässt sich nicht schreiben.",
       "Read-only file system"},
      {"an export of a slot whose save fails its check",
       [](TransferDesk& desk) {
         // The altered save is still well-formed JSON, so the parser accepts it and the refusal
         // has to come from the check of the game's data. The expected bytes are changed first and
         // then written, which keeps the two equal.
         desk.good = withImpossibleEgg(desk.good);
         desk.folder.write(desk.slot.lexically_relative(desk.folder.root()), desk.good);
         desk.exportTo(desk.exports / "Orvane-slot-2.orvane");
       },
       "The save in this slot is damaged. Its backups may still hold an earlier state.",
       "Der Spielstand in diesem Speicherplatz ist beschädigt. Seine Sicherungen enthalten vielleicht noch einen "
       "früheren Stand.",
       "Invalid egg or daycare data"},
      {"a rename of a slot whose save is broken off",
       [](TransferDesk& desk) {
         // Cutting the document at 900 bytes leaves its brackets open, so parsing fails. The slot
         // must keep exactly these damaged bytes, and no backup may be made of them.
         desk.good = desk.good.substr(0, 900);
         desk.folder.write(desk.slot.lexically_relative(desk.folder.root()), desk.good);
         renameSlotSave(desk.slot, SaveNameField::saveName, "Harbour", desk.slotNow());
       },
       "The save in this slot is damaged. Its backups may still hold an earlier state.",
       "Der Spielstand in diesem Speicherplatz ist beschädigt. Seine Sicherungen enthalten vielleicht noch einen "
       "früheren Stand.",
       "[json.exception.parse_error"},
      {"an online transfer record in a folder that cannot be written",
       [](TransferDesk& desk) {
         // The journal is written by another function than the exports, but it must refuse with
         // the same sentence naming the folder.
         test::ReadOnlyFolder refusing(desk.exports);
         const platform::FileOperationsOverride installed(refusing);
         replaceLocalJournal(desk.exports / "pending.json", "", "{}", false);
       },
       "The folder {folder} cannot be written.", "In den Ordner {folder} lässt sich nicht schreiben.",
       "Permission denied"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh desk, since some of them remove or damage the slot's save.
    TransferDesk desk;
    const RefusalHeard heard = refusalHeardFrom([&] { c.run(desk); });
    // The temporary folder's path is known only at run time, so it is put in here. The 8
    // characters replaced are the length of "{folder}"; a sentence without the mark comes back
    // unchanged.
    const auto inFolder = [&](std::string text) {
      if (const auto at = text.find("{folder}"); at != std::string::npos) text.replace(at, 8, desk.exports.string());
      return text;
    };
    EXPECT_EQ(heard.english, inFolder(c.english)) << c.label;
    EXPECT_EQ(heard.german, inFolder(c.german)) << c.label;
    // Only a part of what() is searched for, because the library's text also holds details such as
    // positions in the input.
    EXPECT_NE(heard.what.find(c.cause), std::string::npos) << c.label << ": " << heard.what;
    // The expected bytes are read after the run, so they include what the case itself did to the
    // slot.
    desk.expectUntouched(desk.good, c.label);
  }
}

// A file chosen below a folder the player may not enter names that folder. The administrator, whom permissions never
// stop, runs the tests: the check runs in a child that has given up the administrator's rights, as a player would.
TEST(FileRefusals, AFolderThePlayerCannotEnterIsNamed) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("closed/inner"));
  // Opens the root for other users to read and enter. Without that the child could already be
  // stopped at the root, and the refusal would name the wrong folder.
  std::filesystem::permissions(folder.root(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  // With no permission left, even the owner is kept out, so the test also works when it is not run
  // by the administrator.
  std::filesystem::permissions(folder.path("closed"), std::filesystem::perms::none);
  // The file lies two levels below the locked folder. The message must name "closed", where access
  // ends, and not "inner" or the file.
  const std::filesystem::path chosen = folder.path("closed/inner/Orvane-slot-2.orvane");
  // After the fork the two processes no longer share memory, so the child sends the sentences it
  // heard through this pipe.
  int heardPipe[2];
  ASSERT_EQ(::pipe(heardPipe), 0);
  // A process that gives up the administrator's rights through setuid cannot take them back. Doing
  // so in a child leaves the other tests with theirs.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(heardPipe[0]);
    constexpr uid_t kNobody = 65534;
    // The group goes first, because after setuid the process would no longer be allowed to change
    // it. Exit code 2 reports that the rights could not be given up. The child leaves through
    // _exit, so it neither runs the remaining tests nor destroys the parent's temporary folder.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    std::string said;
    // Both ways of touching the path are tried: the check for links and the reading of the file.
    // Each must give the same sentence in both languages.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { checkPathWithoutLinks(chosen); }, [&] { (void)readSaveFileIfPresent(chosen); }}) {
      const RefusalHeard heard = refusalHeardFrom(call);
      // A call that refuses nothing adds two empty lines, which the final comparison then shows.
      said += heard.english + "\n" + heard.german + "\n";
    }
    const bool written = ::write(heardPipe[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(heardPipe[1]);
  std::string said;
  char buffer[512];
  // The parent has closed its own writing end, so read returns 0 once the child is gone; with that
  // end open the loop would wait for ever.
  for (ssize_t got = 0; (got = ::read(heardPipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  ::close(heardPipe[0]);
  // The child is waited for only after the pipe has been emptied. In the other order a child
  // blocked on a full pipe and a waiting parent could hold each other up.
  int status = 0;
  ::waitpid(child, &status, 0);
  // Access is given back before the first assertion, because a failing ASSERT leaves the test at
  // once and the folder would stay locked.
  std::filesystem::permissions(folder.path("closed"), std::filesystem::perms::owner_all);
  // The raw status is printed on failure. On Linux the exit code sits in its second byte, so code
  // 2 appears as 512 and code 3, an incomplete write to the pipe, as 768.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string closed = folder.path("closed").string();
  const std::string english = "The folder " + closed + " cannot be opened: access to it is denied.\n";
  const std::string german = "Der Ordner " + closed + " lässt sich nicht öffnen: Der Zugriff darauf wird verweigert.\n";
  // Four lines in a fixed order: English and German from the link check, then the same pair from
  // the read.
  EXPECT_EQ(said, english + german + english + german);
}

}  // namespace
}  // namespace yorl
