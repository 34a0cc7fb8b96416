// Uniform draws from the Mersenne Twister: each output masked to the bits of the range, redrawn above it.
#include "game/base/mersenne_random.h"

#include <utility>

namespace yorl {

std::int32_t MersenneRandom::nextInRange(std::int32_t lo, std::int32_t hi) {
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) return lo;
  const std::uint32_t range = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
  if (range == 0) return static_cast<std::int32_t>(static_cast<std::uint32_t>(engine_()));
  // The smallest all-ones mask that covers range - 1, so that a given seed always gives the same
  // sequence of results (every rejected output is consumed).
  std::uint32_t mask = range - 1;
  mask |= mask >> 1;
  mask |= mask >> 2;
  mask |= mask >> 4;
  mask |= mask >> 8;
  mask |= mask >> 16;
  std::uint32_t value = 0;
  do {
    value = static_cast<std::uint32_t>(engine_()) & mask;
  } while (value >= range);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + value);
}

}  // namespace yorl
