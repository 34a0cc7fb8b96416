// Uniform draws from the Mersenne Twister.
#include "game/mersenne_random.h"

#include <utility>

namespace yorl {

std::int32_t MersenneRandom::nextInRange(std::int32_t lo, std::int32_t hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine_);
}

}  // namespace yorl
