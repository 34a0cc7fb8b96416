// The folder walk: what it lists and enters, and that memory running out anywhere in it is an exception the caller
// catches, where the standard library's directory iterators end the program (their step to the next entry may not
// throw).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/folder_walk.h"
#include "support/temp_folder.h"

// The sanitizer build keeps its own allocator, whose reports the suite needs: there the walk is not made to run out.
#if !defined(__SANITIZE_ADDRESS__)
#define ORVANE_FAILING_ALLOCATION 1
#endif

namespace {

// Allocations of this thread left before one fails, or none failing at -1.
thread_local long allocationsLeft = -1;

#if ORVANE_FAILING_ALLOCATION

void* allocate(std::size_t size) {
  if (allocationsLeft == 0) throw std::bad_alloc();
  if (allocationsLeft > 0) --allocationsLeft;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
#endif

}  // namespace

#if ORVANE_FAILING_ALLOCATION

// The program's allocation, replaced in this test program only so that a walk can be made to run out of memory at any
// of its allocations.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
#endif

namespace yorl {
namespace {

void put(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "x"; }

// A tree of files, folders and links, the links pointing into it.
void plantTree(const test::TempFolder& folder) {
  std::filesystem::create_directories(folder.path("inner/deeper"));
  std::filesystem::create_directories(folder.path("skipped"));
  put(folder.path("top.txt"));
  put(folder.path("inner/table.txt"));
  put(folder.path("inner/deeper/last.txt"));
  put(folder.path("skipped/hidden.txt"));
  std::filesystem::create_symlink(folder.path("top.txt"), folder.path("file-link"));
  std::filesystem::create_directory_symlink(folder.path("inner"), folder.path("folder-link"));
  std::filesystem::create_symlink(folder.path("absent"), folder.path("broken-link"));
}

// Each entry as "relative path: kind", in path order.
std::vector<std::string> described(const std::optional<std::vector<platform::FolderEntry>>& entries) {
  std::vector<std::string> lines;
  if (!entries) return {"none"};
  for (const platform::FolderEntry& entry : *entries) {
    lines.push_back(entry.relative.generic_string() + ": " +
                    (entry.folder        ? "folder"
                     : entry.regularFile ? "file"
                                         : "other"));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(FolderWalk, ListsEveryEntryAndEntersRealFoldersOnly) {
  test::TempFolder folder;
  plantTree(folder);
  const auto notSkipped = [](const platform::FolderEntry& entry) { return entry.relative != "skipped"; };
  EXPECT_EQ(described(platform::folderTree(folder.root(), notSkipped)),
            (std::vector<std::string>{"broken-link: other", "file-link: file", "folder-link: folder",
                                      "inner/deeper/last.txt: file", "inner/deeper: folder", "inner/table.txt: file",
                                      "inner: folder", "skipped: folder", "top.txt: file"}));
  EXPECT_EQ(described(platform::folderTree(folder.root())).size(), 10u);
  EXPECT_EQ(described(platform::folderEntries(folder.root())),
            (std::vector<std::string>{"broken-link: other", "file-link: file", "folder-link: folder", "inner: folder",
                                      "skipped: folder", "top.txt: file"}));
  const std::optional<std::vector<platform::FolderEntry>> inner = platform::folderEntries(folder.path("inner"));
  ASSERT_TRUE(inner.has_value());
  ASSERT_EQ(inner->size(), 2u);
  EXPECT_EQ(inner->front().path.parent_path(), folder.path("inner"));
  EXPECT_EQ(described(platform::folderTree(folder.path("absent"))), std::vector<std::string>{"none"});
  EXPECT_EQ(described(platform::folderEntries(folder.path("top.txt"))), std::vector<std::string>{"none"});
}

// Memory running out at each allocation of the walk in turn: every one is thrown to the caller, and the walk with
// enough memory lists the tree.
TEST(FolderWalk, MemoryRunningOutAnywhereInTheWalkIsThrown) {
#if !ORVANE_FAILING_ALLOCATION
  GTEST_SKIP() << "the sanitizer's allocator is not replaced";
#endif
  test::TempFolder folder;
  plantTree(folder);
  const std::size_t whole = platform::folderTree(folder.root())->size();
  int thrown = 0;
  for (long allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    std::optional<std::vector<platform::FolderEntry>> entries;
    bool ranOut = false;
    allocationsLeft = allowed;
    try {
      entries = platform::folderTree(folder.root());
    } catch (const std::bad_alloc&) {
      ranOut = true;
    }
    allocationsLeft = -1;
    if (!ranOut) {
      ASSERT_TRUE(entries.has_value());
      EXPECT_EQ(entries->size(), whole);
      break;
    }
    ++thrown;
    ASSERT_LT(allowed, 100000) << "the walk never finished";
  }
  EXPECT_GT(thrown, 10);
}

}  // namespace
}  // namespace yorl
