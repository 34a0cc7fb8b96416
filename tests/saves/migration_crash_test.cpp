// A migration stopped after any progress step or killed at any file call ends, on the next run, in the same document;
// one that fails once its journal names the change says that the next load completes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/localized_text.h"
#include "migration_fixture.h"
#include "platform/file_operations.h"
#include "saves/backup_files.h"
#include "saves/slot_transfer.h"
#include "saving_database.h"
#include "support/error_kinds.h"

namespace yorl {
namespace {

using Fault = platform::FaultInjectingFileOperations::Fault;
using test::fileBytes;

// Interrupts every kind of migration at one point after another and checks what the following run
// makes of the remains. A scenario pairs a folder setup with an operation and the bytes it must
// end in. The tests interrupt it by throwing from the progress callback, by killing a forked child
// at a file call, or by making a file call fail. The last two first run the scenario undisturbed
// to count its file calls, then repeat it in a fresh folder for each call number. Recovery always
// starts from the files alone.
const std::string kSource = test::sourceText();
// Has to differ from kSource: expectCompleted looks for a backup equal to kSource, and a backup of
// the occupant must not pass for it.
const std::string kOccupant = test::namedLegacyText(test::legacyState(), "Occupant");

// One operation that migrates a save. It is run twice on the same target, first interrupted and
// then to the end, so run must not rely on anything prepare left in memory.
struct MigrationScenario {
  const char* name;
  // Prepares the folder and returns the target.
  std::function<std::filesystem::path(const test::TempFolder&)> prepare;
  std::function<void(const std::filesystem::path&, const MigrationProgress&)> run;
  // The exact bytes the target must hold at the end, computed by converting directly, without
  // slot, journal or backup.
  std::string expected;
};

// The index counts from zero while the folder names count from one, so index 2 is the slots/slot-3
// that the scenarios write to.
std::filesystem::path migrationSlotOf(const test::TempFolder& folder) {
  return saveSlotPath(SaveSlots{folder.root()}, 2);
}

// The order matters: later tests pick entries 0 and 1 by index. The table also relies on kSource
// and kOccupant being defined above it, since namespace-scope objects in one source file are
// initialised in order. The last entry installs with an empty name and expects the same document
// as a conversion given no name.
const MigrationScenario kMigrationScenarios[] = {
    {"load a text save",
     [](const test::TempFolder& folder) {
       folder.write("slots/slot-3/save.yorl", kSource);
       folder.write("slots/slot-3/slot-name.txt", "Beta\n");
       return migrationSlotOf(folder);
     },
     [](const auto& target, const auto& progress) { test::loadSlot(target, progress); },
     test::candidateOf(kSource, "Beta")},
    {"import into an empty slot", [](const test::TempFolder& folder) { return migrationSlotOf(folder); },
     [](const auto& target, const auto& progress) { test::installInto(target, kSource, "Gamma", progress); },
     test::candidateOf(kSource, "Gamma")},
    {"import into an occupied slot",
     [](const test::TempFolder& folder) {
       folder.write("slots/slot-3/save.yorl", kOccupant);
       return migrationSlotOf(folder);
     },
     [](const auto& target, const auto& progress) { test::installInto(target, kSource, "Gamma", progress); },
     test::candidateOf(kSource, "Gamma")},
    {"recovery snapshot",
     [](const test::TempFolder& folder) { return folder.root() / "backups" / "recovery-20240101-120000-000000.yorl"; },
     [](const auto& target, const auto& progress) { test::installInto(target, kSource, "", progress); },
     test::candidateOf(kSource, std::nullopt)},
};

// The next run completes the migration: the document, an empty journal, and the source kept whole.
void expectCompleted(const MigrationScenario& scenario, const std::filesystem::path& target,
                     const std::string& context) {
  // An ASSERT in a helper leaves only the helper, so the calling loop goes on with its next
  // interruption after a failure here.
  ASSERT_NO_THROW(scenario.run(target, {})) << context;
  EXPECT_EQ(fileBytes(target), scenario.expected) << context;
  EXPECT_EQ(test::journalOf(target), "") << context;
  bool sourceKept = false;
  // Other backups may lie beside it, such as one of an occupant, so it is enough that one entry
  // holds the source byte for byte.
  for (const BackupEntry& entry : listBackups(target)) sourceKept = sourceKept || fileBytes(entry.file) == kSource;
  EXPECT_TRUE(sourceKept) << context;
}

TEST(MigrationCrash, StoppedAfterEveryProgressStep) {
  for (const MigrationScenario& scenario : kMigrationScenarios) {
    // A full migration reports steps 0 to 3, so the last round stops it when nothing remains to be
    // done and the rerun must leave the result alone.
    for (int stop = 0; stop <= 3; ++stop) {
      const std::string context = std::string(scenario.name) + ", stopped after " + std::to_string(stop);
      const test::TempFolder folder;
      const auto target = scenario.prepare(folder);
      try {
        scenario.run(target, [stop](int step) {
          // Throwing unwinds the stack, so destructors still run here; the kill test covers the
          // end without them.
          if (step == stop) throw stop;
        });
      } catch (int) {
      }
      platform::FaultInjectingFileOperations counting(false);
      {
        // Installed only around the recovery, so the list of calls checked below holds nothing
        // from the interrupted run.
        const platform::FileOperationsOverride installed(counting);
        expectCompleted(scenario, target, context);
      }
      // From step 2 on the new document is already in place, so recovery may not write it again.
      // For save.yorl the check rejects any write to a file directly inside save.yorl.tmp.
      if (stop >= 2) {
        auto staged = target;
        // Appends to the file name itself; the / operator would name a child of the target
        // instead.
        staged += ".tmp";
        for (const auto& call : counting.calls()) {
          EXPECT_FALSE(call.name == "write" && call.path.parent_path() == staged) << context << ": rewritten";
        }
      }
    }
  }
}

TEST(MigrationCrash, KilledAtEveryFileCall) {
  for (const MigrationScenario& scenario : kMigrationScenarios) {
    std::size_t calls = 0;
    {
      const test::TempFolder folder;
      const auto target = scenario.prepare(folder);
      platform::FaultInjectingFileOperations counting(false);
      const platform::FileOperationsOverride installed(counting);
      scenario.run(target, {});
      calls = counting.calls().size();
    }
    // Without a lower bound a count of zero would skip the loop below and the test would pass
    // having killed nothing.
    ASSERT_GT(calls, 10u) << scenario.name;
    // Call numbers start at 1, so the range covers the first call through the last one counted.
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario.name) + ", kill at call " + std::to_string(k);
      const test::TempFolder folder;
      const auto target = scenario.prepare(folder);
      // The kill must take a process of its own. The fault is installed in the child's memory
      // only, so the parent recovers with ordinary file calls.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::FaultInjectingFileOperations killing(Fault::kill, k, false);
        const platform::FileOperationsOverride installed(killing);
        try {
          scenario.run(target, {});
        } catch (...) {
        }
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << context;
      expectCompleted(scenario, target, context);
    }
  }
}

