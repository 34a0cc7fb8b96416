// The measures the sound pack's tests take of a sound: its loudness and peak, its spectral envelope, its pulses, and
// what a listener can measure of a cry (its syllables and its pitch over time), so that the tests compare what is
// heard with what was designed and two sounds with each other.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace yorl::test {

inline double peakOf(const std::vector<float>& samples) {
  double peak = 0;
  for (const float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

inline double rmsOf(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline void fft(std::vector<std::complex<double>>& a) {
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

inline constexpr int kBands = 16;
inline constexpr std::size_t kFrame = 512;

// The spectral envelope of a sound over its course: the level of 16 bands from 100 Hz to 8 kHz in each of so many
// parts of its length (one: its colour as a whole), in dB relative to its own average, so that two sounds compare by
// their shape and colour, not by loudness.
inline std::vector<double> envelopeOf(const std::vector<float>& samples, int segments) {
  std::vector<double> cells(static_cast<std::size_t>(segments * kBands), 0.0);
  std::vector<int> counts(static_cast<std::size_t>(segments), 0);
  for (std::size_t start = 0; start + kFrame <= samples.size(); start += kFrame) {
    std::vector<std::complex<double>> frame(kFrame);
    for (std::size_t i = 0; i < kFrame; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * static_cast<double>(i) / kFrame);
      frame[i] = samples[start + i] * hann;
    }
    fft(frame);
    const auto segment = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(segments - 1),
                              (start + kFrame / 2) * static_cast<std::size_t>(segments) / samples.size()));
    ++counts[static_cast<std::size_t>(segment)];
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      const double hz = static_cast<double>(bin) * 22050.0 / kFrame;
      if (hz < 100 || hz >= 8000) continue;
      const auto band = static_cast<int>(std::log(hz / 100.0) / std::log(80.0) * kBands);
      cells[static_cast<std::size_t>(segment * kBands + band)] += std::norm(frame[bin]);
    }
  }
  double mean = 0;
  for (int s = 0; s < segments; ++s) {
    for (int b = 0; b < kBands; ++b) {
      double& cell = cells[static_cast<std::size_t>(s * kBands + b)];
      cell = 10 * std::log10(cell / std::max(1, counts[static_cast<std::size_t>(s)]) + 1e-6);
      mean += cell;
    }
  }
  mean /= segments * kBands;
  for (double& cell : cells) cell -= mean;
  return cells;
}

inline double distance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum / static_cast<double>(a.size()));
}

// What a listener can measure of a rendered cry: its syllables (the stretches between silences) and its pitch over
// time, so that the tests compare what is heard with what was designed, and two cries with each other.
struct HeardSyllable {
  double start = 0;
  double seconds = 0;
};

// The pitch found in one frame, as a MIDI note number, at the frame's middle.
struct HeardPitch {
  double seconds = 0;
  double note = 0;
};

struct HeardCry {
  std::vector<HeardSyllable> syllables;
  std::vector<HeardPitch> pitches;
  // The mean of the frames' notes.
  double note = 0;
};

