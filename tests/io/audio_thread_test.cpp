// Audio thread: commands reach the mixer in order, limits and focus rules hold, errors are logged
// and contained, and the real SDL device (dummy driver) starts and stops.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "io/audio/audio_thread.h"
#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;
using iotest::waitUntil;

// Captures every buffer; passes only while the test opens the gate.
class CapturingOutput final : public platform::WaveOutput {
 public:
  struct Shared {
    std::mutex mutex;
    std::vector<std::int16_t> samples;
    std::atomic<int> allowed{0};  // buffers the thread may still write
    std::atomic<int> written{0};
  };

  explicit CapturingOutput(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  bool ready() override { return shared_->allowed.load() > 0; }

  void write(std::span<const std::int16_t> samples) override {
    {
      std::lock_guard guard(shared_->mutex);
      shared_->samples.insert(shared_->samples.end(), samples.begin(), samples.end());
    }
    --shared_->allowed;
    ++shared_->written;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

class AudioThreadTest : public ::testing::Test {
 protected:
  iotest::TempFolder folder;
  std::shared_ptr<CapturingOutput::Shared> device = std::make_shared<CapturingOutput::Shared>();
  std::mutex logMutex;
  std::vector<std::string> logLines;

  std::unique_ptr<AudioThread> start() {
    auto thread = std::make_unique<AudioThread>(
        folder.path(),
        [this](const std::string& line) {
          std::lock_guard guard(logMutex);
          logLines.push_back(line);
        },
        [shared = device] { return std::make_unique<CapturingOutput>(shared); });
    return thread;
  }

  std::vector<std::string> log() {
    std::lock_guard guard(logMutex);
    return logLines;
  }

  // Lets the thread mix `buffers` more buffers and waits for them.
  void pass(int buffers) {
    const int target = device->written.load() + buffers;
    device->allowed += buffers;
    ASSERT_TRUE(waitUntil([&] { return device->written.load() >= target; }));
  }

  // The largest left-channel magnitude of the buffers captured from `fromSample` on.
  int peak(std::size_t fromSample) {
    std::lock_guard guard(device->mutex);
    int result = 0;
    for (std::size_t i = fromSample; i < device->samples.size(); i += 2)
      result = std::max(result, std::abs(device->samples[i]));
    return result;
  }

  std::size_t captured() {
    std::lock_guard guard(device->mutex);
    return device->samples.size();
  }

  // A sound pack with one loud effect sample under "event.Damage" and a jingle.
  void loudPack() {
    folder.write("d.wav", constantWave(22050, 16384));
    folder.write("pack.txt", "event.Damage|d.wav\nmusic.victory|d.wav\n");
  }
};

TEST_F(AudioThreadTest, QueuedCommandsPlayAndTheTwentyFifthIsDropped) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  for (int i = 0; i < 25; ++i) audio->playEvent(12, "");
  EXPECT_EQ(audio->pendingCommands(), AudioThread::kMaxCommands);
  pass(1);
  EXPECT_EQ(audio->pendingCommands(), 0u);
  EXPECT_GT(peak(0), 3000) << "the first cue sounds in the first buffer";
  audio->stop();
  EXPECT_TRUE(log().empty());
}

TEST_F(AudioThreadTest, CommandsOfAnInactiveWindowNeverPlay) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  audio->playEvent(12, "");
  audio->setActive(false);
  EXPECT_EQ(audio->pendingCommands(), 0u) << "losing the focus empties the queue";
  audio->playNamed("event.Damage", 1.0);
  pass(2);
  audio->setActive(true);
  pass(2);
  EXPECT_EQ(peak(0), 0);
}

TEST_F(AudioThreadTest, LosingTheFocusSilencesEffectsButNotMusic) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  audio->playEvent(12, "");
  pass(1);
  ASSERT_GT(peak(0), 3000);
  audio->windowActive = false;
  const std::size_t mark = captured();
  pass(2);
  EXPECT_EQ(peak(mark), 0) << "effects stop at once";
  audio->musicEnabled = true;
  const std::size_t musicMark = captured();
  pass(4);
  EXPECT_GT(peak(musicMark), 0) << "the synthesized theme goes on";
}

TEST_F(AudioThreadTest, UnknownEventKindIsRefusedAndTheThreadPlaysOn) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  audio->playEvent(47, "");
  audio->playEvent(4000000000u, "nothing.here");
  pass(1);
  EXPECT_EQ(log(), (std::vector<std::string>{"AUDIO ERROR: array::at", "AUDIO ERROR: array::at"}));
  EXPECT_TRUE(audio->threadAlive());
  const std::size_t mark = captured();
  audio->playEvent(12, "");
  pass(1);
  EXPECT_GT(peak(mark), 3000);
}

TEST_F(AudioThreadTest, LogsPackErrorsOnce) {
  auto badSound = CwContainer::encode(constantWave(100, 1));
  folder.write("s.cw", badSound);
  folder.write("pack.txt", "event.Attack|s.cw\n");
  auto badTrack = CwContainer::encode(constantWave(5000, 1));
  badTrack[4] = 9;
  folder.write("music/t.cw", badTrack);
  folder.write("music/pack.txt", "route|t.cw\n");
  auto audio = start();
  pass(1);
  audio->setScene("route", false, 1, 0);
  pass(3);
  EXPECT_EQ(log(), (std::vector<std::string>{"AUDIO ASSET: CW container is not allowed for sound effects",
                                             "MUSIC ASSET: t.cw: Unsupported CW version"}));
}

TEST_F(AudioThreadTest, ForcedMusicPlaysAtTheEffectsLevelFromTheStart) {
  folder.write("music/m.wav", constantWave(50000, 16384));
  folder.write("music/pack.txt", "wild|m.wav\n");
  auto audio = start();
  audio->musicEnabled = false;
  audio->masterVolume = 100;
  audio->setScene("wild", false, 4, 0);
  pass(20);
  const std::size_t mark = captured();
  pass(2);
  EXPECT_EQ(peak(mark), 0) << "music is off";
  audio->setScene("wild", true, 4, 0);
  audio->speakingUntil = ~0ull;  // forced music is never ducked
  pass(20);
  const std::size_t forcedMark = captured();
  pass(1);
  const int expected = static_cast<int>(0.5f * 0.24f * 32767.0f);
  EXPECT_NEAR(peak(forcedMark), expected, expected / 50);
}

TEST_F(AudioThreadTest, DeviceThatCannotOpenEndsTheThreadSilently) {
  AudioThread audio(
      folder.path(), [this](const std::string& line) { logLines.push_back(line); },
      [] { return std::unique_ptr<platform::WaveOutput>(); });
  EXPECT_TRUE(waitUntil([&] { return !audio.threadAlive(); }));
  audio.playEvent(4, "");
  audio.stop();
  audio.stop();
  EXPECT_TRUE(logLines.empty());
  EXPECT_EQ(audio.pendingCommands(), 0u);
}

TEST(AudioThreadDevice, RunsOnTheSystemOutputAndStops) {
  iotest::TempFolder folder;
  AudioThread audio(folder.path());
  audio.playEvent(6, "");
  audio.setScene("none", false, 2, 4);
  // The thread is running its loop once it has taken the queued command; on a machine without any audio device it
  // ends on its own instead. Either way the stop below meets a thread that got past its start.
  EXPECT_TRUE(waitUntil([&] { return audio.pendingCommands() == 0 || !audio.threadAlive(); }));
  audio.stop();
  EXPECT_FALSE(audio.threadAlive());
}

}  // namespace
}  // namespace yorl
