// Lock files and staging folders left by stopped writes: which ones the sweep removes (and flushes away), that a
// live lock stays, that every command sweeps first, and that after a kill at any file call of a save command the start
// of the game or the next load leaves no lock or staging folder behind and loses no save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "migration_fixture.h"
#include "platform/file_operations.h"
#include "running_save_game.h"
#include "saves/backup_files.h"
#include "saves/recovery_backups.h"
#include "saves/save_validation.h"
#include "saves/slot_transfer.h"
#include "saves/slot_write.h"
#include "saves/stale_leftovers.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

namespace fs = std::filesystem;
using Fault = platform::FaultInjectingFileOperations::Fault;
using test::fileBytes;

// The occupant is what a slot holds before a command runs; the source is what a test then writes
// or passes in. The tables below copy both while they are being initialised, so these definitions
// have to stay above them.
const std::string kLeftoverSource = test::sourceText();
const std::string kLeftoverOccupant = test::namedLegacyText(test::legacyState(), "Occupant");
// Both names carry the full date, time and six-digit tail. The shorter before-save-2024.yorl in
// the table below is the counterpart that the sweep must not take for a backup.
constexpr const char* kBackup = "before-save-20240305-140010-000000.yorl";
constexpr const char* kSnapshot = "recovery-20240305-140011-000000.yorl";

// A staging folder counts once in gone, whatever it holds, because the sweep's return value is
// compared with the size of that list. The first case writes three paths and expects two removals:
// the lock, and the folder together with its payload.
struct LeftoverCase {
  const char* label;
  // Written as given; a path ending in "/" is an empty folder.
  std::vector<std::string> written;
  // Links made as (link, target).
  std::vector<std::pair<std::string, std::string>> links;
  // What the sweep removes; everything else written stays as it was.
  std::vector<std::string> gone;
};

// Relative to the folder of the save it belongs to. Put after another "backups/" it gives
// backups/backups/before-save-..., the place where a recovery snapshot, itself a file in backups,
// has its own backups.
const std::string kBackupPath = std::string("backups/") + kBackup;
const std::string kSnapshotPath = std::string("backups/") + kSnapshot;

// The last three cases mark the limits of the sweep. An extra file keeps its staging folder,
// though the lock beside it still goes; names that only resemble the game's, or lie in slot-6,
// stay; and a link stays along with what it points to.
const LeftoverCase kLeftoverCases[] = {
    {"slot lock and staging with a partial payload",
     {"slots/slot-2/save.yorl", "slots/slot-2/save.yorl.lock", "slots/slot-2/save.yorl.tmp/payload"},
     {},
     {"slots/slot-2/save.yorl.lock", "slots/slot-2/save.yorl.tmp"}},
    {"journal and recovery owner beside the first slot",
     {"save.yorl", "save.yorl.migration", "save.yorl.migration.lock", "save.yorl.migration.tmp/payload",
      "save.yorl.recovery-owner.lock", "save.yorl.recovery-owner.tmp/"},
     {},
     {"save.yorl.migration.lock", "save.yorl.migration.tmp", "save.yorl.recovery-owner.lock",
      "save.yorl.recovery-owner.tmp"}},
    {"backup, name file and snapshot journal",
     {"slots/slot-3/" + kBackupPath, "slots/slot-3/" + kBackupPath + ".lock",
      "slots/slot-3/" + kBackupPath + ".tmp/payload", "slots/slot-3/" + kBackupPath + ".name.lock",
      "slots/slot-3/" + kSnapshotPath + ".migration.tmp/"},
     {},
     {"slots/slot-3/" + kBackupPath + ".lock", "slots/slot-3/" + kBackupPath + ".tmp",
      "slots/slot-3/" + kBackupPath + ".name.lock", "slots/slot-3/" + kSnapshotPath + ".migration.tmp"}},
    {"backups of a recovery snapshot",
     {"backups/" + kBackupPath + ".lock", "backups/" + kBackupPath + ".tmp/payload"},
     {},
     {"backups/" + kBackupPath + ".lock", "backups/" + kBackupPath + ".tmp"}},
    {"staging folder holding more than a payload",
     {"save.yorl.lock", "save.yorl.tmp/payload", "save.yorl.tmp/notes.txt"},
     {},
     {"save.yorl.lock"}},
    {"files that are not the game's",
     {"notes.lock", "save.yorl.bak.lock", "backups/readme.tmp/payload", "backups/before-save-2024.yorl.lock",
      "slots/slot-2/other.yorl.tmp/payload", "slots/slot-6/save.yorl.lock"},
     {},
     {}},
    {"links named like leftovers",
     {"elsewhere/kept.txt", "elsewhere/folder/payload"},
     {{"save.yorl.lock", "elsewhere/kept.txt"}, {"save.yorl.tmp", "elsewhere/folder"}},
     {}},
};

