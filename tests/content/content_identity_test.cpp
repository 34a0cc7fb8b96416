// The content identity: the same for the same files wherever they lie, another for any change of a file, and none
// when the folder changes while the load reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/content_identity.h"
#include "temp_folder.h"

namespace yorl {
namespace {

void put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A small data folder: a table, a catalog in a folder below, an empty file, a file read in several pieces, and a
// sound pack.
void fillFolder(const std::filesystem::path& folder) {
  put(folder / "moves.txt", "tackle|35\ngrowl|40\n");
  put(folder / "locales" / "en" / "save.txt", "save.slot=Save slot\n");
  put(folder / "empty.txt", "");
  put(folder / "long.txt", std::string(200000, 'a'));
  put(folder / "audio" / "pack.txt", "cry.1|1.wav\n");
}

std::string identityOf(const std::filesystem::path& folder) {
  return loadWithContentIdentity(folder, [] {});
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
         put(f / "empty.txt", "\n");
       },
       false},
      {"a file added", [](const std::filesystem::path& f) { put(f / "extra.txt", ""); }, false},
      {"a file removed", [](const std::filesystem::path& f) { std::filesystem::remove(f / "empty.txt"); }, false},
      {"a file renamed",
       [](const std::filesystem::path& f) { std::filesystem::rename(f / "empty.txt", f / "blank.txt"); }, false},
      {"one byte of a file far past its first piece",
       [](const std::filesystem::path& f) { put(f / "long.txt", std::string(199999, 'a') + "b"); }, false},
      // The sound and music packs are the audio thread's: no content depends on them, and it reads them itself.
      {"a file added to the sound pack", [](const std::filesystem::path& f) { put(f / "audio" / "1.wav", "RIFF"); },
       true},
      {"the sound pack's index changed", [](const std::filesystem::path& f) { put(f / "audio" / "pack.txt", ""); },
       true},
      {"a file in a folder named audio further down",
       [](const std::filesystem::path& f) { put(f / "locales" / "audio" / "x.txt", ""); }, false},
      {"a file moved into a folder",
       [](const std::filesystem::path& f) { std::filesystem::rename(f / "empty.txt", f / "locales" / "empty.txt"); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder copy;
    fillFolder(copy.root());
    c.change(copy.root());
    const std::string changed = identityOf(copy.root());
    EXPECT_EQ(changed.size(), 64u);
    EXPECT_EQ(changed == identity, c.same);
  }
}

TEST(ContentIdentity, AFolderChangedWhileItLoadsHasNoIdentity) {
  testing::TempFolder folder;
  fillFolder(folder.root());
  const std::string before = identityOf(folder.root());
  // Even a file written back with the bytes it had: the load may have read something else in between.
  const std::string rewritten =
      loadWithContentIdentity(folder.root(), [&] { put(folder.path("moves.txt"), "tackle|35\ngrowl|40\n"); });
  EXPECT_EQ(rewritten, "");
  EXPECT_EQ(loadWithContentIdentity(folder.root(), [&] { put(folder.path("new.txt"), "x"); }), "");
  EXPECT_EQ(identityOf(folder.path("absent")), "");
  // Whatever the load left is the content of the next load, which names it again.
  EXPECT_NE(identityOf(folder.root()), "");
  EXPECT_NE(identityOf(folder.root()), before);
  // A failed load passes its error on.
  EXPECT_THROW(loadWithContentIdentity(folder.root(), [] { throw std::runtime_error("refused"); }), std::runtime_error);
}

}  // namespace
}  // namespace yorl
