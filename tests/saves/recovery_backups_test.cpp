// Recovery snapshots of restored backups and the automatic backup timer of the running game.
#include <gtest/gtest.h>

#include <string>

#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "migration_fixture.h"
#include "running_save_game.h"
#include "save_test_support.h"
#include "saves/backup_files.h"
#include "saves/recovery_backups.h"
#include "saving_database.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::errorOf;

// Every restore in these tests goes through this helper, which keeps the database, zone, writer
// and world revision the same. Two calls therefore differ only in slot, save bytes and name, so
// the results of equal calls can be compared as a whole.
SaveFileVersion recoverInto(const std::filesystem::path& slot, const std::string& bytes, const std::string& name) {
  return processRecoverySnapshots(slot, bytes, test::savingDatabase(), test::kMigrationZone, "orvane", 31, name, {});
}

// Counts recovery entries only, because the list of a slot also carries other kinds, such as the
// automatic backups of the timer test below.
std::size_t recoverySnapshots(const std::filesystem::path& slot) {
  std::size_t count = 0;
  for (const BackupEntry& entry : listBackups(slot)) count += entry.kind == BackupKind::recovery ? 1 : 0;
  return count;
}

TEST(RecoverySnapshots, TheSameTextSaveRestoredTwiceMakesOneSnapshot) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 0);
  const SaveFileVersion first = recoverInto(slot, test::sourceText(), "Beta");
  EXPECT_EQ(first.bytes, test::candidateOf(test::sourceText(), "Beta"));
  // The repeated restore has to return a version equal to the first one and leave the count at
  // one, so it reuses the snapshot that is already there.
  const SaveFileVersion second = recoverInto(slot, test::sourceText(), "Beta");
  EXPECT_EQ(second, first);
  EXPECT_EQ(recoverySnapshots(slot), 1u);
  // The slot itself is never written.
  EXPECT_FALSE(std::filesystem::exists(slot));
}

TEST(RecoverySnapshots, AnUnconvertedSnapshotIsStoredAsGivenAndTooManyAreRefused) {
  const test::TempFolder folder;
  const auto slot = test::slotIn(folder.root(), 0);
  EXPECT_EQ(writeRecoverySnapshot(slot, "bytes as given").bytes, "bytes as given");
  // 16777217 is 16 * 1024 * 1024 + 1, so this save is a single byte over the limit.
  EXPECT_EQ(errorOf([&] { writeRecoverySnapshot(slot, std::string(16777217, 'x')); }), "The save exceeds 16 MiB.");
  // The numbers run from 100000 to 100128, which keeps six digits in each file name.
  for (int n = 0; n < 129; ++n) {
    folder.write("backups/recovery-20240101-000000-" + std::to_string(100000 + n) + ".yorl", "x");
  }
  EXPECT_EQ(errorOf([&] { recoverInto(slot, test::sourceText(), ""); }), "Too many pending recovery snapshots");
}

TEST(AutomaticBackup, TheTimerArmsWaitsForASafeMomentAndRetriesAfterAFailure) {
  const test::TempFolder folder;
  test::RunningSaveGame saving;
  AutomaticBackupTimer timer{test::slotIn(folder.root(), 0), 0};
  // A due tick of 0 means the timer is not armed yet. The first call only arms it, at 1000 +
  // 300000 = 301000, and makes no backup.
  EXPECT_FALSE(tickAutomaticBackup(timer, saving.game(), 1000));
  EXPECT_EQ(timer.dueTick, 301000u);
  EXPECT_FALSE(tickAutomaticBackup(timer, saving.game(), 300999));
  saving.played().menus().markOpen("team");
  // The backup is due now, but an open menu and then a running battle hold it back. The tick
  // reports false without an error.
  EXPECT_FALSE(tickAutomaticBackup(timer, saving.game(), 301000));
  saving.played().menus().close();
  saving.played().battle.running = true;
  EXPECT_FALSE(tickAutomaticBackup(timer, saving.game(), 301000));
  // Asked for directly, the backup throws in the same situation in which the timer quietly waits.
  EXPECT_EQ(errorOf([&] { makeAutomaticBackup(timer.saveFile, saving.game()); }),
            "Finish the battle, dialogue, or Vodara Zozuv challenge before making a backup.");
  saving.played().battle.running = false;
  // Waiting leaves the due tick alone, so the first call after the battle can make the backup at
  // once instead of a full interval later.
  EXPECT_EQ(timer.dueTick, 301000u);

  EXPECT_TRUE(tickAutomaticBackup(timer, saving.game(), 301000));
  // The next interval counts from the tick of the backup: 301000 + 300000 = 601000.
  EXPECT_EQ(timer.dueTick, 601000u);
  const auto backups = listBackups(timer.saveFile);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].kind, BackupKind::automatic);
  EXPECT_EQ(test::fileBytes(backups[0].file), saving.bytes());

  // A save that cannot be written leaves no backup and is tried again a minute later.
  saving.played().feature<NameEntryFeature>().kind = 1;
  // An active name entry is another reason to wait. Had this call made a backup, the due tick
  // would have moved on and the later call with the same tick could not fail.
  EXPECT_EQ(errorOf([&] { tickAutomaticBackup(timer, saving.game(), 601000); }), "no error");
  saving.played().feature<NameEntryFeature>().kind = 0;
  saving.played().feature<EventsFeature>().partnerContest().round = -1;
  saving.played().state.flags.insert("approach:nowhere");
  // Only the fact that an error gets out is checked, not its text. The due tick has moved all the
  // same, by the shorter step: 601000 + 60000 = 661000.
  EXPECT_NE(errorOf([&] { tickAutomaticBackup(timer, saving.game(), 601000); }), "no error");
  EXPECT_EQ(timer.dueTick, 661000u);
  EXPECT_EQ(listBackups(timer.saveFile).size(), 1u);
}

}  // namespace
}  // namespace yorl
