// The maker's noise, envelopes and tones.
#include "tools/sound_pack/tones.h"

#include <algorithm>
#include <cmath>

namespace yorl::sound_pack {

// Rounds to the nearest sample and treats negative time as zero; 0.001 s is 22.05 samples, so 22.
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * 22050.0 + 0.5); }

double window(double t, double length, double attack, double release) {
  if (t < 0 || t >= length) return 0;
  double level = 1.0;
  if (attack > 0) level = std::min(level, t / attack);
  // The lower ramp wins, so overlapping ramps never reach 1: length 0.03 with both ramps 0.02
  // peaks at 0.75.
  if (release > 0) level = std::min(level, (length - t) / release);
  return std::max(0.0, level);
}

double strike(double t, double decay) {
  if (t < 0) return 0;
  return std::min(1.0, t / 0.002) * std::exp(-t / decay);
}

void addTone(std::vector<float>& out, const Tone& tone) {
  const std::size_t first = samplesFor(tone.start);
  const std::size_t count = samplesFor(tone.length);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0;
  double norm = 0;
  // Sum of all harmonic weights, which bounds the mix by `gain`; needs at least one harmonic, or
  // the division below is 0/0.
  for (int k = 1; k <= tone.harmonics; ++k) norm += std::pow(static_cast<double>(k), -tone.rolloff);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / 22050.0;
    const double progress = tone.length > 0 ? t / tone.length : 0;
    // Glides by equal ratios, so 220 to 880 Hz passes 440 halfway; both ends must be positive.
    double hz = tone.from * std::pow(tone.to / tone.from, progress);
    if (tone.vibratoDepth > 0) hz *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2 * kPi * tone.vibratoRate * t));
    // Phase accumulates because hz changes per sample; sin(2 * pi * hz * t) would bend the glide's
    // pitch.
    phase += 2 * kPi * hz / 22050.0;
    double value = 0;
    // Skips harmonics near the 11025 Hz Nyquist limit, which would alias; at 4000 Hz only k = 1
    // and 2 sound.
    for (int k = 1; k <= tone.harmonics && hz * k < 10500.0; ++k) {
      value += std::pow(static_cast<double>(k), -tone.rolloff) * std::sin(phase * k);
    }
    double level = window(t, tone.length, tone.attack, tone.release);
    if (tone.decay > 0) level *= std::exp(-t / tone.decay);
    out[first + i] += static_cast<float>(tone.gain * level * value / norm);
  }
}

void normalizePeak(std::vector<float>& samples, double peak) {
  float largest = 0;
  for (const float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence stays as it is, avoiding a division by zero.
  if (largest <= 0) return;
  const auto scale = static_cast<float>(peak / largest);
  for (float& s : samples) s *= scale;
}

double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace yorl::sound_pack
