// Checking save bytes, saving the running game into a slot, renaming, importing and exporting slot saves.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "migration_fixture.h"
#include "platform/file_operations.h"
#include "running_save_game.h"
#include "save_test_support.h"
#include "saves/backup_files.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_transfer.h"
#include "saves/slot_write.h"
#include "saving_database.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::errorOf;
using test::savingDatabase;

// Shared by saving and installing; a rename refuses a changed slot with its own text.
constexpr const char* kSlotChanged = "The save slot has changed. Load the newer save or select a save slot again.";

// One input for validateSaveBytes with the refusal it must meet.
struct BytesCase {
  const char* name;
  std::string bytes;
  // The exact refusal, or "" for any error that is not one of the two byte refusals.
  const char* refusal;
};

// Pins the order of the checks: size first, then UTF-8, then the format.
TEST(SaveBytes, SizeAndUtf8AreCheckedBeforeTheFormat) {
  // 16 MiB is 16 * 1024 * 1024 = 16777216 bytes, which is still allowed. The C0 case starts like a
  // text save, so its refusal shows that the encoding is judged before the format. ED A0 80 would
  // stand for U+D800, a surrogate, and F4 90 80 80 for U+110000, one past the last code point.
  const BytesCase cases[] = {
      {"empty", "", "Invalid save size."},
      {"one byte past 16 MiB", std::string(16777217, ' '), "Invalid save size."},
      {"lone C0", "YORL_SAVE 9\n\xC0", "The save contains invalid UTF-8 text."},
      {"lone C1", "\xC1", "The save contains invalid UTF-8 text."},
      {"encoded surrogate", "{\"a\":\"\xED\xA0\x80\"}", "The save contains invalid UTF-8 text."},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "The save contains invalid UTF-8 text."},
      {"exactly 16 MiB passes the size check", std::string(16777216, 'x'), ""},
  };
  for (const BytesCase& c : cases) {
    const std::string error = errorOf([&] { validateSaveBytes(c.bytes, savingDatabase()); });
    if (*c.refusal != '\0') {
      EXPECT_EQ(error, c.refusal) << c.name;
    } else {
      // The 16 MiB of x are no save either, so an error is required, just not the one about size.
      EXPECT_NE(error, "Invalid save size.") << c.name;
      EXPECT_NE(error, "no error") << c.name;
    }
  }
}

TEST(SaveBytes, TheFirstNonBlankCharacterChoosesTheReader) {
  const std::string document = test::RunningSaveGame().bytes();
  const std::string text = test::RunningSaveGame(false).bytes();
  // Blank, tab, CR and LF in front of the opening brace are skipped when the reader is chosen.
  EXPECT_EQ(errorOf([&] { validateSaveBytes(" \t\r\n" + document, savingDatabase()); }), "no error");
  EXPECT_EQ(errorOf([&] { validateSaveBytes(text, savingDatabase()); }), "no error");
  // A broken document behind blanks fails in the document reader, anything else in the text reader.
  const std::string asDocument = errorOf([&] { validateSaveBytes("\n {\"format\":1}", savingDatabase()); });
  // The x in front is the first character that is not blank, so nearly the same text goes to the
  // other reader.
  const std::string asText = errorOf([&] { validateSaveBytes("x{\"format\":1}", savingDatabase()); });
  EXPECT_NE(asDocument, "no error");
  EXPECT_EQ(asText, "This file is not a save of this game.");
  EXPECT_NE(asDocument, asText);
}

TEST(SlotSave, WritesTheGameKeepingThePreviousSaveAsBackup) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 2);
  test::RunningSaveGame saving;
  // An empty SaveFileVersion says the caller expects no file in the slot, so there is nothing to
  // back up.
  saveGameToSlot(slot, saving.game(), SaveFileVersion{});
  const std::string first = readSaveBytes(slot);
  EXPECT_EQ(first, saving.bytes());
  EXPECT_TRUE(listBackups(slot).empty());

  saving.played().state.money = 999;
  // The bytes just read serve as the expected version; without them the save would be refused as
  // changed.
  saveGameToSlot(slot, saving.game(), SaveFileVersion{true, first});
  EXPECT_EQ(readSaveBytes(slot), saving.bytes());
  const auto backups = listBackups(slot);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(test::fileBytes(backups[0].file), first);
}

