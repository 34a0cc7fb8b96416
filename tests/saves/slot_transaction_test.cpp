// The slot transaction: its lock, stale and foreign staging folders, pending journals, commit order and file states.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_operations.h"
#include "save_test_support.h"
#include "saves/slot_transaction.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::fileBytes;
using test::thrownText;

constexpr const char* kBusy = "A temporary save location is already in use. Please try again later.";

// Members are initialised in declaration order, so folder has to stay first: target and staging
// are both built from it.
struct TransactionTest : ::testing::Test {
  test::TempFolder folder;
  std::filesystem::path target = folder.path("save.yorl");
  std::filesystem::path staging = folder.path("save.yorl.tmp");

  // Runs one whole transaction and gives back the text of what it threw, or an empty string when
  // nothing was thrown. The transaction is local to the lambda, so its destructor has run before
  // this returns and callers can check at once what is left.
  std::string store(const std::string& bytes, bool migrating = false) {
    return thrownText([&] {
      SlotTransaction transaction(target, migrating);
      writeFileBytes(transaction.payload(), bytes);
      transaction.commit();
    });
  }
};

TEST_F(TransactionTest, CommitReplacesTheTargetAndLeavesNothingBeside) {
  folder.write("save.yorl", "old");
  EXPECT_EQ(store("new"), "");
  EXPECT_EQ(fileBytes(target), "new");
  EXPECT_FALSE(std::filesystem::exists(staging));
  EXPECT_FALSE(std::filesystem::exists(folder.path("save.yorl.lock")));
}

TEST_F(TransactionTest, WithoutACommitTheTargetStaysAndEverythingIsRemoved) {
  folder.write("save.yorl", "old");
  {
    SlotTransaction transaction(target);
    writeFileBytes(transaction.payload(), "new");
    EXPECT_TRUE(std::filesystem::exists(folder.path("save.yorl.lock")));
  }
  EXPECT_EQ(fileBytes(target), "old");
  EXPECT_FALSE(std::filesystem::exists(staging));
  EXPECT_FALSE(std::filesystem::exists(folder.path("save.yorl.lock")));
}

TEST_F(TransactionTest, ASecondTransactionOnTheTargetIsBusyAndTheFirstGoesOn) {
  SlotTransaction first(target);
  // The first transaction is still open here. The refused constructor must leave the first one's
  // staging folder and lock usable, which the write and commit that follow show.
  EXPECT_EQ(thrownText([&] { SlotTransaction second(target); }), kBusy);
  writeFileBytes(first.payload(), "first");
  first.commit();
  EXPECT_EQ(fileBytes(target), "first");
}

TEST_F(TransactionTest, ALockFileLeftByADeadProcessDoesNotBlock) {
  // The file exists but no process holds it, so its presence alone must not count as a lock in
  // use.
  folder.write("save.yorl.lock", "");
  EXPECT_EQ(store("new"), "");
  EXPECT_FALSE(std::filesystem::exists(folder.path("save.yorl.lock")));
}

TEST_F(TransactionTest, StagingLeftoversAreClearedOnlyWhenTheyHoldAPayloadAlone) {
  const struct {
    const char* name;
    std::function<void()> leave;
    std::string error;
    bool stagingStays;
  } cases[] = {
      {"partial payload", [&] { folder.write("save.yorl.tmp/payload", "par"); }, "", false},
      {"empty folder", [&] { std::filesystem::create_directories(staging); }, "", false},
      {"foreign file", [&] { folder.write("save.yorl.tmp/notes.txt", "mine"); },
       "Unexpected save staging contents: " + staging.string(), true},
      {"file in its place", [&] { folder.write("save.yorl.tmp", "x"); }, "Invalid save staging directory", true},
  };
  for (const auto& c : cases) {
    // Two rows leave their staging path behind. Without this, the folder with notes.txt from the
    // third row would still be there when the fourth writes a plain file at the same path.
    std::filesystem::remove_all(staging);
    folder.write("save.yorl", "old");
    c.leave();
    EXPECT_EQ(store("new"), c.error) << c.name;
    // An empty error stands for a successful save, so it also decides the expected target: new
    // after a commit, old after a refusal.
    EXPECT_EQ(fileBytes(target), c.error.empty() ? "new" : "old") << c.name;
    EXPECT_EQ(std::filesystem::exists(staging), c.stagingStays) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder.path("save.yorl.lock"))) << c.name;
  }
  EXPECT_EQ(fileBytes(folder.path("save.yorl.tmp")), "x");
}