// The slash is added so that only whole path parts match: save.yorl.tmp/payload is under
// save.yorl.tmp, while save.yorl.tmpx is not.
bool under(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder + "/");
}

// Each removed leftover's folder is flushed after its removal.
void expectFlushedAfterRemoval(const fs::path& root, const LeftoverCase& c,
                               const std::vector<platform::FaultInjectingFileOperations::Call>& calls) {
  for (const std::string& leftover : c.gone) {
    const fs::path path = root / leftover;
    // A lock file goes by unlink and a staging folder by rmdir, so either call on the exact path
    // counts as the removal.
    const auto removal = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
      return (call.name == "unlink" || call.name == "rmdir") && call.path == path;
    });
    // A fatal failure here ends this helper but not the calling test, which goes on with its next
    // case.
    ASSERT_NE(removal, calls.end()) << c.label << ": " << leftover;
    // The search starts at the removal, so an earlier flush of the same folder does not count. One
    // flush after several removals in a folder is enough for all of them.
    const auto flush = std::find_if(
        removal, calls.end(), [&](const auto& call) { return call.name == "sync" && call.path == path.parent_path(); });
    EXPECT_NE(flush, calls.end()) << c.label << ": " << leftover << " removed without a flush";
  }
}

TEST(StaleLeftovers, TheSweepRemovesOnlyTheGamesOwnLeftovers) {
  for (const LeftoverCase& c : kLeftoverCases) {
    const test::TempFolder folder;
    for (const std::string& path : c.written) {
      if (path.ends_with("/")) {
        fs::create_directories(folder.path(path));
      } else {
        folder.write(path, "bytes of " + path);
      }
    }
    for (const auto& [link, target] : c.links) fs::create_symlink(folder.path(target), folder.path(link));
    // No fault is set, so this just records the calls for the flush check at the end of the round.
    // The override ends with the block, before the results are inspected.
    platform::FaultInjectingFileOperations counting(false);
    std::size_t removed = 0;
    {
      const platform::FileOperationsOverride installed(counting);
      removed = clearStaleSaveLeftovers(SaveSlots{folder.root()});
    }
    EXPECT_EQ(removed, c.gone.size()) << c.label;
    for (const std::string& leftover : c.gone) {
      // symlink_status looks at the path itself, so a link whose target is missing would still be
      // seen as left behind.
      EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path(leftover)))) << c.label << ": " << leftover;
    }
    for (const std::string& path : c.written) {
      // Paths ending in a slash have no bytes to compare, and files inside a removed staging
      // folder went with it. Everything else must still hold what was written.
      if (path.ends_with("/") ||
          std::any_of(c.gone.begin(), c.gone.end(), [&](const auto& g) { return under(path, g); }))
        continue;
      EXPECT_EQ(fileBytes(folder.path(path)), "bytes of " + path) << c.label << ": " << path;
    }
    for (const auto& [link, target] : c.links) EXPECT_TRUE(fs::is_symlink(folder.path(link))) << c.label;
    expectFlushedAfterRemoval(folder.root(), c, counting.calls());
  }
}

