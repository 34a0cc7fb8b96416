#include "online/online_random.h"

#include <stdexcept>

namespace yorl {

std::uint32_t OnlineRandom::nextWord() {
  state_ += 0x9E3779B9U;
  std::uint32_t x = state_;
  x ^= x >> 16;
  x *= 0x21F0AAADU;
  x ^= x >> 15;
  x *= 0x735A2D97U;
  x ^= x >> 15;
  return x;
}

std::int32_t OnlineRandom::nextInRange(std::int32_t lo, std::int32_t hi) {
  if (hi < lo) throw std::invalid_argument("Ungültiger Zufallsbereich.");
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  constexpr std::uint64_t kWords = std::uint64_t{1} << 32;
  // Outputs at or above the limit would favour the low values; they are drawn again.
  const std::uint64_t limit = kWords - (kWords % span);
  std::uint64_t x = nextWord();
  while (x >= limit) x = nextWord();
  if (x >= span) x %= span;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(x));
}

}  // namespace yorl
