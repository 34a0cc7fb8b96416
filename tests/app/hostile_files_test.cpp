// Hostile files at the names the game reads from the user and program folders: the speech settings, the release
// document, the cloud's client registration, a save and the cloud's metadata. Each is refused at once or read within
// its bound, the player hears what is wrong in both languages, the session log names it once where the reader found
// it, and a quit signal stops the read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/release_document.h"
#include "cloud/cloud_front.h"
#include "cloud/cloud_metadata.h"
#include "cloud/digests.h"
#include "core/localized_text.h"
#include "io/speech/native_speech_config.h"
#include "platform/bounded_file.h"
#include "platform/quit_signals.h"
#include "saves/slot_files.h"
#include "support/localized_failure.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

// What a reader made of the file: whether it was refused, and the player's words of the refusal in both languages.
struct Outcome {
  bool refused = false;
  std::string english;
  std::string german;
};

Outcome fromNotice(bool refused, const std::optional<LocalizedMessage>& notice) {
  Outcome outcome{refused, {}, {}};
  if (notice) {
    outcome.english = testing::catalogs().fixedLanguage("en").format(*notice);
    outcome.german = testing::catalogs().fixedLanguage("de").format(*notice);
  }
  return outcome;
}

struct Reader {
  const char* name;
  std::string file;         // the name it reads in its folder
  platform::FileKind kind;  // the kind the log names
  std::uintmax_t bound;     // the largest file it reads
  std::string withinBound;  // a good file's first bytes, padded to the bound with spaces
  std::function<Outcome(const std::filesystem::path&)> read;
  const char* tooLargeEnglish;  // the words of a file past the bound
  const char* tooLargeGerman;
  const char* notRegularEnglish;
  const char* notRegularGerman;
  // Where the reader's own earlier check refuses the file before it is opened, in that check's words (a link, a file
  // that is no regular file by its name): the caller logs that refusal, not the reader.
  bool readerLogs = true;
  const char* linkEnglish = nullptr;
  const char* linkGerman = nullptr;
};

const char* const kAccount = "account";

const char* const kClientId = "0123abcd-4567-89ef-0123-456789abcdef";

