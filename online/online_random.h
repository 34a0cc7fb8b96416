// The random source of a Link Battle: both games seed it with the server's seed and must draw the same numbers
// in the same order, so it is a tiny generator whose whole state is one word.
#pragma once

#include <cstdint>

#include "core/random.h"

namespace yorl {

class OnlineRandom final : public Random {
 public:
  // A seed of 0 starts from 1, like seed 1.
  explicit OnlineRandom(std::uint32_t seed) : state_(seed == 0 ? 1U : seed) {}

  // Uniform in [lo, hi] by rejection; every call takes at least one step, a one-value range too.
  // std::invalid_argument "Ungültiger Zufallsbereich." for hi < lo, the state unchanged.
  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override;

  // One raw step of the generator.
  std::uint32_t nextWord();

  // The whole state, written into the battle state text so a divergence shows in the digest.
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_;
};

}  // namespace yorl
