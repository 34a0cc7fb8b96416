// Synthesized music themes and sound effects, used wherever a pack has no recording.
#pragma once

#include <cstdint>
#include <utility>

#include "io/audio/sound_voice.h"

namespace yorl {

// One sample of theme 0..4 at `t` seconds for channel -1 (left) or +1 (right); other theme
// numbers play theme 0.
double synthesizeTheme(std::int32_t theme, double t, int channel);
// Both channels at once (left, right), computing the shared parts once.
std::pair<double, double> synthesizeThemeStereo(std::int32_t theme, double t);

// One sample of the voice's synthesized effect `t` seconds after its start, with this frame's
// white noise (-1..1); updates the voice's smoothed noise.
double synthesizeEffect(SoundVoice& voice, double t, double noise);

// A plucked tone of MIDI note `note`, `t` seconds into a tone of `duration` seconds.
double synthNote(double note, double t, double duration);

}  // namespace yorl
