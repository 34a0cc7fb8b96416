// The game's own sound pack made from the shipped content: every key the game can ask for has a sound that the game
// decodes, not silent and within the length of its moment; every species' cry is its own (the test prints the two
// that come closest), an evolution line shares its voice and grows deeper, and two runs make the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "core/sound_keys.h"
#include "game/shipped_world.h"
#include "io/audio/audio_mixer.h"
#include "io/audio/sound_pack.h"
#include "temp_folder.h"
#include "tools/sound_pack/sound_pack_maker.h"

namespace yorl {
namespace {

namespace pack = sound_pack;

// The pack is made once for the whole suite, as the build makes it: from the shipped data folder.
class SoundPackContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    database_ = &test::shippedWorld();
    folder_ = std::make_unique<testing::TempFolder>();
    files_ = std::make_unique<std::vector<pack::PackFile>>(pack::makeSoundPack(*database_));
    pack::writeSoundPack(*files_, folder_->path());
  }
  static void TearDownTestSuite() {
    files_.reset();
    folder_.reset();
    database_ = nullptr;
  }
  static std::vector<float> decoded(const std::string& key) {
    for (const pack::PackFile& file : *files_) {
      if (file.key == key) {
        std::string error;
        return loadSoundSamples(folder_->path() / file.file, key.starts_with(sound_keys::kJinglePrefix), error);
      }
    }
    return {};
  }
  static const Database* database_;
  static std::unique_ptr<testing::TempFolder> folder_;
  static std::unique_ptr<std::vector<pack::PackFile>> files_;
};
const Database* SoundPackContent::database_ = nullptr;
std::unique_ptr<testing::TempFolder> SoundPackContent::folder_;
std::unique_ptr<std::vector<pack::PackFile>> SoundPackContent::files_;

double peakOf(const std::vector<float>& samples) {
  double peak = 0;
  for (const float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double rmsOf(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const double angle = -2 * 3.14159265358979323846 / static_cast<double>(length);
    const std::complex<double> unit(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += length) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + length / 2] * w;
        a[i + k] = u + v;
        a[i + k + length / 2] = u - v;
        w *= unit;
      }
    }
  }
}

constexpr int kSegments = 10;
constexpr int kBands = 16;
constexpr std::size_t kFrame = 512;

// The spectral envelope of a sound over its course: the level of 16 bands from 100 Hz to 8 kHz in each tenth of its
// length, in dB relative to its own average, so that two sounds compare by their shape and colour, not by loudness.
std::vector<double> envelopeOf(const std::vector<float>& samples) {
  std::vector<double> cells(kSegments * kBands, 0.0);
  std::vector<int> counts(kSegments, 0);
  for (std::size_t start = 0; start + kFrame <= samples.size(); start += kFrame / 2) {
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * static_cast<double>(i) / kFrame);
      frame[i] = samples[start + i] * hann;
    }
    fft(frame);
    const auto segment =
        static_cast<int>(std::min<std::size_t>(kSegments - 1, (start + kFrame / 2) * kSegments / samples.size()));
    ++counts[static_cast<std::size_t>(segment)];
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double hz = static_cast<double>(bin) * 22050.0 / kFrame;
      if (hz < 100 || hz >= 8000) continue;
      const auto band = static_cast<int>(std::log(hz / 100.0) / std::log(80.0) * kBands);
      cells[static_cast<std::size_t>(segment * kBands + band)] += std::norm(frame[bin]);
    }
  }
  double mean = 0;
  for (int s = 0; s < kSegments; ++s) {
    for (int b = 0; b < kBands; ++b) {
      double& cell = cells[static_cast<std::size_t>(s * kBands + b)];
      cell = 10 * std::log10(cell / std::max(1, counts[static_cast<std::size_t>(s)]) + 1e-6);
      mean += cell;
    }
  }
  mean /= kSegments * kBands;
  for (double& cell : cells) cell -= mean;
  return cells;
}

// The envelope of a key's sound in the pack, computed once.
const std::vector<double>& envelopeOfKey(const std::string& key, const std::vector<float>& samples) {
  static std::map<std::string, std::vector<double>> cache;
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, envelopeOf(samples)).first;
  return found->second;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