// The backup of a replaced save keeps the slot's name in a side file exactly when that save carries no name of its
// own; an old file whose name cannot be read gets none. Texts the program wrote just before (and so knows) and texts
// it meets for the first time, among them known texts changed in one byte, must all be judged alike.
TEST(SlotSave, TheBackupOfTheReplacedSaveKeepsItsName) {
  // Each case puts an old save beside a name file, replaces it through writeSlotSave and looks at
  // the name its backup carries.
  test::RunningSaveGame saving;
  const std::string unnamed = saving.bytes();
  saving.state().saveName = "Own";
  const std::string named = saving.bytes();
  ASSERT_EQ(readSaveName(named), std::optional<std::string>("Own"));
  // A text that is not found fails the expectation, and replace then throws for the position npos,
  // so no case runs on an unchanged text by mistake.
  const auto changed = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // The same length as a known text, so that only the bytes tell them apart.
  std::string unnamedCutShort = unnamed;
  // Only the last byte changes, which leaves the document unfinished, so its name cannot be read.
  unnamedCutShort.back() = ' ';
  const std::string renamedByHand = changed(named, R"("saveName":"Own")", R"("saveName":"Eig")");
  // Unlike the two texts above this one grows, and it places a name where the game itself writes
  // none.
  const std::string nameByHand = changed(unnamed, R"("player":{"data":{)", R"("player":{"data":{"saveName":"Hand",)");
  struct NameCase {
    const char* name;
    std::string old;
    // The side file's name text; none when no side file may be written.
    std::optional<std::string> side;
  };
  const NameCase cases[] = {
      {"a save the game wrote, without a name", unnamed, "Slot name"},
      {"a save the game wrote, with its own name", named, std::nullopt},
      {"a known save cut short by one byte", unnamedCutShort, std::nullopt},
      {"a known save renamed by hand", renamedByHand, std::nullopt},
      {"a save given a name by hand", nameByHand, std::nullopt},
      {"an older text save without a name", test::textSave({}), "Slot name"},
      {"an older text save with a name", test::textSave({"\"metadata:save-name:Own\""}), std::nullopt},
      {"a document without its envelope", R"({"format":1})", std::nullopt},
      {"no save at all", "not a save", std::nullopt},
  };
  // The game still bears the name Own, so this equals named, and the second case replaces a save
  // by the same bytes. A backup is expected there too.
  const std::string next = saving.bytes();
  for (const NameCase& c : cases) {
    const test::TempFolder folder;
    const auto slot = test::slotIn(folder.root(), 1);
    folder.write("slots/slot-2/save.yorl", c.old);
    folder.write("slots/slot-2/slot-name.txt", "Slot name\n");
    // The old bytes are only compared and kept, not checked as a save, which is why "not a save"
    // can be replaced and backed up as well.
    writeSlotSave(slot, next, SaveFileVersion{true, c.old});
    EXPECT_EQ(readSaveBytes(slot), next) << c.name;
    const auto backups = listBackups(slot);
    ASSERT_EQ(backups.size(), 1u) << c.name;
    EXPECT_EQ(test::fileBytes(backups[0].file), c.old) << c.name;
    // The name file ends in a line feed, but the backup's name comes without it.
    EXPECT_EQ(backups[0].name, c.side) << c.name;
  }
}

