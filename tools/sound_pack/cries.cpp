// The species' cries: a voice made from each species' own data, shared by its evolution line and deeper as it grows.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "content/database.h"
#include "tools/sound_pack/sound_pack_maker.h"
#include "tools/sound_pack/tones.h"

namespace yorl::sound_pack {

namespace {

// How a type colours a voice. Harmonic weights fall off as 1/k^rolloff; `hollow` takes the even harmonics away (a
// clarinet-like or buzzing voice), `glassy` and `metal` lift the high partials, `breath` and `grit` add noise of a
// bright or dark kind, `growl` a rough undertone an octave below, `tremolo` a fast loudness wobble (bubbles, a trill,
// a gurgle), `vibrato` a pitch wobble; `attack` is how fast each syllable speaks.
struct Timbre {
  double rolloff = 1.0;
  double hollow = 0;
  double glassy = 0;
  double metal = 0;
  double breath = 0;
  double grit = 0;
  double growl = 0;
  double tremoloRate = 0;
  double tremoloDepth = 0;
  double vibratoRate = 5;
  double vibratoDepth = 0.15;
  double attack = 0.02;
};

// By the content's type numbers: normal, fire, water, electric, grass, ice, fighting, poison, ground, flying,
// psychic, bug, rock, ghost, dragon, dark, steel, mystery.
constexpr std::array<Timbre, 18> kTimbres{{
    {1.0, 0, 0, 0, 0.03, 0, 0, 0, 0, 5, 0.15, 0.02},
    {0.8, 0, 0, 0, 0.10, 0.30, 0.05, 0, 0, 7, 0.25, 0.008},
    {1.7, 0, 0, 0, 0.04, 0, 0, 11, 0.45, 4, 0.5, 0.03},
    {0.45, 1.0, 0, 0, 0.12, 0, 0, 48, 0.30, 9, 0.1, 0.005},
    {1.9, 0, 0, 0, 0.25, 0, 0, 0, 0, 3, 0.2, 0.05},
    {0.9, 0.3, 1.0, 0, 0.04, 0, 0, 0, 0, 6, 0.1, 0.004},
    {0.9, 0, 0, 0, 0.02, 0.12, 0.25, 0, 0, 0, 0, 0.004},
    {1.2, 0, 0, 0, 0.05, 0.10, 0.10, 7, 0.55, 3, 0.3, 0.025},
    {1.6, 0, 0, 0, 0, 0.28, 0.35, 0, 0, 2, 0.1, 0.02},
    {2.6, 0, 0, 0, 0.18, 0, 0, 0, 0, 6, 0.6, 0.03},
    {1.1, 0, 0.5, 0, 0.02, 0, 0, 0, 0, 6, 0.9, 0.04},
    {0.9, 0, 0, 0, 0.06, 0.05, 0, 27, 0.75, 0, 0, 0.006},
    {1.0, 0, 0, 0, 0.02, 0.35, 0.18, 0, 0, 0, 0, 0.006},
    {1.4, 1.0, 0, 0, 0.08, 0, 0, 0, 0, 2.5, 1.3, 0.08},
    {0.8, 0, 0, 0, 0.05, 0.15, 0.45, 0, 0, 4, 0.3, 0.01},
    {1.3, 0.5, 0, 0, 0.03, 0.15, 0.22, 0, 0, 3, 0.2, 0.015},
    {0.6, 0, 0, 1.0, 0.02, 0, 0, 0, 0, 0, 0, 0.004},
    {1.0, 0, 0, 0, 0.03, 0, 0, 0, 0, 5, 0.15, 0.02},
}};

Timbre timbreOf(std::int32_t type) { return kTimbres[static_cast<std::size_t>(std::clamp<std::int32_t>(type, 0, 17))]; }

Timbre blend(const Timbre& a, const Timbre& b, double w) {
  const auto mix = [w](double x, double y) { return x * (1 - w) + y * w; };
  return {mix(a.rolloff, b.rolloff),
          mix(a.hollow, b.hollow),
          mix(a.glassy, b.glassy),
          mix(a.metal, b.metal),
          mix(a.breath, b.breath),
          mix(a.grit, b.grit),
          mix(a.growl, b.growl),
          w < 0.5 ? a.tremoloRate : b.tremoloRate,
          mix(a.tremoloDepth, b.tremoloDepth),
          mix(a.vibratoRate, b.vibratoRate),
          mix(a.vibratoDepth, b.vibratoDepth),
          mix(a.attack, b.attack)};
}

constexpr int kTableSize = 2048;
constexpr int kHarmonics = 16;

// One cycle of the voice's harmonic spectrum; partials that would pass 10 kHz at the voice's highest pitch `topHz`
// are left out, and those near the harmonic number `formant` are lifted.
std::vector<double> cycleTable(const Timbre& timbre, double topHz, double formant) {
  std::vector<double> table(kTableSize + 1, 0.0);
  std::array<double, kHarmonics + 1> weight{};
  double sum = 0;
  for (int k = 1; k <= kHarmonics; ++k) {
    if (topHz * k >= 10000.0) break;
    double w = std::pow(static_cast<double>(k), -timbre.rolloff);
    if (k % 2 == 0) w *= 1.0 - 0.9 * timbre.hollow;
    if (k == 5 || k == 7 || k == 11) w *= 1.0 + 2.5 * timbre.glassy;
    if (k == 4 || k == 6 || k == 9 || k == 13) w *= 1.0 + 3.0 * timbre.metal;
    // The line's vowel: the harmonics near its formant ring out.
    const double away = std::log2(k / formant);
    w *= 1.0 + 3.0 * std::exp(-away * away * 4.0);
    weight[static_cast<std::size_t>(k)] = w;
    sum += w;
  }
  for (int i = 0; i <= kTableSize; ++i) {
    const double x = 2 * kPi * i / kTableSize;
    double v = 0;
    for (int k = 1; k <= kHarmonics; ++k) v += weight[static_cast<std::size_t>(k)] * std::sin(k * x);
    table[static_cast<std::size_t>(i)] = v / sum;
  }
  return table;
}

double lookup(const std::vector<double>& table, double phase) {
  const double position = phase * kTableSize;
  const auto index = static_cast<std::size_t>(position);
  const double fraction = position - static_cast<double>(index);
  return table[index] * (1 - fraction) + table[index + 1] * fraction;
}

// A syllable's pitch path: semitones from the voice's pitch at its start, middle and end.
struct Syllable {
  double weight = 1;
  double startStep = 0;
  double middleStep = 0;
  double endStep = 0;
  double gap = 0.05;
  // 0 holds the syllable, larger values let it die away like a bark.
  double fade = 0;
};

}  // namespace

std::vector<CryVoice> cryVoices(const Database& database) {
  std::map<std::int32_t, std::int32_t> before;
  for (const auto& [species, evolutions] : database.evolutions) {
    for (const Evolution& evolution : evolutions) before.try_emplace(evolution.targetSpecies, species);
  }
  std::vector<CryVoice> voices;
  for (const auto& [number, species] : database.species) {
    CryVoice voice;
    voice.species = number;
    voice.heightMetres = species.height / 10.0;
    voice.weightKilograms = species.weight / 10.0;
    voice.firstType = species.firstType;
    voice.secondType = species.secondType;
    voice.hasSecondType = species.hasSecondType;
    voice.family = number;
    // A line is a few steps long; the bound keeps a malformed circle of evolutions from looping.
    for (int step = 0; step < 8; ++step) {
      auto found = before.find(voice.family);
      if (found == before.end() || found->second == number) break;
      voice.family = found->second;
      ++voice.stage;
    }
    voices.push_back(voice);
  }
  // A form never has a smaller body than the one it grew from, so its voice only grows deeper along the line.
  std::map<std::int32_t, std::size_t> index;
  for (std::size_t i = 0; i < voices.size(); ++i) index.emplace(voices[i].species, i);
  for (CryVoice& voice : voices) {
    std::int32_t species = voice.species;
    for (int step = 0; step < voice.stage; ++step) {
      species = before.at(species);
      const CryVoice& earlier = voices[index.at(species)];
      voice.weightKilograms = std::max(voice.weightKilograms, earlier.weightKilograms);
      voice.heightMetres = std::max(voice.heightMetres, earlier.heightMetres);
    }
  }
  return voices;
}

std::vector<float> makeCry(const CryVoice& voice) {
  // The body: 0 for the smallest and lightest, 1 for the largest and heaviest; it sets pitch, length and darkness.
  const double mass = std::clamp((std::log10(std::max(0.1, voice.weightKilograms)) + 1.0) / 4.0, 0.0, 1.0);
  const double height = std::clamp((std::log10(std::max(0.1, voice.heightMetres)) + 1.0) / 2.0, 0.0, 1.0);
  const double body = 0.7 * mass + 0.3 * height;

  // The line's voice comes from the first species of the line; each species adds its own turn to it.
  ToneRandom family(seedOf("cry.family." + std::to_string(voice.family)));
  ToneRandom own(seedOf("cry.species." + std::to_string(voice.species)));

  Timbre timbre = timbreOf(voice.firstType);
  if (voice.hasSecondType) timbre = blend(timbre, timbreOf(voice.secondType), 0.35);
  timbre.rolloff += 0.5 * body;

  const double familyPitch = family.between(-4.0, 4.0);
  const double pitchHz = 780.0 * std::pow(2.0, -3.2 * body) *
                         std::pow(2.0, (familyPitch - 3.0 * voice.stage + own.between(-1.0, 1.0)) / 12.0);

  const int familySyllables = 1 + static_cast<int>(family.next() % 4);
  const int count = std::min(4, familySyllables + std::min(voice.stage, 2));
  std::vector<Syllable> syllables;
  double span = 0;
  for (int i = 0; i < count; ++i) {
    Syllable s;
    s.weight = family.between(0.6, 1.4);
    s.startStep = family.between(-5.0, 7.0);
    s.middleStep = family.between(-3.0, 10.0);
    s.endStep = family.between(-9.0, 5.0);
    s.gap = family.between(0.025, 0.09);
    s.fade = family.between(0.0, 2.5);
    span += s.weight;
    syllables.push_back(s);
  }
  // The species' own turn: its last syllable bends its own way, and its pitch path shifts a little.
  Syllable& last = syllables.back();
  last.startStep += own.between(-4.0, 4.0);
  last.middleStep += own.between(-6.0, 6.0);
  last.endStep += own.between(-8.0, 8.0);
  last.fade = own.between(0.0, 2.5);
  last.weight *= own.between(0.7, 1.5);
  span = 0;
  for (Syllable& s : syllables) {
    s.startStep += own.between(-1.5, 1.5);
    span += s.weight;
  }
  const double vibratoRate = timbre.vibratoRate + own.between(-1.0, 1.0);

  const double length = std::clamp(0.42 + 0.45 * body + 0.12 * voice.stage + family.between(0.0, 0.25), 0.45, 1.35);
  double gaps = 0;
  for (int i = 0; i + 1 < count; ++i) gaps += syllables[static_cast<std::size_t>(i)].gap;
  const double voiced = length - gaps;

  double topStep = 0;
  for (const Syllable& s : syllables) topStep = std::max({topStep, s.startStep, s.middleStep, s.endStep});
  // The line's vowel sits at a frequency of its own, whatever the pitch.
  const double formantHz = family.between(300.0, 2800.0) * own.between(0.85, 1.18);
  const std::vector<double> table =
      cycleTable(timbre, pitchHz * std::pow(2.0, (topStep + 1.5) / 12.0), formantHz / pitchHz);

  std::vector<float> out(samplesFor(length) + 1, 0.0f);
  ToneRandom noise(seedOf("cry.noise." + std::to_string(voice.species)));
  double start = 0;
  double bright = 0;
  double dark = 0;
  for (const Syllable& s : syllables) {
    const double duration = voiced * s.weight / span;
    double phase = 0;
    double under = 0;
    const std::size_t first = samplesFor(start);
    const std::size_t n = samplesFor(duration);
    for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / 22050.0;
      const double p = t / duration;
      // A smooth path through start, middle and end.
      const double step = p < 0.5 ? s.startStep + (s.middleStep - s.startStep) * std::sin(p * kPi)
                                  : s.endStep + (s.middleStep - s.endStep) * std::sin(p * kPi);
      const double vibrato = timbre.vibratoDepth * std::sin(2 * kPi * vibratoRate * t);
      const double hz = pitchHz * std::pow(2.0, (step + vibrato) / 12.0);
      phase += hz / 22050.0;
      phase -= std::floor(phase);
      under += hz / 2.0 / 22050.0;
      under -= std::floor(under);
      double value = lookup(table, phase);
      if (timbre.growl > 0) value += timbre.growl * std::sin(2 * kPi * under) * (0.6 + 0.4 * std::sin(2 * kPi * phase));
      const double white = noise.noise();
      bright += (white - bright) * 0.55;
      dark += (white - dark) * 0.06;
      value += timbre.breath * bright + timbre.grit * dark * 3.0 * (0.5 + 0.5 * std::sin(2 * kPi * 23.0 * t));
      if (timbre.tremoloRate > 0)
        value *= 1.0 - timbre.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * timbre.tremoloRate * t));
      const double level = window(t, duration, timbre.attack, 0.03) * std::exp(-s.fade * p);
      out[first + i] += static_cast<float>(value * level);
    }
    start += duration + s.gap;
  }
  normalizePeak(out, 0.72);
  // A cry that dies away fast is lifted with a soft limit, so that it is heard beside speech and still never clips.
  double energy = 0;
  for (const float sample : out) energy += static_cast<double>(sample) * sample;
  const double rms = std::sqrt(energy / static_cast<double>(out.size()));
  if (rms > 0 && rms < 0.14) {
    const double gain = std::min(3.0, 0.14 / rms);
    for (float& sample : out) sample = static_cast<float>(0.72 * std::tanh(gain * sample / 0.72));
  }
  return out;
}

}  // namespace yorl::sound_pack
