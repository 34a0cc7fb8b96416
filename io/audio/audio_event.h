// The scheduling properties of the audio event kinds (their sound-pack keys are in core/audio_event.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/audio_event.h"

namespace yorl {

// Not serialized after earlier cues.
bool audioEventImmediate(std::uint32_t kind);
// Panned alternately left and right.
bool audioEventFootstep(std::uint32_t kind);
// The "music." jingle that replaces an unnamed cue of this kind, or empty.
std::string_view audioEventJingle(std::uint32_t kind);
// Length in frames of the synthesized effect, used when the pack has no sample.
std::int32_t audioEventSynthesizedLength(std::uint32_t kind);

}  // namespace yorl