std::vector<Reader> readers() {
  const std::string release = R"({"schema":1,"release":")" + std::string(64, 'a') + R"(","publishedAt":1700000000})";
  return {
      {"speech settings", "native-speech.cfg", platform::FileKind::speechSettings,
       platform::fileBound(platform::FileKind::speechSettings), "rate 200\n",
       [](const std::filesystem::path& file) {
         std::optional<LocalizedMessage> notice;
         const NativeSpeechConfig config = readNativeSpeechConfig(file, &notice);
         return fromNotice(config.rate == NativeSpeechConfig{}.rate, notice);
       },
       "is larger than 64 KiB. The speech settings stay at their defaults.",
       "ist größer als 64 KiB. Die Spracheinstellungen bleiben auf ihren Standardwerten.",
       "is not a regular file. The speech settings stay at their defaults.",
       "ist keine gewöhnliche Datei. Die Spracheinstellungen bleiben auf ihren Standardwerten."},
      {"release document", "release.json", platform::FileKind::releaseDocument, 4096, release,
       [](const std::filesystem::path& file) {
         std::optional<LocalizedMessage> notice;
         const std::string text = readReleaseDocument(file, &notice);
         return fromNotice(!metadata(text), notice);
       },
       "is larger than 4 KiB. There is no update information.",
       "ist größer als 4 KiB. Es liegen keine Angaben zu Updates vor.",
       "is not a regular file. There is no update information.",
       "ist keine gewöhnliche Datei. Es liegen keine Angaben zu Updates vor."},
      {"cloud client registration", "onedrive-client.txt", platform::FileKind::cloudClient,
       platform::fileBound(platform::FileKind::cloudClient), std::string(kClientId) + "\n",
       [](const std::filesystem::path& file) {
         std::optional<LocalizedMessage> notice;
         const std::string id = readOneDriveClientId(file, &notice);
         return fromNotice(id.empty(), notice);
       },
       "is larger than 64 KiB. OneDrive is not configured; your saves stay on this device.",
       "ist größer als 64 KiB. OneDrive ist nicht eingerichtet; deine Spielstände bleiben auf diesem Gerät.",
       "is not a regular file. OneDrive is not configured; your saves stay on this device.",
       "ist keine gewöhnliche Datei. OneDrive ist nicht eingerichtet; deine Spielstände bleiben auf diesem Gerät."},
      // A save keeps its own words: a save that cannot be loaded always said so.
      {"save", "save.yorl", platform::FileKind::save, kSaveByteLimit, "{}",
       [](const std::filesystem::path& file) {
         Outcome outcome;
         outcome.english = testing::failureOf([&] { readCheckedSaveBytes(file); }, &outcome.german);
         outcome.refused = !outcome.english.empty();
         return outcome;
       },
       "The save exceeds 16 MiB.", "Der Spielstand ist größer als 16 MiB.", "The selected path is not a regular file.",
       "Der gewählte Pfad ist keine normale Datei."},
      // The cloud's metadata keeps its own words and its own checks of the name before the read.
      {"cloud metadata", onedrive::sha256(kAccount) + ".json", platform::FileKind::cloudMetadata,
       kCloudMetadataFileLimit, "{}",
       [](const std::filesystem::path& file) {
         Outcome outcome;
         outcome.english =
             testing::failureOf([&] { FileCloudMetadataStore(file.parent_path()).load(kAccount); }, &outcome.german);
         outcome.refused = !outcome.english.empty();
         return outcome;
       },
       "The cloud metadata file is invalid or too large.", "Die Datei der Cloud-Metadaten ist ungültig oder zu groß.",
       "The cloud metadata file is invalid or too large.", "Die Datei der Cloud-Metadaten ist ungültig oder zu groß.",
       false, "Cloud metadata needs a local path without links.",
       "Cloud-Metadaten brauchen einen lokalen Pfad ohne Verknüpfungen."},
  };
}

// A hostile thing at the name, made in the folder.
struct Hostile {
  const char* name;
  std::function<void(const std::filesystem::path&, const Reader&)> make;
  platform::FileFault fault;
};

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The reader's good bytes, then zeros up to `size` without writing them.
void writeSized(const std::filesystem::path& file, const Reader& reader, std::uintmax_t size) {
  writeBytes(file, reader.withinBound + std::string(std::min<std::size_t>(1024, static_cast<std::size_t>(size)), ' '));
  std::filesystem::resize_file(file, size);
}

std::vector<Hostile> hostiles() {
  return {
      {"a FIFO no one writes to",
       [](const std::filesystem::path& file, const Reader&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       platform::FileFault::notRegular},
      {"a link to /dev/zero",
       [](const std::filesystem::path& file, const Reader&) { std::filesystem::create_symlink("/dev/zero", file); },
       platform::FileFault::notRegular},
      {"a folder", [](const std::filesystem::path& file, const Reader&) { std::filesystem::create_directory(file); },
       platform::FileFault::notRegular},
      {"a 1 GiB sparse file",
       [](const std::filesystem::path& file, const Reader&) {
         writeBytes(file, "");
         std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
       },
       platform::FileFault::tooLarge},
      {"one byte past the bound",
       [](const std::filesystem::path& file, const Reader& reader) { writeSized(file, reader, reader.bound + 1); },
       platform::FileFault::tooLarge},
  };
}

// Runs the read under a generous hang guard: a read that blocks fails the test instead of holding the suite up.
std::optional<Outcome> readGuarded(const Reader& reader, const std::filesystem::path& file) {
  auto task = std::make_shared<std::packaged_task<Outcome()>>([&reader, file] { return reader.read(file); });
  std::future<Outcome> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(60s) != std::future_status::ready) return std::nullopt;
  return result.get();
}