// The steps of hearing a cry.
namespace hearing {

inline constexpr double kRate = 22050.0;
inline constexpr std::size_t kStep = 110;   // 5 ms
inline constexpr std::size_t kSilence = 8;  // 40 ms of steps
// The pitch is found at half the rate, below the hiss and sparks of some voices: 27 ms summed for each lag, lags
// from 1.8 kHz down to 55 Hz, a frame every 23 ms.
inline constexpr double kPitchRate = kRate / 2;
inline constexpr std::size_t kWindow = 300;
inline constexpr std::size_t kShortestLag = 6;
inline constexpr std::size_t kLongestLag = 200;
inline constexpr std::size_t kHop = 256;

// Every second sample after a smoothing that keeps what lies below about 3 kHz.
inline std::vector<float> halfRate(const std::vector<float>& samples) {
  std::vector<float> out;
  for (std::size_t i = 2; i + 2 < samples.size(); i += 2)
    out.push_back((samples[i - 1] + 3 * samples[i] + 3 * samples[i + 1] + samples[i + 2]) / 8);
  return out;
}

inline std::vector<double> loudness(const std::vector<float>& samples) {
  std::vector<double> steps;
  for (std::size_t start = 0; start + kStep <= samples.size(); start += kStep) {
    double sum = 0;
    for (std::size_t i = start; i < start + kStep; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    steps.push_back(std::sqrt(sum / kStep));
  }
  return steps;
}

// The lag of the frame's period by the cumulative mean normalised difference: the first dip below 0.15 followed down
// to its lowest point, or the lowest of all when none dips that far; refined between its neighbours.
inline double periodAt(const std::vector<float>& samples, std::size_t start) {
  std::vector<double> difference(kLongestLag + 2, 0.0);
  const float* x = samples.data() + start;
  for (std::size_t lag = 1; lag <= kLongestLag + 1; ++lag) {
    // Four running sums, so that the sum of squares pipelines.
    std::array<float, 4> sums{};
    for (std::size_t j = 0; j < kWindow; j += 4) {
      for (std::size_t k = 0; k < 4; ++k) {
        const float d = x[j + k] - x[j + k + lag];
        sums[k] += d * d;
      }
    }
    difference[lag] = static_cast<double>(sums[0]) + sums[1] + sums[2] + sums[3];
  }
  std::vector<double> normalised(kLongestLag + 2, 1.0);
  double running = 0;
  for (std::size_t lag = 1; lag <= kLongestLag + 1; ++lag) {
    running += difference[lag];
    normalised[lag] = running > 0 ? difference[lag] * static_cast<double>(lag) / running : 1.0;
  }
  std::size_t best = 0;
  for (std::size_t lag = kShortestLag; lag <= kLongestLag; ++lag) {
    if (normalised[lag] < 0.15) {
      while (lag + 1 <= kLongestLag && normalised[lag + 1] < normalised[lag]) ++lag;
      best = lag;
      break;
    }
  }
  if (best == 0) {
    best = kShortestLag;
    for (std::size_t lag = kShortestLag; lag <= kLongestLag; ++lag) {
      if (normalised[lag] < normalised[best]) best = lag;
    }
  }
  const double before = normalised[best - 1];
  const double at = normalised[best];
  const double after = normalised[best + 1];
  const double curve = before - 2 * at + after;
  const double shift = curve > 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
  return static_cast<double>(best) + shift;
}

}  // namespace hearing

// The syllables are the stretches louder than a thirtieth of the cry's loudest 5 ms, split by at least 40 ms below it;
// the pitch is found every 23 ms of them by the cumulative mean normalised difference of 27 ms windows (55 Hz to
// 1.8 kHz).
inline HeardCry hearCry(const std::vector<float>& samples) {
  using namespace hearing;
  HeardCry heard;
  const std::vector<double> steps = loudness(samples);
  if (steps.empty()) return heard;
  const double floor = *std::max_element(steps.begin(), steps.end()) / 30.0;
  std::size_t quiet = kSilence;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] < floor) {
      ++quiet;
      continue;
    }
    if (quiet >= kSilence || heard.syllables.empty()) {
      heard.syllables.push_back({static_cast<double>(i * kStep) / kRate, 0});
    }
    HeardSyllable& syllable = heard.syllables.back();
    syllable.seconds = static_cast<double>((i + 1) * kStep) / kRate - syllable.start;
    quiet = 0;
  }

  // A pitch frame for every 23 ms of a syllable, centred on it (the ends of the frames of its edges reach into the
  // silences around it).
  std::vector<float> half = halfRate(samples);
  const std::size_t span = kWindow + kLongestLag + 2;
  half.insert(half.begin(), span, 0.0f);
  half.resize(half.size() + span, 0.0f);
  for (const HeardSyllable& syllable : heard.syllables) {
    const auto first = static_cast<std::size_t>(syllable.start * kPitchRate) + span - span / 2;
    const auto end = static_cast<std::size_t>((syllable.start + syllable.seconds) * kPitchRate) + span - span / 2;
    for (std::size_t start = first + kHop / 2; start < end; start += kHop) {
      const double hz = kPitchRate / periodAt(half, start);
      heard.pitches.push_back(
          {(static_cast<double>(start + span / 2 - span) + 1.5) / kPitchRate, 69.0 + 12.0 * std::log2(hz / 440.0)});
    }
  }
  // The heard pitch: the mean of the frames, leaving out a frame more than an octave from their median (a frame
  // that took a partial for the voice).
  std::vector<double> notes;
  for (const HeardPitch& pitch : heard.pitches) notes.push_back(pitch.note);
  if (notes.empty()) return heard;
  std::sort(notes.begin(), notes.end());
  const double median = notes[notes.size() / 2];
  double sum = 0;
  int counted = 0;
  for (const double note : notes) {
    if (std::fabs(note - median) > 12) continue;
    sum += note;
    ++counted;
  }
  heard.note = sum / counted;
  return heard;
}

// The loudness course of a sound in 5 ms steps, as the share of its level in the pulses of 4 to 16 Hz (a bubbling,
// a trill) and of 20 to 60 Hz (a buzz, a growl): what sets some timbre classes apart besides their colour.
inline std::vector<double> pulsesOf(const std::vector<float>& samples) {
  std::vector<std::complex<double>> course(512, 0.0);
  double mean = 0;
  std::size_t steps = 0;
  for (std::size_t start = 0; start + 110 <= samples.size() && steps < course.size(); start += 110, ++steps) {
    double sum = 0;
    for (std::size_t i = start; i < start + 110; ++i) sum += std::fabs(samples[i]);
    course[steps] = sum / 110;
    mean += sum / 110;
  }
  mean /= std::max<std::size_t>(1, steps);
  for (std::size_t i = 0; i < steps; ++i) course[i] -= mean;
  fft(course);
  double slow = 0;
  double fast = 0;
  for (std::size_t bin = 1; bin < course.size() / 2; ++bin) {
    const double hz = static_cast<double>(bin) * 200.0 / static_cast<double>(course.size());
    if (hz >= 4 && hz < 16) slow += std::norm(course[bin]);
    if (hz >= 20 && hz < 60) fast += std::norm(course[bin]);
  }
  const double level = mean * mean * static_cast<double>(steps) * static_cast<double>(steps) + 1e-12;
  return {10 * std::log10(slow / level + 1e-6), 10 * std::log10(fast / level + 1e-6)};
}

}  // namespace yorl::test
