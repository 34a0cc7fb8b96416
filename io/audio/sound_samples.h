// The samples of one sound of the pack, kept as compactly as they are exact: a mono file's 16-bit values, else floats.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yorl {

// Reads as a list of floats in -1..1. A mono file's samples stay the 16-bit values of the file (sample / 32768 is
// exact in a float, so every value read is the one a list of floats would hold); what is not such a value (the
// average of two channels) is kept as floats. A sound made here (a derived shiny cry) is rounded to 16-bit values
// once, as a file of the pack holds it: half the room of floats.
class SoundSamples {
 public:
  SoundSamples() = default;
  explicit SoundSamples(std::vector<std::int16_t> pcm) : pcm_(std::move(pcm)) {}
  explicit SoundSamples(std::vector<float> values) : floats_(std::move(values)) {}
  // The nearest 16-bit value of each float (sample / 32768, halves away from zero, within the 16-bit range).
  static SoundSamples rounded(std::span<const float> values) {
    std::vector<std::int16_t> pcm(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) pcm[i] = nearestPcm(values[i]);
    return SoundSamples(std::move(pcm));
  }
  static std::int16_t nearestPcm(float value) {
    const double scaled = std::clamp(static_cast<double>(value) * 32768.0, -32768.0, 32767.0);
    return static_cast<std::int16_t>(std::lround(scaled));
  }

  std::size_t size() const { return pcm_.empty() ? floats_.size() : pcm_.size(); }
  bool empty() const { return size() == 0; }
  float operator[](std::size_t index) const {
    return pcm_.empty() ? floats_[index] : static_cast<float>(pcm_[index]) * (1.0f / 32768.0f);
  }
  // The bytes the samples take.
  std::size_t heldBytes() const { return pcm_.size() * sizeof(std::int16_t) + floats_.size() * sizeof(float); }
  // The same values as a list of floats.
  std::vector<float> toFloats() const {
    if (pcm_.empty()) return floats_;
    std::vector<float> values(pcm_.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = (*this)[i];
    return values;
  }

 private:
  std::vector<std::int16_t> pcm_;
  std::vector<float> floats_;
};

}  // namespace yorl
