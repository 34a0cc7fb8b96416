// The game's own sound pack made from the shipped content: every key the game can ask for has a sound that the game
// decodes, not silent and within the length of its moment; no two species' cries are alike, by design and as measured
// in the rendered sounds (the test prints the two that come closest), each cry sounds as designed, the timbre classes
// sound apart, an evolution line shares its voice and grows deeper, and two runs make the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "content/cry_design.h"
#include "content/database.h"
#include "content/sound_measures.h"
#include "core/sound_keys.h"
#include "game/shipped_world.h"
#include "io/audio/audio_mixer.h"
#include "io/audio/sound_pack.h"
#include "temp_folder.h"
#include "tools/sound_pack/sound_pack_maker.h"

namespace yorl {
namespace {

namespace pack = sound_pack;
using test::distance;
using test::envelopeOf;
using test::hearCry;
using test::HeardCry;
using test::HeardPitch;
using test::HeardSyllable;
using test::peakOf;
using test::pulsesOf;
using test::rmsOf;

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

// Every species' cry as the pack holds it, measured once for the suite.
const std::map<std::int32_t, HeardCry>& heardCries(const std::vector<pack::PackFile>& files) {
  static std::map<std::int32_t, HeardCry> heard;
  if (heard.empty()) {
    for (const pack::PackFile& file : files) {
      if (!file.key.starts_with(sound_keys::kCryPrefix)) continue;
      std::vector<float> samples;
      for (std::size_t i = 44; i + 1 < file.bytes.size(); i += 2) {
        const auto value = static_cast<std::int16_t>(file.bytes[i] | (file.bytes[i + 1] << 8));
        samples.push_back(static_cast<float>(value) / 32768.0f);
      }
      heard.emplace(std::stoi(file.key.substr(sound_keys::kCryPrefix.size())), hearCry(samples));
    }
  }
  return heard;
}

// The traits of a cry as measured: its heard pitch and syllables; the timbre class is its species' by its type.
CryTraits measuredTraits(const HeardCry& heard, const CryDesign& design) {
  CryTraits traits;
  traits.note = heard.note;
  for (const HeardSyllable& syllable : heard.syllables) traits.syllableSeconds.push_back(syllable.seconds);
  traits.timbre = cryTimbreOfType(design.firstType);
  return traits;
}

// The design's pitch at a moment of the cry, or nothing in a silence.
std::optional<double> designedNoteAt(const CryDesign& design, double seconds) {
  double start = 0;
  for (const CrySyllable& syllable : design.syllables) {
    if (seconds >= start && seconds < start + syllable.seconds)
      return 69.0 + 12.0 * std::log2(design.voiceHz / 440.0) +
             crySyllableStep(syllable, (seconds - start) / syllable.seconds);
    start += syllable.seconds + syllable.gapAfter;
  }
  return std::nullopt;
}

// What a measure of a rendered cry may miss of its design: its heard pitch within a semitone (a short syllable gives
// few frames), a syllable's length within 30 ms. Two measured cries keep the bound within half a semitone: the
// designs keep more than that in hand.
constexpr double kHeardNoteTolerance = 1.0;
constexpr double kHeardSecondsTolerance = 0.03;
constexpr double kHeardPairTolerance = 0.5;

// No two species' cries are alike, whatever two stand in one quiz question: every two differ clearly in pitch,
// rhythm or timbre class, by the designs and by what is measured in the pack's sounds (within what a measure may
// miss). The closest pair of each is printed.
TEST_F(SoundPackContent, NoTwoSpeciesCryAlike) {
  SKIP_MEASURES_UNDER_SANITIZER();
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(*database_);
  const std::map<std::int32_t, HeardCry>& heard = heardCries(*files_);
  std::vector<std::pair<std::int32_t, CryTraits>> designed;
  std::vector<std::pair<std::int32_t, CryTraits>> measured;
  for (const auto& [number, design] : designs) {
    designed.emplace_back(number, cryTraits(design, false));
    measured.emplace_back(number, measuredTraits(heard.at(number), design));
  }
  const auto closestOf = [this](const std::vector<std::pair<std::int32_t, CryTraits>>& traits, const char* what) {
    double closest = std::numeric_limits<double>::max();
    std::pair<std::size_t, std::size_t> pair;
    for (std::size_t i = 0; i < traits.size(); ++i) {
      for (std::size_t j = i + 1; j < traits.size(); ++j) {
        const double d = cryDistance(traits[i].second, traits[j].second);
        if (d < closest) {
          closest = d;
          pair = {i, j};
        }
      }
    }
    const auto& [first, a] = traits[pair.first];
    const auto& [second, b] = traits[pair.second];
    std::cout << "Closest " << what << " cries: " << database_->species.at(first).name << " (" << first << ") and "
              << database_->species.at(second).name << " (" << second << "), " << closest
              << " apart: " << std::fabs(a.note - b.note) << " semitones, "
              << (cryRhythmsDiffer(a, b) ? "another rhythm" : "the same rhythm") << ", "
              << (a.timbre != b.timbre ? "another timbre class" : "the same timbre class") << "\n";
    return closest;
  };
  EXPECT_GE(closestOf(designed, "designed"), kCryDistanceBound);
  EXPECT_GE(closestOf(measured, "measured"), kCryDistanceBound - kHeardPairTolerance);
}

// Each rendered cry is its design as heard: its syllables one by one, each as long as designed, at the designed
// pitch; and it is loud enough beside speech.
TEST_F(SoundPackContent, EveryCrySoundsAsDesigned) {
  SKIP_MEASURES_UNDER_SANITIZER();
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(*database_);
  const std::map<std::int32_t, HeardCry>& heard = heardCries(*files_);
  std::vector<double> misses;
  for (const auto& [number, design] : designs) {
    SCOPED_TRACE(number);
    const std::vector<float> cry = decoded("cry." + std::to_string(number));
    EXPECT_GT(rmsOf(cry), 0.1) << "too quiet beside speech";
    EXPECT_LE(peakOf(cry), 0.75);
    const HeardCry& cryHeard = heard.at(number);
    ASSERT_EQ(cryHeard.syllables.size(), design.syllables.size());
    for (std::size_t i = 0; i < design.syllables.size(); ++i)
      EXPECT_NEAR(cryHeard.syllables[i].seconds, design.syllables[i].seconds, kHeardSecondsTolerance) << i;
    EXPECT_NEAR(cryHeard.note, heardNote(design), kHeardNoteTolerance);
    for (const HeardPitch& pitch : cryHeard.pitches) {
      if (const std::optional<double> note = designedNoteAt(design, pitch.seconds))
        misses.push_back(std::fabs(pitch.note - *note));
    }
  }
  // Frame by frame the pitch follows the design's path (a vibrato and a fast glide blur a few frames).
  ASSERT_FALSE(misses.empty());
  std::sort(misses.begin(), misses.end());
  EXPECT_LT(misses[misses.size() / 2], 0.3);
  EXPECT_LT(misses[misses.size() * 9 / 10], 1.0);
}

// How far the heard pitch wavers about the design's path, in semitones (the root of the mean square): a wavering
// voice's vibrato.
double wobbleOf(const HeardCry& heard, const CryDesign& design) {
  double sum = 0;
  int counted = 0;
  for (const HeardPitch& pitch : heard.pitches) {
    if (const std::optional<double> note = designedNoteAt(design, pitch.seconds)) {
      sum += (pitch.note - *note) * (pitch.note - *note);
      ++counted;
    }
  }
  return counted > 0 ? std::sqrt(sum / counted) : 0.0;
}

// A held note in every timbre class, low and dark, in the middle, high and bright: each two classes sound apart in
// their colour (4 dB on average over the bands), their pulse (3 dB) or the waver of their pitch (0.4 semitones), so
// the class alone tells two cries apart.
TEST_F(SoundPackContent, TheTimbreClassesSoundApart) {
  SKIP_MEASURES_UNDER_SANITIZER();
  struct Voice {
    double hz;
    double body;
  };
  for (const Voice& voice : {Voice{110, 0.9}, Voice{300, 0.5}, Voice{650, 0.1}}) {
    SCOPED_TRACE(voice.hz);
    CryDesign design = cryDesigns(*database_).at(1);
    design.hasSecondType = false;
    design.voiceHz = voice.hz;
    design.body = voice.body;
    design.syllables = {CrySyllable{1.19, 0, 0, 0, 0, 0}};
    std::vector<std::vector<double>> colours;
    std::vector<std::vector<double>> pulses;
    std::vector<double> wobbles;
    for (std::int32_t timbre = 0; timbre < kCryTimbreCount; ++timbre) {
      design.timbre = static_cast<CryTimbre>(timbre);
      const std::vector<float> cry = pack::makeCry(design);
      colours.push_back(envelopeOf(cry, 1));
      pulses.push_back(pulsesOf(cry));
      wobbles.push_back(wobbleOf(hearCry(cry), design));
    }
    for (std::size_t a = 0; a < colours.size(); ++a) {
      for (std::size_t b = a + 1; b < colours.size(); ++b) {
        const double colour = distance(colours[a], colours[b]);
        const double pulse = distance(pulses[a], pulses[b]);
        const double wobble = std::fabs(wobbles[a] - wobbles[b]);
        EXPECT_TRUE(colour >= 4.0 || pulse >= 3.0 || wobble >= 0.4)
            << a << " and " << b << ": colour " << colour << ", pulse " << pulse << ", wobble " << wobble;
      }
    }
  }
}

TEST_F(SoundPackContent, AnEvolutionLineSharesItsVoiceAndGrowsDeeper) {
  SKIP_MEASURES_UNDER_SANITIZER();
  const std::map<std::int32_t, HeardCry>& heard = heardCries(*files_);
  std::map<std::int32_t, std::vector<CryDesign>> lines;
  for (const auto& [number, design] : cryDesigns(*database_)) lines[design.family].push_back(design);
  std::vector<std::int32_t> firsts;
  for (const auto& [family, members] : lines) firsts.push_back(family);
  std::map<std::int32_t, std::vector<double>> colours;
  const auto colourOf = [&](std::int32_t species) -> const std::vector<double>& {
    auto found = colours.find(species);
    if (found == colours.end())
      found = colours.emplace(species, envelopeOf(decoded("cry." + std::to_string(species)), 1)).first;
    return found->second;
  };
  int deeper = 0;
  int steps = 0;
  double within = 0;
  double across = 0;
  for (std::size_t line = 0; line < firsts.size(); ++line) {
    // A grown form beside the first of its own line, and beside the first of the next line: both pairs span a line's
    // growth, only the first shares its voice.
    const std::int32_t first = firsts[line];
    const std::int32_t other = firsts[(line + 1) % firsts.size()];
    for (const CryDesign& member : lines.at(first)) {
      if (member.stage == 0) continue;
      ++steps;
      if (heard.at(member.species).note < heard.at(first).note) ++deeper;
      within += distance(colourOf(member.species), colourOf(first));
      across += distance(colourOf(member.species), colourOf(other));
    }
  }
  ASSERT_GT(steps, 0);
  // Nearly every grown form is heard deeper than the first of its line (a voice kept apart from another may not be).
  EXPECT_GE(deeper, steps * 9 / 10) << deeper << " of " << steps;
  // A grown form's colour (its timbre and vowel) is closer to the first of its own line than to another line's.
  EXPECT_LT(within / steps, across / steps);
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
