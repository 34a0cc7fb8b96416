// Mixer output checked on rendered frames: start offsets, panning, ducking, crossfades, clipping, volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "io/audio/audio_mixer.h"
#include "io/audio/audio_thread.h"
#include "io/audio/synthesis.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;

// A stored sample of 16384 reads as exactly 0.5, so an effect with gain 0.38 is expected at 0.38 ×
// 0.5 = 0.19.
constexpr float kHalf = 16384.0f / 32768.0f;

// GoogleTest builds a new fixture for each test, so every test starts with a mixer at frame 0. The
// folder is declared before the mixer and therefore outlives it.
class MixerRenderTest : public ::testing::Test {
 protected:
  iotest::TempFolder folder;
  AudioMixer mixer;

  // Loading reads the sound files the index names, so a test must write its WAVE files before
  // calling this.
  void soundPack(std::string_view index) {
    folder.write("pack.txt", index);
    mixer.loadSoundPack(folder.path());
  }

  void musicPack(std::string_view index) {
    folder.write("music/pack.txt", index);
    mixer.music().loadPack(folder.path() / "music");
  }

  // Effects only: no music, sounds on, stereo, no ducking.
  std::vector<StereoFrame> effects(std::size_t frames, bool stereo = true) {
    // Each call moves the mixer one frame on, so a second call to this helper continues where the
    // first stopped.
    std::vector<StereoFrame> out;
    for (std::size_t i = 0; i < frames; ++i) out.push_back(mixer.mixFrame(false, true, stereo, false, MixLevels{}));
    return out;
  }
};

TEST_F(MixerRenderTest, SerializedSamplesStartAtTheirOffsets) {
  folder.write("d.wav", constantWave(1000, 16384));
  soundPack("event.Damage|d.wav\n");
  mixer.schedule(12, "", 1.0);
  mixer.schedule(12, "", 1.0);
  const auto out = effects(3000);
  const float level = 0.38f * kHalf;
  // Both cues last 1000 frames: the first fills frames 0 to 999, then come 441 silent frames (20
  // ms at 22050 Hz), and the second fills 1441 to 2440. The indices test both sides of these
  // edges.
  for (std::size_t i : {0u, 500u, 999u, 1441u, 2440u}) EXPECT_NEAR(out[i].left, level, 1e-6) << i;
  for (std::size_t i : {1000u, 1200u, 1440u, 2441u, 2999u}) EXPECT_FLOAT_EQ(out[i].left, 0.0f) << i;
}

TEST_F(MixerRenderTest, FirstFootstepIsLouderOnTheLeftAndMonoAveragesThem) {
  folder.write("f.wav", constantWave(100, 16384));
  soundPack("event.FootstepNormal|f.wav\n");
  mixer.schedule(0, "", 1.0);
  const StereoFrame first = effects(1)[0];
  EXPECT_NEAR(first.left, 0.38f * kHalf * 1.24f, 1e-6);
  EXPECT_NEAR(first.right, 0.38f * kHalf * 0.76f, 1e-6);
  // This is the step's second frame, comparable with the first because the wave is constant. The
  // side gains 1.24 and 0.76 average to 1, so mono gives the unpanned 0.19.
  const StereoFrame mono = effects(1, false)[0];
  EXPECT_FLOAT_EQ(mono.left, mono.right);
  EXPECT_NEAR(mono.left, 0.38f * kHalf, 1e-6);
}

TEST_F(MixerRenderTest, DuckingLowersMusicButNotEffects) {
  // The test mixes 40002 frames in all, so 50000 keep the track from reaching its end or a loop.
  folder.write("music/m.wav", constantWave(50000, 16384));
  musicPack("m|m.wav\n");
  mixer.music().play("m");
  const MixLevels levels{100, 100, 100, 72};
  StereoFrame frame;
  // These frames let the track reach its settled level, 0.5 × 0.24 = 0.12, before ducking starts.
  for (int i = 0; i < 20000; ++i) frame = mixer.mixFrame(true, true, true, false, levels);
  EXPECT_NEAR(frame.left, 0.5 * 0.24, 1e-6) << "no ducking without speech";
  frame = mixer.mixFrame(true, true, true, true, levels);
  // The first ducked frame covers only 0.0015 of the way to the 72 percent cut: 0.12 × (1 -
  // 0.00108) = 0.11987. Fully ducked, the track is at 0.12 × 0.28 = 0.0336.
  EXPECT_NEAR(frame.left, 0.5 * 0.24 * (1.0 - 0.72 * 0.0015), 1e-6) << "ducking slews, never jumps";
  for (int i = 0; i < 20000; ++i) frame = mixer.mixFrame(true, true, true, true, levels);
  EXPECT_NEAR(frame.left, 0.5 * 0.24 * 0.28, 1e-5);

  folder.write("a.wav", constantWave(100, 16384));
  soundPack("event.Damage|a.wav\n");
  mixer.schedule(12, "", 1.0);
  frame = mixer.mixFrame(true, true, true, true, levels);
  // The effect adds its whole 0.19 to the ducked 0.0336, giving about 0.2236.
  EXPECT_NEAR(frame.left, 0.5 * 0.24 * 0.28 + 0.38 * 0.5, 1e-5);
}

