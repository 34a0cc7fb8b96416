// The legacy data-folder move: nothing to do, the nested copy with bytes and times, refusals, and a process ended at
// every step.
#include "app/legacy_migration.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "support/temp_folder.h"

namespace yorl {
namespace {

namespace fs = std::filesystem;

// Every item below the folder: relative path to its bytes ("/" for folders) and last-write time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> treeOf(const fs::path& root) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> tree;
  // Directory links are listed but not entered, which is the iterator's default.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Keys are relative to the root, so trees under different roots can be compared:
    // share/Yorlbrook/slot1/save.yorl and its copy below share/Orvane both become
    // "slot1/save.yorl".
    const std::string key = entry.path().lexically_relative(root).string();
    if (entry.is_directory()) {
      // A folder's time stays at the default value, so comparing two trees checks that the folder
      // exists but not when it was changed.
      tree[key] = {"/", {}};
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[key] = {std::string(std::istreambuf_iterator<char>(in), {}), fs::last_write_time(entry.path())};
    }
  }
  return tree;
}

// Looks only at the direct children of the parent, which must exist, as the iterator throws
// otherwise.
std::vector<fs::path> stagingFolders(const fs::path& parent) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(parent)) {
    if (entry.path().filename().string().starts_with(".orvane-migration-")) found.push_back(entry.path());
  }
  return found;
}

// GoogleTest builds a new fixture for each test. Source and target are siblings under "share", and
// neither exists until a test or the migration creates it.
class LegacyMigrationTest : public ::testing::Test {
 protected:
  fs::path source() const { return folder_.path("share/Yorlbrook"); }
  fs::path target() const { return folder_.path("share/Orvane"); }

  void writeFile(const fs::path& path, const std::string& bytes, int hoursAgo) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    // The temporary stream above is already closed here. Setting the time before that would let
    // the final write replace it.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
  }

  void fillLegacyTree() {
    writeFile(source() / "native-speech.cfg", "rate=200\n", 5);
    // At 70000 bytes, a copy in blocks of 64 KiB needs a second, partial block of 4464 bytes.
    writeFile(source() / "slot1/save.yorl", std::string(70000, '\x01'), 30);
    writeFile(source() / "slot1/backups/a/b/deep.bin", "deep", 700);
    // These folders hold no file, so they reach the target only if folders are copied in their own
    // right.
    fs::create_directories(source() / "empty/inner");
  }

  std::string failureOf() {
    try {
      migrateLegacyDataFolder(source(), target());
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return {};
  }

  test::TempFolder folder_;
};

TEST_F(LegacyMigrationTest, NothingToMoveCreatesOrKeepsTheTarget) {
  EXPECT_FALSE(migrateLegacyDataFolder(source(), target()));
  EXPECT_TRUE(fs::is_directory(target()));
  EXPECT_TRUE(fs::is_empty(target()));
  EXPECT_TRUE(stagingFolders(target().parent_path()).empty());
  // Once the target exists, the legacy folder is left alone.
  fillLegacyTree();
  EXPECT_FALSE(migrateLegacyDataFolder(source(), target()));
  EXPECT_TRUE(fs::is_empty(target()));
}

TEST_F(LegacyMigrationTest, NestedTreeKeepsBytesAndTimes) {
  fillLegacyTree();
  const auto before = treeOf(source());
  EXPECT_TRUE(migrateLegacyDataFolder(source(), target()));
  EXPECT_EQ(treeOf(target()), before);
  // The source must still match the snapshot taken before the call: the migration copies and does
  // not empty the old folder.
  EXPECT_EQ(treeOf(source()), before);
  EXPECT_TRUE(stagingFolders(target().parent_path()).empty());
}

TEST_F(LegacyMigrationTest, RefusalsLeaveNoStagingFolder) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"link inside", [&] { fs::create_symlink(folder_.path("elsewhere"), source() / "slot1/link"); },
       "Game data migration cannot copy links or inaccessible files."},
      {"fifo inside", [&] { ::mkfifo((source() / "pipe").c_str(), 0600); },
       "Game data migration encountered an unsupported file."},
      {"target is a file", [&] { writeFile(target(), "x", 1); }, "The Orvane data folder is not a regular directory."},
      {"source is a file",
       [&] {
         // The folder has to go first, since a file cannot be opened for writing at a path that is
         // a directory.
         fs::remove_all(source());
         writeFile(source(), "x", 1);
       },
       "The previous game data folder is not a regular directory."},
      {"source is a link",
       [&] {
         fs::rename(source(), folder_.path("real"));
         fs::create_symlink(folder_.path("real"), source());
       },
       "The previous game data folder is inaccessible or contains a link."},
      {"target parent is a link",
       [&] {
         fs::create_directories(folder_.path("other"));
         fs::create_directory_symlink(folder_.path("other"), folder_.path("share/linked"));
       },
       "Game data migration requires accessible directories without links."},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_.path("share"));
    // The "source is a link" case parks the tree here, outside "share", so clearing "share" does
    // not reach it.
    fs::remove_all(folder_.path("real"));
    fillLegacyTree();
    c.arrange();
    const fs::path savedTarget =
        std::string(c.name) == "target parent is a link" ? folder_.path("share/linked/Orvane") : target();
    // Stays empty if nothing is thrown, so a missing refusal fails the comparison below.
    std::string failure;
    try {
      migrateLegacyDataFolder(source(), savedTarget);
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
    EXPECT_EQ(failure, c.error) << c.name;
    EXPECT_TRUE(stagingFolders(folder_.path("share")).empty()) << c.name;
    // Tests for a directory rather than for existence, because the "target is a file" case leaves
    // its own file at that path.
    EXPECT_FALSE(fs::is_directory(target())) << c.name;
  }
}

TEST_F(LegacyMigrationTest, ProcessEndedAtEveryStepLeavesTargetAbsentOrComplete) {
  fillLegacyTree();
  // The tree has three files and six folders, so nine entries and ten steps: stops 1 to 9 fall on
  // copied items, stop 10 on the activation.
  const auto legacy = treeOf(source());
  // Steps: one per copied item, then the activation.
  const int steps = static_cast<int>(legacy.size()) + 1;
  for (int stop = 1; stop <= steps; ++stop) {
    fs::remove_all(target());
    // Leftovers are cleared only between rounds. The retry at the end of a round runs with
    // whatever the ended child left behind.
    for (const fs::path& staging : stagingFolders(target().parent_path())) fs::remove_all(staging);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      migrateLegacyDataFolder(source(), target(), [stop](int step) {
        // _exit ends the child at once, without destructors or exit handlers, so nothing in the
        // child can tidy up the half-done copy.
        if (step == stop) ::_exit(0);
      });
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 means the callback reached this stop; 1 means the migration returned without
    // reporting that step.
    EXPECT_EQ(WEXITSTATUS(status), 0) << stop;
    if (stop < steps) {
      EXPECT_FALSE(fs::exists(target())) << stop;
    } else {
      EXPECT_EQ(treeOf(target()), legacy) << stop;
    }
    // The next start after a broken one completes the move.
    if (!fs::exists(target())) {
      EXPECT_TRUE(migrateLegacyDataFolder(source(), target()));
      EXPECT_EQ(treeOf(target()), legacy) << stop;
    }
  }
}

}  // namespace
}  // namespace yorl
