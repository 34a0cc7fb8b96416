// Music player: loop blending, resume positions, crossfades, the three-track cache and load errors.
#include <gtest/gtest.h>

#include "io/audio/music_player.h"
#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;
using iotest::rampWave;

// Plays tracks from a temporary pack and checks both the frames heard and the position kept for
// each track. A test writes its wave files, names them in an index through load(), starts one with
// play() and pulls frames with advance(). Playback moves only when frames are pulled, so positions
// and fade levels can be worked out exactly. Constant waves show the mix of two tracks by their
// level, while ramps show which source frame is being played.
class MusicPlayerTest : public ::testing::Test {
 protected:
  iotest::TempFolder folder;
  MusicPlayer player;

  void load(std::string_view index) {
    folder.write("pack.txt", index);
    player.loadPack(folder.path());
  }

  // Returns the last of the frames pulled, so advance(n) after a fresh start gives source frame n
  // - 1. Callers pass at least 1.
  StereoFrame advance(std::size_t frames) {
    StereoFrame last;
    for (std::size_t i = 0; i < frames; ++i) last = player.nextFrame();
    return last;
  }
};

TEST_F(MusicPlayerTest, WholeFileLoopsWithABlendOf1102Frames) {
  // Sample i has the value i, so the output level tells which source frame was read.
  folder.write("ramp.wav", rampWave(30000, [](std::size_t i) { return static_cast<std::int16_t>(i); }));
  load("route|ramp.wav\n");
  ASSERT_TRUE(player.play("route"));
  const std::size_t blendStart = 30000 - 1102;
  // This pulls 28999 frames, so the last one is source frame 28998, which is 100 frames into the
  // blend.
  StereoFrame frame = advance(blendStart + 101);  // the fade-in from silence is long over
  // The loop's end fades out while its beginning fades in. At w = 0.0907 the expected value is
  // 28998 * 0.9093 + 100 * 0.0907, about 26376, before the division by 32768.
  const float w = 100.0f / 1102.0f;
  EXPECT_NEAR(frame.left, ((blendStart + 100) * (1.0f - w) + 100 * w) / 32768.0f, 1e-6);
  EXPECT_FLOAT_EQ(frame.right, frame.left) << "mono plays on both channels";
  advance(30000 - (blendStart + 101));
  // Frames 0 to 1101 were already heard inside the blend. Restarting at 0 would play them twice.
  EXPECT_EQ(player.position("route"), 1102u) << "after the first pass playback restarts behind the blend";
  EXPECT_NEAR(player.nextFrame().left, 1102.0f / 32768.0f, 1e-6);
}

TEST_F(MusicPlayerTest, ShortLoopBlendsAQuarterOfItsLength) {
  folder.write("t.wav", constantWave(5000, 100));
  load("short|t.wav|1000|4000\n");
  ASSERT_TRUE(player.play("short"));
  // The lead-in before frame 1000 is played once, so 4000 frames reach the loop's end. The loop is
  // 3000 frames long and a quarter of it is 750, below the 1102 used for long loops.
  advance(4000);
  EXPECT_EQ(player.position("short"), 1000u + 750u);
}

TEST_F(MusicPlayerTest, RefusesLoopsThatDoNotFit) {
  folder.write("t.wav", constantWave(5000, 100));
  // 2204 and 2205 sit on either side of the shortest loop accepted, and 5001 is one frame past the
  // end of the file.
  load("tiny|t.wav|0|2204\nfits|t.wav|0|2205\nbeyond|t.wav|0|5001\nbackwards|t.wav|3000|2000\n");
  EXPECT_FALSE(player.play("tiny"));
  EXPECT_TRUE(player.play("fits"));
  EXPECT_FALSE(player.play("beyond"));
  EXPECT_FALSE(player.play("backwards"));
  EXPECT_TRUE(player.error().empty()) << "loop problems leave no error text";
}

TEST_F(MusicPlayerTest, ReturningToATrackResumesAndCrossfades) {
  folder.write("a.wav", constantWave(30000, 16384));
  folder.write("b.wav", constantWave(30000, -16384));
  load("a|a.wav\nb|b.wav\n");
  player.play("a");
  advance(1000);
  player.play("b");
  // The levels are 0.5 for track a and -0.5 for track b, so equal shares cancel out to 0.
  EXPECT_NEAR(advance(8820).left, 0.5 * (1 - 0.5) + -0.5 * 0.5, 1e-3) << "halfway through the 0.8 s crossfade";
  advance(8820);
  EXPECT_EQ(player.position("a"), 1000u + 17640u) << "the fading track kept moving";
  player.play("a");
  // Right after the switch back, b still has nearly all of the level. The fade starts over from b
  // instead of jumping to a.
  EXPECT_NEAR(player.nextFrame().left, -0.5, 1e-3);
  EXPECT_EQ(player.position("a"), 1000u + 17640u + 1u);
  // Together with the frame above this completes the 17640 frames of the fade. Track a passes its
  // loop end at 30000 on the way, which a constant wave doesn't show.
  EXPECT_NEAR(advance(17639).left, 0.5, 1e-6);
}

