// The cries' designs: a natural voice from each species' data and line, then a placement, species by species, that
// keeps each one clearly apart from every one placed before it.
#include "content/cry_design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "content/database.h"
#include "content/fixed_seed.h"
#include "content/shiny_cry.h"

namespace yorl {

namespace {

// The lengths a syllable may have: each is 1.7 times the one before, so two lengths that differ differ clearly.
constexpr std::array<double, 5> kSyllableSeconds{0.12, 0.205, 0.35, 0.6, 1.02};
constexpr int kLongestLength = 4;
constexpr int kMostSyllables = 4;
// A cry's sounding time with its silences: within the pack's bounds for a cry (0.35 to 1.5 s) with room for its
// tail.
constexpr double kShortestCry = 0.35;
constexpr double kLongestCry = 1.3;
// The designs keep this much more pitch apart than the bound, for what a measure of the rendered sound may miss.
constexpr double kPitchMargin = 0.6;
constexpr double kLowestVoice = 80;
constexpr double kHighestVoice = 900;
// The pitch path of a syllable stays within these steps of the voice.
constexpr double kLowestStep = -7;
constexpr double kHighestStep = 9;

double noteOf(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }

// What a line shares, drawn in a fixed order from the seed of its first species.
struct Line {
  double pitch = 0;
  int syllables = 1;
  std::array<int, kMostSyllables> offsets{};
  std::array<CrySyllable, kMostSyllables> shapes{};
  double formantHz = 0;
};

Line lineOf(std::int32_t family) {
  FixedSeedSequence draw(fixedSeedOf("cry.line." + std::to_string(family)));
  Line line;
  line.pitch = draw.between(-3.0, 3.0);
  line.syllables = 1 + static_cast<int>(draw.next() % 3);
  for (int& offset : line.offsets) offset = static_cast<int>(draw.next() % 3);
  for (CrySyllable& shape : line.shapes) {
    shape.startStep = draw.between(-4.0, 5.0);
    shape.middleStep = draw.between(-2.0, 7.0);
    shape.endStep = draw.between(-6.0, 4.0);
    shape.gapAfter = draw.between(0.05, 0.08);
    shape.fade = draw.between(0.0, 1.5);
  }
  line.formantHz = draw.between(300.0, 2800.0);
  return line;
}

// What a species adds to its line's voice: its own pitch, the bend of its last syllable and the turn of each start.
struct Own {
  double pitch = 0;
  double startBend = 0;
  double middleBend = 0;
  double endBend = 0;
  double fade = 0;
  std::array<double, kMostSyllables> starts{};
  double vibrato = 0;
  double formant = 1;
};

Own ownOf(std::int32_t species) {
  FixedSeedSequence draw(fixedSeedOf("cry.species." + std::to_string(species)));
  Own own;
  own.pitch = draw.between(-1.0, 1.0);
  own.startBend = draw.between(-3.0, 3.0);
  own.middleBend = draw.between(-4.0, 4.0);
  own.endBend = draw.between(-5.0, 5.0);
  own.fade = draw.between(0.0, 1.5);
  for (double& start : own.starts) start = draw.between(-1.5, 1.5);
  own.vibrato = draw.between(-1.0, 1.0);
  own.formant = draw.between(0.85, 1.18);
  return own;
}

// A species before its placement: its data, its line's voice and its own turn of it.
struct Voice {
  CryDesign base;
  Line line;
  Own own;
  double naturalHz = 0;
  std::vector<int> naturalLengths;
  int tempo = 0;
};

double soundingTime(const Line& line, const std::vector<int>& lengths) {
  double total = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    total += kSyllableSeconds[static_cast<std::size_t>(lengths[i])];
    if (i + 1 < lengths.size()) total += line.shapes[i].gapAfter;
  }
  return total;
}

// Brings the lengths into range and the cry within its shortest and longest time, the longest syllable shortened or
// the shortest lengthened first.
void fitLengths(const Line& line, std::vector<int>& lengths) {
  for (int& length : lengths) length = std::clamp(length, 0, kLongestLength);
  while (soundingTime(line, lengths) > kLongestCry) {
    auto longest = std::max_element(lengths.begin(), lengths.end());
    if (*longest == 0) break;
    --*longest;
  }
  while (soundingTime(line, lengths) < kShortestCry) {
    auto shortest = std::min_element(lengths.begin(), lengths.end());
    if (*shortest == kLongestLength) break;
    ++*shortest;
  }
}

CryDesign assemble(const Voice& voice, const std::vector<int>& lengths, double shift) {
  CryDesign design = voice.base;
  design.voiceHz = voice.naturalHz * std::pow(2.0, shift / 12.0);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    CrySyllable syllable = voice.line.shapes[i];
    syllable.seconds = kSyllableSeconds[static_cast<std::size_t>(lengths[i])];
    syllable.startStep += voice.own.starts[i];
    if (i + 1 == lengths.size()) {
      syllable.gapAfter = 0;
      syllable.startStep += voice.own.startBend;
      syllable.middleStep += voice.own.middleBend;
      syllable.endStep += voice.own.endBend;
      syllable.fade = voice.own.fade;
    }
    for (double* step : {&syllable.startStep, &syllable.middleStep, &syllable.endStep})
      *step = std::clamp(*step, kLowestStep, kHighestStep);
    design.syllables.push_back(syllable);
  }
  return design;
}

