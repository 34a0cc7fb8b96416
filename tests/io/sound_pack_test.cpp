// Sound and music pack indexes, sound file loading with its refusals, and derived shiny cries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "content/shiny_cry.h"
#include "core/sha256.h"
#include "io/audio/audio_mixer.h"
#include "io/audio/sound_pack.h"
#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;
using iotest::TempFolder;

// The key ends at the first bar, so "odd|a|b.wav" gives the key "odd" and the file "a|b.wav". A
// file name must stay inside the pack folder: a slash, a backslash, a colon or a bare ".." refuses
// the whole line, as do a leading "#", a missing bar and an empty file name.
TEST(SoundIndex, SplitsAtTheFirstBarAndRefusesPathsInFileNames) {
  struct Case {
    const char* line;
    bool accepted;
    const char* key;
    const char* file;
  } cases[] = {
      {"event.Attack|attack.wav", true, "event.Attack", "attack.wav"},
      {"odd|a|b.wav", true, "odd", "a|b.wav"},
      {"# comment|x.wav", false, "", ""},
      {"", false, "", ""},
      {"no bar here", false, "", ""},
      {"k|", false, "", ""},
      {"k|sub/x.wav", false, "", ""},
      {"k|c:x.wav", false, "", ""},
      {"k|..\\x.wav", false, "", ""},
      {"k|..", false, "", ""},
  };
  for (const Case& c : cases) {
    auto parsed = parseSoundIndexLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.accepted) << c.line;
    if (parsed) {
      EXPECT_EQ(parsed->first, c.key);
      EXPECT_EQ(parsed->second, c.file);
    }
  }
}

// Later bars separate fields here, unlike in the sound index. An empty loop field reads as 0 and
// fields after the fourth are ignored, but a loop field with a letter, a sign or a blank in it, or
// a number too large for 64 bits, refuses the whole line rather than dropping just the loop.
TEST(MusicIndex, ReadsLoopPointsAndSkipsBadLines) {
  struct Case {
    const char* line;
    bool accepted;
    std::uint64_t loopStart;
    std::uint64_t loopEnd;
  } cases[] = {
      {"route|route.wav", true, 0, 0},
      {"route|route.wav|100|5000", true, 100, 5000},
      {"route|route.wav||5000|ignored|fields", true, 0, 5000},
      {"route|route.wav|12a|5000", false, 0, 0},
      {"route|route.wav|-1|5000", false, 0, 0},
      {"route|route.wav| 1|5000", false, 0, 0},
      {"route|route.wav|99999999999999999999|", false, 0, 0},
      {"|route.wav", false, 0, 0},
      {"route|", false, 0, 0},
      {"route|../route.wav", false, 0, 0},
      {"#route|route.wav", false, 0, 0},
  };
  for (const Case& c : cases) {
    auto parsed = parseMusicIndexLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.accepted) << c.line;
    if (parsed) {
      EXPECT_EQ(parsed->second.loopStart, c.loopStart) << c.line;
      EXPECT_EQ(parsed->second.loopEnd, c.loopEnd) << c.line;
    }
  }
}

TEST(SoundFile, AveragesStereoIntoMonoSamples) {
  TempFolder folder;
  // Each pair of channel values becomes its mean over 32768: (16384 + 0) / 2 = 8192 gives 0.25,
  // and (-32768 - 32768) / 2 = -32768 gives -1.0. The second sum, -65536, does not fit in 16 bits,
  // so the addition needs a wider type.
  const auto file = folder.write("s.wav", iotest::waveImage({16384, 0, -32768, -32768}, iotest::WaveFormat{1, 2}));
  std::string error;
  const auto samples = loadSoundSamples(file, false, error);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_FLOAT_EQ(samples[0], 0.25f);
  EXPECT_FLOAT_EQ(samples[1], -1.0f);
  EXPECT_TRUE(error.empty());
}

