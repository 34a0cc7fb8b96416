// A fixed-seed sequence of numbers for what the build derives from the content (a species' voice, the noise of a
// generated sound): the same on every build and machine, and apart from the game's random source.
#pragma once

#include <cstdint>
#include <string_view>

namespace yorl {

class FixedSeedSequence {
 public:
  explicit FixedSeedSequence(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
  std::uint64_t next();
  // Uniform in [0, 1).
  double unit();
  // Uniform in [low, high).
  double between(double low, double high) { return low + (high - low) * unit(); }
  // -1..1.
  double noise() { return 2.0 * unit() - 1.0; }

 private:
  std::uint64_t state_;
};

// FNV-1a of the text: the seed of what is derived for a name.
std::uint64_t fixedSeedOf(std::string_view text);

}  // namespace yorl
