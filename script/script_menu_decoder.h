// Decoder of the "menu" effect, its options and its optional activity grid.
#pragma once

#include "script/script_effects.h"

namespace yorl {

// Reads the menu effect table at `slot`; throws std::invalid_argument on any refusal.
ScriptMenu decodeScriptMenu(lua_State* L, int slot);

}  // namespace yorl
