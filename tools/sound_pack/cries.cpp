// The species' cries, rendered from their designs: the timbre class sets what colours the voice, the body its
// darkness, the syllables its rhythm and pitch path, the line's vowel the harmonics that ring out.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/cry_design.h"
#include "tools/sound_pack/sound_pack_maker.h"
#include "tools/sound_pack/tones.h"

namespace yorl::sound_pack {

namespace {

// What colours a timbre class. Harmonic weights fall off as 1/k^rolloff; `hollow` takes the even harmonics away (a
// reedy buzz), `metal` lifts high harmonics as struck metal does, `ring` adds the unevenly spaced partials of a bell,
// `breath` an airy noise, `hiss` a sharp one, `crackle` short sparks, `roughness` an irregular fast wobble of the
// loudness (a growl) and `grit` a dark rumble; the tremolo is a regular pulse of the loudness, the vibrato a wobble of
// the pitch in semitones; `attack` is how fast each syllable speaks.
struct Timbre {
  double rolloff = 1.0;
  double hollow = 0;
  double metal = 0;
  double ring = 0;
  double breath = 0;
  double hiss = 0;
  double crackle = 0;
  double roughness = 0;
  double grit = 0;
  double tremoloRate = 0;
  double tremoloDepth = 0;
  double vibratoDepth = 0.12;
  double attack = 0.02;
};

// By class: plain, bubble, breath, crackle, buzz, warble, hiss, growl, ring.
constexpr std::array<Timbre, kCryTimbreCount> kTimbres{{
    {1.0, 0, 0, 0, 0.02, 0, 0, 0, 0, 0, 0, 0.12, 0.02},
    {1.8, 0, 0, 0, 0.03, 0, 0, 0, 0, 9, 0.65, 0.3, 0.03},
    {2.6, 0, 0, 0, 0.30, 0, 0, 0, 0, 0, 0, 0.15, 0.05},
    {0.8, 0, 0, 0, 0.06, 0, 0.5, 0, 0, 0, 0, 0.2, 0.008},
    {0.45, 1.0, 0, 0, 0.03, 0, 0, 0, 0, 46, 0.35, 0.08, 0.005},
    {1.3, 0.6, 0, 0, 0.03, 0, 0, 0, 0, 0, 0, 1.1, 0.06},
    {1.4, 0, 0, 0, 0, 0.28, 0, 0, 0, 0, 0, 0.1, 0.03},
    {1.5, 0, 0, 0, 0.02, 0, 0, 0.55, 0.15, 0, 0, 0.1, 0.015},
    {0.8, 0, 1.5, 0.5, 0.02, 0, 0, 0, 0, 0, 0, 0.05, 0.004},
}};

const Timbre& timbreOf(CryTimbre timbre) { return kTimbres[static_cast<std::size_t>(timbre)]; }

constexpr int kTableSize = 2048;
constexpr int kHarmonics = 16;

// One cycle of the voice's harmonic spectrum; partials that would pass 10 kHz at the voice's highest pitch `topHz`
// are left out, and those near the harmonic number `formant` are lifted.
std::vector<double> cycleTable(const Timbre& timbre, double rolloff, double topHz, double formant) {
  std::vector<double> table(kTableSize + 1, 0.0);
  std::array<double, kHarmonics + 1> weight{};
  double sum = 0;
  for (int k = 1; k <= kHarmonics; ++k) {
    if (topHz * k >= 10000.0) break;
    double w = std::pow(static_cast<double>(k), -rolloff);
    if (k % 2 == 0) w *= 1.0 - 0.9 * timbre.hollow;
    if (k == 4 || k == 6 || k == 9 || k == 11 || k == 13) w *= 1.0 + 3.0 * timbre.metal;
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

}  // namespace

std::vector<float> makeCry(const CryDesign& design) {
  const Timbre& timbre = timbreOf(design.timbre);
  // A second type shades the voice's brightness, never its class; a bigger body darkens it.
  double rolloff = timbre.rolloff;
  if (design.hasSecondType) rolloff = 0.75 * rolloff + 0.25 * timbreOf(cryTimbreOfType(design.secondType)).rolloff;
  rolloff += 0.5 * design.body;

  double length = 0;
  double topStep = 0;
  for (const CrySyllable& s : design.syllables) {
    length += s.seconds + s.gapAfter;
    topStep = std::max({topStep, s.startStep, s.middleStep, s.endStep});
  }
  const std::vector<double> table = cycleTable(timbre, rolloff, design.voiceHz * std::pow(2.0, (topStep + 1.5) / 12.0),
                                               design.formantHz / design.voiceHz);

  std::vector<float> out(samplesFor(length) + 1, 0.0f);
  ToneRandom noise(seedOf("cry.noise." + std::to_string(design.species)));
  double start = 0;
  double bright = 0;
  double low = 0;
  double dark = 0;
  double rough = 0;
  double spark = 0;
  for (const CrySyllable& s : design.syllables) {
    const double duration = s.seconds;
    double phase = 0;
    std::array<double, 2> partials{};
    const std::size_t first = samplesFor(start);
    const std::size_t n = samplesFor(duration);
    for (std::size_t i = 0; i < n && first + i < out.size(); ++i) {
      const double t = static_cast<double>(i) / 22050.0;
      const double p = t / duration;
      const double vibrato = timbre.vibratoDepth * std::sin(2 * kPi * design.vibratoRate * t);
      const double hz = design.voiceHz * std::pow(2.0, (crySyllableStep(s, p) + vibrato) / 12.0);
      phase += hz / 22050.0;
      phase -= std::floor(phase);
      double value = lookup(table, phase);
      if (timbre.ring > 0) {
        // A bell's partials, 2.76 and 5.4 times the voice, dying away faster than it.
        constexpr std::array<double, 2> kRatios{2.76, 5.40};
        for (std::size_t k = 0; k < partials.size(); ++k) {
          partials[k] += hz * kRatios[k] / 22050.0;
          partials[k] -= std::floor(partials[k]);
          value += timbre.ring * (k == 0 ? 0.2 : 0.1) * std::exp(-6.0 * p) * std::sin(2 * kPi * partials[k]);
        }
      }
      const double white = noise.noise();
      bright += (white - bright) * 0.3;
      low += (white - low) * 0.75;
      dark += (white - dark) * 0.06;
      rough += (white - rough) * 0.009;
      value += timbre.breath * bright + timbre.hiss * 3.0 * (white - low) + timbre.grit * 3.0 * dark;
      if (timbre.crackle > 0) {
        // Sparks about 30 times a second, each a few milliseconds of noise.
        if (noise.unit() < 30.0 / 22050.0) spark = 1.0;
        value += timbre.crackle * spark * white;
        spark *= 0.985;
      }
      double level = window(t, duration, timbre.attack, 0.03) * std::exp(-s.fade * p);
      if (timbre.tremoloRate > 0)
        level *= 1.0 - timbre.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * timbre.tremoloRate * t));
      if (timbre.roughness > 0) level *= 1.0 - timbre.roughness * std::clamp(0.5 + 7.0 * rough, 0.0, 1.0);
      out[first + i] += static_cast<float>(value * level);
    }
    start += duration + s.gapAfter;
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
