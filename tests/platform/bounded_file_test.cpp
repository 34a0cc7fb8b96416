// The one bounded reader: hostile files at a name are refused at once or read within their bound, and logged once.
#include "platform/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "platform/quit_signals.h"
#include "tests/support/temp_folder.h"

namespace yorl::platform {
namespace {

using test::TempFolder;

// A file of `size` bytes that takes no room: its size is what the reader must refuse on before it reads.
std::filesystem::path sparseFile(const TempFolder& folder, const std::string& name, std::uintmax_t size) {
  const std::filesystem::path file = folder.write(name, "");
  std::filesystem::resize_file(file, size);
  return file;
}

struct HostileCase {
  std::string name;
  std::function<std::filesystem::path(const TempFolder&)> make;
  FileFault fault;
  std::string logged;  // the log's words, empty when nothing is logged
};

// Each hostile kind of file, for each kind of file the game reads: every one is refused without blocking or reading
// past its bound, and said in the log's words once.
TEST(BoundedFile, HostileFilesAreRefusedForEveryKind) {
  const std::vector<HostileCase> cases{
      {"missing", [](const TempFolder& f) { return f.path("nothing"); }, FileFault::missing, ""},
      {"fifo",
       [](const TempFolder& f) {
         const std::filesystem::path fifo = f.path("fifo");
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
       },
       FileFault::notRegular, "not a regular file"},
      {"link to /dev/zero",
       [](const TempFolder& f) {
         const std::filesystem::path link = f.path("zero");
         std::filesystem::create_symlink("/dev/zero", link);
         return link;
       },
       FileFault::notRegular, "not a regular file"},
      {"folder",
       [](const TempFolder& f) {
         std::filesystem::create_directories(f.path("folder"));
         return f.path("folder");
       },
       FileFault::notRegular, "not a regular file"},
      {"1 GiB sparse", [](const TempFolder& f) { return sparseFile(f, "huge", std::uintmax_t{1} << 30); },
       FileFault::tooLarge, "larger than "},
  };
  const std::vector<FileKind> kinds{FileKind::dataTable,      FileKind::catalog,         FileKind::scriptPackages,
                                    FileKind::speechSettings, FileKind::releaseDocument, FileKind::cloudClient,
                                    FileKind::save,           FileKind::cloudRecord};
  for (const FileKind kind : kinds) {
    for (const HostileCase& hostile : cases) {
      TempFolder folder;
      std::vector<std::string> log;
      setFileRefusalLog([&log](const std::string& line) { log.push_back(line); });
      const std::filesystem::path file = hostile.make(folder);
      const FileRead first = readBoundedFile(file, kind);
      const FileRead again = readBoundedFile(file, kind);
      setFileRefusalLog(nullptr);
      const std::string where = std::string(fileKindName(kind)) + ", " + hostile.name;
      EXPECT_EQ(first.fault, hostile.fault) << where;
      EXPECT_EQ(again.fault, hostile.fault) << where;
      EXPECT_TRUE(first.bytes.empty()) << where;
      if (hostile.logged.empty()) {
        EXPECT_TRUE(log.empty()) << where;
      } else {
        ASSERT_EQ(log.size(), 1u) << where;
        EXPECT_NE(log[0].find("FILE REFUSED: " + file.string()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(hostile.logged), std::string::npos) << log[0];
      }
    }
  }
}

TEST(BoundedFile, AFileAtItsBoundIsReadAndOneBytePastIsRefused) {
  TempFolder folder;
  const std::uintmax_t bound = fileBound(FileKind::speechSettings);
  const std::string at(static_cast<std::size_t>(bound), 'a');
  const FileRead whole = readBoundedFile(folder.write("at", at), FileKind::speechSettings);
  EXPECT_EQ(whole.fault, FileFault::none);
  EXPECT_EQ(whole.bytes, at);
  const FileRead past = readBoundedFile(folder.write("past", at + "b"), FileKind::speechSettings);
  EXPECT_EQ(past.fault, FileFault::tooLarge);
  EXPECT_TRUE(past.bytes.empty());
  // A caller's tighter bound holds as the kind's does.
  constexpr std::uintmax_t tighter = 4;
  EXPECT_EQ(readBoundedFile(folder.write("small", "12345"), FileKind::settings, tighter).fault, FileFault::tooLarge);
  EXPECT_EQ(readBoundedFile(folder.write("small", "1234"), FileKind::settings, tighter).bytes, "1234");
  EXPECT_EQ(readBoundedFile(folder.write("empty", ""), FileKind::settings).fault, FileFault::none);
}

// A check judges what lies at the name as a read would, without reading: a set of files can be judged before any is
// read, and a refusal found by the check is not logged again by the read after it.
TEST(BoundedFile, ACheckJudgesAFileAsTheReadWouldWithoutReadingIt) {
  TempFolder folder;
  const std::filesystem::path fifo = folder.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::uintmax_t bound = fileBound(FileKind::dataTable);
  std::vector<std::string> log;
  setFileRefusalLog([&log](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(checkBoundedFile(folder.path("nothing"), FileKind::dataTable), FileFault::missing);
  EXPECT_EQ(checkBoundedFile(fifo, FileKind::dataTable), FileFault::notRegular);
  EXPECT_EQ(readBoundedFile(fifo, FileKind::dataTable).fault, FileFault::notRegular);
  EXPECT_EQ(checkBoundedFile(sparseFile(folder, "past", bound + 1), FileKind::dataTable), FileFault::tooLarge);
  EXPECT_EQ(checkBoundedFile(sparseFile(folder, "at", bound), FileKind::dataTable), FileFault::none);
  EXPECT_EQ(checkBoundedFile(folder.write("small", "a|b\n"), FileKind::dataTable), FileFault::none);
  setFileRefusalLog(nullptr);
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[0], "FILE REFUSED: " + fifo.string() + " (data table): not a regular file");
  EXPECT_EQ(log[1], "FILE REFUSED: " + folder.path("past").string() + " (data table): larger than " +
                        std::to_string(bound) + " bytes");
}

TEST(BoundedFile, AFileThatGrowsWhileReadIsRefused) {
  TempFolder folder;
  const std::filesystem::path file = folder.write("growing", std::string(200000, 'x'));
  std::ofstream more(file, std::ios::binary | std::ios::app);
  bool first = true;
  const FileFault fault = readFilePieces(file, FileKind::dataTable, [&](std::string_view) {
    if (first) {
      more << std::string(100000, 'y') << std::flush;
      first = false;
    }
    return true;
  });
  EXPECT_EQ(fault, FileFault::changed);
}

TEST(BoundedFile, PiecesComeInOrderAndAReaderMayStopEarly) {
  TempFolder folder;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>('a' + i % 26));
  const std::filesystem::path file = folder.write("pieces", bytes);
  std::string seen;
  std::uintmax_t size = 0;
  std::size_t pieces = 0;
  EXPECT_EQ(readFilePieces(
                file, FileKind::dataTable,
                [&](std::string_view piece) {
                  EXPECT_LE(piece.size(), 65536u);
                  seen.append(piece);
                  ++pieces;
                  return true;
                },
                &size),
            FileFault::none);
  EXPECT_EQ(seen, bytes);
  EXPECT_EQ(size, bytes.size());
  EXPECT_GT(pieces, 1u);
  std::size_t stopped = 0;
  EXPECT_EQ(readFilePieces(file, FileKind::dataTable, [&](std::string_view) { return ++stopped < 2; }),
            FileFault::none);
  EXPECT_EQ(stopped, 2u);
}

TEST(BoundedFile, AQuitSignalStopsTheReadAndIsLeftForTheWindow) {
  TempFolder folder;
  const std::filesystem::path file = folder.write("table", "a|b\n");
  catchQuitSignals();
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_TRUE(quitSignalPending());
  EXPECT_EQ(readBoundedFile(file, FileKind::dataTable).fault, FileFault::quit);
  EXPECT_EQ(takeQuitSignal(), SIGTERM);
  EXPECT_FALSE(quitSignalPending());
  EXPECT_EQ(readBoundedFile(file, FileKind::dataTable).bytes, "a|b\n");
  // The handler lasts for one signal; the test process goes back to the default it had.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace yorl::platform