// A held transaction, in this process or another, keeps its lock and staging folder through a sweep and
// commits afterwards; its own close then removes both.
TEST(StaleLeftovers, ALiveLockAndItsStagingFolderStay) {
  for (const bool otherProcess : {false, true}) {
    const std::string context = otherProcess ? "held by another process" : "held by this process";
    const test::TempFolder folder;
    const fs::path slot = folder.write("save.yorl", kLeftoverOccupant);
    const fs::path lock = fs::path(slot.string() + ".lock");
    const fs::path staging = fs::path(slot.string() + ".tmp");
    // Called while the transaction is open with its payload written. A result of zero alone would
    // not prove that both paths survived, so they are checked as well.
    const auto sweepAndExpectKept = [&] {
      EXPECT_EQ(clearStaleSaveLeftovers(SaveSlots{folder.root()}), 0u) << context;
      EXPECT_TRUE(fs::exists(lock)) << context;
      EXPECT_TRUE(fs::exists(staging / "payload")) << context;
    };
    if (otherProcess) {
      // Two pipes keep the processes in step: the child reports on ready once its payload is
      // staged, the parent sweeps, and a byte on go lets the child commit. Without them the sweep
      // could run before the lock is taken or after it is released.
      int ready[2];
      int go[2];
      ASSERT_EQ(::pipe(ready), 0);
      ASSERT_EQ(::pipe(go), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // A failed expectation in the child would not reach the parent's test run, so the outcome
        // travels as the exit code: 0 for a commit, 1 for an exception, 2 for a broken pipe. The
        // transaction closes at the end of the try block, and _exit then skips the destructor of
        // the temporary folder, which the parent still needs.
        int code = 0;
        try {
          SlotTransaction transaction(slot);
          writeFileBytes(transaction.payload(), kLeftoverSource);
          char byte = 'r';
          if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) code = 2;
          transaction.commit();
        } catch (...) {
          code = 1;
        }
        ::_exit(code);
      }
      char byte = 0;
      ASSERT_EQ(::read(ready[0], &byte, 1), 1);
      sweepAndExpectKept();
      ASSERT_EQ(::write(go[1], &byte, 1), 1);
      int status = 0;
      // The child removes its lock and staging folder before it exits, so the shared checks after
      // this branch may look for them only once it has been waited for.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << context;
      for (const int end : {ready[0], ready[1], go[0], go[1]}) ::close(end);
    } else {
      SlotTransaction transaction(slot);
      writeFileBytes(transaction.payload(), kLeftoverSource);
      sweepAndExpectKept();
      transaction.commit();
    }
    EXPECT_EQ(fileBytes(slot), kLeftoverSource) << context;
    EXPECT_FALSE(fs::exists(lock)) << context;
    EXPECT_FALSE(fs::exists(staging)) << context;
  }
}

// Kills lose nothing the system already holds, so the flushes stop short of the device.
constexpr bool kSweepCrashFlush = false;

// The index counts from zero, so 1 is the second slot, the slots/slot-2 folder that prepareSweep
// fills.
fs::path sweepSlot(const fs::path& root) { return saveSlotPath(SaveSlots{root}, 1); }

struct SweepScenario {
  const char* name;
  std::function<void(const fs::path& root)> run;
  // The file the command changes; a load of it follows.
  fs::path (*target)(const fs::path& root);
  // Whether the game starts again before that load (sweeping every slot), or the load is the next operation.
  bool restarted;
  // What the target holds once the command is done; before it, the prepared bytes.
  std::string changed;
};

// The restore leaves the slot's save as the occupant, so changed equals the prepared bytes and the
// target must hold those same bytes after every kill. The import really has two permitted results.
const SweepScenario kSweepScenarios[] = {
    {"import of a text save into a used slot",
     [](const fs::path& root) { test::installInto(sweepSlot(root), kLeftoverSource, ""); }, sweepSlot, false,
     test::candidateOf(kLeftoverSource, std::nullopt)},
    {"restore of a text backup",
     [](const fs::path& root) {
       processRecoverySnapshots(sweepSlot(root), kLeftoverSource, test::saveDatabase(), test::kMigrationZone, "orvane",
                                31, "Beta", {});
     },
     sweepSlot, true, kLeftoverOccupant},
};

// The counting run and each killed run start from this same state. A kill position is a call
// number from the counting run, so a difference in the files could shift what it hits.
void prepareSweep(const test::TempFolder& folder) {
  folder.write("slots/slot-2/save.yorl", kLeftoverOccupant);
  folder.write("slots/slot-2/slot-name.txt", "Beta\n");
  folder.write(std::string("slots/slot-2/backups/") + kBackup, kLeftoverOccupant);
}