// The pitch a cry opens with, where a line's shared voice speaks: the median over its first loud frames of the
// strongest autocorrelation lag, 60 to 1200 Hz.
double openingPitchOf(const std::vector<float>& samples) {
  std::vector<double> pitches;
  const double loud = peakOf(samples) * 0.2;
  for (std::size_t start = 0; start + 1024 <= samples.size() && pitches.size() < 4; start += 512) {
    double level = 0;
    for (std::size_t i = 0; i < 1024; ++i) level = std::max(level, static_cast<double>(std::fabs(samples[start + i])));
    if (level < loud) continue;
    double best = -1;
    std::size_t lag = 0;
    for (std::size_t l = 18; l <= 367; ++l) {
      double sum = 0;
      for (std::size_t i = 0; i + l < 1024; ++i) sum += samples[start + i] * samples[start + i + l];
      if (sum > best) {
        best = sum;
        lag = l;
      }
    }
    pitches.push_back(22050.0 / static_cast<double>(lag));
  }
  if (pitches.empty()) return 0;
  std::sort(pitches.begin(), pitches.end());
  return pitches[pitches.size() / 2];
}

// Two cries closer than this would be hard to tell apart: their envelopes differ by less than 2 dB on average.
constexpr double kCryDistance = 2.0;

// The measures of the cries and the second run check what the generator computes, not how memory is handled: the
// normal build, whose libraries are optimised, runs them in seconds, the sanitizer build in a minute. The sanitizer
// build keeps the tests that read the written files back through the game's loader and mixer.
#ifdef __SANITIZE_ADDRESS__
#define SKIP_MEASURES_UNDER_SANITIZER() GTEST_SKIP() << "measured in the normal build"
#else
#define SKIP_MEASURES_UNDER_SANITIZER() static_cast<void>(0)
#endif

TEST_F(SoundPackContent, EveryKeyTheGameAsksForDecodesAndFitsItsMoment) {
  const std::vector<pack::RequestedSound> requested = pack::requestedSounds(*database_);
  // The game's own fixed keys, a cry for every species and the pastimes' sounds are all asked for.
  std::set<std::string> keys;
  for (const pack::RequestedSound& sound : requested) keys.insert(sound.key);
  for (const sound_keys::NamedSound& sound : sound_keys::fixedNamedSounds())
    EXPECT_TRUE(keys.contains(std::string(sound.key)));
  for (const auto& [number, species] : database_->species) EXPECT_TRUE(keys.contains("cry." + std::to_string(number)));
  for (const auto& [character, options] : database_->pastimes) {
    for (const Pastime& option : options) {
      if (!option.fifthText.empty()) {
        EXPECT_TRUE(keys.contains(option.fifthText)) << character;
      }
    }
  }

  for (const pack::RequestedSound& sound : requested) {
    SCOPED_TRACE(sound.key);
    const std::vector<float> samples = decoded(sound.key);
    ASSERT_FALSE(samples.empty()) << "no file in the pack that decodes";
    const double seconds = static_cast<double>(samples.size()) / 22050.0;
    EXPECT_LE(seconds, sound.maxSeconds);
    EXPECT_GE(seconds, sound.minSeconds);
    EXPECT_GT(peakOf(samples), 0.1) << "silent";
    EXPECT_LT(peakOf(samples), 0.95) << "at the edge of clipping";
  }

  // The game's own loader takes the whole pack and derives a shiny cry for every cry.
  SoundPack sounds;
  sounds.load(folder_->path());
  EXPECT_EQ(sounds.error(), "");
  for (const pack::RequestedSound& sound : requested) EXPECT_TRUE(sounds.holds(sound.key)) << sound.key;
  for (const auto& [number, species] : database_->species)
    EXPECT_NE(sounds.find("shiny." + std::to_string(number)), nullptr);
}

