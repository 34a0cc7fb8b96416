// The shiny cry's samples: the sparkle, then the cry one semitone higher.
#include "content/shiny_cry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace yorl {

// Sizes and fills the shiny cry's buffer, the sparkle first and the resampled cry after it. A cry
// of 22050 frames gives 6615 + 20812 = 27427.
std::size_t shinyCryFrames(std::size_t cryFrames) {
  return kShinySparkleFrames + static_cast<std::size_t>(std::floor(static_cast<double>(cryFrames) / kShinyCryRate));
}

std::vector<float> shinyCryOf(std::span<const float> cry) {
  const std::size_t n = cry.size();
  constexpr double kPi = std::numbers::pi;
  std::vector<float> out(shinyCryFrames(n), 0.0f);
  for (std::size_t i = 0; i < kShinySparkleFrames; ++i) {
    const double s = static_cast<double>(i) / 22050.0;
    // Half a sine period spans the 0.3 s, so the squared envelope starts at zero and peaks midway.
    const double e = std::sin(kPi * s / 0.3);
    out[i] = static_cast<float>(e * e * 0.075 * (0.5 * std::sin(2 * kPi * 1568 * s) + std::sin(2 * kPi * 1046.5 * s)));
  }
  for (std::size_t j = 0; j + kShinySparkleFrames < out.size(); ++j) {
    // For j = 1, u is about 1.059, blending 94% of frame 1 with 6% of frame 2. An empty cry never
    // enters this loop, so n - 1 cannot wrap.
    const double u = static_cast<double>(j) * kShinyCryRate;
    const auto i = static_cast<std::size_t>(std::floor(u));
    const double f = u - static_cast<double>(i);
    out[kShinySparkleFrames + j] = static_cast<float>((cry[std::min(n - 1, i + 1)] * f + cry[i] * (1.0 - f)) * 0.85);
  }
  return out;
}

}  // namespace yorl
