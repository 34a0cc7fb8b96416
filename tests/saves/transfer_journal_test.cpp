// The online transfer journal file: bounded reads, the lock, expected content, archiving and links.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_lock.h"
#include "save_test_support.h"
#include "saves/transfer_journal.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::fileBytes;
using test::thrownText;

// Tests the journal file as a compare-and-replace store: a write names the content it expects and
// goes through only if the file still holds it. A missing file counts as empty content, so the
// first write expects an empty text. The tests run on a temporary folder and also cover the size
// limits, the lock file beside the journal, the archive that discarding fills, and the refusal of
// linked folders.
class TransferJournalTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  std::filesystem::path journal = folder.root() / "online-saves" / "pending.json";
};

TEST_F(TransferJournalTest, ReadsAndLimits) {
  EXPECT_EQ(readLocalJournal(journal), "");
  // A folder at the path of the journal is an error and not an empty journal. It is removed again
  // below so that a file can take its place.
  std::filesystem::create_directories(journal);
  EXPECT_EQ(thrownText([&] { readLocalJournal(journal); }), "The local save file is invalid.");
  std::filesystem::remove(journal);
  // Exactly the limit is still read, and one byte more is refused. Writing has the same limit but
  // its own message.
  folder.write("online-saves/pending.json", std::string(kTransferJournalByteLimit, 'a'));
  EXPECT_EQ(readLocalJournal(journal).size(), kTransferJournalByteLimit);
  folder.write("online-saves/pending.json", std::string(kTransferJournalByteLimit + 1, 'a'));
  EXPECT_EQ(thrownText([&] { readLocalJournal(journal); }),
            "The stored transfer exceeds 34 MiB. It remains on this device.");
  EXPECT_EQ(
      thrownText([&] { replaceLocalJournal(journal, "", std::string(kTransferJournalByteLimit + 1, 'b'), false); }),
      "The local save file is too large.");
}

TEST_F(TransferJournalTest, ReplacesOnlyTheExpectedContent) {
  replaceLocalJournal(journal, "", "stage 1", false);
  EXPECT_EQ(readLocalJournal(journal), "stage 1");
  // The file holds stage 1, so a caller that expects stage 0 is refused and the content stays.
  EXPECT_EQ(thrownText([&] { replaceLocalJournal(journal, "stage 0", "stage 2", false); }),
            "Another game window changed the local backup. Please reopen the game.");
  EXPECT_EQ(readLocalJournal(journal), "stage 1");
  {
    // Declared in an inner block, so the lock is released at its end and the same replacement
    // succeeds right after it.
    platform::FileLock other;
    auto lockFile = journal;
    lockFile += ".lock";
    ASSERT_EQ(other.acquire(lockFile), platform::FileLock::Outcome::locked);
    EXPECT_EQ(thrownText([&] { replaceLocalJournal(journal, "stage 1", "stage 2", false); }),
              "Another game window is saving. Please try again.");
  }
  replaceLocalJournal(journal, "stage 1", "stage 2", false);
  EXPECT_EQ(readLocalJournal(journal), "stage 2");
  // A finished replacement leaves no lock file behind.
  EXPECT_FALSE(std::filesystem::exists(journal.string() + ".lock"));
}

TEST_F(TransferJournalTest, DiscardArchivesTheOldContent) {
  // Discarding archives the old content even when there was none, and leaves an empty journal file
  // in place.
  replaceLocalJournal(journal, "", "", true);
  EXPECT_EQ(readLocalJournal(journal), "");
  EXPECT_TRUE(std::filesystem::exists(journal));
  const auto archive = journal.parent_path() / "discarded-transfers";
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(archive), {}), 1);
  // The empty file left by the discard satisfies an expected empty text, just as a missing file
  // does.
  replaceLocalJournal(journal, "", "pending upload", false);
  replaceLocalJournal(journal, "pending upload", "", true);
  std::set<std::string> archived;
  for (const auto& entry : std::filesystem::directory_iterator(archive)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".json")) archived.insert(fileBytes(entry.path()));
    EXPECT_TRUE(name.starts_with("journal-")) << name;
  }
  // The empty entry comes from the first discard and the other from the second, so the later
  // archive did not overwrite the earlier one.
  EXPECT_EQ(archived, (std::set<std::string>{"", "pending upload"}));
}

TEST_F(TransferJournalTest, LinkedFolderIsRefusedBeforeAnyFileIsTouched) {
  std::filesystem::create_directories(folder.root() / "real");
  std::filesystem::create_directory_symlink(folder.root() / "real", folder.root() / "online-saves");
  EXPECT_EQ(thrownText([&] { replaceLocalJournal(journal, "", "x", false); }), "The local save path contains a link.");
  // The target is still empty, so the link was noticed before a lock file or journal was created
  // through it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.root() / "real"));
}

}  // namespace
}  // namespace yorl
