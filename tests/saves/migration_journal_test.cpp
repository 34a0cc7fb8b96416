// Loading and installing saves under the migration journal: conversion, no-op loads, journal faults and recovery.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "migration_fixture.h"
#include "saves/backup_files.h"

namespace yorl {
namespace {

using test::errorOf;
using test::fileBytes;

// Drives loads and installs in a temporary folder and compares the steps reported, the journal,
// the backups and the target. To get a half-done migration, stopAfter throws this type from the
// progress callback: after step 1 the journal is written and the slot still holds its source,
// after step 2 the target is written too. Tests then edit the files left behind and load again.
// Being a type of its own, it lets real errors pass through stopAfter's catch.
struct StopAt {
  int step;
};

// Runs the operation and stops it (as a crash would) right after the progress step.
void stopAfter(int step, const std::function<void(const MigrationProgress&)>& run) {
  try {
    // If the step is never reached, the operation simply finishes and the caller gets no sign of
    // it.
    run([step](int reached) {
      if (reached == step) throw StopAt{step};
    });
  } catch (const StopAt&) {
  }
}

class MigrationJournalTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  // Must stay below folder, whose root it uses, as members are initialised in the order they are
  // declared. Index 1 is the folder slot-2.
  std::filesystem::path slot = saveSlotPath(SaveSlots{folder.root()}, 1);
  std::string source = test::sourceText();

  void SetUp() override {
    folder.write("slots/slot-2/save.yorl", source);
    folder.write("slots/slot-2/slot-name.txt", "Beta\n");
  }
  std::string candidate() const { return test::candidateOf(source, "Beta"); }
  // Works only while a migration is pending, because parsing the empty text of a finished or
  // missing journal throws.
  nlohmann::json journal() const { return nlohmann::json::parse(test::journalOf(slot)); }
  void editJournal(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json record = journal();
    change(record);
    folder.write("slots/slot-2/save.yorl.migration", record.dump());
  }
};

TEST_F(MigrationJournalTest, LoadingATextSaveConvertsItOnce) {
  std::vector<int> steps;
  const SaveFileVersion loaded = test::loadSlot(slot, [&](int step) { steps.push_back(step); });
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(loaded.bytes, candidate());
  EXPECT_EQ(fileBytes(slot), candidate());
  EXPECT_TRUE(std::filesystem::exists(migrationJournalPath(slot)));
  EXPECT_EQ(test::journalOf(slot), "");
  const auto backups = listBackups(slot);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(fileBytes(backups[0].file), source);
  EXPECT_EQ(backups[0].name, "Beta");

  // The second load finds the current document and must report no step and add no backup.
  steps.clear();
  EXPECT_EQ(test::loadSlot(slot, [&](int step) { steps.push_back(step); }).bytes, candidate());
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(listBackups(slot).size(), 1u);
}

TEST_F(MigrationJournalTest, LoadingACurrentDocumentWritesNothing) {
  folder.write("slots/slot-2/save.yorl", candidate());
  EXPECT_EQ(test::loadSlot(slot).bytes, candidate());
  EXPECT_FALSE(std::filesystem::exists(backupFolder(slot)));
  EXPECT_FALSE(std::filesystem::exists(migrationJournalPath(slot)));
  // The slot does have a file here; the empty version passed in is what makes the load report an
  // empty slot.
  EXPECT_EQ(errorOf([&] { loadSlotSave(slot, test::saveDatabase(), {}, test::kMigrationZone, "orvane", 31, {}); }),
            "This save slot is empty.");
}

TEST_F(MigrationJournalTest, InstallingIntoAnEmptyTargetRecordsNoExpectedDigest) {
  const auto target = folder.root() / "export" / "copy.yorl";
  nlohmann::json seen;
  test::installInto(target, source, "Gamma", [&](int step) {
    // The journal has to be caught at step 1, since it is emptied again by the time the install
    // returns.
    if (step == 1) seen = nlohmann::json::parse(test::journalOf(target));
  });
  EXPECT_TRUE(seen.at("expectedDigest").is_null());
  EXPECT_EQ(listBackups(target).size(), 1u);
  EXPECT_EQ(fileBytes(target), test::candidateOf(source, "Gamma"));
  std::vector<int> steps;
  // The same install again finds its own result in the target, so it must do nothing.
  test::installInto(target, source, "Gamma", [&](int step) { steps.push_back(step); });
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(listBackups(target).size(), 1u);
}

TEST_F(MigrationJournalTest, JournalFaults) {
  // Leaves a migration pending with the slot still holding its source, and takes the backup's name
  // from the journal while it can still be read.
  const std::string backupName = [&] {
    stopAfter(1, [&](const MigrationProgress& progress) { test::loadSlot(slot, progress); });
    return journal().at("backup").get<std::string>();
  }();
  const std::string pending = test::journalOf(slot);
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string error;
  };
  // The first case pads the journal with spaces to exactly 16385 bytes: 400 bytes of journal would
  // get 15985 spaces. It stays valid JSON, so only its size can be refused. The case that succeeds
  // must stay last, because the check after the loop reads the slot it leaves.
  const Case cases[] = {
      {"16385 bytes",
       [&] { folder.write("slots/slot-2/save.yorl.migration", pending + std::string(16385 - pending.size(), ' ')); },
       "Save migration journal exceeds its limit"},
      {"automatic backup name", [&] { editJournal([](auto& j) { j["backup"] = "auto-20240101-000000-000000.yorl"; }); },
       "Invalid save migration backup name"},
      {"edited backup", [&] { folder.write("slots/slot-2/backups/" + backupName, source + " "); },
       "Save migration backup changed"},
      {"null expected digest with a present target",
       [&] { editJournal([](auto& j) { j["expectedDigest"] = nullptr; }); },
       "Save migration conflicts with the current slot. The original save is kept in the backup " + backupName + "."},
      {"missing expected digest means the source", [&] { editJournal([](auto& j) { j.erase("expectedDigest"); }); },
       "no error"},
  };
  for (const Case& c : cases) {
    // Puts all three files back before each fault, so that no case sees the damage of the one
    // before.
    folder.write("slots/slot-2/save.yorl.migration", pending);
    folder.write("slots/slot-2/backups/" + backupName, source);
    folder.write("slots/slot-2/save.yorl", source);
    c.change();
    EXPECT_EQ(errorOf([&] { test::loadSlot(slot); }), c.error) << c.name;
  }
  EXPECT_EQ(fileBytes(slot), candidate());
}