// Exporting a slot's text save over an earlier export converts it into the export file under a journal.
std::filesystem::path exportOf(const test::TempFolder& folder) {
  folder.write("slots/slot-3/save.yorl", kSource);
  folder.write("exports/slot.orvane", kOccupant);
  return folder.root() / "exports" / "slot.orvane";
}

// Ignores the progress callback, so this operation can be interrupted only through its file calls,
// not by a throwing step.
void exportTextSlot(const std::filesystem::path& target, const MigrationProgress&) {
  // Two levels up from root/exports/slot.orvane is the root that holds the slots.
  const auto root = target.parent_path().parent_path();
  exportSave(saveSlotPath(SaveSlots{root}, 2), target, test::savingDatabase(), readSaveFileIfPresent(target),
             test::kMigrationZone, "orvane", 31);
}

const MigrationScenario kExportScenario = {"export over an earlier export", exportOf, exportTextSlot,
                                           test::candidateOf(kSource, std::nullopt)};

constexpr std::string_view kCompletesAtLoad = "will complete the next time this save is loaded.";

TEST(MigrationCrash, AFailureOnceTheJournalNamesTheChangeSaysTheNextLoadCompletesIt) {
  // A load, an import into an empty slot (no file a load could open until the target is written) and an export;
  // the other installs take the same path as the import.
  for (const MigrationScenario* scenario : {&kMigrationScenarios[0], &kMigrationScenarios[1], &kExportScenario}) {
    std::size_t calls = 0;
    {
      const test::TempFolder folder;
      const auto target = scenario->prepare(folder);
      platform::FaultInjectingFileOperations counting(false);
      const platform::FileOperationsOverride installed(counting);
      scenario->run(target, {});
      calls = counting.calls().size();
    }
    std::size_t told = 0;
    std::size_t plain = 0;
    for (std::size_t k = 1; k <= calls; ++k) {
      const std::string context = std::string(scenario->name) + ", failure at call " + std::to_string(k);
      const test::TempFolder folder;
      const auto target = scenario->prepare(folder);
      // Read before the fault is installed, so this read neither fails nor shifts the call
      // numbers.
      const SaveFileVersion before = readSaveFileIfPresent(target);
      std::string english;
      std::string german;
      {
        platform::FaultInjectingFileOperations failing(Fault::fail, k, false);
        const platform::FileOperationsOverride installed(failing);
        try {
          scenario->run(target, {});
        } catch (const std::exception& error) {
          // A non-empty text also marks that the operation failed; both languages are taken from
          // the same exception while it is still alive.
          english = error.what();
          german = exceptionText(error).render(test::shippedCatalogs().fixedLanguage("de"));
        }
      }
      // The operation got over this failed call without an error, so there is no message to judge.
      if (english.empty()) continue;
      platform::FaultInjectingFileOperations passing(false);
      const platform::FileOperationsOverride installed(passing);
      const SaveFileVersion held = readSaveFileIfPresent(target);
      const bool pending = !test::journalOf(target).empty();
      // The promise holds only if a journal is pending and there is a file to load. In the empty
      // slot a failure before the target is written therefore counts as plain, even with a
      // journal.
      if (pending && held.present) {
        ++told;
        EXPECT_TRUE(english.starts_with("The save change could not be finished now") &&
                    english.find(kCompletesAtLoad) != std::string::npos)
            << context << ": " << english;
        EXPECT_NE(german.find("wird beim nächsten Laden dieses Spielstands abgeschlossen"), std::string::npos)
            << context << ": " << german;
        // The target must be whole at any moment: either the old file untouched or the finished
        // document.
        EXPECT_TRUE(held == before || held.bytes == scenario->expected) << context;
        // Recovers by loading instead of repeating the scenario, because a load is what the
        // message promises, for the export file too.
        ASSERT_NO_THROW(test::loadSlot(target)) << context;
        EXPECT_EQ(fileBytes(target), scenario->expected) << context;
        EXPECT_EQ(test::journalOf(target), "") << context;
      } else {
        ++plain;
        EXPECT_EQ(english.find(kCompletesAtLoad), std::string::npos) << context << ": " << english;
      }
    }
    // Both kinds of failure must have occurred, or one branch above would have gone unchecked.
    EXPECT_GT(told, 0u) << scenario->name;
    EXPECT_GT(plain, 0u) << scenario->name;
  }
}

