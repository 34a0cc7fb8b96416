// The content identity: the same for the same files wherever they lie, another for any change of a file the load
// reads, the same whatever stray file lies beside them, and none when the folder changes while the load reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

#include <vector>

#include "content/content_identity.h"
#include "platform/bounded_file.h"
#include "temp_folder.h"

namespace yorl {
namespace {

void put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A small data folder of files the load reads: the script packages, a table, a catalog in a folder below, an empty
// table, a table read in several pieces; and a sound pack, which the load does not read.
void fillFolder(const std::filesystem::path& folder) {
  put(folder / "script_packages.json", "{}");
  put(folder / "moves.txt", "tackle|35\ngrowl|40\n");
  put(folder / "locales" / "en" / "save.json", "{\"save.slot\": 1}\n");
  put(folder / "rooms.txt", "");
  put(folder / "actors.txt", std::string(200000, 'a'));
  put(folder / "audio" / "pack.txt", "cry.1|1.wav\n");
}

std::string identityOf(const std::filesystem::path& folder) {
  return loadWithContentIdentity(folder, [] {});
}

// A file of `size` bytes that takes no room.
void sparse(const std::filesystem::path& file, std::uintmax_t size) {
  put(file, "");
  std::filesystem::resize_file(file, size);
}

TEST(ContentIdentity, TheSameFilesGiveTheSameIdentityAndAnyChangeAnother) {
  testing::TempFolder base;
  fillFolder(base.root());
  const std::string identity = identityOf(base.root());
  ASSERT_EQ(identity.size(), 64u);
  EXPECT_EQ(identityOf(base.root()), identity);
  EXPECT_EQ(dataFolderDigest(base.root()), identity);
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> change;
    bool same;
  } cases[] = {
      {"a fresh copy of the same files", [](const std::filesystem::path&) {}, true},
      {"one byte of a table", [](const std::filesystem::path& f) { put(f / "moves.txt", "tackle|36\ngrowl|40\n"); },
       false},
      {"bytes moved from one file to the next",
       [](const std::filesystem::path& f) {
         put(f / "moves.txt", "tackle|35\ngrowl|40");
         put(f / "rooms.txt", "\n");
       },
       false},
      {"a table added", [](const std::filesystem::path& f) { put(f / "items.txt", ""); }, false},
      {"a table removed", [](const std::filesystem::path& f) { std::filesystem::remove(f / "rooms.txt"); }, false},
      {"a table renamed",
       [](const std::filesystem::path& f) { std::filesystem::rename(f / "rooms.txt", f / "items.txt"); }, false},
      {"one byte of a file far past its first piece",
       [](const std::filesystem::path& f) { put(f / "actors.txt", std::string(199999, 'a') + "b"); }, false},
      {"one byte of the script packages", [](const std::filesystem::path& f) { put(f / "script_packages.json", "[]"); },
       false},
      {"a catalog added in a folder further down",
       [](const std::filesystem::path& f) { put(f / "locales" / "de" / "audio" / "x.json", ""); }, false},
      {"a table moved into a folder",
       [](const std::filesystem::path& f) { std::filesystem::rename(f / "rooms.txt", f / "locales" / "rooms.txt"); },
       false},
      // The sound and music packs are the audio thread's: no content depends on them, and it reads them itself.
      {"a file added to the sound pack", [](const std::filesystem::path& f) { put(f / "audio" / "1.wav", "RIFF"); },
       true},
      {"the sound pack's index changed", [](const std::filesystem::path& f) { put(f / "audio" / "pack.txt", ""); },
       true},
      // Only what the load reads is what it loaded: a stray file beside it, of whatever size or kind, is not opened.
      {"a stray text beside the tables", [](const std::filesystem::path& f) { put(f / "notes.md", "x"); }, true},
      {"a stray FIFO beside the tables",
       [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo((f / "stray.txt.part").c_str(), 0600), 0); }, true},
      {"a stray FIFO among the catalogs",
       [](const std::filesystem::path& f) {
         ASSERT_EQ(::mkfifo((f / "locales" / "en" / "stray.tmp").c_str(), 0600), 0);
       },
       true},
      {"a stray file of 4 GiB",
       [](const std::filesystem::path& f) { sparse(f / "stray.bin", std::uintmax_t{4} << 30); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder copy;
    fillFolder(copy.root());
    c.change(copy.root());
    // Opening a stray FIFO or reading the stray 4 GiB would be refused and logged, and leave no identity.
    std::vector<std::string> refused;
    platform::setFileRefusalLog([&refused](const std::string& line) { refused.push_back(line); });
    const std::string changed = identityOf(copy.root());
    platform::setFileRefusalLog(nullptr);
    EXPECT_TRUE(refused.empty()) << ::testing::PrintToString(refused);
    EXPECT_EQ(changed.size(), 64u);
    EXPECT_EQ(changed == identity, c.same);
  }
}

// A file the load reads that the reader refuses leaves the content without an identity.
TEST(ContentIdentity, ARefusedFileOfTheLoadLeavesNoIdentity) {
  testing::TempFolder folder;
  fillFolder(folder.root());
  std::filesystem::remove(folder.path("rooms.txt"));
  ASSERT_EQ(::mkfifo(folder.path("rooms.txt").c_str(), 0600), 0);
  EXPECT_EQ(identityOf(folder.root()), "");
  std::filesystem::remove(folder.path("rooms.txt"));
  sparse(folder.path("rooms.txt"), platform::fileBound(platform::FileKind::dataTable) + 1);
  EXPECT_EQ(identityOf(folder.root()), "");
}

TEST(ContentIdentity, AFolderChangedWhileItLoadsHasNoIdentity) {
  testing::TempFolder folder;
  fillFolder(folder.root());
  const std::string before = identityOf(folder.root());
  // Even a file written back with the bytes it had: the load may have read something else in between.
  const std::string rewritten =
      loadWithContentIdentity(folder.root(), [&] { put(folder.path("moves.txt"), "tackle|35\ngrowl|40\n"); });
  EXPECT_EQ(rewritten, "");
  EXPECT_EQ(loadWithContentIdentity(folder.root(), [&] { put(folder.path("items.txt"), "x"); }), "");
  EXPECT_EQ(identityOf(folder.path("absent")), "");
  // Whatever the load left is the content of the next load, which names it again.
  EXPECT_NE(identityOf(folder.root()), "");
  EXPECT_NE(identityOf(folder.root()), before);
  // A failed load passes its error on.
  EXPECT_THROW(loadWithContentIdentity(folder.root(), [] { throw std::runtime_error("refused"); }), std::runtime_error);
}

}  // namespace
}  // namespace yorl