TEST_F(MusicPlayerTest, RivalTracksAlwaysStartFromTheBeginning) {
  folder.write("r.wav", rampWave(10000, [](std::size_t i) { return static_cast<std::int16_t>(i); }));
  folder.write("o.wav", constantWave(10000, 0));
  load("rival_battle|r.wav\nother|o.wav\n");
  player.play("rival_battle");
  advance(5000);
  player.play("other");
  advance(100);
  player.play("rival_battle");
  player.nextFrame();
  // A track that resumed would stand at 5101 here: 5000 frames played, 100 while fading and this
  // one. The value 1 shows that it started at frame 0 even though its earlier run was still fading
  // out.
  EXPECT_EQ(player.position("rival_battle"), 1u);
}

TEST_F(MusicPlayerTest, KeepsThreeRecentTracksDecoded) {
  for (const char* name : {"a", "b", "c", "d"}) folder.write(std::string(name) + ".wav", constantWave(3000, 50));
  load("a|a.wav\nb|b.wav\nc|c.wav\nd|d.wav\n");
  player.play("a");
  advance(700);
  for (const char* name : {"b", "c", "d"}) player.play(name);
  // The fourth track pushes out the one used longest ago. Playing a again then pushes out b in the
  // same way.
  EXPECT_FALSE(player.cached("a"));
  EXPECT_TRUE(player.cached("b"));
  EXPECT_TRUE(player.cached("d"));
  ASSERT_TRUE(player.play("a")) << "decoded again";
  EXPECT_TRUE(player.cached("a"));
  EXPECT_FALSE(player.cached("b"));
  // The position outlives the decoded samples, so dropping a track from the cache doesn't lose its
  // place.
  EXPECT_EQ(player.position("a"), 700u) << "and resumed where it stopped";
}

TEST_F(MusicPlayerTest, UnknownNameFadesTheTrackOutThenFallsSilent) {
  folder.write("a.wav", constantWave(30000, 16384));
  load("a|a.wav\n");
  player.play("a");
  advance(10);
  EXPECT_FALSE(player.play("missing"));
  EXPECT_TRUE(player.hasTrack());
  advance(17630);
  // 17630 of the fade's 17640 frames have passed, so the track must still be held and just
  // audible. The 21 frames that follow take it past the end.
  EXPECT_TRUE(player.hasTrack());
  EXPECT_GT(player.nextFrame().left, 0.0f);
  advance(20);
  EXPECT_FALSE(player.hasTrack());
  EXPECT_FLOAT_EQ(player.nextFrame().left, 0.0f);
}

TEST_F(MusicPlayerTest, DamagedContainerLeavesAnErrorTextUntilTheNextLoad) {
  auto container = CwContainer::encode(constantWave(3000, 50));
  // Damages one byte of the signature, so decoding fails on the container and not on its sound
  // data.
  container[1] = 'X';
  folder.write("bad.cw", container);
  folder.write("good.cw", CwContainer::encode(constantWave(3000, 50)));
  folder.write("pack.txt", "bad|bad.cw\ngood|good.cw\n");
  player.loadPack(folder.path());
  EXPECT_FALSE(player.play("bad"));
  EXPECT_EQ(player.error(), "bad.cw: Invalid CW signature");
  EXPECT_TRUE(player.play("good"));
  EXPECT_TRUE(player.error().empty());
}

TEST_F(MusicPlayerTest, RestartForForcedMusicDropsTheFadeAndRewinds) {
  folder.write("a.wav", constantWave(30000, 16384));
  folder.write("b.wav", constantWave(30000, -16384));
  load("a|a.wav\nb|b.wav\n");
  player.play("a");
  advance(500);
  player.play("b");
  advance(500);
  player.restartCurrent();
  EXPECT_EQ(player.position("b"), 0u);
  // 1.0 means that the fade is complete. Had it gone on from 500 of 17640 frames, the next frame
  // would be near 0.47 instead of -0.5.
  EXPECT_DOUBLE_EQ(player.crossfade(), 1.0);
  EXPECT_NEAR(player.nextFrame().left, -0.5, 1e-6) << "the new track at full level, the old one gone";
}

// A track keeps its file's 16-bit samples (a mono one no longer doubled into two channels of floats); every frame it
// plays is the pair of floats a track of float frames held, to the bit.
TEST_F(MusicPlayerTest, TracksKeepTheFilesSamplesAndPlayTheFloatsOfThem) {
  for (const std::uint16_t channels : {1, 2}) {
    SCOPED_TRACE(channels);
    const std::vector<std::int16_t> samples = iotest::noiseSamples(5000, channels, channels);
    // The second pass overwrites the same file and key. A mono track left over from the first pass
    // would fail the size check, with 5000 samples against 10000.
    folder.write("n.wav", iotest::waveImage(samples, iotest::WaveFormat{1, channels}));
    load("n|n.wav\n");
    const MusicPlayer::TrackPtr track = player.loadTrack(player.entries().at("n"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->samples.size(), samples.size()) << "one 16-bit value per sample of the file";
    ASSERT_EQ(track->frameCount(), 5000u);
    for (std::size_t i = 0; i < 5000; ++i) {
      // A 16-bit value divided by 32768 fits a float without rounding, so the comparison below can
      // be exact.
      const float left = static_cast<float>(samples[i * channels] / 32768.0);
      // For mono this is the same sample as on the left. For stereo it is the next one: frame 3
      // reads samples 6 and 7.
      const float right = static_cast<float>(samples[i * channels + channels - 1] / 32768.0);
      ASSERT_EQ(track->frame(i).left, left) << i;
      ASSERT_EQ(track->frame(i).right, right) << i;
    }
  }
}

}  // namespace
}  // namespace yorl
