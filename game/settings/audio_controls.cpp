// The table of the five audio controls and the state level each of them moves.
#include "game/settings/audio_controls.h"

#include <stdexcept>

#include "game/base/state.h"

namespace yorl {

const std::array<AudioControl, 5> audioControls = {{
    {0, "settings_audio_master", "settings.audio.master", "Game audio volume", 80},
    {1, "settings_audio_music", "settings.audio.music_level", "Music volume", 100},
    {2, "settings_audio_effects", "settings.audio.effects_level", "Sound-effect volume", 100},
    {3, "settings_audio_ambience", "settings.audio.ambience_level", "Ambience volume", 100},
    {4, "settings_audio_ducking", "settings.audio.ducking", "Music attenuation during speech", 72},
}};

const AudioControl* findAudioControl(std::string_view menuId) {
  for (const AudioControl& control : audioControls) {
    if (control.menuId == menuId) return &control;
  }
  return nullptr;
}

namespace {

// One switch for both constness: S is State or const State.
template <class S>
auto& levelOf(S& state, std::int32_t index) {
  switch (index) {
    case 0:
      return state.volume;
    case 1:
      return state.mix.music;
    case 2:
      return state.mix.effects;
    case 3:
      return state.mix.ambience;
    case 4:
      return state.mix.ducking;
    default:
      throw std::logic_error("Invalid audio control");
  }
}

}  // namespace

std::int32_t& audioLevel(State& state, std::int32_t index) { return levelOf(state, index); }

std::int32_t audioLevel(const State& state, std::int32_t index) { return levelOf(state, index); }

}  // namespace yorl
