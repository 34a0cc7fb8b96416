// The controls and help card: one row per control with its keyboard key, controller button and a note.
#pragma once

#include <cstdint>

#include "game/tables/table_model.h"

namespace yorl {

class Localization;

// Where help was asked for: ordinary play, the online session or the trade session.
enum class ControlsTableContext : std::int32_t { Game = 0, Online = 1, Trade = 2 };

// Built anew on every call in the localization's current language; nothing can be marked or exchanged.
TableData controlsHelpTable(const Localization& localization, ControlsTableContext context);

}  // namespace yorl
