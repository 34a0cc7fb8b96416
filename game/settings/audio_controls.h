// The five audio controls of the sound settings: their menus, row texts, defaults and the state level each moves.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace yorl {

class State;

// One audio control: its index, its own menu, the catalog key and English text of its row and name, and its default.
struct AudioControl {
  std::int32_t index = 0;
  std::string_view menuId;
  std::string_view key;
  std::string_view label;
  std::int32_t defaultLevel = 0;
};

// Game audio, music, sound effects, ambience and music attenuation during speech, in this order.
extern const std::array<AudioControl, 5> audioControls;

// The control whose menu is the menu id, or null.
const AudioControl* findAudioControl(std::string_view menuId);

// The state level the control moves, percent 0..100; std::logic_error "Invalid audio control" outside 0..4.
std::int32_t& audioLevel(State& state, std::int32_t index);
std::int32_t audioLevel(const State& state, std::int32_t index);

}  // namespace yorl