// The before-save backup keeps the old file itself under its own name: once the slot is replaced the two share
// nothing, a slot that could not be replaced keeps no backup sharing its file, and where no second name can be made
// the old bytes are copied.
TEST(SlotSave, TheBackupSharesNoFileWithTheSlot) {
  const std::string old = test::textSave({R"("badge:river")"});
  const std::string next = test::textSave({R"("badge:stone")"});
  // Counts the names a file has: 1 means no other path shares it. If stat fails the count stays 0
  // from the initialisation and matches no expectation.
  const auto links = [](const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
    return status.st_nlink;
  };
  // A failure to inject, and whether the slot must still be replaced despite it.
  struct FaultCase {
    const char* name;
    // The call that fails: its kind and the file it names.
    const char* call;
    const char* file;
    bool replaced;
  };
  // A link that fails leads to a copied backup, and a failed flush of the backup folder does not
  // stop the save. Only the failed rename of the slot leaves the old save and takes the backup
  // away again.
  const FaultCase cases[] = {
      {"no fault", "", "", true},
      {"no second name", "link", "before-save-", true},
      {"the second name's folder not flushed", "sync", "backups", true},
      {"the slot not replaced", "rename", "save.yorl", false},
  };
  for (const FaultCase& c : cases) {
    const test::TempFolder folder;
    const auto slot = test::slotIn(folder.root(), 1);
    folder.write("slots/slot-2/save.yorl", old);
    // File calls are numbered from 1, so 0 means that none fails.
    std::size_t faultAt = 0;
    if (*c.call != '\0') {
      // The same write runs first in a folder of its own to find the number of the call that is to
      // fail. Both folders must be laid out alike, or the number would point at another call in
      // the real run.
      const test::TempFolder rehearsal;
      const auto rehearsed = test::slotIn(rehearsal.root(), 1);
      rehearsal.write("slots/slot-2/save.yorl", old);
      platform::FaultInjectingFileOperations counting(false);
      {
        const platform::FileOperationsOverride installed(counting);
        writeSlotSave(rehearsed, next, SaveFileVersion{true, old});
      }
      for (std::size_t at = 0; at < counting.calls().size() && faultAt == 0; ++at) {
        const auto& call = counting.calls()[at];
        // The position in the list counts from 0 and the fault from 1: a match at index 4 gives
        // fault 5. The file is matched by its beginning because a backup's name goes on after
        // "before-save-". The first match ends the search.
        if (call.name == c.call && call.path.filename().string().starts_with(c.file)) faultAt = at + 1;
      }
      // Without a match faultAt would stay 0 and the case would pass without any failure.
      ASSERT_NE(faultAt, 0u) << c.name;
    }
    platform::FaultInjectingFileOperations failing(platform::FaultInjectingFileOperations::Fault::fail, faultAt, false);
    std::string error;
    {
      // The override ends with this block, so the reads and listings below meet no injected
      // failure.
      const platform::FileOperationsOverride installed(failing);
      error = errorOf([&] { writeSlotSave(slot, next, SaveFileVersion{true, old}); });
    }
    EXPECT_EQ(readSaveBytes(slot), c.replaced ? next : old) << c.name;
    // After a replacement the old file belongs to the backup alone; after a refusal the second
    // name must be gone from the slot's file.
    EXPECT_EQ(links(slot), 1u) << c.name;
    const auto backups = listBackups(slot);
    if (c.replaced) {
      EXPECT_EQ(error, "no error") << c.name;
      ASSERT_EQ(backups.size(), 1u) << c.name;
      EXPECT_EQ(test::fileBytes(backups[0].file), old) << c.name;
      EXPECT_EQ(links(backups[0].file), 1u) << c.name;
    } else {
      EXPECT_EQ(error, "The save could not be replaced safely.") << c.name;
      EXPECT_TRUE(backups.empty()) << c.name;
    }
  }
}

// Each case must be refused with its own text and leave the stored bytes as they were.
TEST(SlotSave, ChangedSlotsAndUnsafeMomentsAreRefused) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 0);
  test::RunningSaveGame saving;
  const std::string stored = saving.bytes();
  folder.write("save.yorl", stored);
  test::RunningSaveGame elsewhere;
  // Other money gives other bytes, so the version built from them cannot match the slot.
  elsewhere.played().state.money = 1;
  // What the caller last saw: another save than the one the slot holds now.
  const SaveFileVersion stale{true, elsewhere.bytes()};
  struct ChangedCase {
    const char* name;
    std::function<void()> run;
    const char* refusal;
  };
  // The install offers the very bytes the slot already holds and is refused all the same, because
  // the expected version decides, not the new content.
  const ChangedCase cases[] = {
      {"save", [&] { saveGameToSlot(slot, saving.game(), stale); }, kSlotChanged},
      {"save expecting an empty slot", [&] { saveGameToSlot(slot, saving.game(), SaveFileVersion{}); }, kSlotChanged},
      {"install", [&] { installSaveBytes(slot, stored, savingDatabase(), stale); }, kSlotChanged},
      {"rename", [&] { renameSlotSave(slot, SaveNameField::saveName, "Neu", stale); },
       "The save has changed. Please select Rename again."},
      {"save at the start menu",
       [&] {
         saving.played().screen().atStartScreen = true;
         // The version is right here, so the refusal can come only from the start screen.
         saveGameToSlot(slot, saving.game(), SaveFileVersion{true, stored});
         saving.played().screen().atStartScreen = false;
       },
       "Saving is available after starting the game, outside battles, dialogues, and a Vodara Zozuv challenge."},
  };
  for (const ChangedCase& c : cases) {
    // The last case sets this flag and its own reset is skipped when the save throws, so it is
    // cleared before each case.
    saving.played().screen().atStartScreen = false;
    EXPECT_EQ(errorOf(c.run), c.refusal) << c.name;
    EXPECT_EQ(readSaveBytes(slot), stored) << c.name;
  }
  // Checked once for all cases: none of the refusals may leave a backup behind.
  EXPECT_TRUE(listBackups(slot).empty());
}