TEST_F(SoundPackContent, NamedSoundsPlayAtTheLevelOfTheCues) {
  for (const sound_keys::NamedSound& sound : sound_keys::fixedNamedSounds()) {
    const std::vector<float> samples = decoded(std::string(sound.key));
    SCOPED_TRACE(sound.key);
    // A named sound plays at 0.38 of its samples, a synthesized cue at 0.24 of an effect that peaks near 0.5.
    EXPECT_GT(peakOf(samples) * 0.38, 0.03);
    EXPECT_LT(peakOf(samples) * 0.38, 0.25);
  }
}

// A key of the game's own table is a moment the game marks: it has a maker of its own, and a key added without one
// stops the pack (and so the build) instead of playing a stand-in chime. A content table's sound may be a chime.
// (The suite's pack was made from every key of the table, so each has one.)
TEST_F(SoundPackContent, EveryKeyOfTheTableHasAMakerOfItsOwn) {
  EXPECT_THROW(pack::makeNamedSound({"ball.unmade", 1.0, 0, pack::SoundSource::Table}), std::logic_error);
  EXPECT_FALSE(pack::makeNamedSound({"ball.unmade", 1.0, 0, pack::SoundSource::Content}).empty());
}

TEST_F(SoundPackContent, EveryCryIsItsOwnAndLoudBesideSpeech) {
  SKIP_MEASURES_UNDER_SANITIZER();
  std::vector<std::pair<std::int32_t, std::vector<double>>> envelopes;
  for (const auto& [number, species] : database_->species) {
    const std::vector<float> cry = decoded("cry." + std::to_string(number));
    SCOPED_TRACE(number);
    EXPECT_GT(rmsOf(cry), 0.1) << "too quiet beside speech";
    EXPECT_LE(peakOf(cry), 0.75);
    envelopes.emplace_back(number, envelopeOfKey("cry." + std::to_string(number), cry));
  }
  double closest = 1e9;
  std::pair<std::int32_t, std::int32_t> pair;
  for (std::size_t i = 0; i < envelopes.size(); ++i) {
    for (std::size_t j = i + 1; j < envelopes.size(); ++j) {
      const double d = distance(envelopes[i].second, envelopes[j].second);
      if (d < closest) {
        closest = d;
        pair = {envelopes[i].first, envelopes[j].first};
      }
    }
  }
  std::cout << "Closest cries: " << database_->species.at(pair.first).name << " (" << pair.first << ") and "
            << database_->species.at(pair.second).name << " (" << pair.second << "), " << closest << " dB apart\n";
  EXPECT_GT(closest, kCryDistance);
}

TEST_F(SoundPackContent, AnEvolutionLineSharesItsVoiceAndGrowsDeeper) {
  SKIP_MEASURES_UNDER_SANITIZER();
  std::map<std::int32_t, std::vector<pack::CryVoice>> lines;
  for (const pack::CryVoice& voice : pack::cryVoices(*database_)) lines[voice.family].push_back(voice);
  int deeper = 0;
  int steps = 0;
  double within = 0;
  int withinCount = 0;
  for (const auto& [family, members] : lines) {
    for (const pack::CryVoice& member : members) {
      if (member.stage == 0) continue;
      const auto first =
          *std::find_if(members.begin(), members.end(), [](const pack::CryVoice& voice) { return voice.stage == 0; });
      const std::vector<float> grown = decoded("cry." + std::to_string(member.species));
      const std::vector<float> young = decoded("cry." + std::to_string(first.species));
      ++steps;
      if (openingPitchOf(grown) < openingPitchOf(young)) ++deeper;
      within += distance(envelopeOfKey("cry." + std::to_string(member.species), grown),
                         envelopeOfKey("cry." + std::to_string(first.species), young));
      ++withinCount;
    }
  }
  // Nearly every grown form is deeper than the first of its line (the pitch measure may miss a rare voice).
  EXPECT_GE(deeper, steps * 9 / 10) << deeper << " of " << steps;
  // Members of one line are closer to each other than cries of different lines are on average.
  double across = 0;
  int acrossCount = 0;
  std::int32_t previous = 0;
  for (const auto& [family, members] : lines) {
    if (previous != 0) {
      const std::string a = "cry." + std::to_string(previous);
      const std::string b = "cry." + std::to_string(family);
      across += distance(envelopeOfKey(a, decoded(a)), envelopeOfKey(b, decoded(b)));
      ++acrossCount;
    }
    previous = family;
  }
  EXPECT_LT(within / withinCount, across / acrossCount);
}

