// The sound-pack keys and scheduling properties of the audio event kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/audio_event.h"

namespace yorl {

// "event." followed by the kind's name; a kind above 46 throws std::out_of_range "array::at".
const std::string& audioEventKey(std::uint32_t kind);

// Not serialized after earlier cues.
bool audioEventImmediate(std::uint32_t kind);
// Panned alternately left and right.
bool audioEventFootstep(std::uint32_t kind);
// The "music." jingle that replaces an unnamed cue of this kind, or empty.
std::string_view audioEventJingle(std::uint32_t kind);
// Length in frames of the synthesized effect, used when the pack has no sample.
std::int32_t audioEventSynthesizedLength(std::uint32_t kind);

}  // namespace yorl
