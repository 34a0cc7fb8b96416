// Child process layer: arguments pass literally (no shell), input arrives whole, exit codes and
// termination are reported, and a dead reader makes writes fail instead of ending the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/child_process.h"

namespace yorl::platform {
namespace {

// Runs small shell scripts as children and judges them by their exit codes, the files they leave
// and the time they take. A full run goes through prepare, start, closeChildEnds, writeInput,
// closeInput, waitForExit and release, in that order. Each test gets its own temporary folder,
// which is also the child's working folder, so relative names in a script land where read looks
// for them.
class ChildProcessTest : public ::testing::Test {
 protected:
  std::filesystem::path folder;

  void SetUp() override {
    std::random_device device;
    folder = std::filesystem::temp_directory_path() / ("orvane-child-" + std::to_string(device()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The temporary stream closes at the end of its statement; a script still open for writing could
  // not be executed.
  std::filesystem::path script(const std::string& name, const std::string& body) {
    const auto path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  }

  std::string read(const std::string& name) {
    std::ifstream in(folder / name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static bool prepare(PipedChildProcess& child) {
    return child.preparePipe() && child.prepareNullDevice() && child.prepareHandles();
  }
};

TEST_F(ChildProcessTest, PassesArgumentsLiterallyAndFeedsTheInput) {
  // The brackets keep argument borders visible, so the empty fourth argument still shows as <>.
  const auto program =
      script("echo", "for a in \"$@\"; do printf '<%s>' \"$a\" >> args; done\ncat > input\npwd > where\nexit 3\n");
  PipedChildProcess child;
  ASSERT_TRUE(prepare(child));
  ASSERT_TRUE(child.start(program, {"two words", "; rm -rf x", "$(id)", ""}, folder));
  child.closeChildEnds();
  const std::string input(100000, 'z');  // more than a pipe holds at once
  EXPECT_EQ(child.writeInput(input), input.size());
  // The script's cat ends only at end of input, so waiting before this close would never return.
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 3);
  child.release();
  EXPECT_EQ(read("args"), "<two words><; rm -rf x><$(id)><>");
  EXPECT_EQ(read("input"), input);
  EXPECT_EQ(read("where"), folder.string() + "\n");
}

TEST_F(ChildProcessTest, TerminatedChildReportsItsSignalAndWritesFail) {
  // With exec, sleep takes over the shell's process, so the kill reaches the sleeper itself and
  // leaves no orphan.
  const auto program = script("sleeper", "exec sleep 30\n");
  PipedChildProcess child;
  ASSERT_TRUE(prepare(child));
  ASSERT_TRUE(child.start(program, {}, folder));
  child.closeChildEnds();
  child.terminate();
  // A death by signal is reported as 128 plus its number: SIGKILL is 9, giving 137.
  EXPECT_EQ(child.waitForExit(), 128 + 9);
  EXPECT_LT(child.writeInput(std::string(200000, 'a')), 200000u) << "writing to a dead child fails quietly";
  child.release();
  child.terminate();  // after release: nothing happens
}

TEST_F(ChildProcessTest, RefusesRelativeAndNonExecutablePrograms) {
  PipedChildProcess relative;
  ASSERT_TRUE(prepare(relative));
  EXPECT_FALSE(relative.start("sh", {"-c", "true"}, folder));
  // Has the same first line as a working script but no execute permission, which script() would
  // have added.
  const auto plain = folder / "plain";
  std::ofstream(plain) << "#!/bin/sh\n";
  PipedChildProcess notExecutable;
  ASSERT_TRUE(prepare(notExecutable));
  EXPECT_FALSE(notExecutable.start(plain, {}, folder));
  PipedChildProcess unprepared;
  EXPECT_FALSE(unprepared.start("/bin/true", {}, folder));
}

TEST_F(ChildProcessTest, DestroyingARunningChildEndsAndReapsIt) {
  const auto program = script("sleeper", "exec sleep 30\n");
  const auto before = std::chrono::steady_clock::now();
  {
    PipedChildProcess child;
    ASSERT_TRUE(prepare(child));
    ASSERT_TRUE(child.start(program, {}, folder));
  }
  // The sleeper would run for 30 seconds, so finishing within 10 shows that the destructor ended
  // it instead of waiting it out.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

}  // namespace
}  // namespace yorl::platform
