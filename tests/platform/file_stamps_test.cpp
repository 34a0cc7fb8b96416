// Folder stamps: unchanged while nothing below changes, changed by any write, even one that restores the bytes
// and the modification time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_stamps.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

void put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(FolderChangeStamp, AnyChangeBelowTheFolderChangesIt) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder.path("inner"));
  put(folder.path("inner/table.txt"), "one|two\n");
  const std::string stamp = platform::folderChangeStamp(folder.root());
  ASSERT_NE(stamp, "");
  EXPECT_EQ(platform::folderChangeStamp(folder.root()), stamp);
  // A folder's attributes set again (its change time moves) change nothing below it.
  std::filesystem::last_write_time(folder.path("inner"), std::filesystem::last_write_time(folder.path("inner")));
  EXPECT_EQ(platform::folderChangeStamp(folder.root()), stamp);

  // The same bytes written again and the old modification time put back: only the change time tells.
  const auto written = std::filesystem::last_write_time(folder.path("inner/table.txt"));
  put(folder.path("inner/table.txt"), "one|two\n");
  std::filesystem::last_write_time(folder.path("inner/table.txt"), written);
  const std::string rewritten = platform::folderChangeStamp(folder.root());
  EXPECT_NE(rewritten, stamp);

  put(folder.path("inner/other.txt"), "");
  EXPECT_NE(platform::folderChangeStamp(folder.root()), rewritten);
  EXPECT_EQ(platform::folderChangeStamp(folder.path("absent")), "");
}

TEST(FolderChangeStamp, TheProgramHasAStampOfItsOwn) {
  const std::string stamp = platform::programChangeStamp();
  EXPECT_NE(stamp, "");
  EXPECT_EQ(platform::programChangeStamp(), stamp);
}

}  // namespace
}  // namespace yorl
