// The per-user data folder follows the XDG rules; the program folder; programs on the search path.
#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace yorl::platform {
namespace {

using test::ScopedEnv;

TEST(UserFolder, FollowsXdgDataHomeOrTheHomeFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/Orvane"},
      // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
      {"relative/xdg", "/home/p", "/home/p/.local/share/Orvane"},
      {nullptr, "/home/p", "/home/p/.local/share/Orvane"},
      {"", "/home/p", "/home/p/.local/share/Orvane"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(userDataFolder("Orvane"), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
}

// Files the player keeps start in the documents folder the user directories name, when it is there; else at home.
TEST(UserFolder, DocumentsFolderIsTheNamedOneThatExistsElseHome) {
  test::TempFolder temp;
  const std::filesystem::path home = temp.path("home");
  std::filesystem::create_directories(home / "Dokumente");
  std::filesystem::create_directories(temp.path("elsewhere/Papers"));
  struct Case {
    const char* what;
    std::string lines;  // of the user directories file; empty: no file
    bool relativeConfig;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"no file", "", false, home},
      {"below home", "# written by the desktop\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, home / "Dokumente"},
      {"absolute",
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"" + temp.path("elsewhere/Papers").string() + "\"\n",
       false, temp.path("elsewhere/Papers")},
      {"closing separator", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente/\"\n", false, home / "Dokumente"},
      {"missing folder", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", false, home},
      {"commented out", "#XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, home},
      {"not the home variable", "XDG_DOCUMENTS_DIR=\"$HOMEDIR/Dokumente\"\n", false, home},
      {"unquoted", "XDG_DOCUMENTS_DIR=$HOME/Dokumente\n", false, home},
      // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say: the file is looked for in ~/.config.
      {"relative config home", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, home},
  };
  for (const Case& c : cases) {
    const std::filesystem::path config = temp.path(std::string("config-") + c.what);
    std::filesystem::create_directories(config);
    if (!c.lines.empty()) temp.write(config / "user-dirs.dirs", c.lines);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.relativeConfig ? "relative/config" : config.c_str());
    ScopedEnv homeVariable("HOME", home.c_str());
    EXPECT_EQ(documentsFolder(), c.expected) << c.what;
  }
}

// The user directories file is read only when it is a regular file of bounded size: anything else there (a pipe that
// nobody writes, a device, a file too large to be one) starts the player at home at once, while a link to a real file
// is followed.
TEST(UserFolder, DocumentsFolderReadsOnlyABoundedRegularFile) {
  test::TempFolder temp;
  const std::filesystem::path home = temp.path("home");
  std::filesystem::create_directories(home / "Dokumente");
  const std::string line = "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
  temp.write("real-user-dirs", line);
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& file)> make;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"link to a regular file",
       [&](const std::filesystem::path& file) { std::filesystem::create_symlink(temp.path("real-user-dirs"), file); },
       home / "Dokumente"},
      {"pipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, home},
      {"link to a device",
       [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/null", file); }, home},
      {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }, home},
      // The line would name the folder, but only past the size a user directories file has.
      {"too large",
       [&](const std::filesystem::path& file) { temp.write(file, std::string(64 * 1024, '#') + "\n" + line); }, home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path config = temp.path(std::string("config-") + c.what);
    std::filesystem::create_directories(config);
    const std::filesystem::path file = config / "user-dirs.dirs";
    c.make(file);
    ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
    ScopedEnv homeVariable("HOME", home.c_str());
    std::future<std::filesystem::path> found = std::async(std::launch::async, [] { return documentsFolder(); });
    // A hang guard only: a reader left waiting for a writer of the pipe is let go, and the case fails.
    if (found.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "the documents folder was still being looked for";
      const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(found.get(), c.expected);
  }
}

TEST(UserFolder, ProgramFolderHoldsThisExecutable) {
  const auto folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(folder / std::filesystem::read_symlink("/proc/self/exe").filename()));
}

TEST(InstalledProgram, FoundOnlyThroughAbsoluteSearchPathEntries) {
  ScopedEnv path("PATH", "relative/bin::/nonexistent:/bin:/usr/bin");
  const auto shell = findInstalledProgram("sh");
  ASSERT_FALSE(shell.empty());
  EXPECT_TRUE(shell.is_absolute());
  EXPECT_TRUE(findInstalledProgram("no-such-program-orvane").empty());
  EXPECT_TRUE(findInstalledProgram("bin/sh").empty());
  EXPECT_TRUE(findInstalledProgram("").empty());
  ScopedEnv empty("PATH", "relative/bin");
  EXPECT_TRUE(findInstalledProgram("sh").empty());
}

}  // namespace
}  // namespace yorl::platform
