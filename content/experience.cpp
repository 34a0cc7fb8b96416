// The six growth curves of experience, in the unsigned 32-bit arithmetic of the fourth generation.
#include "content/experience.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace yorl {
namespace {

// The middle term turns negative from level 7 on, hence the signed 64-bit sum. Level 2 gives 9 +
// 140 - 140 = 9; a sum of 140 or less gives 0 instead of wrapping below zero.
std::uint32_t mediumSlow(std::uint32_t n) {
  const std::int64_t f = std::int64_t{6 * n * n * n / 5} + (100 - 15 * std::int64_t{n}) * n;
  return f <= 140 ? 0U : static_cast<std::uint32_t>(f - 140);
}

std::uint32_t erratic(std::uint32_t n) {
  const std::uint32_t cube = n * n * n;
  if (n <= 50) {
    return cube * (100 - n) / 50;
  }
  if (n <= 68) {
    return cube * (150 - n) / 100;
  }
  if (n <= 98) {
    // The inner division by 3 must round down before the multiplication: at level 69, 1221 / 3 is
    // 407, and at level 70, 1211 / 3 is 403.
    return cube * ((1911 - 10 * n) / 3) / 500;
  }
  return cube * (160 - n) / 100;
}

// The divisions inside the brackets round down first, so levels 37 and 36 + 2 = 38 use factors 18
// + 32 and 19 + 32.
std::uint32_t fluctuating(std::uint32_t n) {
  const std::uint32_t cube = n * n * n;
  if (n <= 15) {
    return cube * ((n + 1) / 3 + 24) / 50;
  }
  if (n <= 36) {
    return cube * (n + 14) / 50;
  }
  return cube * (n / 2 + 32) / 50;
}

}  // namespace

std::int32_t experienceForLevel(const Species& species, std::int32_t level) {
  const std::string_view curve = species.growthCurve;
  // Checked before the level, so an unknown name fails even at level 1, where the result would be
  // 0 anyway.
  if (curve != "fast" && curve != "medium" && curve != "slow" && curve != "mediumslow" && curve != "erratic" &&
      curve != "fluctuating") {
    throw std::invalid_argument("Unknown Zevuduz experience growth curve");
  }
  const auto n = static_cast<std::uint32_t>(std::clamp(level, 1, 100));
  if (n < 2) {
    return 0;
  }
  // With n at most 100 the cube is at most 1,000,000, which leaves room for the multiplications
  // made before each division.
  const std::uint32_t cube = n * n * n;
  std::uint32_t total = 0;
  if (curve == "fast") {
    total = 4 * cube / 5;
  } else if (curve == "medium") {
    total = cube;
  } else if (curve == "slow") {
    total = 5 * cube / 4;
  } else if (curve == "mediumslow") {
    total = mediumSlow(n);
  } else if (curve == "erratic") {
    total = erratic(n);
  } else {
    total = fluctuating(n);
  }
  return static_cast<std::int32_t>(total);
}

}  // namespace yorl
