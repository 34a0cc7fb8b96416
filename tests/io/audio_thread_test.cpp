// Audio thread: commands reach the mixer in order, limits and focus rules hold, errors are logged
// and contained, and the real SDL device (dummy driver) starts and stops.
#include <gtest/gtest.h>

#include "audio_thread_support.h"
#include "io/audio/audio_thread.h"
#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;
using iotest::waitUntil;

class AudioThreadTest : public ::testing::Test, public iotest::AudioThreadHarness {
 protected:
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
  ASSERT_TRUE(pass(1));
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
  ASSERT_TRUE(pass(2));
  audio->setActive(true);
  ASSERT_TRUE(pass(2));
  EXPECT_EQ(peak(0), 0);
}

TEST_F(AudioThreadTest, LosingTheFocusSilencesEffectsButNotMusic) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  audio->playEvent(12, "");
  ASSERT_TRUE(pass(1));
  ASSERT_GT(peak(0), 3000);
  audio->windowActive = false;
  const std::size_t mark = captured();
  ASSERT_TRUE(pass(2));
  EXPECT_EQ(peak(mark), 0) << "effects stop at once";
  audio->musicEnabled = true;
  const std::size_t musicMark = captured();
  ASSERT_TRUE(pass(4));
  EXPECT_GT(peak(musicMark), 0) << "the synthesized theme goes on";
}

TEST_F(AudioThreadTest, UnknownEventKindIsRefusedAndTheThreadPlaysOn) {
  loudPack();
  auto audio = start();
  audio->musicEnabled = false;
  audio->playEvent(47, "");
  audio->playEvent(4000000000u, "nothing.here");
  ASSERT_TRUE(pass(1));
  EXPECT_EQ(log(), (std::vector<std::string>{"AUDIO ERROR: array::at", "AUDIO ERROR: array::at"}));
  EXPECT_TRUE(audio->threadAlive());
  const std::size_t mark = captured();
  audio->playEvent(12, "");
  ASSERT_TRUE(pass(1));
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
  ASSERT_TRUE(pass(1));
  audio->setScene("route", false, 1, 0);
  ASSERT_TRUE(pass(3));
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
  ASSERT_TRUE(pass(20));
  const std::size_t mark = captured();
  ASSERT_TRUE(pass(2));
  EXPECT_EQ(peak(mark), 0) << "music is off";
  audio->setScene("wild", true, 4, 0);
  audio->speakingUntil = ~0ull;  // forced music is never ducked
  ASSERT_TRUE(pass(20));
  const std::size_t forcedMark = captured();
  ASSERT_TRUE(pass(1));
  const int expected = static_cast<int>(0.5f * 0.24f * 32767.0f);
  EXPECT_NEAR(peak(forcedMark), expected, expected / 50);
}

// A quit while the audio thread reads a pack file from a slow disk: the read notices the stop between two pieces, so
// the load ends and the thread is joined, for the sound pack at start and for a music track first played later.
TEST_F(AudioThreadTest, AStopWhileAPackFileIsReadEndsTheLoadAndTheThread) {
  for (const bool music : {false, true}) {
    SCOPED_TRACE(music ? "a music track" : "a sound file");
    iotest::AudioThreadHarness harness;
    harness.folder.write("pack.txt", "event.Damage|slow.wav\n");
    harness.folder.write("music/pack.txt", "route|track.wav\n");
    auto files = std::make_shared<iotest::TestPackFiles>();
    files->blockOn = music ? "track.wav" : "slow.wav";
    auto audio = harness.start(files);
    if (music) audio->setScene("route", false, 1, 0);
    harness.device->allowed += 1;
    ASSERT_TRUE(waitUntil([&] { return files->blocked.load(); }, std::chrono::seconds(60)));
    audio->stop();
    EXPECT_TRUE(files->stoppedInside) << "the read was not told to stop";
    EXPECT_FALSE(audio->threadAlive());
  }
}

// Memory runs out while a sound file or a music track is read: the sounds loaded before it stay, the thread goes on,
// and the cues without a sample are synthesized.
TEST_F(AudioThreadTest, RunningOutOfMemoryWhileLoadingKeepsTheSoundsAndTheThread) {
  folder.write("d.wav", constantWave(22050, 16384));
  folder.write("big.wav", constantWave(1000, 16384));
  folder.write("pack.txt", "event.Damage|d.wav\nevent.Attack|big.wav\nevent.MenuConfirm|d.wav\n");
  folder.write("music/m.wav", constantWave(50000, 16384));
  folder.write("music/pack.txt", "route|m.wav\n");
  auto files = std::make_shared<iotest::TestPackFiles>();
  files->failOn = "big.wav";
  auto audio = start(files);
  audio->musicEnabled = false;
  audio->playEvent(12, "");
  ASSERT_TRUE(pass(1));
  EXPECT_GT(peak(0), 3000) << "the sound loaded first stays";
  EXPECT_EQ(log(), std::vector<std::string>{"AUDIO ASSET: big.wav: out of memory, this line and the ones after it are "
                                            "skipped"});
  std::size_t mark = captured();
  audio->playEvent(11, "");
  ASSERT_TRUE(pass(1));
  EXPECT_GT(peak(mark), 1000) << "a cue without its sample is synthesized";

  files->failOn = "m.wav";
  audio->musicEnabled = true;
  audio->setScene("route", false, 1, 0);
  ASSERT_TRUE(pass(2));
  mark = captured();
  ASSERT_TRUE(pass(20));
  EXPECT_TRUE(audio->threadAlive());
  EXPECT_GT(peak(mark), 0) << "the synthesized theme plays instead of the track";
  EXPECT_EQ(log().back(), "MUSIC ASSET: m.wav: out of memory, the track is not played");
}

TEST_F(AudioThreadTest, DeviceThatCannotOpenEndsTheThreadSilently) {
  std::vector<std::string> logLines;
  AudioThread audio(
      folder.path(), [&logLines](const std::string& line) { logLines.push_back(line); },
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