TEST_F(MigrationJournalTest, AChangedConverterDoesNotStrandTheSlot) {
  // After the journal commit: the recorded candidate can no longer be made, the slot still holds its source.
  stopAfter(1, [&](const MigrationProgress& progress) { test::loadSlot(slot, progress); });
  // The digest no longer matches anything the converter can make, so the load has to convert the
  // source again instead of failing.
  editJournal([](auto& j) { j["intent"]["candidateDigest"] = sha256Hex("an older converter's document"); });
  EXPECT_EQ(test::loadSlot(slot).bytes, candidate());
  EXPECT_EQ(test::journalOf(slot), "");

  // After the target commit: the target holds what the older converter made; it is kept as it is.
  folder.write("slots/slot-2/save.yorl", source);
  // An emptied journal counts as no pending migration, so the next load starts a new one.
  folder.write("slots/slot-2/save.yorl.migration", "");
  stopAfter(2, [&](const MigrationProgress& progress) { test::loadSlot(slot, progress); });
  // Passing 30 where the other calls pass 31 gives a valid document with different bytes.
  const std::string older =
      convertLegacySave(test::saveDatabase(), migrationSource(source), test::kMigrationZone, "orvane", 30, "Beta")
          .candidateBytes;
  folder.write("slots/slot-2/save.yorl", older);
  // The journal must name the digest of this document, so that the load recognises the target as
  // already written.
  editJournal([&](auto& j) { j["intent"]["candidateDigest"] = sha256Hex(older); });
  EXPECT_EQ(test::loadSlot(slot).bytes, older);
  EXPECT_EQ(test::journalOf(slot), "");
}

}  // namespace
}  // namespace yorl
