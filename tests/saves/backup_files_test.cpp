// Backup names and collisions, the listing and its order, captions in both languages, before-save backups and pruning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/localization.h"
#include "save_test_support.h"
#include "saves/backup_files.h"
#include "saves/backup_writes.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::fileBytes;

// 5 March 2024, 14:07:09.000042 UTC.
constexpr std::int64_t kMarchFifth = 1709647629000042;

// Keeps the order of the listing and does not sort, so that tests can compare the order too.
std::vector<std::string> listedNames(const std::filesystem::path& save) {
  std::vector<std::string> names;
  for (const auto& entry : listBackups(save)) names.push_back(entry.file.filename().string());
  return names;
}

TEST(BackupNames, CollisionsWithinOneMicrosecondTakeCounters) {
  const test::TempFolder folder;
  const auto save = folder.path("save.yorl");
  std::vector<std::string> names;
  for (int taken = 0; taken < 3; ++taken) {
    // The time is in microseconds: 1709647629000042 splits into 1709647629 seconds, which give
    // 20240305-140709, and the remainder 000042.
    const auto path = newBackupPath(save, "before-save", kMarchFifth);
    names.push_back(path.filename().string());
    // Each round puts a file under the name it was given, so the next one finds it taken: first no
    // counter, then -1, then -2.
    folder.write(std::filesystem::path("backups") / path.filename(), "b");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"before-save-20240305-140709-000042.yorl",
                                             "before-save-20240305-140709-000042-1.yorl",
                                             "before-save-20240305-140709-000042-2.yorl"}));
  // A side file left without its backup blocks the name as well.
  folder.write("backups/auto-20240305-140709-000042.yorl.name", "n");
  // No auto backup exists here, just the side file. Were the plain name given out, the new backup
  // would take on the name stored for an older one.
  EXPECT_EQ(newBackupPath(save, "auto", kMarchFifth).filename(), "auto-20240305-140709-000042-1.yorl");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("backups")));
}

TEST(BackupListing, OnlyWholeBackupNamesOfRegularFilesNewestFirst) {
  const test::TempFolder folder;
  const auto save = folder.path("save.yorl");
  // Without a backups folder the list is empty and no error is raised.
  EXPECT_TRUE(listBackups(save).empty());
  for (const char* name : {"auto-20240305-140709-000042.yorl", "before-save-20240305-140709-000042-1.yorl",
                           "before-save-20240305-140709-000042-2.yorl", "before-save-20240305-140709-000042-10.yorl",
                           "recovery-20240306-000000-000000.yorl", "auto-20240101-000000-000000.yorl",
                           "auto-20240305-140709-000042.yorl.bak", "auto-20240305-14070-000042.yorl", "notes.txt"}) {
    folder.write(std::filesystem::path("backups") / name, "b");
  }
  // A folder and a link, both with valid backup names, must stay out of the list. The link points
  // to a regular file, so a check that followed it would let it in.
  std::filesystem::create_directories(folder.path("backups/auto-20240102-000000-000000.yorl"));
  std::filesystem::create_symlink(folder.path("backups/notes.txt"),
                                  folder.path("backups/auto-20240103-000000-000000.yorl"));
  // The line end is not part of the name: the entry below has "Alpha".
  folder.write("backups/recovery-20240306-000000-000000.yorl.name", "Alpha\n");
  const auto entries = listBackups(save);
  // The stamp decides first, across all kinds. Among the four with the same stamp, the one without
  // a counter leads, and the counters then run downwards compared as text and not as numbers: 2,
  // 10, 1.
  const std::vector<std::string> expected = {
      "recovery-20240306-000000-000000.yorl",      "auto-20240305-140709-000042.yorl",
      "before-save-20240305-140709-000042-2.yorl", "before-save-20240305-140709-000042-10.yorl",
      "before-save-20240305-140709-000042-1.yorl", "auto-20240101-000000-000000.yorl"};
  EXPECT_EQ(listedNames(save), expected);
  ASSERT_EQ(entries.size(), expected.size());
  EXPECT_EQ(entries[0].kind, BackupKind::recovery);
  EXPECT_EQ(entries[0].name, std::optional<std::string>("Alpha"));
  EXPECT_EQ(entries[1].kind, BackupKind::automatic);
  EXPECT_EQ(entries[1].stamp, "20240305-140709-000042");
  EXPECT_FALSE(entries[1].name.has_value());
  EXPECT_EQ(entries[2].kind, BackupKind::beforeSave);
}

