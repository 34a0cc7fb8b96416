// Building blocks of the pack's sounds: the maker's own fixed-seed noise, envelopes, tones and level control.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/fixed_seed.h"

namespace yorl::sound_pack {

inline constexpr double kPi = 3.14159265358979323846;

// The maker's generator and seeds: the pack is build output and must come out the same on every build.
using ToneRandom = FixedSeedSequence;
inline std::uint64_t seedOf(std::string_view text) { return fixedSeedOf(text); }

// Seconds to samples at the pack's rate.
std::size_t samplesFor(double seconds);

// A rise over `attack` seconds and a fall over `release` seconds at the end of `length` seconds; 0 outside.
double window(double t, double length, double attack, double release);

// A struck sound: a quick rise, then exp(-t / decay).
double strike(double t, double decay);

// Adds a tone of a frequency that may glide from `from` to `to` Hz, with harmonics 1..n weighted 1/k^rolloff,
// starting at `start` seconds for `length` seconds at `gain`, shaped by an attack and an exponential decay
// (`decay` 0 keeps it held until a short release).
struct Tone {
  double start = 0;
  double length = 0.2;
  double from = 440;
  double to = 440;
  double gain = 0.3;
  int harmonics = 1;
  double rolloff = 1.0;
  double attack = 0.01;
  double decay = 0;
  double release = 0.03;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // in semitones
};
void addTone(std::vector<float>& out, const Tone& tone);

// Adds noise through a one-pole low pass (`smoothing` 0..1, smaller is darker) under `envelope(t)` from `start`.
template <typename Envelope>
void addNoise(std::vector<float>& out, ToneRandom& random, double start, double length, double smoothing, double gain,
              Envelope envelope) {
  double low = 0;
  const std::size_t first = samplesFor(start);
  const std::size_t count = samplesFor(length);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    low += (random.noise() - low) * smoothing;
    const double t = static_cast<double>(i) / 22050.0;
    out[first + i] += static_cast<float>(low * gain * envelope(t));
  }
}

// Scales the samples so that their largest magnitude is `peak`.
void normalizePeak(std::vector<float>& samples, double peak);

// MIDI note to Hz.
double noteHz(double note);

}  // namespace yorl::sound_pack
