// The random source through which every random draw of the game goes; both bounds are included.
#pragma once

#include <cstdint>

namespace yorl {

// Interface only: local play, link battles and tests each supply their own generator.
class Random {
 public:
  virtual ~Random() = default;

  // A number in [lo, hi], both bounds included; callers pass lo <= hi.
  virtual std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) = 0;
};

}  // namespace yorl