// A refused file gives no samples and leaves the error string empty, in contrast to a damaged
// container, which the pack reports by name.
TEST(SoundFile, RefusesShortOversizedAndInvalidFilesSilently) {
  TempFolder folder;
  // The samples take 2 * (limit / 2 - 22) = limit - 44 bytes and the WAV header the other 44.
  std::vector<std::uint8_t> oversized = constantWave(kSoundFileLimit / 2 - 22, 1);  // exactly 4 MiB, then one byte more
  oversized.push_back(0);
  ASSERT_EQ(oversized.size(), kSoundFileLimit + 1);
  std::vector<std::uint8_t> oversizedContainer = CwContainer::encode(constantWave(kSoundFileLimit / 2 - 22, 1));
  oversizedContainer.push_back(0);
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"short.wav", std::vector<std::uint8_t>(43, 0)},
      {"big.wav", oversized},
      {"big.cw", oversizedContainer},
      {"rate.wav", iotest::waveImage({1, 2, 3}, iotest::WaveFormat{1, 1, 44100})},
      {"noise.wav", std::vector<std::uint8_t>(100, 'x')},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps a message about one file from being blamed on the next.
    std::string error;
    EXPECT_TRUE(loadSoundSamples(folder.write(c.file, c.bytes), true, error).empty()) << c.file;
    EXPECT_TRUE(error.empty()) << c.file;
  }
  std::string error;
  // A path that cannot be read as a file must also come back as an empty result; an exception
  // would fail the test.
  EXPECT_TRUE(loadSoundSamples(folder.path() / "missing.wav", false, error).empty());
  EXPECT_TRUE(loadSoundSamples(folder.path(), false, error).empty()) << "a folder is not a sound file";
}

// With the refusal of one byte more above, this pins the limit as inclusive. The sample count
// shows that the file is read to its end and not cut.
TEST(SoundFile, AcceptsTheLargestAllowedFile) {
  TempFolder folder;
  const auto largest = constantWave(kSoundFileLimit / 2 - 22, 1);
  ASSERT_EQ(largest.size(), kSoundFileLimit);
  std::string error;
  EXPECT_EQ(loadSoundSamples(folder.write("big.wav", largest), false, error).size(), kSoundFileLimit / 2 - 22);
}

// Each test gets its own folder and mixer. The folder is declared first, so it is destroyed last
// and outlives the mixer that loaded from it.
class SoundPackTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AudioMixer mixer;

  // Sound files have to be written before this call, because the lines of the index are resolved
  // to files while the pack loads.
  void load(std::string_view index) {
    folder.write("pack.txt", index);
    mixer.loadSoundPack(folder.path());
  }
};

// The lengths 100, 200 and 300 tell which file a key ended up with. The second line for
// event.Attack loses to the first, while event.Damage moves on to c.wav because its first file is
// missing. Neither the missing file nor the bad lines set an error.
TEST_F(SoundPackTest, ReadsCrLfLinesAndKeepsTheFirstLoadableFileOfAKey) {
  folder.write("a.wav", constantWave(100, 1000));
  folder.write("b.wav", constantWave(200, 1000));
  folder.write("c.wav", constantWave(300, 1000));
  load(
      "# sounds\r\nevent.Attack|a.wav\r\nevent.Attack|b.wav\r\nevent.Damage|missing.wav\r\n"
      "event.Damage|c.wav\r\n\r\nbad line\r\nevent.MenuMove|../a.wav\r\n");
  ASSERT_TRUE(mixer.sounds().holds("event.Attack"));
  EXPECT_EQ(mixer.sounds().held().at("event.Attack").size(), 100u);
  ASSERT_TRUE(mixer.sounds().holds("event.Damage"));
  EXPECT_EQ(mixer.sounds().held().at("event.Damage").size(), 300u);
  EXPECT_FALSE(mixer.sounds().holds("event.MenuMove"));
  EXPECT_TRUE(mixer.soundError().empty());
}

// Both lines name the same file, so the key alone decides whether the container is accepted.
TEST_F(SoundPackTest, AcceptsContainersOnlyForJingles) {
  folder.write("victory.cw", CwContainer::encode(constantWave(500, 2000)));
  load("music.victory|victory.cw\nevent.Attack|victory.cw\n");
  EXPECT_TRUE(mixer.sounds().holds("music.victory"));
  EXPECT_FALSE(mixer.sounds().holds("event.Attack"));
  EXPECT_EQ(mixer.soundError(), "CW container is not allowed for sound effects");
}

