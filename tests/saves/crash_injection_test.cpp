// Every file call of a slot save, over an empty or occupied slot, and of a backup write fails or is killed once:
// the slot keeps exactly its old or its new bytes, backups stay whole, and the next save and load succeed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_operations.h"
#include "save_test_support.h"
#include "saves/backup_files.h"
#include "saves/backup_writes.h"
#include "saves/slot_files.h"
#include "saves/slot_write.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using Fault = platform::FaultInjectingFileOperations::Fault;
using test::fileBytes;

const std::string kOld = test::textSave({R"("badge:river")"});
const std::string kNew = test::textSave({R"("badge:stone")"});
const std::string kNext = test::textSave({R"("badge:echo")"});
const std::string kKeptBackup = test::textSave({R"("kept")"});

struct Scenario {
  const char* name;
  // Leaves the slot as the operation finds it; returns what the slot held.
  std::function<SaveFileVersion(const test::TempFolder&)> prepare;
  std::function<void(const std::filesystem::path& slot, const SaveFileVersion& before)> run;
  // What the slot holds after the operation succeeded.
  std::function<SaveFileVersion(const SaveFileVersion& before)> after;
};

SaveFileVersion occupiedWithTenBackups(const test::TempFolder& folder) {
  folder.write("slots/slot-2/save.yorl", kOld);
  folder.write("slots/slot-2/slot-name.txt", "Beta\n");
  for (int at = 0; at < 10; ++at) {
    const std::string name = "before-save-20240305-1400" + std::to_string(10 + at) + "-000000.yorl";
    folder.write("slots/slot-2/backups/" + name, kKeptBackup);
    folder.write("slots/slot-2/backups/" + name + ".name", "Beta\n");
  }
  return {true, kOld};
}

const Scenario kScenarios[] = {
    {"empty slot", [](const test::TempFolder&) { return SaveFileVersion{}; },
     [](const auto& slot, const auto& before) { writeSlotSave(slot, kNew, before); },
     [](const auto&) {
       return SaveFileVersion{true, kNew};
     }},
    {"occupied slot", occupiedWithTenBackups,
     [](const auto& slot, const auto& before) { writeSlotSave(slot, kNew, before); },
     [](const auto&) {
       return SaveFileVersion{true, kNew};
     }},
    {"backup write", occupiedWithTenBackups,
     [](const auto& slot, const auto& before) {
       makeBeforeSaveBackup(slot, before.bytes);
       finishBackupWrite(slot, "before-save");
     },
     [](const auto& before) { return before; }},
};

// The refusals a failed file call may bring; which one depends on the call.
const std::set<std::string> kRefusals = {
    "A temporary save location is already in use. Please try again later.",
    "The save could not be written completely.",
    "The save could not be stored durably on this device.",
    "The save could not be replaced safely.",
};

std::filesystem::path slotOf(const test::TempFolder& folder) { return saveSlotPath(SaveSlots{folder.root()}, 1); }

// Every backup holds whole bytes of some earlier slot content.
void expectWholeBackups(const std::filesystem::path& slot, const std::string& context) {
  for (const BackupEntry& entry : listBackups(slot)) {
    const std::string bytes = fileBytes(entry.file);
    EXPECT_TRUE(bytes == kOld || bytes == kKeptBackup || bytes == kNew) << context << " " << entry.file;
  }
}

// The slot can be saved over and read again.
void expectNextSaveAndLoad(const std::filesystem::path& slot, const std::string& context) {
  platform::FaultInjectingFileOperations passing(false);
  const platform::FileOperationsOverride installed(passing);
  EXPECT_NO_THROW(writeSlotSave(slot, kNext, readSaveFileIfPresent(slot))) << context;
  EXPECT_EQ(readSaveBytes(slot), kNext) << context;
  EXPECT_LE(listBackups(slot).size(), 10u) << context;
}

// Process kills and refused calls lose nothing the system already holds, so these tests do not wait for the
// disk: every file call is counted and may fail or kill, but flushes stop short of the device.
constexpr bool kFlushToDevice = false;

std::size_t callsOf(const Scenario& scenario) {
  const test::TempFolder folder;
  const SaveFileVersion before = scenario.prepare(folder);
  platform::FaultInjectingFileOperations counting(kFlushToDevice);
  const platform::FileOperationsOverride installed(counting);
  scenario.run(slotOf(folder), before);
  return counting.calls().size();
}

TEST(CrashInjection, EveryFailedCallRefusesExactlyAndLeavesTheSlotUnchanged) {
  for (const Scenario& scenario : kScenarios) {
    const std::size_t calls = callsOf(scenario);
    ASSERT_GT(calls, 5u) << scenario.name;
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario.name) + ", call " + std::to_string(k);
      const test::TempFolder folder;
      const auto slot = slotOf(folder);
      const SaveFileVersion before = scenario.prepare(folder);
      std::string refusal;
      {
        platform::FaultInjectingFileOperations failing(Fault::fail, k, kFlushToDevice);
        const platform::FileOperationsOverride installed(failing);
        refusal = test::heardText([&] { scenario.run(slot, before); });
        ASSERT_TRUE(failing.faultHappened()) << context;
      }
      if (refusal.empty()) {
        EXPECT_EQ(readSaveFileIfPresent(slot), scenario.after(before)) << context;
      } else {
        // A failed lock file or staging folder is the fault of its folder (the slot's or its backups'), named so.
        const auto inFolder = [&](const std::filesystem::path& folder) {
          return refusal == "The file could not be written in the folder " + folder.string() + ".";
        };
        EXPECT_TRUE(kRefusals.contains(refusal) || inFolder(slot.parent_path()) ||
                    inFolder(slot.parent_path() / "backups"))
            << context << ": " << refusal;
        EXPECT_EQ(readSaveFileIfPresent(slot), before) << context;
      }
      expectWholeBackups(slot, context);
      expectNextSaveAndLoad(slot, context);
    }
  }
}

TEST(CrashInjection, AKillAtAnyCallLeavesTheOldOrTheNewBytes) {
  for (const Scenario& scenario : kScenarios) {
    const std::size_t calls = callsOf(scenario);
    std::size_t sawNew = 0;
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario.name) + ", kill at call " + std::to_string(k);
      const test::TempFolder folder;
      const auto slot = slotOf(folder);
      const SaveFileVersion before = scenario.prepare(folder);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::FaultInjectingFileOperations killing(Fault::kill, k, kFlushToDevice);
        const platform::FileOperationsOverride installed(killing);
        try {
          scenario.run(slot, before);
        } catch (...) {
        }
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context;
      const SaveFileVersion found = readSaveFileIfPresent(slot);
      EXPECT_TRUE(found == before || found == scenario.after(before)) << context;
      sawNew += found == scenario.after(before) && !(found == before) ? 1 : 0;
      expectWholeBackups(slot, context);
      expectNextSaveAndLoad(slot, context);
    }
    if (scenario.after(SaveFileVersion{}) != SaveFileVersion{}) {
      EXPECT_GT(sawNew, 0u) << scenario.name;
    }
  }
}

}  // namespace
}  // namespace yorl