// The rhythms a species may take, each with what it costs its line's voice: the natural one, then another tempo,
// one syllable longer or shorter, a syllable more or fewer.
std::vector<std::pair<std::vector<int>, double>> rhythmsOf(const Voice& voice) {
  std::vector<std::pair<std::vector<int>, double>> rhythms;
  const auto add = [&](std::vector<int> lengths, double cost) {
    fitLengths(voice.line, lengths);
    for (const auto& [known, knownCost] : rhythms) {
      if (known == lengths) return;
    }
    rhythms.emplace_back(std::move(lengths), cost);
  };
  const std::vector<int>& natural = voice.naturalLengths;
  const auto shifted = [](std::vector<int> lengths, int by) {
    for (int& length : lengths) length += by;
    return lengths;
  };
  add(natural, 0);
  for (const int by : {1, -1, 2, -2}) add(shifted(natural, by), by == 1 || by == -1 ? 1.0 : 2.0);
  for (std::size_t i = 0; i < natural.size(); ++i) {
    for (const int by : {1, -1}) {
      std::vector<int> lengths = natural;
      lengths[i] += by;
      add(lengths, 1.5);
    }
  }
  const auto count = static_cast<int>(natural.size());
  for (const int by : {0, 1, -1}) {
    if (count < kMostSyllables) {
      std::vector<int> longer = shifted(natural, by);
      longer.push_back(voice.tempo + voice.line.offsets[static_cast<std::size_t>(count)] + by);
      add(longer, 2.5 + (by == 0 ? 0 : 1.0));
    }
    if (count > 1) {
      std::vector<int> shorter = shifted(natural, by);
      shorter.pop_back();
      add(shorter, 2.5 + (by == 0 ? 0 : 1.0));
    }
  }
  return rhythms;
}

// The bodies, types and lines of every species, before any is placed.
std::vector<Voice> voicesOf(const Database& database) {
  std::map<std::int32_t, std::int32_t> before;
  for (const auto& [species, evolutions] : database.evolutions) {
    for (const Evolution& evolution : evolutions) before.try_emplace(evolution.targetSpecies, species);
  }
  std::map<std::int32_t, std::pair<double, double>> bodies;
  for (const auto& [number, species] : database.species)
    bodies[number] = {species.weight / 10.0, species.height / 10.0};
  std::vector<Voice> voices;
  for (const auto& [number, species] : database.species) {
    Voice voice;
    CryDesign& base = voice.base;
    base.species = number;
    base.firstType = species.firstType;
    base.secondType = species.secondType;
    base.hasSecondType = species.hasSecondType;
    base.timbre = cryTimbreOfType(species.firstType);
    base.family = number;
    // A form never has a smaller body than the one it grew from, so its voice only grows deeper along the line.
    auto [weight, height] = bodies.at(number);
    // A line is a few steps long; the bound keeps a malformed circle of evolutions from looping.
    for (int step = 0; step < 8; ++step) {
      auto found = before.find(base.family);
      if (found == before.end() || found->second == number || !bodies.contains(found->second)) break;
      base.family = found->second;
      ++base.stage;
      weight = std::max(weight, bodies.at(base.family).first);
      height = std::max(height, bodies.at(base.family).second);
    }
    const double mass = std::clamp((std::log10(std::max(0.1, weight)) + 1.0) / 4.0, 0.0, 1.0);
    const double tall = std::clamp((std::log10(std::max(0.1, height)) + 1.0) / 2.0, 0.0, 1.0);
    base.body = 0.7 * mass + 0.3 * tall;
    voice.line = lineOf(base.family);
    voice.own = ownOf(number);
    base.formantHz = voice.line.formantHz * voice.own.formant;
    base.vibratoRate = 5.0 + voice.own.vibrato;
    voice.naturalHz = std::clamp(700.0 * std::pow(2.0, -3.0 * base.body) *
                                     std::pow(2.0, (voice.line.pitch - 3.0 * base.stage + voice.own.pitch) / 12.0),
                                 kLowestVoice, kHighestVoice);
    // The bigger the body, the slower the cry; a later form adds syllables to its line's.
    voice.tempo = base.body < 0.3 ? 0 : base.body < 0.6 ? 1 : 2;
    const int count = std::min(kMostSyllables, voice.line.syllables + std::min(base.stage, 2));
    for (int i = 0; i < count; ++i)
      voice.naturalLengths.push_back(voice.tempo + voice.line.offsets[static_cast<std::size_t>(i)]);
    fitLengths(voice.line, voice.naturalLengths);
    voices.push_back(std::move(voice));
  }
  return voices;
}

}  // namespace