TEST_F(MixerRenderTest, SecondThemeChangeFadesFromTheFirstNewTheme) {
  mixer.setScene(1, 0);
  double fade = 0.0;
  StereoFrame frame;
  for (int i = 0; i < 5000; ++i) {
    frame = mixer.mixFrame(true, false, true, false, MixLevels{});
    fade = std::min(1.0, fade + 1.0 / 16537.5);
  }
  // The change comes about 30 percent into the first fade (5000 of 16537.5 frames). From here the
  // blend holds themes 1 and 2 only, starting again from theme 1 at full weight.
  mixer.setScene(2, 0);
  fade = 0.0;
  // n goes on from 5000 because theme time runs through a scene change; only the fade restarts.
  for (std::uint64_t n = 5000; n < 5400; ++n) {
    frame = mixer.mixFrame(true, false, true, false, MixLevels{});
    // The fade steps before the comparison, as the mixer's does: the first frame after the change
    // already holds 1 / 16537.5 of theme 2.
    fade = std::min(1.0, fade + 1.0 / 16537.5);
    const double t = static_cast<double>(n) / 22050.0;
    const double expected = (synthesizeTheme(1, t, -1) * (1.0 - fade) + synthesizeTheme(2, t, -1) * fade) * 0.12;
    ASSERT_NEAR(frame.left, expected, 1e-6) << n;
  }
}

TEST_F(MixerRenderTest, TrackReplacesTheThemeAndKeepsMovingWhileMusicIsOff) {
  folder.write("music/m.wav", constantWave(50000, 16384));
  musicPack("m|m.wav\n");
  mixer.music().play("m");
  for (int i = 0; i < 100; ++i) mixer.mixFrame(false, true, true, false, MixLevels{});
  EXPECT_EQ(mixer.music().position("m"), 100u);
  // 17640 frames are 0.8 s at 22050 Hz. After them the track must stand alone at 0.12, with no
  // theme added.
  for (int i = 0; i < 17640; ++i) mixer.mixFrame(true, true, true, false, MixLevels{});
  EXPECT_NEAR(mixer.mixFrame(true, true, true, false, MixLevels{}).right, 0.5 * 0.24, 1e-6);
}

TEST_F(MixerRenderTest, JingleLowersTheMusicBusAndIsSilentWithMusicOff) {
  folder.write("j.wav", constantWave(30000, 16384));
  soundPack("music.victory|j.wav\n");
  mixer.playNamed("music.victory", 1.0);
  // Sounds are on and music is off here, while the loop below has them the other way round: a
  // jingle follows the music switch, not the sound switch.
  StereoFrame frame = mixer.mixFrame(false, true, true, false, MixLevels{});
  EXPECT_FLOAT_EQ(frame.left, 0.0f);
  for (int i = 0; i < 20000; ++i) frame = mixer.mixFrame(true, false, true, false, MixLevels{});
  // The bus closes 0.0004 of its distance to 0.1 per frame. The exponent is 20001 because the
  // frame mixed with music off counts too; the result is about 0.1003. The jingle's own 0.5 × 0.3
  // is not lowered.
  const double bus = 0.1 + 0.9 * std::pow(1.0 - 0.0004, 20001);
  const double theme = synthesizeTheme(0, 20000.0 / 22050.0, -1) * 0.12;
  EXPECT_NEAR(frame.left, theme * bus + 0.5 * 0.3, 1e-4);
}

TEST_F(MixerRenderTest, AmbienceOnlyWithSoundsAndLouderOnTheRight) {
  mixer.setScene(0, 3);
  double energy = 0.0;
  for (int i = 0; i < 2000; ++i) {
    const StereoFrame frame = mixer.mixFrame(false, true, true, false, MixLevels{});
    EXPECT_NEAR(frame.left, 0.85f * frame.right, 1e-6);
    energy += std::fabs(frame.right);
  }
  // Silence would also pass the 0.85 ratio, so the summed level proves that ambience was heard.
  EXPECT_GT(energy, 1.0);
  for (int i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(mixer.mixFrame(false, false, true, false, MixLevels{}).right, 0.0f);
}

TEST_F(MixerRenderTest, SumsClipAtNinetyTwoPercentAndFullVolumeWrites30145) {
  folder.write("f.wav", constantWave(2000, 32767));
  soundPack("event.FootstepNormal|f.wav\n");
  // One step reaches only about 0.47 on its louder side, so 0.92 on both sides needs several steps
  // sounding at once and a limited sum.
  for (int i = 0; i < 8; ++i) mixer.schedule(0, "", 1.0);
  const StereoFrame frame = effects(1)[0];
  EXPECT_FLOAT_EQ(frame.left, 0.92f);
  EXPECT_FLOAT_EQ(frame.right, 0.92f);
  std::vector<std::int16_t> buffer(200);
  MixSettings settings;
  settings.musicOn = false;
  settings.targetVolume = 1.0;
  double volume = 1.0;
  renderAudioBuffer(mixer, settings, volume, buffer);
  // 0.92 × 32767 = 30145.64, and the fraction is cut off, not rounded.
  EXPECT_EQ(buffer[0], 30145);
  EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end()), 30145);
}

