// Damaged sound and music packs, as a player or a modder may leave them, through the mixer's own loader and the audio
// thread: an index that is a FIFO, a link to /dev/zero or a folder, an index of 100 MiB, 10,000 lines naming one
// 4 MiB file, a sound file that is a FIFO, one that declares a huge data chunk. Each loads within its bounds (what was
// read at once and what is kept, under a generous hang guard), logs why and leaves the thread playing. The large
// files are sparse: made by setting their size, never written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio_thread_support.h"
#include "io/audio/audio_mixer.h"
#include "io/audio/sound_pack.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;

constexpr std::uintmax_t kMiB = 1 << 20;

// Ends the test program when what it guards has not returned long after it should: a load that hangs on a FIFO
// would otherwise hold the whole suite.
class HangGuard {
 public:
  explicit HangGuard(std::string what) : what_(std::move(what)), watch_([this] { watch(); }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    watch_.join();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    if (!wake_.wait_for(lock, std::chrono::seconds(120), [this] { return done_; })) {
      std::fprintf(stderr, "hang guard: %s did not return\n", what_.c_str());
      std::abort();
    }
  }

  std::string what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread watch_;
};

// A mono 16-bit WAVE header whose data chunk declares `dataBytes`, the file made that large without writing it.
void sparseWave(const std::filesystem::path& file, std::uintmax_t dataBytes) {
  std::vector<std::uint8_t> header = iotest::waveImage({});
  header.resize(header.size() - 4);
  iotest::putU32(header, static_cast<std::uint32_t>(dataBytes));
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(out, 0);
  ASSERT_EQ(::write(out, header.data(), header.size()), static_cast<ssize_t>(header.size()));
  ASSERT_EQ(::ftruncate(out, static_cast<off_t>(header.size() + dataBytes)), 0);
  ::close(out);
}

// A file of `bytes` bytes that begin with `start`.
void sparseText(const std::filesystem::path& file, const std::string& start, std::uintmax_t bytes) {
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(out, 0);
  ASSERT_EQ(::write(out, start.data(), start.size()), static_cast<ssize_t>(start.size()));
  ASSERT_EQ(::ftruncate(out, static_cast<off_t>(bytes)), 0);
  ::close(out);
}

void fifo(const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }

void linkToZero(const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }

std::string manyLines(const std::string& prefix, const std::string& file, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += prefix + std::to_string(i) + "|" + file + "\n";
  return lines;
}

struct DamagedPack {
  const char* name;
  // Lays the damage into the pack's folder (the audio folder, or its music folder for the music pack).
  std::function<void(const std::filesystem::path& folder)> make;
  // The error the load ends with, as the log line gives it after "AUDIO ASSET: " or "MUSIC ASSET: ".
  std::string error;
  // The sound keys, or the music tracks, that still load.
  std::size_t kept = 0;
};

const std::string kCut = "pack.txt: larger than 1 MiB, the lines past it are skipped";
const std::string kNotRegular = "pack.txt: not a regular file";

std::vector<DamagedPack> damagedSoundPacks() {
  return {
      {"pack.txt as a FIFO", [](const auto& f) { fifo(f / "pack.txt"); }, kNotRegular},
      {"pack.txt a link to /dev/zero", [](const auto& f) { linkToZero(f / "pack.txt"); }, kNotRegular},
      {"pack.txt a folder", [](const auto& f) { std::filesystem::create_directory(f / "pack.txt"); }, kNotRegular},
      {"an index of 100 MiB", [](const auto& f) { sparseText(f / "pack.txt", "event.Damage|d.wav\n", 100 * kMiB); },
       kCut, 1},
      {"10,000 lines naming one 4 MiB file",
       [](const auto& f) {
         sparseWave(f / "big.wav", 4 * kMiB - 44);
         std::ofstream(f / "pack.txt") << manyLines("cry.", "big.wav", 10000);
       },
       "big.wav: the pack's sounds would pass 64 MiB, this line and the ones after it are skipped", 16},
      {"a sound file as a FIFO",
       [](const auto& f) {
         fifo(f / "fifo.wav");
         std::ofstream(f / "pack.txt") << "event.Attack|fifo.wav\nevent.Damage|d.wav\n";
       },
       "fifo.wav: not a regular file", 1},
      {"a sound file declaring 1 GiB of samples",
       [](const auto& f) {
         sparseWave(f / "huge.wav", 1024 * kMiB);
         std::ofstream(f / "pack.txt") << "event.Attack|huge.wav\nevent.Damage|d.wav\n";
       },
       "huge.wav: larger than 4 MiB", 1},
  };
}

