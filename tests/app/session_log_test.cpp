// Session log: build line, line format, replacement of an old file, the size bound, threads, the crash line.
#include "app/session_log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "app_test_support.h"

namespace yorl {
namespace {

// Drives the session log through its static calls and reads the result back from disk as raw
// bytes, so the checks see what really reached the file. Tests on the fixture work in their own
// temporary folder and call open before write: open puts the build line first, and write then adds
// one line with a tick count, a blank, the text and CR LF. What could end the process, such as a
// fatal fault, runs in a child process whose exit state or log file is examined afterwards.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only CR LF ends a line, so a lone line feed stays inside its entry. Text behind the last CR LF
// becomes an entry of its own, while a closing CR LF adds none: "a\r\n\r\nb" gives "a", "" and
// "b", and "a\r\n" gives just "a".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

// Neither "user" nor "diagnostics" is created here, so open has to make both levels itself.
class SessionLogTest : public ::testing::Test {
 protected:
  test::TempFolder temp_;
  std::filesystem::path diagnostics() const { return temp_.path() / "user" / "diagnostics"; }
  std::filesystem::path logPath() const { return diagnostics() / SessionLog::fileName(); }
};

TEST_F(SessionLogTest, OpenCreatesFolderAndStartsWithTheBuildLine) {
  SessionLog::open(diagnostics());
  SessionLog::write("INPUT 4 room=home battle=0 own=0 foe=0 waiting=0 menu=1");
  const auto all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(std::regex_match(all[0], std::regex(R"(\d+ BUILD [A-Z][a-z]{2} [ 1-3]\d \d{4} \d\d:\d\d:\d\d)")))
      << all[0];
  // The tick count is not part of buildLine: "BUILD " has 6 characters, the date 11, the blank 1
  // and the time 8, which makes 26.
  EXPECT_EQ(SessionLog::buildLine().size(), 26u);
  EXPECT_TRUE(std::regex_match(all[1], std::regex(R"(\d+ INPUT 4 room=home battle=0 own=0 foe=0 waiting=0 menu=1)")))
      << all[1];
  EXPECT_EQ(SessionLog::fileName(), "session-" + std::to_string(getpid()) + ".log");
}

TEST_F(SessionLogTest, ReplacesTheFileOfAnEarlierProcessWithTheSameId) {
  std::filesystem::create_directories(diagnostics());
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // open looks at the file.
  std::ofstream(logPath()) << "old content of another run\r\n";
  SessionLog::open(diagnostics());
  const auto all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0].find(" BUILD "), std::string::npos);
}

TEST_F(SessionLogTest, TextIsWrittenUnchanged) {
  SessionLog::open(diagnostics());
  // The bytes above ASCII must come back as they are, and the braces must not be taken for a
  // format placeholder.
  SessionLog::write("ACTION ERROR: Grüße \xE2\x80\x93 {x}");
  SessionLog::write("");
  const auto all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[1].ends_with(" ACTION ERROR: Grüße \xE2\x80\x93 {x}"));
  EXPECT_TRUE(std::regex_match(all[2], std::regex(R"(\d+ )")));
}

TEST_F(SessionLogTest, EmptiesTheFileOnceOverTwoMebibytes) {
  SessionLog::open(diagnostics());
  const std::string chunk(65536, 'x');
  // Write until the file is just over the bound; the line that crosses it is still appended.
  while (std::filesystem::file_size(logPath()) <= SessionLog::kRestartBytes) SessionLog::write(chunk);
  const auto sizeOver = std::filesystem::file_size(logPath());
  EXPECT_GT(sizeOver, SessionLog::kRestartBytes);
  // The last write began at or below the bound and added one chunk plus a short line frame, so the
  // excess stays under two chunks.
  EXPECT_LT(sizeOver, SessionLog::kRestartBytes + 2 * chunk.size());
  // The size is checked before a line is written: this write finds the file over the bound,
  // empties it and then adds its own line. The build line is not repeated.
  SessionLog::write("AUDIO ERROR: after the restart");
  const auto all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].ends_with(" AUDIO ERROR: after the restart"));
  EXPECT_EQ(all[0].find("BUILD"), std::string::npos);
}