TEST_F(MixerRenderTest, MasterVolumeFadesWithoutJumping) {
  folder.write("f.wav", constantWave(5000, 16384));
  soundPack("event.Damage|f.wav\n");
  mixer.schedule(12, "", 1.0);
  std::vector<std::int16_t> buffer(2 * 1102);
  MixSettings settings;
  settings.musicOn = false;
  settings.targetVolume = 0.0;
  double volume = 0.8;
  renderAudioBuffer(mixer, settings, volume, buffer);
  const double first = buffer[0];
  // The volume steps before the first frame is written, hence the factor 0.997: 0.19 × 32767 × 0.8
  // × 0.997 is about 4965.
  EXPECT_NEAR(first, std::trunc(0.38f * kHalf * 32767.0f * 0.8 * 0.997), 1.0);
  EXPECT_NEAR(buffer[2 * 231] / first, 0.5, 0.01) << "the level halves about every 231 frames";
  // The buffer interleaves left and right, so a step of 2 stays on the left. Equal neighbours are
  // allowed because whole-number samples can repeat during a slow fade.
  for (std::size_t i = 2; i < buffer.size(); i += 2) ASSERT_LE(buffer[i], buffer[i - 2]);
  EXPECT_NEAR(volume, 0.8 * std::pow(0.997, 1102), 1e-9);
}

// The pack keeps a mono file's 16-bit values and the mixer reads them as floats: what it plays is, to the bit, what it
// played when the pack held floats. Two mixers over the same pack, one holding every sound as floats, mix the same
// cues, cries (a shiny one derived from each), footsteps of a stereo file and a jingle over the theme: the buffers
// written to the device are the same.
TEST_F(MixerRenderTest, SixteenBitSamplesMixAsTheFloatsDid) {
  const struct {
    const char* key;
    const char* file;
    std::uint16_t channels;
    std::vector<std::int16_t> samples;
  } sounds[] = {{"event.Damage", "d.wav", 1, iotest::noiseSamples(3000, 1)},
                {"cry.alpha", "c.wav", 1, iotest::noiseSamples(12000, 2)},
                {"event.FootstepNormal", "s.wav", 2, iotest::noiseSamples(2000, 3, 2)},
                {"music.victory", "j.wav", 1, iotest::noiseSamples(20000, 4)}};
  std::string index;
  AudioMixer floats;
  for (const auto& sound : sounds) {
    folder.write(sound.file, iotest::waveImage(sound.samples, iotest::WaveFormat{1, sound.channels}));
    index += std::string(sound.key) + "|" + sound.file + "\n";
    floats.sounds().add(sound.key, SoundSamples(iotest::floatSound(sound.samples, sound.channels)));
  }
  soundPack(index);
  // Mono files hold 35000 samples at 2 bytes, and the stereo file is held as 2000 floats: 78000
  // bytes against 148000. Doubling the first counts the stereo floats twice, hence the added 8000.
  EXPECT_EQ(mixer.sounds().fileSampleBytes() * 2, floats.sounds().fileSampleBytes() + 2000 * 4)
      << "the mono sounds take half the room of floats";

  MixSettings settings;
  // Rendering writes the volume back, so each mixer needs its own to keep the two runs alike.
  double volumes[2] = {0.8, 0.8};
  std::vector<std::int16_t> buffers[2];
  for (int pass = 0; pass < 8; ++pass) {
    AudioMixer* both[2] = {&mixer, &floats};
    for (int which = 0; which < 2; ++which) {
      AudioMixer& m = *both[which];
      if (pass == 0) {
        m.schedule(12, "", 1.0);
        m.playNamed("cry.alpha", 1.0);
        m.playNamed("shiny.alpha", 0.5);
        m.schedule(0, "", 1.0);
        m.schedule(0, "", 1.0);
      }
      // The jingle enters at frame 2204, while the 12000-frame cry is still playing, so the
      // lowered bus is compared as well.
      if (pass == 2) m.playNamed("music.victory", 1.0);
      std::vector<std::int16_t> buffer(2 * 1102);
      renderAudioBuffer(m, settings, volumes[which], buffer);
      buffers[which].insert(buffers[which].end(), buffer.begin(), buffer.end());
    }
  }
  EXPECT_EQ(buffers[0], buffers[1]);
  // Two silent buffers would be equal too, so this makes sure something was played.
  EXPECT_NE(*std::max_element(buffers[0].begin(), buffers[0].end()), 0);
}

}  // namespace
}  // namespace yorl
