// The shiny cry, as it differs from the cry it is made of: a short sparkle before it, the cry one semitone higher.
// The sound pack derives its samples from here and the cries' traits tell it apart by the same rule.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace yorl {

// The semitones a shiny cry sounds above its cry, and the ratio of its rate to the cry's (2 to the twelfth part of
// them, written out so that every sample stays the one heard so far).
inline constexpr double kShinyCrySteps = 1.0;
inline constexpr double kShinyCryRate = 1.0594630943592953;
// The sparkle before the raised cry: 0.3 s of two tones that swell and fade, at 22050 frames a second.
inline constexpr std::size_t kShinySparkleFrames = 6615;

// The frames of the shiny cry of a cry of `cryFrames` frames.
std::size_t shinyCryFrames(std::size_t cryFrames);

// The shiny cry of a mono cry (floats in -1..1, 22050 frames a second): the sparkle, then the cry read faster by the
// rate (each frame between the two nearest of the cry) at 0.85 of its level.
std::vector<float> shinyCryOf(std::span<const float> cry);

}  // namespace yorl
