// A kill at every file call of the slot commands (save over a used slot, quick save, automatic backup, import,
// export, rename, restore): each target keeps its old or its new bytes, backups stay whole, every slot loads.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "migration_fixture.h"
#include "platform/file_operations.h"
#include "running_save_game.h"
#include "save_test_support.h"
#include "saves/backup_files.h"
#include "saves/recovery_backups.h"
#include "saves/save_validation.h"
#include "saves/slot_transfer.h"
#include "saving_database.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using Fault = platform::FaultInjectingFileOperations::Fault;

// Kills lose nothing the system already holds, so the flushes stop short of the device.
constexpr bool kCommandCrashFlush = false;

// Two running games that differ in their money, so their save bytes differ and a plain byte
// comparison tells old content from new. One instance serves all scenarios as const.
struct CommandCrashWorld {
  test::RunningSaveGame older;
  test::RunningSaveGame newer;
  std::string olderBytes;
  std::string newerBytes;
  CommandCrashWorld() {
    older.state().money = 111;
    newer.state().money = 222;
    // Taken after the money is set, because bytes() gives the state as it stands at the call.
    olderBytes = older.bytes();
    newerBytes = newer.bytes();
  }
};

// One row of the table: run carries out the command in a folder laid out by prepareCommandCrash,
// and before and after give the two contents a kill may leave in the target.
struct CommandCrashScenario {
  const char* name;
  std::function<void(const CommandCrashWorld&, const std::filesystem::path& root)> run;
  // The file whose content must be old or new, and its old and new content.
  std::filesystem::path (*target)(const std::filesystem::path& root);
  // A function rather than a value, since the table is built at program start, when no
  // CommandCrashWorld exists yet.
  std::function<SaveFileVersion(const CommandCrashWorld&)> before;
  std::function<SaveFileVersion(const CommandCrashWorld&)> after;
};

// Slot numbers count from zero, so slot 1 is the file slots/slot-2/save.yorl that
// prepareCommandCrash writes.
std::filesystem::path crashSlot(const std::filesystem::path& root) { return test::slotIn(root, 1); }
std::filesystem::path crashExport(const std::filesystem::path& root) { return root / "exports" / "slot.orvane"; }

SaveFileVersion olderVersion(const CommandCrashWorld& world) { return {true, world.olderBytes}; }

// Where before and after are the same, as for the automatic backup and the restore of a text
// backup, the command must leave the target unchanged whatever the moment of the kill.
const CommandCrashScenario kCommandCrashScenarios[] = {
    {"save over a used slot",
     [](const auto& world, const auto& root) {
       saveGameToSlot(crashSlot(root), world.newer.game(), olderVersion(world));
     },
     crashSlot, olderVersion,
     [](const auto& world) {
       return SaveFileVersion{true, world.newerBytes};
     }},
    {"quick save",
     [](const auto& world, const auto& root) {
       saveGameToSlot(crashSlot(root), world.newer.game(), readSaveFileIfPresent(crashSlot(root)));
     },
     crashSlot, olderVersion,
     [](const auto& world) {
       return SaveFileVersion{true, world.newerBytes};
     }},
    {"automatic backup",
     [](const auto& world, const auto& root) { makeAutomaticBackup(crashSlot(root), world.newer.game()); }, crashSlot,
     olderVersion, olderVersion},
    {"import of a text save",
     [](const auto& world, const auto& root) {
       importSave(crashSlot(root), root / "outside" / "old.yorl", test::savingDatabase(), olderVersion(world),
                  test::kMigrationZone, "orvane", 31);
     },
     crashSlot, olderVersion,
     [](const auto&) {
       return SaveFileVersion{true, test::candidateOf(test::sourceText(), std::nullopt)};
     }},
    {"export over an earlier export",
     [](const auto& world, const auto& root) {
       // The expected version is that of the export file being replaced, not of the slot. The slot
       // holds the older bytes and the export the newer ones, so a finished export turns newer
       // into older.
       exportSave(crashSlot(root), crashExport(root), test::savingDatabase(), SaveFileVersion{true, world.newerBytes},
                  test::kMigrationZone, "orvane", 31);
     },
     crashExport,
     [](const auto& world) {
       return SaveFileVersion{true, world.newerBytes};
     },
     olderVersion},
    {"rename",
     [](const auto& world, const auto& root) {
       renameSlotSave(crashSlot(root), SaveNameField::saveName, "Harbour", olderVersion(world));
     },
     crashSlot, olderVersion,
     [](const auto& world) {
       // Built from the old bytes with one field rewritten, so the rename may change nothing else
       // in the save.
       return SaveFileVersion{true, writeSaveNameField(world.olderBytes, SaveNameField::saveName, "Harbour")};
     }},
    {"restore of a text backup",
     [](const auto&, const auto& root) {
       processRecoverySnapshots(crashSlot(root), test::sourceText(), test::savingDatabase(), test::kMigrationZone,
                                "orvane", 31, "Beta", {});
     },
     crashSlot, olderVersion, olderVersion},
};