TEST_F(SoundPackTest, ReportsADamagedContainerWithItsFileName) {
  auto container = CwContainer::encode(constantWave(500, 2000));
  // Inverting all bits of a byte is certain to change it, so the checksum cannot match by chance.
  container[12] ^= 0xFF;
  folder.write("badge.cw", container);
  load("music.badge|badge.cw\n");
  EXPECT_FALSE(mixer.sounds().holds("music.badge"));
  EXPECT_EQ(mixer.soundError(), "badge.cw: CW checksum mismatch");
}

TEST_F(SoundPackTest, MissingIndexLeavesAnEmptyPackWithoutError) {
  mixer.loadSoundPack(folder.path() / "nowhere");
  EXPECT_TRUE(mixer.sounds().held().empty());
  EXPECT_TRUE(mixer.soundError().empty());
}

TEST_F(SoundPackTest, DerivesShinyCriesUnlessThePackHasOne) {
  folder.write("cry.wav", constantWave(22050, 16384));
  folder.write("own.wav", constantWave(10, 1));
  load("cry.alpha|cry.wav\ncry.beta|cry.wav\nshiny.beta|own.wav\n");
  // This has to come before find(), which derives the cry and keeps it, after which holds() is
  // true.
  EXPECT_FALSE(mixer.sounds().holds("shiny.alpha")) << "derived only when first played";
  const SoundSamples* derived = mixer.sounds().find("shiny.alpha");
  ASSERT_NE(derived, nullptr);
  const SoundSamples& shiny = *derived;
  // 6615 samples of sparkle come first. The cry behind them is shorter because it is raised by a
  // semitone: 22050 / 2^(1/12) = 20812.4, cut to 20812.
  EXPECT_EQ(shiny.size(), 6615u + 20812u);
  EXPECT_FLOAT_EQ(shiny[0], 0.0f) << "the sparkle starts silent";
  // The tolerance is half a 16-bit step, the most that rounding can move a sample: 0.425 * 32768 =
  // 13926.4 is held as 13926.
  EXPECT_NEAR(shiny[6615 + 100], 0.5 * 0.85, 0.5 / 32768) << "the raised cry keeps its level";
  EXPECT_EQ(mixer.sounds().held().at("shiny.beta").size(), 10u) << "the pack's own shiny cry wins";
}

