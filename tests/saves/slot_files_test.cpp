// Slot paths, whole reads under the 16 MiB limit, name files and the link check of save paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "save_test_support.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::thrownText;

TEST(SaveSlotPaths, EachSlotHasItsFileAndSlotFiveIsUnknown) {
  const SaveSlots slots{"/games/orvane"};
  const struct {
    unsigned slot;
    const char* file;
  } cases[] = {{0, "/games/orvane/save.yorl"},
               {1, "/games/orvane/slots/slot-2/save.yorl"},
               {2, "/games/orvane/slots/slot-3/save.yorl"},
               {3, "/games/orvane/slots/slot-4/save.yorl"},
               {4, "/games/orvane/slots/slot-5/save.yorl"}};
  for (const auto& c : cases) EXPECT_EQ(saveSlotPath(slots, c.slot), c.file) << c.slot;
  EXPECT_THROW(saveSlotPath(slots, 5), std::out_of_range);
  EXPECT_EQ(thrownText([&] { saveSlotPath(slots, 5); }), "Unknown save slot.");
}

TEST(SaveBytes, ReadsUpToSixteenMebibytesAndRefusesOneByteMore) {
  const test::TempFolder folder;
  const struct {
    std::size_t size;
    const char* error;
  } cases[] = {{0, ""}, {16777216, ""}, {16777217, "The save exceeds 16 MiB."}};
  for (const auto& c : cases) {
    const auto file = folder.write("save.yorl", std::string(c.size, 'x'));
    std::string read;
    EXPECT_EQ(thrownText([&] { read = readSaveBytes(file); }), c.error) << c.size;
    if (*c.error == '\0') {
      EXPECT_EQ(read.size(), c.size);
    }
  }
  EXPECT_EQ(thrownText([&] { readSaveBytes(folder.path("missing.yorl")); }), "The save could not be opened.");
  std::filesystem::create_directories(folder.path("folder.yorl"));
  EXPECT_EQ(thrownText([&] { readSaveBytes(folder.path("folder.yorl")); }), "The selected path is not a regular file.");
}

TEST(NameFiles, ReadTheFirstLineWhenItIsAValidName) {
  const test::TempFolder folder;
  const struct {
    std::string bytes;
    std::string name;
  } cases[] = {
      {"Alpha\nsecond line\n", "Alpha"},
      {"Alpha\r\nsecond line\r\n", "Alpha"},  // written on another system
      {"Alpha\r", ""},                        // a lone CR is a control character
      {"Al\tpha\n", ""},
      {std::string(192, 'n'), std::string(192, 'n')},
      {std::string(192, 'n') + "\r\n", std::string(192, 'n')},
      {std::string(193, 'n'), ""},
      {std::string(300, 'n'), ""},
      {"\xC3", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readNameFile(folder.write("slot-name.txt", c.bytes)), c.name) << c.bytes.size();
  }
  EXPECT_EQ(readNameFile(folder.path("none.txt")), "");
  folder.write("slots/slot-3/slot-name.txt", "Gamma\n");
  EXPECT_EQ(slotStoredName(SaveSlots{folder.root()}, 2), "Gamma");
}

TEST(PathLinks, ALinkAnywhereOnThePathIsRefusedAndMissingPartsPass) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("real"));
  std::filesystem::create_directory_symlink(folder.path("real"), folder.path("linked"));
  EXPECT_EQ(probePathLinks(folder.path("real/save.yorl")), 0);
  EXPECT_EQ(probePathLinks(folder.path("not/yet/there/save.yorl")), 0);
  EXPECT_EQ(probePathLinks(folder.path("linked/save.yorl")), 2);
  EXPECT_EQ(probePathLinks(folder.path("linked/deeper/missing.yorl")), 2);
  EXPECT_EQ(thrownText([&] { checkPathWithoutLinks(folder.path("linked/save.yorl")); }),
            "Choose a file path without links or redirected folders.");
  std::filesystem::create_directories(folder.path("closed/inner"));
  std::filesystem::permissions(folder.path("closed"), std::filesystem::perms::none);
  if (::geteuid() != 0) {
    EXPECT_EQ(probePathLinks(folder.path("closed/inner/save.yorl")), 1);
    EXPECT_EQ(thrownText([&] { checkPathWithoutLinks(folder.path("closed/inner/save.yorl")); }),
              "The folder " + folder.path("closed").string() + " cannot be opened: access to it is denied.");
  }
  std::filesystem::permissions(folder.path("closed"), std::filesystem::perms::owner_all);
}