// A slot that changed without changing its size is told only by its bytes, compared right before the move: the save
// is refused there and drops what it wrote, the backup whether it shares the slot's file or is a copy.
TEST(SlotSave, ASlotChangedToBytesOfTheSameSizeIsRefusedWithoutABackup) {
  const std::string old = test::textSave({R"("badge:river")"});
  const std::string seen = test::textSave({R"("badge:stone")"});
  // River and stone have five letters each. With sizes that differ, the slot could be refused by
  // length and the byte comparison would go untested.
  ASSERT_EQ(old.size(), seen.size());
  // The second round makes the link call fail, so the backup is a copy of the slot's file instead
  // of a second name for it.
  for (const bool linkFails : {false, true}) {
    SCOPED_TRACE(linkFails ? "copied backup" : "linked backup");
    const test::TempFolder folder;
    const auto slot = test::slotIn(folder.root(), 1);
    folder.write("slots/slot-2/save.yorl", old);
    std::size_t faultAt = 0;
    if (linkFails) {
      // Finds the number of the link call, as the fault cases above do. This rehearsal ends in a
      // refusal too, so its error is dropped; the link comes before that refusal and is still
      // recorded.
      const test::TempFolder rehearsal;
      const auto rehearsed = test::slotIn(rehearsal.root(), 1);
      rehearsal.write("slots/slot-2/save.yorl", old);
      platform::FaultInjectingFileOperations counting(false);
      {
        const platform::FileOperationsOverride installed(counting);
        (void)errorOf([&] { writeSlotSave(rehearsed, "next", SaveFileVersion{true, seen}); });
      }
      for (std::size_t at = 0; at < counting.calls().size() && faultAt == 0; ++at) {
        if (counting.calls()[at].name == "link") faultAt = at + 1;
      }
      ASSERT_NE(faultAt, 0u);
    }
    // In the linked round faultAt is 0 and no call fails.
    platform::FaultInjectingFileOperations failing(platform::FaultInjectingFileOperations::Fault::fail, faultAt, false);
    {
      const platform::FileOperationsOverride installed(failing);
      EXPECT_EQ(errorOf([&] { writeSlotSave(slot, "next", SaveFileVersion{true, seen}); }), kSlotChanged);
    }
    EXPECT_EQ(readSaveBytes(slot), old);
    // The folder made for the backup must go as well, not just the file in it.
    EXPECT_FALSE(std::filesystem::exists(backupFolder(slot)));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(slot.parent_path())) {
      left.push_back(entry.path().filename().string());
    }
    // The save alone may remain, so a temporary file left beside it would fail the test too.
    EXPECT_EQ(left, std::vector<std::string>{"save.yorl"});
  }
}