TEST(BackupListing, ABackupNameIsTheKindTheStampAnOptionalCounterAndTheEndingWhole) {
  // The name has to match from start to end. The digits and hyphens of "202403051-40709" add up to
  // the right length with the hyphen one place too late, so length alone is not enough. A counter
  // may have many digits, but it may not be empty or followed by a second one.
  const struct {
    const char* name;
    bool backup;
  } cases[] = {
      {"auto-20240305-140709-000042.yorl", true},
      {"recovery-20240305-140709-000042-1.yorl", true},
      {"before-save-20240305-140709-000042-12345.yorl", true},
      {"", false},
      {"Auto-20240305-140709-000042.yorl", false},
      {"backup-20240305-140709-000042.yorl", false},
      {"auto-2024030a-140709-000042.yorl", false},
      {"auto-202403051-40709-000042.yorl", false},
      {"auto-20240305-140709-0000421.yorl", false},
      {"auto-20240305-140709-000042-.yorl", false},
      {"auto-20240305-140709-000042-7-8.yorl", false},
      {"auto-20240305-140709-000042.yorl.name", false},
      {"auto-20240305-140709-000042yorl", false},
      {"auto-20240305-140709-000042.yor", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isBackupFileName(c.name), c.backup) << c.name;
}

TEST(BackupCaptions, DateInTheLanguagesFormTimeInUtc) {
  // The file name stays a before-save one in every case while the kind is changed, so the wording
  // has to come from the kind field. The microseconds of the stamp do not appear in the caption.
  const BackupEntry entry{
      "x/before-save-20240305-140709-000042.yorl", "20240305-140709-000042", BackupKind::beforeSave, {}};
  const struct {
    const char* language;
    BackupKind kind;
    const char* caption;
  } cases[] = {
      {"en", BackupKind::beforeSave, "2024-03-05, 14:07:09 UTC, before saving"},
      {"en", BackupKind::automatic, "2024-03-05, 14:07:09 UTC, automatic backup"},
      {"en", BackupKind::recovery, "2024-03-05, 14:07:09 UTC, recovered backup"},
      {"de", BackupKind::beforeSave, "05.03.2024 um 14:07:09 UTC, vor dem Speichern"},
      {"de", BackupKind::automatic, "05.03.2024 um 14:07:09 UTC, automatische Sicherung"},
      {"de", BackupKind::recovery, "05.03.2024 um 14:07:09 UTC, wiederhergestellte Sicherung"},
  };
  for (const auto& c : cases) {
    BackupEntry shown = entry;
    shown.kind = c.kind;
    EXPECT_EQ(backupCaption(shown, test::shippedCatalogs().fixedLanguage(c.language)), c.caption);
  }
}

struct PruningTest : ::testing::Test {
  test::TempFolder folder;
  std::filesystem::path save = folder.path("save.yorl");

  // Backups of the kind at seconds 10, 11, ... with a side file each.
  void leave(const std::string& kind, int count, int firstSecond = 10) {
    // Every backup gets a stamp one second after the previous one, so the first ones left are the
    // oldest and the first to be pruned. The side files let a test see whether they go together
    // with their backup.
    for (int at = 0; at < count; ++at) {
      const std::string name = kind + "-20240305-1400" + std::to_string(firstSecond + at) + "-000000.yorl";
      folder.write(std::filesystem::path("backups") / name, "b");
      folder.write(std::filesystem::path("backups") / (name + ".name"), "n");
    }
  }
  bool present(const std::string& name) const { return std::filesystem::exists(folder.path("backups/" + name)); }
};

TEST_F(PruningTest, ElevenAndOneLeaveTheNewestTenWithTheirSideFiles) {
  leave("before-save", 12);
  // All of these, at seconds 30 to 41, are newer than the before-save ones. If the limit of ten
  // covered both kinds together, no before-save backup would remain.
  leave("auto", 12, 30);
  // Of the seconds 10 to 21 the newest ten are 12 to 21, so 10 and 11 go.
  finishBackupWrite(save, "before-save");
  EXPECT_FALSE(present("before-save-20240305-140010-000000.yorl"));
  EXPECT_FALSE(present("before-save-20240305-140010-000000.yorl.name"));
  EXPECT_FALSE(present("before-save-20240305-140011-000000.yorl"));
  EXPECT_TRUE(present("before-save-20240305-140012-000000.yorl"));
  // Ten before-save backups and all twelve auto ones.
  EXPECT_EQ(listBackups(save).size(), 22u);  // auto backups untouched
  finishBackupWrite(save, "auto");
  EXPECT_EQ(listBackups(save).size(), 20u);
}

TEST_F(PruningTest, BackupsAPendingJournalNamesAreSparedAndNotCounted) {
  leave("before-save", 12);
  // The journal beside the save names the oldest backup, the first that pruning would otherwise
  // remove.
  folder.write("save.yorl.migration",
               R"({"backup":"before-save-20240305-140010-000000.yorl","expectedDigest":null,"intent":{}})");
  // An empty journal of another save names no backup and does not hold up the pruning.
  folder.write("other.yorl.migration", "");
  finishBackupWrite(save, "before-save");
  EXPECT_TRUE(present("before-save-20240305-140010-000000.yorl"));
  EXPECT_FALSE(present("before-save-20240305-140011-000000.yorl"));
  // The backup at second 10 is set aside before counting. Of the eleven left, 11 to 21, ten stay
  // and 11 goes, which makes eleven files with the spared one.
  EXPECT_EQ(listBackups(save).size(), 11u);
}

TEST_F(PruningTest, MoreThan128JournalsStopThePruning) {
  leave("before-save", 12);
  // One journal more than the limit. They are empty and belong to no save here, so it is their
  // number that counts and not what they contain.
  for (int journal = 0; journal < 129; ++journal) folder.write("j" + std::to_string(journal) + ".migration", "");
  finishBackupWrite(save, "before-save");
  EXPECT_EQ(listBackups(save).size(), 12u);
}

TEST_F(PruningTest, RecoverySnapshotsWithAPendingSideJournalAreKept) {
  leave("recovery", 12);
  // A journal with content is still pending and protects its snapshot; the empty one on the next
  // line protects nothing and is removed along with its snapshot.
  folder.write("backups/recovery-20240305-140010-000000.yorl.migration", "{}");
  folder.write("backups/recovery-20240305-140011-000000.yorl.migration", "");
  leave("recovery", 1, 9);
  finishBackupWrite(save, "recovery");
  EXPECT_TRUE(present("recovery-20240305-140010-000000.yorl"));
  EXPECT_TRUE(present("recovery-20240305-140010-000000.yorl.migration"));
  EXPECT_FALSE(present("recovery-20240305-140011-000000.yorl"));
  EXPECT_FALSE(present("recovery-20240305-140011-000000.yorl.migration"));
  EXPECT_FALSE(present("recovery-20240305-140009-000000.yorl"));
  // The ten newest, 12 to 21, and the protected one at second 10.
  EXPECT_EQ(listBackups(save).size(), 11u);
}

TEST(BeforeSaveBackups, TheSideFileKeepsTheSlotNameOnlyForSavesWithoutOne) {
  const struct {
    const char* name;
    std::string oldBytes;
    // No value means that the slot has no name file at all, while an empty string means an empty
    // file. Both end without a side file.
    std::optional<std::string> slotName;
    std::optional<std::string> side;
  } cases[] = {
      {"text save without a name", test::textSave({}), "Slot name\n", "Slot name"},
      {"text save with a name", test::textSave({"\"metadata:save-name:Own\""}), "Slot name\n", std::nullopt},
      {"unreadable save", "YORL_SAVE 8", "Slot name\n", std::nullopt},
      // An empty side file would name nothing: none is written.
      {"text save without a name in a slot without one", test::textSave({}), std::nullopt, std::nullopt},
      {"text save without a name in a slot with an empty name file", test::textSave({}), "", std::nullopt},
  };
  for (const auto& c : cases) {
    const test::TempFolder folder;
    const auto save = folder.path("save.yorl");
    if (c.slotName) folder.write("slot-name.txt", *c.slotName);
    // The save itself is not on disk in this test: the backup is made from the bytes handed over.
    makeBeforeSaveBackup(save, c.oldBytes);
    const auto entries = listBackups(save);
    ASSERT_EQ(entries.size(), 1u) << c.name;
    // Even bytes that cannot be read as a save are kept exactly as they were. Such a save gets no
    // side file, although its slot has a name.
    EXPECT_EQ(fileBytes(entries[0].file), c.oldBytes) << c.name;
    EXPECT_EQ(entries[0].name, c.side) << c.name;
  }
}

}  // namespace
}  // namespace yorl