// A part the walk cannot examine for its length is refused as what it is: a name longer than a folder entry takes,
// or a path longer than the system takes, however short each name on it.
TEST(PathLinks, APathTooLongForTheSystemNamesWhatIsTooLong) {
  const test::TempFolder folder;
  const std::string name = std::string(256, 'n') + ".yorl";
  EXPECT_EQ(probePathLinks(folder.path(name)), 1);
  EXPECT_EQ(thrownText([&] { checkPathWithoutLinks(folder.path(name)); }),
            "The file name is too long. Choose a shorter name.");
  std::filesystem::path deep = folder.root();
  for (int level = 0; level < 20; ++level) deep /= std::string(204, 'd');
  EXPECT_EQ(probePathLinks(deep / "save.yorl"), 1);
  EXPECT_EQ(thrownText([&] { checkPathWithoutLinks(deep / "save.yorl"); }),
            "The path of the file is too long. Choose a shorter name or a folder nearer the top.");
}

TEST(PathLinks, TheGamesOwnFolderIsExaminedFromItselfDown) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("real/home/data"));
  std::filesystem::create_directory_symlink(folder.path("real/home"), folder.path("home"));
  const auto save = folder.path("home/data/save.yorl");
  EXPECT_EQ(probePathLinks(save), 2);
  setOwnDataFolder(folder.path("home/data"));
  EXPECT_EQ(probePathLinks(save), 0);
  // A file the player chose elsewhere keeps the full check; a link inside the own folder still counts.
  EXPECT_EQ(probePathLinks(folder.path("home/export.yorl")), 2);
  std::filesystem::create_directory_symlink(folder.path("real"), folder.path("home/data/slots"));
  EXPECT_EQ(probePathLinks(folder.path("home/data/slots/slot-2/save.yorl")), 2);
  setOwnDataFolder({});
  EXPECT_EQ(probePathLinks(save), 2);
}

// Within one scope the folders above a path found free of links are not walked again, but the path itself always
// is, a folder not yet walked is, and another own data folder (which bounds the walk) forgets what was found.
TEST(PathLinks, AScopeRemembersFoldersButExaminesEveryNewPart) {
  const test::TempFolder folder;
  std::filesystem::create_directories(folder.path("real/a"));
  std::filesystem::create_directories(folder.path("real/home/data"));
  std::filesystem::create_directory_symlink(folder.path("real/a"), folder.path("real/c"));
  std::filesystem::create_directory_symlink(folder.path("real/home"), folder.path("home"));
  const LinkCheckScope scope;
  EXPECT_EQ(probePathLinks(folder.path("real/a/save.yorl")), 0);
  EXPECT_EQ(probePathLinks(folder.path("real/c/save.yorl")), 2);
  std::filesystem::create_symlink(folder.path("real/home"), folder.path("real/a/save.yorl"));
  EXPECT_EQ(probePathLinks(folder.path("real/a/save.yorl")), 2);
  setOwnDataFolder(folder.path("home/data"));
  EXPECT_EQ(probePathLinks(folder.path("home/data/save.yorl")), 0);
  setOwnDataFolder({});
  EXPECT_EQ(probePathLinks(folder.path("home/data/save.yorl")), 2);
  EXPECT_EQ(probePathLinks(folder.path("real/home/data/../data/save.yorl")), 0);
}

// The regular-file check answers from the link walk's own look at the path: inside a scope (where the folders above
// are remembered) as outside it, a file gives its size, a missing path none, and a folder, a device or a link refuse.
TEST(PathLinks, TheRegularFileCheckSaysWhatIsThereInsideAScopeAsOutside) {
  const test::TempFolder folder;
  folder.write("slot/save.yorl", "eleven byte");
  std::filesystem::create_directories(folder.path("slot/backups"));
  std::filesystem::create_symlink(folder.path("slot/save.yorl"), folder.path("slot/pointer.yorl"));
  for (const bool scoped : {false, true}) {
    std::optional<LinkCheckScope> scope;
    if (scoped) scope.emplace();
    // The folder is walked first, so inside the scope the paths below it end their walk there.
    EXPECT_EQ(thrownText([&] { checkRegularFileSize(folder.path("slot/backups")); }),
              "The selected path is not a regular file.")
        << scoped;
    EXPECT_EQ(checkRegularFileSize(folder.path("slot/save.yorl")), std::optional<std::uintmax_t>(11)) << scoped;
    EXPECT_EQ(checkRegularFileSize(folder.path("slot/backups/missing.yorl")), std::nullopt) << scoped;
    EXPECT_FALSE(checkRegularFile(folder.path("slot/save.yorl/under"))) << scoped;
    EXPECT_EQ(thrownText([&] { checkRegularFileSize("/dev/null"); }), "The selected path is not a regular file.")
        << scoped;
    EXPECT_EQ(thrownText([&] { checkRegularFile(folder.path("slot/pointer.yorl")); }),
              "Choose a file path without links or redirected folders.")
        << scoped;
  }
}

}  // namespace
}  // namespace yorl