CryTimbre cryTimbreOfType(std::int32_t type) {
  // By the content's type numbers: normal, fire, water, electric, grass, ice, fighting, poison, ground, flying,
  // psychic, bug, rock, ghost, dragon, dark, steel, mystery.
  constexpr std::array<CryTimbre, 18> kByType{
      CryTimbre::Plain, CryTimbre::Crackle, CryTimbre::Bubble, CryTimbre::Buzz,   CryTimbre::Breath, CryTimbre::Ring,
      CryTimbre::Growl, CryTimbre::Hiss,    CryTimbre::Growl,  CryTimbre::Breath, CryTimbre::Warble, CryTimbre::Buzz,
      CryTimbre::Growl, CryTimbre::Warble,  CryTimbre::Growl,  CryTimbre::Growl,  CryTimbre::Ring,   CryTimbre::Plain};
  if (type < 0 || type >= static_cast<std::int32_t>(kByType.size())) return CryTimbre::Plain;
  return kByType[static_cast<std::size_t>(type)];
}

double crySyllableStep(const CrySyllable& syllable, double progress) {
  const double rise = std::sin(progress * std::numbers::pi);
  return progress < 0.5 ? syllable.startStep + (syllable.middleStep - syllable.startStep) * rise
                        : syllable.endStep + (syllable.middleStep - syllable.endStep) * rise;
}

double heardNote(const CryDesign& design) {
  // The path sampled evenly over each syllable's time, each sample weighing its share of the time.
  constexpr int kSamples = 48;
  double sum = 0;
  double total = 0;
  for (const CrySyllable& s : design.syllables) {
    for (int i = 0; i < kSamples; ++i) sum += crySyllableStep(s, (i + 0.5) / kSamples) * s.seconds / kSamples;
    total += s.seconds;
  }
  return noteOf(design.voiceHz) + (total > 0 ? sum / total : 0.0);
}

CryTraits cryTraits(const CryDesign& design, bool shiny) {
  CryTraits traits;
  traits.note = heardNote(design) + (shiny ? kShinyCrySteps : 0.0);
  for (const CrySyllable& syllable : design.syllables) traits.syllableSeconds.push_back(syllable.seconds);
  traits.timbre = design.timbre;
  traits.shiny = shiny;
  return traits;
}

bool cryRhythmsDiffer(const CryTraits& a, const CryTraits& b) {
  if (a.shiny != b.shiny || a.syllableSeconds.size() != b.syllableSeconds.size()) return true;
  for (std::size_t i = 0; i < a.syllableSeconds.size(); ++i) {
    const double longer = std::max(a.syllableSeconds[i], b.syllableSeconds[i]);
    const double shorter = std::min(a.syllableSeconds[i], b.syllableSeconds[i]);
    if (shorter <= 0 || longer / shorter >= kCryTimingRatio) return true;
  }
  return false;
}

double cryDistance(const CryTraits& a, const CryTraits& b) {
  double distance = std::fabs(a.note - b.note);
  if (cryRhythmsDiffer(a, b)) distance += kCryDistanceBound;
  if (a.timbre != b.timbre) distance += kCryDistanceBound;
  return distance;
}

std::map<std::int32_t, CryDesign> cryDesigns(const Database& database) {
  std::map<std::int32_t, CryDesign> designs;
  // The traits of the species placed so far, by timbre class: only the same class can come too close.
  std::array<std::vector<CryTraits>, kCryTimbreCount> placed;
  for (const Voice& voice : voicesOf(database)) {
    std::vector<std::pair<double, std::pair<std::size_t, int>>> candidates;
    const std::vector<std::pair<std::vector<int>, double>> rhythms = rhythmsOf(voice);
    for (std::size_t r = 0; r < rhythms.size(); ++r) {
      for (int shift = -7; shift <= 7; ++shift) {
        const double hz = voice.naturalHz * std::pow(2.0, shift / 12.0);
        if (hz < kLowestVoice * 0.999 || hz > kHighestVoice * 1.001) continue;
        candidates.push_back({rhythms[r].second + 0.55 * std::abs(shift), {r, shift}});
      }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CryTraits>& same = placed[static_cast<std::size_t>(voice.base.timbre)];
    std::optional<CryDesign> chosen;
    double widest = -1;
    std::optional<CryDesign> fallback;
    for (const auto& [cost, choice] : candidates) {
      CryDesign design = assemble(voice, rhythms[choice.first].first, choice.second);
      const CryTraits traits = cryTraits(design, false);
      // The nearest pitch of a placed species with the same rhythm (none: as far as can be).
      double nearest = std::numeric_limits<double>::max();
      for (const CryTraits& other : same) {
        if (!cryRhythmsDiffer(traits, other)) nearest = std::min(nearest, std::fabs(traits.note - other.note));
      }
      if (nearest >= kCryDistanceBound + kPitchMargin) {
        chosen = std::move(design);
        break;
      }
      // Should every choice come too close, the one farthest from its nearest stays.
      if (nearest > widest) {
        widest = nearest;
        fallback = std::move(design);
      }
    }
    CryDesign design = chosen ? std::move(*chosen) : std::move(*fallback);
    same.push_back(cryTraits(design, false));
    designs.emplace(design.species, std::move(design));
  }
  return designs;
}

}  // namespace yorl