bool isLeftover(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with(".lock") || name.ends_with(".tmp");
}

std::vector<std::string> leftoversUnder(const fs::path& root) {
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    // Only the names are tested, and the walk does go into staging folders. A payload has neither
    // ending, so a staging folder is listed once, under its own path.
    if (isLeftover(it->path())) found.push_back(fs::relative(it->path(), root).string());
  }
  return found;
}

// Every file outside lock files and staging folders, with its bytes.
std::map<std::string, std::string> savedFilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (isLeftover(it->path())) {
      // Keeps the walk out of a staging folder; its payload would otherwise be taken for a saved
      // file and be missed after the sweep.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files[fs::relative(it->path(), root).string()] = fileBytes(it->path());
  }
  return files;
}

std::size_t sweepCallsOf(const SweepScenario& scenario) {
  const test::TempFolder folder;
  prepareSweep(folder);
  platform::FaultInjectingFileOperations counting(kSweepCrashFlush);
  // Installed after the folder is prepared, so the count covers the command alone. Being declared
  // after counting, it is also destroyed first, while the object it refers to still exists.
  const platform::FileOperationsOverride installed(counting);
  scenario.run(folder.root());
  return counting.calls().size();
}

// Every command on a slot or an export file sweeps that file's folder and backups before it starts.
const std::vector<std::string> kSlotLeftovers = {
    "slots/slot-2/save.yorl.lock", "slots/slot-2/save.yorl.tmp/payload", "slots/slot-2/save.yorl.migration.lock",
    "slots/slot-2/" + kBackupPath + ".lock", "slots/slot-2/" + kBackupPath + ".tmp/payload"};
const std::vector<std::string> kExportLeftovers = {"exports/slot.orvane.lock", "exports/slot.orvane.tmp/payload",
                                                   "exports/" + kBackupPath + ".name.tmp/payload"};

// leftovers is a reference to one of the two lists above, so those must be defined before the
// table and live as long as it does.
struct CommandCase {
  const char* label;
  std::function<void(const fs::path& slot)> run;
  const std::vector<std::string>& leftovers;
};

// Where a command takes the expected state of a file, it is read just before the call, so the
// command finds the file unchanged and goes ahead.
const CommandCase kCommandCases[] = {
    {"save", [](const fs::path& slot) { writeSlotSave(slot, kLeftoverSource, readSaveFileIfPresent(slot)); },
     kSlotLeftovers},
    {"load", [](const fs::path& slot) { test::loadSlot(slot); }, kSlotLeftovers},
    {"import", [](const fs::path& slot) { test::installInto(slot, kLeftoverSource, ""); }, kSlotLeftovers},
    {"rename",
     [](const fs::path& slot) {
       renameSlotSave(slot, SaveNameField::saveName, "Harbour", readSaveFileIfPresent(slot));
     },
     kSlotLeftovers},
    {"automatic backup",
     [](const fs::path& slot) {
       const test::RunningSaveGame running;
       makeAutomaticBackup(slot, running.game());
     },
     kSlotLeftovers},
    {"recovery snapshot", [](const fs::path& slot) { writeRecoverySnapshot(slot, kLeftoverOccupant); }, kSlotLeftovers},
    {"restore of a backup",
     [](const fs::path& slot) {
       processRecoverySnapshots(slot, kLeftoverSource, test::saveDatabase(), test::kMigrationZone, "orvane", 31, "",
                                {});
     },
     kSlotLeftovers},
    {"export",
     [](const fs::path& slot) {
       // Three steps up lead from slots/slot-2/save.yorl to the root. The export goes to its own
       // folder there, which is why this case has its own list of leftovers.
       const fs::path exported = slot.parent_path().parent_path().parent_path() / "exports" / "slot.orvane";
       exportSave(slot, exported, test::savingDatabase(), readSaveFileIfPresent(exported), test::kMigrationZone,
                  "orvane", 31);
     },
     kExportLeftovers},
};

