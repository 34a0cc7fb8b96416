// The random source of local play: a standard 32-bit Mersenne Twister.
#pragma once

#include <cstdint>
#include <random>

#include "core/random.h"

namespace yorl {

class MersenneRandom final : public Random {
 public:
  explicit MersenneRandom(std::uint32_t seed) : engine_(seed) {}

  // Uniform in [lo, hi]; bounds given in the wrong order are swapped.
  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override;

 private:
  std::mt19937 engine_;
};

}  // namespace yorl