// A cry quiz question lists the party's species; the hardest party for the ear is one evolution line, whose three
// members share a voice: the three rows still sound different, and so does each one's shiny cry from the others.
TEST_F(SoundPackContent, TheRowsOfACryQuizQuestionSoundDifferent) {
  SKIP_MEASURES_UNDER_SANITIZER();
  std::map<std::int32_t, std::vector<std::int32_t>> lines;
  for (const pack::CryVoice& voice : pack::cryVoices(*database_)) lines[voice.family].push_back(voice.species);
  SoundPack sounds;
  sounds.load(folder_->path());
  int checked = 0;
  for (const auto& [family, members] : lines) {
    if (members.size() < 3) continue;
    for (std::size_t i = 0; i < members.size(); ++i) {
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        for (const char* prefix : {"cry.", "shiny."}) {
          const std::string a = prefix + std::to_string(members[i]);
          const std::string b = prefix + std::to_string(members[j]);
          EXPECT_GT(
              distance(envelopeOfKey(a, sounds.find(a)->toFloats()), envelopeOfKey(b, sounds.find(b)->toFloats())),
              kCryDistance)
              << a << " " << b;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// What the game sends (a row's cry on Right or C, a shiny cry, a named sound) is heard from the pack through the mixer;
// a jingle becomes the mixer's jingle. Before the pack existed every one of them stayed silent.
TEST_F(SoundPackContent, TheMixerPlaysWhatTheGameSends) {
  AudioMixer mixer;
  mixer.loadSoundPack(folder_->path());
  const MixLevels levels;
  const auto loudest = [&](const std::string& key) {
    mixer.silenceEffects();
    mixer.playNamed(key, 1.0);
    double peak = 0;
    for (int i = 0; i < 4410; ++i) {
      const StereoFrame frame = mixer.mixFrame(false, true, true, false, levels);
      peak = std::max({peak, static_cast<double>(std::fabs(frame.left)), static_cast<double>(std::fabs(frame.right))});
    }
    return peak;
  };
  std::vector<std::string> keys = {"cry.1", "shiny.1", "cry." + std::to_string(database_->species.rbegin()->first)};
  for (const sound_keys::NamedSound& sound : sound_keys::fixedNamedSounds()) {
    if (!sound.key.starts_with(sound_keys::kJinglePrefix)) keys.emplace_back(sound.key);
  }
  for (const std::string& key : keys) EXPECT_GT(loudest(key), 0.005) << key;
  EXPECT_EQ(loudest("cry.0"), 0.0) << "a key the pack lacks stays silent";
  for (const sound_keys::NamedSound& sound : sound_keys::fixedNamedSounds()) {
    if (!sound.key.starts_with(sound_keys::kJinglePrefix)) continue;
    mixer.silenceEffects();
    mixer.playNamed(std::string(sound.key), 1.0);
    EXPECT_TRUE(mixer.jinglePlaying()) << sound.key;
  }
}

TEST_F(SoundPackContent, TwoRunsMakeTheSameBytes) {
  SKIP_MEASURES_UNDER_SANITIZER();
  testing::TempFolder second;
  const std::vector<pack::PackFile> again = pack::makeSoundPack(*database_);
  pack::writeSoundPack(again, second.path());
  ASSERT_EQ(again.size(), files_->size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].key, (*files_)[i].key);
    EXPECT_EQ(again[i].file, (*files_)[i].file);
    EXPECT_TRUE(again[i].bytes == (*files_)[i].bytes) << again[i].key;
  }
  // The written folders hold the same files, index included.
  for (const auto& entry : std::filesystem::directory_iterator(folder_->path())) {
    std::ifstream a(entry.path(), std::ios::binary);
    std::ifstream b(second.path() / entry.path().filename(), std::ios::binary);
    ASSERT_TRUE(b.is_open()) << entry.path().filename();
    const std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string other((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(first == other) << entry.path().filename();
  }
}

}  // namespace
}  // namespace yorl