TEST(HostileFiles, EachReaderRefusesOrBoundsThemSaysWhyAndLogsItOnce) {
  for (const Reader& reader : readers()) {
    for (const Hostile& hostile : hostiles()) {
      const std::string where = std::string(reader.name) + ", " + hostile.name;
      test::TempFolder folder;
      const std::filesystem::path file = folder.path() / reader.file;
      hostile.make(file, reader);
      std::vector<std::string> log;
      platform::setFileRefusalLog([&log](const std::string& line) { log.push_back(line); });
      const std::optional<Outcome> first = readGuarded(reader, file);
      ASSERT_TRUE(first.has_value()) << where << ": the read blocked";
      const std::optional<Outcome> again = readGuarded(reader, file);
      ASSERT_TRUE(again.has_value()) << where << ": the second read blocked";
      platform::setFileRefusalLog(nullptr);

      EXPECT_TRUE(first->refused) << where;
      const bool tooLarge = hostile.fault == platform::FileFault::tooLarge;
      const bool link = std::filesystem::is_symlink(file) && reader.linkEnglish != nullptr;
      const char* english = link ? reader.linkEnglish : tooLarge ? reader.tooLargeEnglish : reader.notRegularEnglish;
      const char* german = link ? reader.linkGerman : tooLarge ? reader.tooLargeGerman : reader.notRegularGerman;
      EXPECT_NE(first->english.find(english), std::string::npos) << where << ": " << first->english;
      EXPECT_NE(first->german.find(german), std::string::npos) << where << ": " << first->german;
      EXPECT_EQ(again->english, first->english) << where;
      if (!reader.readerLogs) {
        EXPECT_TRUE(log.empty()) << where;
        continue;
      }
      ASSERT_EQ(log.size(), 1u) << where << ": the refusal is logged once for both reads";
      EXPECT_EQ(log[0], "FILE REFUSED: " + file.string() + " (" + std::string(platform::fileKindName(reader.kind)) +
                            "): " + platform::fileFaultWords(hostile.fault, reader.bound))
          << where;
    }
  }
}

TEST(HostileFiles, AFileAtItsBoundIsReadWhole) {
  for (const Reader& reader : readers()) {
    if (!reader.readerLogs) continue;  // the cloud metadata's bound holds ten saves: too large to read here
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / reader.file;
    std::string bytes = reader.withinBound;
    bytes.resize(static_cast<std::size_t>(reader.bound), ' ');
    writeBytes(file, bytes);
    const platform::FileRead read = platform::readBoundedFile(file, reader.kind, reader.bound);
    EXPECT_EQ(read.fault, platform::FileFault::none) << reader.name;
    EXPECT_EQ(read.bytes.size(), bytes.size()) << reader.name;
    // The speech settings, the release document and the client id are taken from a file at the bound; the save's
    // bytes are the save layer's to check after the read.
    if (reader.kind == platform::FileKind::save) continue;
    const Outcome outcome = reader.read(file);
    EXPECT_FALSE(outcome.refused) << reader.name;
    EXPECT_TRUE(outcome.english.empty()) << reader.name << ": " << outcome.english;
  }
}

// A quit signal that arrives while the game reads stops the read: the reader goes on at its defaults and leaves the
// signal for the window, which closes the game.
TEST(HostileFiles, AQuitSignalStopsEachReadAndIsLeftForTheWindow) {
  for (const Reader& reader : readers()) {
    test::TempFolder folder;
    const std::filesystem::path file = folder.path() / reader.file;
    writeBytes(file, reader.withinBound);
    platform::catchQuitSignals();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    const std::optional<Outcome> outcome = readGuarded(reader, file);
    ASSERT_TRUE(outcome.has_value()) << reader.name << ": the read blocked";
    EXPECT_TRUE(outcome->refused) << reader.name;
    EXPECT_EQ(platform::takeQuitSignal(), SIGTERM) << reader.name;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
}

}  // namespace
}  // namespace yorl