// Whatever stops a change the journal already names (a library's error, an untranslated text of ours), the player
// hears in the game's words that the next load completes it, and that the session log names the cause.
TEST(MigrationCrash, AFailureWithoutWordsOnceTheJournalNamesTheChangeIsToldInTheGamesWords) {
  const std::pair<const char*, const char*> told[] = {
      {"en",
       "The save change could not be finished now, but it is already recorded and will complete the next time this "
       "save is loaded. The session log names the cause."},
      {"de",
       "Die Änderung am Spielstand konnte jetzt nicht abgeschlossen werden, ist aber bereits festgehalten und wird "
       "beim "
       "nächsten Laden dieses Spielstands abgeschlossen. Das Sitzungsprotokoll nennt die Ursache."},
  };
  for (const test::ErrorKind& kind : test::errorKinds()) {
    SCOPED_TRACE(kind.name);
    const MigrationScenario& scenario = kMigrationScenarios[0];
    const test::TempFolder folder;
    const auto target = scenario.prepare(folder);
    try {
      scenario.run(target, [&kind](int step) {
        // At step 2 the journal is still pending, so whatever is thrown here has to reach the
        // player as the recorded-change message.
        if (step == 2) kind.raise();
      });
      ADD_FAILURE() << "the change went through";
    } catch (const std::exception& error) {
      for (const auto& [language, sentence] : told) {
        EXPECT_EQ(exceptionText(error).render(test::shippedCatalogs().fixedLanguage(language)), sentence) << language;
      }
    }
    expectCompleted(scenario, target, kind.name);
  }
}

}  // namespace
}  // namespace yorl