// Goes through an empty slot, a new name, the same name again and the other name field; each step
// passes on the version the one before left.
TEST(SlotRename, RewritesTheNameWithABackupAndSkipsTheSameName) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 1);
  EXPECT_EQ(errorOf([&] { renameSlotSave(slot, SaveNameField::saveName, "A", SaveFileVersion{}); }),
            "This slot is empty. Save or import a game first.");
  test::RunningSaveGame saving;
  // The returned version describes what the slot now holds and is what the rename needs as its
  // expected version.
  const SaveFileVersion stored = installSaveBytes(slot, saving.bytes(), savingDatabase(), SaveFileVersion{});
  renameSlotSave(slot, SaveNameField::saveName, "Lake trip", stored);
  const std::string renamed = readSaveBytes(slot);
  EXPECT_EQ(readSaveName(renamed), std::optional<std::string>("Lake trip"));
  ASSERT_EQ(listBackups(slot).size(), 1u);
  renameSlotSave(slot, SaveNameField::saveName, "Lake trip", SaveFileVersion{true, renamed});
  // Still one backup: a rename to the name already there writes nothing, which is also why the
  // bytes in renamed stay valid for the next call.
  EXPECT_EQ(listBackups(slot).size(), 1u);
  renameSlotSave(slot, SaveNameField::playerName, "Tamsin", SaveFileVersion{true, renamed});
  EXPECT_EQ(readSaveNameField(readSaveBytes(slot), SaveNameField::playerName), std::optional<std::string>("Tamsin"));
}

TEST(SlotTransfer, ImportRefusesTheSlotItselfAndConvertsATextSave) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 2);
  folder.write("slots/slot-3/save.yorl", test::sourceText());
  // The same file spelled with detours, so a comparison of the path texts alone would not notice
  // it.
  const auto sameWritten = folder.path("slots/slot-3/../slot-3/./save.yorl");
  EXPECT_TRUE(isSameFile(sameWritten, slot));
  EXPECT_EQ(errorOf([&] {
              importSave(slot, sameWritten, savingDatabase(), readSaveFileIfPresent(slot), "Europe/Berlin", "orvane",
                         31);
            }),
            "This file is already in the selected save slot.");
  // An empty source is refused by the size check, before the slot is touched.
  const auto empty = folder.write("outside/empty.orvane", "");
  EXPECT_EQ(errorOf([&] {
              importSave(slot, empty, savingDatabase(), readSaveFileIfPresent(slot), "Europe/Berlin", "orvane", 31);
            }),
            "Invalid save size.");
  // Both refused imports leave the slot as it was, still the text save.
  EXPECT_EQ(readSaveBytes(slot), test::sourceText());

  const auto text = folder.write("outside/old.yorl", test::sourceText());
  // The target is another, empty slot without a name file, so the converted document is expected
  // with no name given.
  const SaveFileVersion imported = importSave(test::slotIn(folder.root(), 3), text, savingDatabase(), SaveFileVersion{},
                                              "Europe/Berlin", "orvane", 31);
  EXPECT_EQ(imported.bytes, test::candidateOf(test::sourceText(), std::nullopt));
  EXPECT_EQ(imported.bytes.front(), '{');
}

TEST(SlotTransfer, ExportConvertsWithTheSlotNameAndBacksUpAReplacedFile) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 1);
  folder.write("slots/slot-2/save.yorl", test::sourceText());
  folder.write("slots/slot-2/slot-name.txt", "Beta\n");
  // Exporting onto the slot's own file would replace the stored save, so it is refused.
  EXPECT_EQ(errorOf([&] {
              exportSave(slot, slot, savingDatabase(), readSaveFileIfPresent(slot), "Europe/Berlin", "orvane", 31);
            }),
            "Choose a different file from the stored save.");
  const auto target = folder.write("exports/Orvane-slot-2.orvane", "previous export");
  // The version passed in is what the caller last saw in the target file, not in the slot.
  const SaveFileVersion exported = exportSave(slot, target, savingDatabase(), SaveFileVersion{true, "previous export"},
                                              "Europe/Berlin", "orvane", 31);
  // The text save is converted with the name from slot-name.txt, where the import above had none.
  EXPECT_EQ(exported.bytes, test::candidateOf(test::sourceText(), "Beta"));
  EXPECT_EQ(readSaveBytes(target), exported.bytes);
  // Looks through all backups beside the target and needs one with the old content, without fixing
  // how many there are.
  bool kept = false;
  for (const BackupEntry& entry : listBackups(target)) kept |= test::fileBytes(entry.file) == "previous export";
  EXPECT_TRUE(kept);
  // The conversion goes to the exported file alone; the slot keeps its text save.
  EXPECT_EQ(readSaveBytes(slot), test::sourceText());
}

}  // namespace
}  // namespace yorl