// The shiny cry, derived the first time it is played from the samples the pack keeps, plays what the floats derived
// from the cry's floats when the pack was loaded played, rounded once to the nearest 16-bit value as a file of the
// pack holds its cries. The digests are those of the floats the loader derived before it kept 16-bit samples and of
// those floats rounded (sample / 32768, halves away from zero), so that the rule moved keeps every sample. The cry
// is derived once and kept, in half the bytes of floats.
TEST_F(SoundPackTest, AShinyCryDerivedWhenFirstPlayedPlaysTheFloatsDerivedBeforeRoundedTo16Bits) {
  const std::vector<std::int16_t> mono = iotest::noiseSamples(9001, 1);
  const std::vector<std::int16_t> stereo = iotest::noiseSamples(7001, 2, 2);
  folder.write("mono.wav", iotest::waveImage(mono));
  folder.write("stereo.wav", iotest::waveImage(stereo, iotest::WaveFormat{1, 2}));
  load("cry.mono|mono.wav\ncry.stereo|stereo.wav\n");
  // Loading alone derives nothing, so the memory is spent on cries that are asked for.
  EXPECT_EQ(mixer.sounds().derivedBytes(), 0u);
  const struct {
    const char* key;
    std::vector<float> cry;
    const char* floatsDigest;
    const char* playedDigest;
  } cries[] = {
      {"shiny.mono", iotest::floatSound(mono), "62b68168785f3a6f266745d583f192cd92f3e4d14335ef5b6a7969f30da6eeac",
       "06c05ced2d065fd3ed3698bfaa7f72bbe93a840201c9da6be420e9a11e6b035b"},
      {"shiny.stereo", iotest::floatSound(stereo, 2),
       "bdec342f408d6b4412054b59c5bf15dfb5546cf189b035e74bdf69c4bf220946",
       "df0fed23a0a13f217107c327dec4ea2fca426e7f0fb2dad7429e165ef9dc5c0c"}};
  for (const auto& c : cries) {
    SCOPED_TRACE(c.key);
    const std::vector<float> eager = shinyCryOf(c.cry);
    // The digest covers the raw bytes of the floats, so a change in the last bit of one sample
    // shows. It is needed beside the comparison below, which takes its expected values from
    // shinyCryOf and would follow a change in it.
    EXPECT_EQ(sha256Hex(std::string_view(reinterpret_cast<const char*>(eager.data()), eager.size() * sizeof(float))),
              c.floatsDigest);
    const SoundSamples* lazy = mixer.sounds().find(c.key);
    ASSERT_NE(lazy, nullptr);
    ASSERT_EQ(lazy->size(), eager.size());
    std::string played;
    std::size_t differing = 0;
    // Differing samples are counted and checked once after the loop, so a wrong rule gives one
    // number and not thousands of messages.
    for (std::size_t i = 0; i < eager.size(); ++i) {
      // The clamp matters at the top of the range: 1.0 * 32768 = 32768 is one more than a 16-bit
      // value can hold.
      const double nearest = std::clamp(std::round(static_cast<double>(eager[i]) * 32768.0), -32768.0, 32767.0);
      if ((*lazy)[i] != static_cast<float>(nearest / 32768.0)) ++differing;
      // The sample is a whole number of 32768ths, so the product is exact and the cast cuts
      // nothing off. The unsigned type gives plain bytes for negative values, low byte first: -2
      // becomes 0xFFFE and is stored as FE FF.
      const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>((*lazy)[i] * 32768.0f));
      played.push_back(static_cast<char>(value & 0xFF));
      played.push_back(static_cast<char>(value >> 8));
    }
    EXPECT_EQ(differing, 0u) << "samples that are not the nearest 16-bit value of the floats";
    EXPECT_EQ(sha256Hex(played), c.playedDigest);
    EXPECT_EQ(lazy->heldBytes(), eager.size() * sizeof(std::int16_t)) << "held as 16-bit samples";
    EXPECT_TRUE(mixer.sounds().holds(c.key));
    EXPECT_EQ(mixer.sounds().find(c.key), lazy) << "derived once, then kept";
  }
  EXPECT_EQ(mixer.sounds().derivedBytes(), (6615 + 8495 + 6615 + 6608) * sizeof(std::int16_t));
  // The mean of two channels can fall between two 16-bit values, as (1 + 2) / 2 = 1.5 does, so
  // stereo cannot be held in 16 bits without loss.
  EXPECT_EQ(mixer.sounds().fileSampleBytes(), 9001 * 2 + 7001 * 4) << "mono as 16-bit values, stereo as floats";
  EXPECT_EQ(mixer.sounds().find("shiny.absent"), nullptr);
}

// A float becomes the nearest 16-bit value once: a half goes away from zero, and the edges of the range hold.
TEST(SoundSamples, RoundsFloatsToTheNearest16BitValue) {
  const struct {
    float value;
    std::int16_t pcm;
  } cases[] = {
      {0.0f, 0},       {0.5f / 32768.0f, 1}, {-0.5f / 32768.0f, -1}, {1.49f / 32768.0f, 1}, {-1.51f / 32768.0f, -2},
      {0.425f, 13926}, {1.0f, 32767},        {-1.0f, -32768},        {1.5f, 32767},         {-1.5f, -32768}};
  for (const auto& c : cases) EXPECT_EQ(SoundSamples::nearestPcm(c.value), c.pcm) << c.value;
  // Both values are whole 32768ths, 8192 and -4096, which is why they survive the round trip
  // exactly; 0.425 would not.
  const std::vector<float> values{0.25f, -0.125f};
  const SoundSamples rounded = SoundSamples::rounded(values);
  EXPECT_EQ(rounded.heldBytes(), 2 * sizeof(std::int16_t));
  EXPECT_EQ(rounded.toFloats(), values) << "a 16-bit value reads back as itself";
}

}  // namespace
}  // namespace yorl
