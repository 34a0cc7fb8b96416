// One scheduled sound effect of the mixer.
#pragma once

#include <cstdint>

#include "io/audio/sound_samples.h"

namespace yorl {

struct SoundVoice {
  std::uint32_t kind = 0;
  std::uint64_t start = 0;                // frame at which it starts
  std::int32_t length = 0;                // frames
  double pan = 0.0;                       // -1 left .. +1 right; the left channel gets 1 - pan, the right 1 + pan
  double noise = 0.0;                     // the voice's own smoothed noise, used by synthesized effects
  const SoundSamples* samples = nullptr;  // a sound-pack sample, or none for a synthesized effect
  bool train = false;                     // a line's departure or ride (train or ship)
  double gain = 1.0;
};

}  // namespace yorl