TEST_F(SessionLogTest, ExactlyTheBoundDoesNotRestart) {
  SessionLog::open(diagnostics());
  const auto size = [&] { return std::filesystem::file_size(logPath()); };
  // What a line costs besides its text: the tick count, the blank and CR LF.
  const auto before = size();
  SessionLog::write("");
  // The frame's size is measured, not assumed, because the tick count has no fixed width; the sums
  // below need that width to stay the same during the test.
  const auto overhead = size() - before;
  while (size() + 65536 + 2 * overhead < SessionLog::kRestartBytes) SessionLog::write(std::string(65536, 'y'));
  // The loop wrote only while a chunk and two frames still fitted below the bound, so at least one
  // frame's room is left and this subtraction cannot wrap around.
  SessionLog::write(std::string(SessionLog::kRestartBytes - size() - overhead, 'z'));
  ASSERT_EQ(size(), SessionLog::kRestartBytes);
  // The check is "more than": a file of exactly the bound keeps growing.
  SessionLog::write("kept");
  EXPECT_GT(size(), SessionLog::kRestartBytes);
  EXPECT_NE(readFile(logPath()).find(" BUILD "), std::string::npos);
}

TEST_F(SessionLogTest, LinesFromManyThreadsNeverInterleave) {
  SessionLog::open(diagnostics());
  std::vector<std::thread> writers;
  for (int t = 0; t < 8; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 200; ++i) SessionLog::write("T" + std::to_string(t) + " " + std::string(100, char('a' + t)));
    });
  }
  for (auto& writer : writers) writer.join();
  const auto all = lines(readFile(logPath()));
  ASSERT_EQ(all.size(), 1u + 8 * 200);
  for (std::size_t i = 1; i < all.size(); ++i) {
    // The back reference demands 100 equal letters, so a piece of another thread's line inside
    // this one breaks the match. The order of the lines is left open.
    ASSERT_TRUE(std::regex_match(all[i], std::regex(R"(\d+ T([0-7]) ([a-h])\2{99})"))) << all[i];
  }
}

TEST(SessionLogSilent, WritingBeforeOpenOrAfterAFailedOpenDoesNothing) {
  EXPECT_EXIT(
      {
        SessionLog::write("before open");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  test::TempFolder temp;
  std::ofstream(temp.path() / "plain-file") << "x";
  // The folder cannot be made below a regular file: the log stays silent.
  SessionLog::open(temp.path() / "plain-file" / "diagnostics");
  // After the failed open this call must neither throw nor create the path.
  SessionLog::write("nowhere");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "plain-file" / "diagnostics"));
}

// A store the process may not make, in this executable's own code, so that the crash line names it.
[[gnu::noinline]] __attribute__((no_sanitize("address", "undefined"))) void faultHere() {
  // Read through a volatile so that the compiler cannot see the address.
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

TEST_F(SessionLogTest, AFatalFaultLeavesTheCrashLineAndTheModulePath) {
  // fork copies unflushed stdio buffers into the child, which could print the same text a second
  // time.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SessionLog::open(diagnostics());
    SessionLog::write("INPUT 4 room=x battle=0 own=0 foe=0 waiting=0 menu=1");
    faultHere();
    // Reached only if the store did not fault; the child then exits normally and the WIFSIGNALED
    // check fails.
    std::_Exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  // The file name carries the id of the writing process, so fileName() called here would name the
  // parent's file.
  const std::string text = readFile(diagnostics() / ("session-" + std::to_string(child) + ".log"));
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::size_t fatal = text.find("FATAL ");
  ASSERT_NE(fatal, std::string::npos) << text;
  const std::string crash = text.substr(fatal);
  // Code 0000000B is 11, the number of SIGSEGV on Linux. The path is escaped before it joins the
  // pattern, so "/a.b" becomes "/a\.b". Since the match covers everything from FATAL to the end of
  // the file, nothing may follow the module path, not even CR LF.
  EXPECT_TRUE(std::regex_match(
      crash, std::regex("FATAL code=0000000B address=0x[0-9a-f]+ module_base=0x[0-9a-f]+\r\n" +
                        std::regex_replace(executable, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"))))
      << crash;
  EXPECT_NE(text.find(" INPUT 4 room=x"), std::string::npos);
}

}  // namespace
}  // namespace yorl