std::vector<DamagedPack> damagedMusicPacks() {
  return {
      {"pack.txt as a FIFO", [](const auto& f) { fifo(f / "pack.txt"); }, kNotRegular},
      {"pack.txt a link to /dev/zero", [](const auto& f) { linkToZero(f / "pack.txt"); }, kNotRegular},
      {"pack.txt a folder", [](const auto& f) { std::filesystem::create_directory(f / "pack.txt"); }, kNotRegular},
      {"an index of 100 MiB", [](const auto& f) { sparseText(f / "pack.txt", "route|m.wav\n", 100 * kMiB); }, kCut, 1},
      {"10,000 lines naming one 4 MiB file",
       [](const auto& f) {
         sparseWave(f / "big.wav", 4 * kMiB - 44);
         std::ofstream(f / "pack.txt") << "route|m.wav\n" << manyLines("track", "big.wav", 9999);
       },
       "pack.txt: more than 4096 lines, the lines past them are skipped", 1},
      {"a track as a FIFO",
       [](const auto& f) {
         fifo(f / "fifo.wav");
         std::ofstream(f / "pack.txt") << "route|fifo.wav\n";
       },
       "fifo.wav: not a regular file", 0},
      {"a track declaring 1 GiB of samples",
       [](const auto& f) {
         sparseWave(f / "huge.wav", 1024 * kMiB);
         std::ofstream(f / "pack.txt") << "route|huge.wav\n";
       },
       "huge.wav: larger than 48 MiB", 0},
  };
}

// Lays out the case: the damage, and beside it a loud sound the pack's lines may name.
void makeCase(const DamagedPack& damaged, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::vector<std::uint8_t> loud = constantWave(30000, 16384);
  std::ofstream(folder / "d.wav", std::ios::binary).write(reinterpret_cast<const char*>(loud.data()), loud.size());
  std::ofstream(folder / "m.wav", std::ios::binary).write(reinterpret_cast<const char*>(loud.data()), loud.size());
  damaged.make(folder);
}

TEST(DamagedPacks, SoundPacksLoadWithinTheirBoundsAndTheThreadPlaysOn) {
  for (const DamagedPack& damaged : damagedSoundPacks()) {
    SCOPED_TRACE(damaged.name);
    iotest::AudioThreadHarness harness;
    makeCase(damaged, harness.folder.path());
    auto files = std::make_shared<iotest::TestPackFiles>();
    {
      const HangGuard guard(std::string("the sound pack with ") + damaged.name);
      AudioMixer mixer;
      mixer.loadSoundPack(harness.folder.path(), *files);
      EXPECT_EQ(mixer.soundError(), damaged.error);
      EXPECT_EQ(mixer.sounds().held().size(), damaged.kept);
      EXPECT_LE(mixer.sounds().fileSampleBytes(), kSoundPackSampleLimit);
    }
    EXPECT_LE(files->largest.load(), kSoundFileLimit) << "a read larger than one file may be";
    EXPECT_LE(files->total.load(), kSoundPackReadLimit + kSoundFileLimit);

    const HangGuard guard(std::string("the audio thread with ") + damaged.name);
    auto audio = harness.start(files);
    audio->musicEnabled = false;
    audio->playEvent(6, "");
    ASSERT_TRUE(harness.pass(1));
    EXPECT_EQ(harness.log(), std::vector<std::string>{"AUDIO ASSET: " + damaged.error});
    EXPECT_TRUE(audio->threadAlive());
    EXPECT_GT(harness.peak(0), 1000) << "the cue was not heard";
  }
}

TEST(DamagedPacks, MusicPacksLoadWithinTheirBoundsAndTheThreadPlaysOn) {
  for (const DamagedPack& damaged : damagedMusicPacks()) {
    SCOPED_TRACE(damaged.name);
    iotest::AudioThreadHarness harness;
    makeCase(damaged, harness.folder.path("music"));
    auto files = std::make_shared<iotest::TestPackFiles>();
    {
      const HangGuard guard(std::string("the music pack with ") + damaged.name);
      MusicPlayer player;
      player.loadPack(harness.folder.path("music"), files);
      EXPECT_LE(player.entries().size(), kPackIndexLines);
      std::string error = player.error();
      EXPECT_EQ(player.play("route"), damaged.kept == 1);
      if (error.empty()) error = player.error();
      EXPECT_EQ(error, damaged.error);
      if (!player.entries().empty()) player.play("track7");
    }
    EXPECT_LE(files->largest.load(), 4 * kMiB) << "a read larger than the largest file named";

    const HangGuard guard(std::string("the audio thread with ") + damaged.name);
    auto audio = harness.start(files);
    audio->setScene("route", false, 1, 0);
    audio->playEvent(6, "");
    ASSERT_TRUE(harness.pass(2));
    EXPECT_EQ(harness.log(), std::vector<std::string>{"MUSIC ASSET: " + damaged.error});
    EXPECT_TRUE(audio->threadAlive());
    EXPECT_GT(harness.peak(0), 1000) << "the cue was not heard";
  }
}

}  // namespace
}  // namespace yorl
