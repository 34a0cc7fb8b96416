// Theme and effect synthesizers: silent starts, envelopes, note pitches and the parts each theme has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "io/audio/audio_event.h"
#include "io/audio/fast_sine.h"
#include "io/audio/synthesis.h"

namespace yorl {
namespace {

// Rendered samples of one synthesized effect over its whole length.
std::vector<double> renderEffect(std::uint32_t kind, double noise = 0.0) {
  SoundVoice voice;
  voice.kind = kind;
  voice.length = audioEventSynthesizedLength(kind);
  std::vector<double> out;
  for (std::int32_t k = 0; k < voice.length; ++k) out.push_back(synthesizeEffect(voice, k / 22050.0, noise));
  return out;
}

// Frequency estimated from upward zero crossings between two sample indexes.
double pitch(const std::vector<double>& samples, std::size_t from, std::size_t to) {
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0.0 && samples[i] >= 0.0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0 : (crossings - 1) * 22050.0 / static_cast<double>(last - first);
}

TEST(FastSine, AgreesWithTheLibraryOverTheArgumentsTheSynthesizersUse) {
  std::mt19937_64 random(7);
  for (double range : {1.0, 100.0, 1e4, 1e6, 1e9}) {
    std::uniform_real_distribution<double> pick(-range, range);
    double worst = 0.0;
    for (int i = 0; i < 20000; ++i) {
      const double x = pick(random);
      const audio_math::SinCos v = audio_math::sinCos(x);
      worst = std::max({worst, std::fabs(v.sin - std::sin(x)), std::fabs(v.cos - std::cos(x))});
    }
    // No worse than the rounding of the argument itself (one ulp of the largest argument).
    EXPECT_LT(worst, std::max(4e-16, range * 2.3e-16)) << range;
  }
  EXPECT_EQ(audio_math::sin(0.0), 0.0);
  EXPECT_NEAR(audio_math::sin(M_PI / 2), 1.0, 1e-16);
  EXPECT_NEAR(audio_math::sinCos(-M_PI).cos, -1.0, 1e-16);
}

TEST(ThemeSynthesis, EveryThemeStartsAtExactlyZero) {
  for (int theme = 0; theme <= 4; ++theme) {
    EXPECT_EQ(synthesizeTheme(theme, 0.0, -1), 0.0) << theme;
    EXPECT_EQ(synthesizeTheme(theme, 0.0, 1), 0.0) << theme;
  }
}

TEST(ThemeSynthesis, StereoPairMatchesTheChannelsAndStaysBounded) {
  for (int theme = 0; theme <= 4; ++theme) {
    for (double t = 0.0; t < 30.0; t += 0.0137) {
      const auto [left, right] = synthesizeThemeStereo(theme, t);
      ASSERT_EQ(left, synthesizeTheme(theme, t, -1));
      ASSERT_EQ(right, synthesizeTheme(theme, t, 1));
      ASSERT_LT(std::fabs(left), 3.0);
    }
  }
}

TEST(ThemeSynthesis, UnknownThemeNumbersPlayTheDefaultTheme) {
  for (double t : {0.1, 1.7, 12.3}) {
    EXPECT_EQ(synthesizeTheme(9, t, -1), synthesizeTheme(0, t, -1));
    EXPECT_EQ(synthesizeTheme(-1, t, 1), synthesizeTheme(0, t, 1));
  }
}

// The channels weigh melody and arpeggio differently (left − right = −0.16 melody + 0.4 arpeggio),
// so on an eighth where the melody rests the difference is the arpeggio alone.
double arpeggioPart(int note, double eighth, double m) {
  const double f = 440.0 * std::pow(2.0, (note - 69) / 12.0);
  const double tone = std::min(1.0, m / 0.008) * std::max(0.0, 1.0 - m / eighth);
  return 0.22 * std::exp(-2.0 * m / eighth) * (std::sin(2 * M_PI * f * m) + 0.22 * std::sin(4 * M_PI * f * m)) * tone;
}

// The largest part of left − right over one eighth that the arpeggio does not explain.
double melodyTrace(int theme, int tempo, int eighthIndex, int arpeggioNote) {
  const double eighth = 30.0 / tempo;
  double largest = 0.0;
  for (double m = 0.001; m < eighth; m += 0.0007) {
    const double t = eighthIndex * eighth + m;
    const double difference = synthesizeTheme(theme, t, -1) - synthesizeTheme(theme, t, 1);
    largest = std::max(largest, std::fabs(difference - 0.4 * arpeggioPart(arpeggioNote, eighth, m)));
  }
  return largest;
}

TEST(ThemeSynthesis, OnlyTheBattleThemePlaysItsMelodyOnEighthSeven) {
  // Theme 0 (major, base 65): eighth 7 has the arpeggio degree 11 (note 84), eighth 6 degree 9 (note 81).
  EXPECT_LT(melodyTrace(0, 104, 7, 84), 1e-9) << "the melody rests";
  EXPECT_GT(melodyTrace(0, 104, 6, 81), 0.01);
  // Theme 4 (minor, base 57): degree 11 is note 76, and the melody sounds.
  EXPECT_GT(melodyTrace(4, 142, 7, 76), 0.01);
}

TEST(EffectSynthesis, MenuMoveRisesWithinFiveMillisecondsAndEndsSilent) {
  const auto samples = renderEffect(5);
  ASSERT_EQ(samples.size(), 992u);
  EXPECT_EQ(samples[0], 0.0);
  double peakEarly = 0.0;
  for (std::size_t i = 0; i < 40; ++i) peakEarly = std::max(peakEarly, std::fabs(samples[i]));
  EXPECT_LT(peakEarly, 0.2 * 0.5) << "still rising during the attack";
  double peakMiddle = 0.0;
  for (std::size_t i = 200; i < 600; ++i) peakMiddle = std::max(peakMiddle, std::fabs(samples[i]));
  EXPECT_NEAR(peakMiddle, 0.2, 0.01) << "full level after 5 ms";
  EXPECT_LT(std::fabs(samples.back()), 0.001);
}

TEST(EffectSynthesis, EncounterFanfarePlaysSixNotesEndingOnNote79) {
  const auto samples = renderEffect(9);
  ASSERT_EQ(samples.size(), 14332u);
  const std::size_t note = 14332 / 6;
  EXPECT_NEAR(pitch(samples, 100, note - 100), 440.0 * std::pow(2.0, (60 - 69) / 12.0), 4.0);
  EXPECT_NEAR(pitch(samples, 5 * note + 100, 6 * note - 200), 440.0 * std::pow(2.0, (79 - 69) / 12.0), 6.0);
}

TEST(EffectSynthesis, EveryKindStaysBoundedAndUsesItsOwnNoise) {
  for (std::uint32_t kind = 0; kind < kAudioEventCount; ++kind) {
    SoundVoice voice;
    voice.kind = kind;
    voice.length = audioEventSynthesizedLength(kind);
    for (std::int32_t k = 0; k < voice.length; k += 7) {
      const double value = synthesizeEffect(voice, k / 22050.0, (k % 2) ? 1.0 : -1.0);
      ASSERT_TRUE(std::isfinite(value)) << kind;
      ASSERT_LT(std::fabs(value), 2.5) << kind;
    }
  }
  SoundVoice voice;
  voice.kind = 1;
  voice.length = 6615;
  synthesizeEffect(voice, 0.01, 1.0);
  EXPECT_DOUBLE_EQ(voice.noise, 0.16);
  synthesizeEffect(voice, 0.02, 1.0);
  EXPECT_DOUBLE_EQ(voice.noise, 0.16 + 0.84 * 0.16);
}

TEST(EffectSynthesis, PluckedNoteFollowsItsFormula) {
  const double f = 440.0 * std::pow(2.0, 3.0 / 12.0);
  const double t = 0.05;
  const double expected =
      std::exp(-2 * t / 0.4) * (std::sin(2 * M_PI * f * t) + 0.22 * std::sin(4 * M_PI * f * t)) * (1 - t / 0.4) * 1.0;
  EXPECT_NEAR(synthNote(72, t, 0.4), expected, 1e-12);
  EXPECT_EQ(synthNote(72, 0.0, 0.4), 0.0);
  EXPECT_EQ(synthNote(72, 0.5, 0.4), 0.0) << "silent after its duration";
}

}  // namespace
}  // namespace yorl