void prepareCommandCrash(const CommandCrashWorld& world, const test::TempFolder& folder) {
  folder.write("slots/slot-2/save.yorl", world.olderBytes);
  folder.write("exports/slot.orvane", world.newerBytes);
  folder.write("outside/old.yorl", test::sourceText());
}

// Every backup beside the slot and the export is a whole save; every slot and the export load again.
void expectWholeAndLoadable(const std::filesystem::path& root, const std::string& context) {
  // Injects no fault; it only carries the same flush setting over to the checks.
  platform::FaultInjectingFileOperations passing(kCommandCrashFlush);
  const platform::FileOperationsOverride installed(passing);
  for (const auto& file : {crashSlot(root), crashExport(root)}) {
    for (const BackupEntry& entry : listBackups(file)) {
      EXPECT_NO_THROW(readValidatedSave(entry.file, test::savingDatabase())) << context << " " << entry.file;
    }
  }
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    const auto file = test::slotIn(root, slot);
    // Slots the scenario never filled have nothing to load.
    if (!std::filesystem::exists(file)) continue;
    EXPECT_NO_THROW(
        loadSlotSave(file, test::savingDatabase(), readSaveFileIfPresent(file), test::kMigrationZone, "orvane", 31, {}))
        << context;
  }
  EXPECT_NO_THROW(loadSlotSave(crashExport(root), test::savingDatabase(), readSaveFileIfPresent(crashExport(root)),
                               test::kMigrationZone, "orvane", 31, {}))
      << context;
}

// Each scenario first runs without a fault, which proves its final content and counts its file
// calls. Then it runs once per call in a fresh folder and a child process that is killed at that
// call. This needs the command to make the same calls in the same order each time.
TEST(SlotCommandCrash, AKillAtAnyFileCallLosesNothing) {
  const CommandCrashWorld world;
  for (const CommandCrashScenario& scenario : kCommandCrashScenarios) {
    std::size_t calls = 0;
    {
      const test::TempFolder folder;
      prepareCommandCrash(world, folder);
      platform::FaultInjectingFileOperations counting(kCommandCrashFlush);
      const platform::FileOperationsOverride installed(counting);
      scenario.run(world, folder.root());
      // Read before the check below opens the target, so that check cannot add to the number of
      // kills.
      calls = counting.calls().size();
      EXPECT_EQ(readSaveFileIfPresent(scenario.target(folder.root())), scenario.after(world)) << scenario.name;
    }
    // With a count of zero the loop below would not run and the scenario would pass untested.
    ASSERT_GT(calls, 3u) << scenario.name;
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario.name) + ", kill at call " + std::to_string(k);
      const test::TempFolder folder;
      prepareCommandCrash(world, folder);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // The child must not return into the test: errors are swallowed and _exit ends it without
      // running destructors, so its copy of the folder object cannot delete the files the parent
      // is about to examine.
      if (child == 0) {
        platform::FaultInjectingFileOperations killing(Fault::kill, k, kCommandCrashFlush);
        const platform::FileOperationsOverride installed(killing);
        try {
          scenario.run(world, folder.root());
        } catch (...) {
        }
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      // An exit with status 3 means the command ended without reaching call k, so it must not
      // count as a survived kill.
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context;
      const SaveFileVersion found = readSaveFileIfPresent(scenario.target(folder.root()));
      // Either content is right, since the kill may fall before or after the step that replaces
      // the file; a mixture or a missing file is not.
      EXPECT_TRUE(found == scenario.before(world) || found == scenario.after(world)) << context;
      expectWholeAndLoadable(folder.root(), context);
    }
  }
}

}  // namespace
}  // namespace yorl
