// Durable file storage: lock files across processes, the link probe, whole writes and replacement, and fault injection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "platform/file_operations.h"
#include "platform/file_replace.h"
#include "platform/path_links.h"
#include "support/temp_folder.h"

namespace yorl::platform {
namespace {

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FileLocks, HeldOnceAndGoneWhenReleased) {
  const test::TempFolder folder;
  const auto path = folder.path("save.yorl.lock");
  FileLock first;
  FileLock second;
  ASSERT_EQ(first.acquire(path), FileLock::Outcome::locked);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(second.acquire(path), FileLock::Outcome::busy);
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(second.acquire(path), FileLock::Outcome::locked);
  FileLock third;
  EXPECT_EQ(third.acquire(folder.path("no/such/folder/x.lock")), FileLock::Outcome::failed);
}

TEST(FileLocks, AnotherProcessHoldsItUntilItDies) {
  const test::TempFolder folder;
  const auto path = folder.path("save.yorl.lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    const char answer = held.acquire(path) == FileLock::Outcome::locked ? 'y' : 'n';
    [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  FileLock mine;
  EXPECT_EQ(mine.acquire(path), FileLock::Outcome::busy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The dead holder's file is still there but locks nothing.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(mine.acquire(path), FileLock::Outcome::locked);
  mine.release();
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Lets the first lock call find its file already unlinked, as when the holder released it between
// this opener's open and its lock.
class ReleasedBeforeLock final : public FileOperations {
 public:
  std::error_code open(const std::filesystem::path& path, OpenMode mode, FileHandle& handle) override {
    opened_ = path;
    return systemFileOperations().open(path, mode, handle);
  }
  std::error_code write(FileHandle handle, std::string_view bytes) override {
    return systemFileOperations().write(handle, bytes);
  }
  std::error_code sync(FileHandle handle) override { return systemFileOperations().sync(handle); }
  std::error_code lock(FileHandle handle) override {
    if (locks_++ == 0) std::filesystem::remove(opened_);
    return systemFileOperations().lock(handle);
  }
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return systemFileOperations().rename(from, to);
  }
  std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    return systemFileOperations().link(existing, name);
  }
  std::error_code unlink(const std::filesystem::path& path) override { return systemFileOperations().unlink(path); }
  std::error_code makeFolder(const std::filesystem::path& path) override {
    return systemFileOperations().makeFolder(path);
  }
  std::error_code removeFolder(const std::filesystem::path& path) override {
    return systemFileOperations().removeFolder(path);
  }
  void close(FileHandle handle) override { systemFileOperations().close(handle); }
  bool sameFile(FileHandle handle, const std::filesystem::path& path) override {
    return systemFileOperations().sameFile(handle, path);
  }
  int locks() const { return locks_; }

 private:
  std::filesystem::path opened_;
  int locks_ = 0;
};

TEST(FileLocks, ALockOnAFileReleasedMeanwhileIsTakenAgainOnTheNewFile) {
  const test::TempFolder folder;
  const auto path = folder.path("save.yorl.lock");
  std::ofstream(path).put('x');
  ReleasedBeforeLock calls;
  FileLock lock;
  {
    const FileOperationsOverride installed(calls);
    ASSERT_EQ(lock.acquire(path), FileLock::Outcome::locked);
  }
  EXPECT_EQ(calls.locks(), 2);
  // The lock now belongs to the file at the path, so a second holder is refused.
  FileLock other;
  EXPECT_EQ(other.acquire(path), FileLock::Outcome::busy);
}

TEST(PathLinkStates, SymbolicLinksCountAndTheStartFolderBoundsTheWalk) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("real/data"));
  std::filesystem::create_directory_symlink(folder.path("real"), folder.path("home"));
  std::filesystem::create_symlink(folder.path("real/data"), folder.path("real/data/loop"));
  const struct {
    std::filesystem::path path;
    std::filesystem::path from;
    PathLinkState state;
  } cases[] = {
      {folder.path("real/data/save.yorl"), {}, PathLinkState::none},
      {folder.path("real/data/"), {}, PathLinkState::none},
      {folder.path("home/data/save.yorl"), {}, PathLinkState::link},
      {folder.path("home/data/save.yorl"), folder.path("home/data"), PathLinkState::none},
      {folder.path("home/data/save.yorl"), folder.path("home"), PathLinkState::link},
      {folder.path("home/other/../data/save.yorl"), folder.path("home/data"), PathLinkState::none},
      {folder.path("home/save.yorl"), folder.path("home/data"), PathLinkState::link},
      {folder.path("real/data/loop/save.yorl"), folder.path("real/data"), PathLinkState::link},
      {folder.path("real/missing/deeper/save.yorl"), {}, PathLinkState::none},
  };
  for (const auto& c : cases) EXPECT_EQ(pathLinkState(c.path, c.from), c.state) << c.path << " from " << c.from;
}

// Paths already in the walk's form are taken as they are; every other one is made absolute and normal. Both must
// give what the normalisation gives, or a folder remembered under one spelling is missed (or wrongly matched) under
// another.
TEST(PathLinkStates, TheWalkFormIsTheAbsoluteNormalPathWithoutATrailingSlash) {
  const auto reference = [](const std::filesystem::path& path) {
    std::filesystem::path normal = std::filesystem::absolute(path).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
  };
  for (const char* text :
       {"/",      "/a",      "/a/b",  "/a/.b",  "/a/..b",  "/a/b..", "/...", "/a b/c", "//a", "/a//b",
        "/a/./b", "/a/../b", "/a/b/", "/a/b/.", "/a/b/..", "/..",    "/./",  "a/b",    ".",   "a/../.."}) {
    EXPECT_EQ(linkWalkPath(text).native(), reference(text).native()) << '"' << text << '"';
  }
}

// What the walk reports at the path itself stands in for a second status call, so it must be what that call would
// say: kind and size of a file, a folder, nothing for a missing path or a path under a file, and never the target of
// a link.
TEST(PathLinkStates, TheWalkGivesWhatIsAtThePathItself) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("data"));
  std::ofstream(folder.path("data/save.yorl"), std::ios::binary) << "twelve bytes";
  std::filesystem::create_symlink(folder.path("data/save.yorl"), folder.path("data/pointer"));
  const std::filesystem::path tooLong = folder.path("data/" + std::string(256, 'n'));
  const struct {
    std::filesystem::path path;
    PathLinkState state;
    PathEnd::Kind kind;
    std::uintmax_t size;
    std::error_code failure = {};  // with the path, what a walk that could not examine it names
  } cases[] = {
      {folder.path("data/save.yorl"), PathLinkState::none, PathEnd::Kind::file, 12},
      {folder.path("data"), PathLinkState::none, PathEnd::Kind::folder, 0},
      {folder.path("data/missing"), PathLinkState::none, PathEnd::Kind::absent, 0},
      {folder.path("data/save.yorl/under"), PathLinkState::none, PathEnd::Kind::absent, 0},
      {folder.path("data/pointer"), PathLinkState::link, PathEnd::Kind::absent, 0},
      {tooLong, PathLinkState::unexamined, PathEnd::Kind::absent, 0,
       std::make_error_code(std::errc::filename_too_long)},
  };
  for (const auto& c : cases) {
    PathEnd end{PathEnd::Kind::other, 99, "stale", std::make_error_code(std::errc::io_error)};
    EXPECT_EQ(pathLinkState(c.path, {}, {}, &end), c.state) << c.path;
    EXPECT_EQ(end.kind, c.kind) << c.path;
    EXPECT_EQ(end.size, c.size) << c.path;
    EXPECT_EQ(end.failure, c.failure) << c.path;
    EXPECT_EQ(end.unexamined, c.failure ? c.path : std::filesystem::path()) << c.path;
  }
}

