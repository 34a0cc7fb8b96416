// Sound and music pack indexes, sound file loading with its refusals, and derived shiny cries.
#include <gtest/gtest.h>

#include <cstring>

#include "io/audio/audio_mixer.h"
#include "io/audio/sound_pack.h"
#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;
using iotest::TempFolder;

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
  const auto file = folder.write("s.wav", iotest::waveImage({16384, 0, -32768, -32768}, iotest::WaveFormat{1, 2}));
  std::string error;
  const auto samples = loadSoundSamples(file, false, error);
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_FLOAT_EQ(samples[0], 0.25f);
  EXPECT_FLOAT_EQ(samples[1], -1.0f);
  EXPECT_TRUE(error.empty());
}

TEST(SoundFile, RefusesShortOversizedAndInvalidFilesSilently) {
  TempFolder folder;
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
    std::string error;
    EXPECT_TRUE(loadSoundSamples(folder.write(c.file, c.bytes), true, error).empty()) << c.file;
    EXPECT_TRUE(error.empty()) << c.file;
  }
  std::string error;
  EXPECT_TRUE(loadSoundSamples(folder.path() / "missing.wav", false, error).empty());
  EXPECT_TRUE(loadSoundSamples(folder.path(), false, error).empty()) << "a folder is not a sound file";
}

TEST(SoundFile, AcceptsTheLargestAllowedFile) {
  TempFolder folder;
  const auto largest = constantWave(kSoundFileLimit / 2 - 22, 1);
  ASSERT_EQ(largest.size(), kSoundFileLimit);
  std::string error;
  EXPECT_EQ(loadSoundSamples(folder.write("big.wav", largest), false, error).size(), kSoundFileLimit / 2 - 22);
}

class SoundPackTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AudioMixer mixer;

  void load(std::string_view index) {
    folder.write("pack.txt", index);
    mixer.loadSoundPack(folder.path());
  }
};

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

TEST_F(SoundPackTest, AcceptsContainersOnlyForJingles) {
  folder.write("victory.cw", CwContainer::encode(constantWave(500, 2000)));
  load("music.victory|victory.cw\nevent.Attack|victory.cw\n");
  EXPECT_TRUE(mixer.sounds().holds("music.victory"));
  EXPECT_FALSE(mixer.sounds().holds("event.Attack"));
  EXPECT_EQ(mixer.soundError(), "CW container is not allowed for sound effects");
}

TEST_F(SoundPackTest, ReportsADamagedContainerWithItsFileName) {
  auto container = CwContainer::encode(constantWave(500, 2000));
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
  EXPECT_FALSE(mixer.sounds().holds("shiny.alpha")) << "derived only when first played";
  const SoundSamples* derived = mixer.sounds().find("shiny.alpha");
  ASSERT_NE(derived, nullptr);
  const SoundSamples& shiny = *derived;
  EXPECT_EQ(shiny.size(), 6615u + 20812u);
  EXPECT_FLOAT_EQ(shiny[0], 0.0f) << "the sparkle starts silent";
  EXPECT_NEAR(shiny[6615 + 100], 0.5 * 0.85, 1e-6) << "the raised cry keeps its level";
  EXPECT_EQ(mixer.sounds().held().at("shiny.beta").size(), 10u) << "the pack's own shiny cry wins";
}

// The shiny cry, derived the first time it is played from the 16-bit samples the pack keeps, is the one derived from
// the cry's floats when the pack was loaded: every sample the same to the bit. It is kept from then on.
TEST_F(SoundPackTest, AShinyCryDerivedWhenFirstPlayedIsTheOneTheLoadDerivedBefore) {
  const std::vector<std::int16_t> mono = iotest::noiseSamples(9001, 1);
  const std::vector<std::int16_t> stereo = iotest::noiseSamples(7001, 2, 2);
  folder.write("mono.wav", iotest::waveImage(mono));
  folder.write("stereo.wav", iotest::waveImage(stereo, iotest::WaveFormat{1, 2}));
  load("cry.mono|mono.wav\ncry.stereo|stereo.wav\n");
  EXPECT_EQ(mixer.sounds().derivedBytes(), 0u);
  const struct {
    const char* key;
    std::vector<float> cry;
  } cries[] = {{"shiny.mono", iotest::floatSound(mono)}, {"shiny.stereo", iotest::floatSound(stereo, 2)}};
  for (const auto& c : cries) {
    SCOPED_TRACE(c.key);
    const std::vector<float> eager = deriveShinyCry(SoundSamples(c.cry));
    const SoundSamples* lazy = mixer.sounds().find(c.key);
    ASSERT_NE(lazy, nullptr);
    ASSERT_EQ(lazy->size(), eager.size());
    const std::vector<float> derived = lazy->toFloats();
    EXPECT_EQ(std::memcmp(derived.data(), eager.data(), eager.size() * sizeof(float)), 0);
    EXPECT_TRUE(mixer.sounds().holds(c.key));
    EXPECT_EQ(mixer.sounds().find(c.key), lazy) << "derived once, then kept";
  }
  EXPECT_EQ(mixer.sounds().derivedBytes(), (6615 + 8495 + 6615 + 6608) * sizeof(float));
  EXPECT_EQ(mixer.sounds().fileSampleBytes(), 9001 * 2 + 7001 * 4) << "mono as 16-bit values, stereo as floats";
  EXPECT_EQ(mixer.sounds().find("shiny.absent"), nullptr);
}

}  // namespace
}  // namespace yorl
