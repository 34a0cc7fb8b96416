// Move numbers of the built-in table that the battle rules test by name.
#pragma once

#include <cstdint>

namespace yorl {

enum MoveNumber : std::int32_t {
  kRage = 99,
  kPursuit = 228,
  kFutureSight = 248,
  kImprison = 286,
  kAcupressure = 367,
  kDoomDesire = 353,
  kLastResort = 387,
};

}  // namespace yorl