TEST(DurableFiles, WriteFlushAndReplace) {
  const test::TempFolder folder;
  const auto target = folder.write("settings.txt", "old");
  ASSERT_FALSE(writeWholeFile(folder.path("settings.tmp"), "new"));
  EXPECT_TRUE(replaceFileDurably(folder.path("settings.tmp"), target));
  EXPECT_EQ(fileBytes(target), "new");
  EXPECT_FALSE(std::filesystem::exists(folder.path("settings.tmp")));
  EXPECT_FALSE(replaceFileDurably(folder.path("missing.tmp"), target));
  EXPECT_EQ(fileBytes(target), "new");
  EXPECT_EQ(makeFolder(folder.path("staging")), std::error_code{});
  EXPECT_EQ(makeFolder(folder.path("staging")), std::errc::file_exists);
  EXPECT_FALSE(removeFolder(folder.path("staging")));
}

TEST(FaultInjection, TheChosenCallFailsAndEveryCallIsRecorded) {
  const test::TempFolder folder;
  const auto target = folder.write("settings.txt", "old");
  ASSERT_FALSE(writeWholeFile(folder.path("settings.tmp"), "new"));
  // The calls of one replacement: open, sync (the new file), rename, open, sync (the folder).
  for (std::size_t k = 1; k <= 5; ++k) {
    FaultInjectingFileOperations calls(FaultInjectingFileOperations::Fault::fail, k);
    bool replaced = false;
    {
      const FileOperationsOverride installed(calls);
      replaced = replaceFileDurably(folder.path("settings.tmp"), target);
    }
    EXPECT_TRUE(calls.faultHappened()) << k;
    // A folder that cannot be flushed does not undo the replacement.
    EXPECT_EQ(replaced, k >= 4) << k;
    EXPECT_EQ(fileBytes(target), k >= 4 ? "new" : "old") << k;
    if (k >= 4) {
      std::filesystem::rename(target, folder.path("settings.tmp"));
      std::ofstream(target) << "old";
    }
  }
  FaultInjectingFileOperations counting;
  {
    const FileOperationsOverride installed(counting);
    ASSERT_TRUE(replaceFileDurably(folder.path("settings.tmp"), target));
  }
  std::vector<std::string> names;
  for (const auto& call : counting.calls()) names.push_back(call.name + " " + call.path.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"open settings.tmp", "sync settings.tmp", "rename settings.txt",
                                             "open " + folder.root().filename().string(),
                                             "sync " + folder.root().filename().string()}));
}

}  // namespace
}  // namespace yorl::platform