TEST_F(TransactionTest, APendingJournalBlocksAllButTheMigration) {
  folder.write("save.yorl.migration", "");
  EXPECT_EQ(store("a"), "");
  // The empty journal above did not block. With bytes in it the journal is pending: b is refused
  // and the target keeps a, while the same call with migrating set stores c.
  folder.write("save.yorl.migration", "{}");
  EXPECT_EQ(store("b"), "Complete the pending save migration before modifying this slot");
  EXPECT_EQ(fileBytes(target), "a");
  EXPECT_EQ(store("c", true), "");
  EXPECT_EQ(fileBytes(target), "c");
}

TEST_F(TransactionTest, FoldersWhereFilesBelongAreRefused) {
  std::filesystem::create_directories(target);
  EXPECT_EQ(store("x"), "The selected path is not a regular file.");
  // This removes a folder only when it is empty and throws otherwise, so it would also fail if the
  // refused store had put something inside.
  std::filesystem::remove(target);
  std::filesystem::create_directories(folder.path("save.yorl.lock"));
  EXPECT_EQ(store("x"), "The selected path is not a regular file.");
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(TransactionTest, CommitFlushesThePayloadBeforeTheMoveAndTheFolderAfterIt) {
  platform::FaultInjectingFileOperations calls;
  {
    const platform::FileOperationsOverride installed(calls);
    ASSERT_EQ(store("new"), "");
  }
  std::vector<std::string> order;
  for (const auto& call : calls.calls()) {
    // A rename is recorded under its destination, so the move of the payload reads as "rename
    // save.yorl".
    if (call.name == "sync" || call.name == "rename") order.push_back(call.name + " " + call.path.filename().string());
  }
  const std::string folderName = folder.root().filename().string();
  EXPECT_EQ(order, (std::vector<std::string>{"sync payload", "rename save.yorl", "sync " + folderName}));
}

TEST_F(TransactionTest, AFailedFlushNeverMovesThePayload) {
  folder.write("save.yorl", "old");
  // One-based number of the first sync, as the fault position counts calls; zero means not found
  // yet and keeps the loop going. A sync at index 4 gives 5.
  std::size_t syncCall = 0;
  {
    platform::FaultInjectingFileOperations counting;
    const platform::FileOperationsOverride installed(counting);
    ASSERT_EQ(store("new"), "");
    for (std::size_t at = 0; at < counting.calls().size() && syncCall == 0; ++at) {
      if (counting.calls()[at].name == "sync") syncCall = at + 1;
    }
  }
  // The failing run must start from the same files as the counting run, or the call number found
  // there could point at a different call.
  folder.write("save.yorl", "old");
  platform::FaultInjectingFileOperations failing(platform::FaultInjectingFileOperations::Fault::fail, syncCall);
  const platform::FileOperationsOverride installed(failing);
  EXPECT_EQ(store("new"), "The save could not be stored durably on this device.");
  EXPECT_EQ(fileBytes(target), "old");
}

TEST(FileStates, AbsentAndEmptyAreDifferentStates) {
  const test::TempFolder folder;
  const auto file = folder.path("save.yorl");
  const LocalizedText changed = localizedText("test.changed", "changed", {});
  // Neither state has bytes, so the flag has to tell them apart: a missing file is a change from
  // {true, ""}, and an empty file is a change from the default state.
  const SaveFileVersion absent{};
  const SaveFileVersion empty{true, ""};
  EXPECT_EQ(readSaveFileIfPresent(file), absent);
  EXPECT_EQ(thrownText([&] { requireFileState(file, absent, changed); }), "");
  EXPECT_EQ(thrownText([&] { requireFileState(file, empty, changed); }), "changed");
  folder.write("save.yorl", "");
  EXPECT_EQ(readSaveFileIfPresent(file), empty);
  EXPECT_EQ(thrownText([&] { requireFileState(file, absent, changed); }), "changed");
  // The file is empty at this point while x is expected, so each of the three checks must refuse
  // with the wording of its own command.
  const SaveFileVersion other{true, "x"};
  EXPECT_EQ(thrownText([&] {
              SlotExpectation{file, other}.requireUnchangedForSave();
            }),
            "The save slot has changed. Load the newer save or select a save slot again.");
  EXPECT_EQ(thrownText([&] {
              SlotExpectation{file, other}.requireUnchangedForLoad();
            }),
            "The save has changed. Please select it again.");
  EXPECT_EQ(thrownText([&] {
              SlotExpectation{file, other}.requireUnchangedForRename();
            }),
            "The save has changed. Please select Rename again.");
}

}  // namespace
}  // namespace yorl
