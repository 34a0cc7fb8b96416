// What a description of a package character or item is asked for and what it answers; light enough for the game
// object's header, which keeps the multiplayer room's description service.
#pragma once

#include <cstdint>
#include <string>

#include "script/protocol/description_target.h"

namespace yorl {

// none: the target is no package character; pending: the room's server was asked and answers later; ready: the text
// is the formatted description. The game's own descriptions are never pending.
enum class ScriptDescriptionState : std::int32_t { none = 0, pending = 1, ready = 2 };

struct ScriptDescriptionResult {
  ScriptDescriptionState state = ScriptDescriptionState::none;
  std::string text;

  bool operator==(const ScriptDescriptionResult&) const = default;
};

}  // namespace yorl
