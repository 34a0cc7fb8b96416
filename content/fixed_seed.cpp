// The fixed-seed sequence: xorshift64* from an FNV-1a seed.
#include "content/fixed_seed.h"

namespace yorl {

std::uint64_t FixedSeedSequence::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so 1.0 is never
// reached.
double FixedSeedSequence::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

std::uint64_t fixedSeedOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) {
    // The unsigned cast stops bytes above 127 from sign-extending where char is signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace yorl
