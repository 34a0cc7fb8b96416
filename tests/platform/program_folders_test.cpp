// The per-user data folder follows the XDG rules; the program folder; programs on the search path.
#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"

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