TEST(StaleLeftovers, EveryCommandClearsThemFirst) {
  for (const CommandCase& c : kCommandCases) {
    const test::TempFolder folder;
    folder.write("slots/slot-2/save.yorl", kLeftoverOccupant);
    // These leftovers stand beside a backup that was never written, so clearing them cannot depend
    // on finding the backup itself.
    for (const std::string& leftover : c.leftovers) folder.write(leftover, "half a sa");
    platform::FaultInjectingFileOperations passing(false);
    const platform::FileOperationsOverride installed(passing);
    ASSERT_NO_THROW(c.run(saveSlotPath(SaveSlots{folder.root()}, 1))) << c.label;
    EXPECT_EQ(leftoversUnder(folder.root()), std::vector<std::string>{}) << c.label;
  }
}

TEST(StaleLeftovers, AfterAKillAtAnyFileCallTheStartOrTheNextLoadLeavesNothingBehind) {
  for (const SweepScenario& scenario : kSweepScenarios) {
    const std::size_t calls = sweepCallsOf(scenario);
    // With no recorded calls the loop below would run no rounds and check nothing, so a scenario
    // that does too little fails here.
    ASSERT_GT(calls, 5u) << scenario.name;
    std::size_t killsWithLeftovers = 0;
    // Call numbers start at one, so k covers the first and the last recorded call, with a fresh
    // folder and a new child process for each.
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario.name) + ", kill at call " + std::to_string(k);
      const test::TempFolder folder;
      prepareSweep(folder);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The kill ends only the child; the parent then reads what is on disk. If the command
        // finishes or throws before call k, the child exits with 3, and the parent's check for
        // SIGKILL fails.
        platform::FaultInjectingFileOperations killing(Fault::kill, k, kSweepCrashFlush);
        const platform::FileOperationsOverride installed(killing);
        try {
          scenario.run(folder.root());
        } catch (...) {
        }
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context;
      killsWithLeftovers += leftoversUnder(folder.root()).empty() ? 0 : 1;
      // Read before anything is cleaned up or loaded: the target must hold the complete old or the
      // complete new bytes at the moment of the kill, never a mixture.
      const std::string held = fileBytes(scenario.target(folder.root()));
      EXPECT_TRUE(held == kLeftoverOccupant || held == scenario.changed) << context;
      platform::FaultInjectingFileOperations passing(kSweepCrashFlush);
      const platform::FileOperationsOverride installed(passing);
      const auto saved = savedFilesUnder(folder.root());
      // A restart must clear the leftovers by its sweep alone and change no saved file. Without
      // one, the load below has to do the clearing itself.
      if (scenario.restarted) {
        clearStaleSaveLeftovers(SaveSlots{folder.root()});
        EXPECT_EQ(leftoversUnder(folder.root()), std::vector<std::string>{}) << context << ", at start";
        EXPECT_EQ(savedFilesUnder(folder.root()), saved) << context << ", at start";
      }
      // The load also completes what a journal names.
      ASSERT_NO_THROW(test::loadSlot(scenario.target(folder.root()))) << context;
      EXPECT_EQ(leftoversUnder(folder.root()), std::vector<std::string>{}) << context << ", after the load";
      // Walks the files found right after the kill, so one that has since vanished or changed is
      // noticed, while files the load adds are not compared.
      for (const auto& [file, bytes] : saved) {
        const std::string name = fs::path(file).filename().string();
        // The load converts a text save in place and empties a journal.
        if (name == "save.yorl" || name.ends_with(".migration")) continue;
        EXPECT_EQ(fileBytes(folder.path(file)), bytes) << context << ": " << file;
      }
      // A backup cut off halfway must not show up in the list: each entry has to pass full
      // validation.
      for (const BackupEntry& entry : listBackups(sweepSlot(folder.root()))) {
        EXPECT_NO_THROW(readValidatedSave(entry.file, test::savingDatabase())) << context << " " << entry.file;
      }
    }
    // If no kill had left a lock or staging folder, the checks for an empty result would have
    // passed without testing any clearing.
    EXPECT_GT(killsWithLeftovers, 0u) << scenario.name;
  }
}

}  // namespace
}  // namespace yorl
