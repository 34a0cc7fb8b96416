// The controls and help card: one row per control with its keyboard key, controller button and a note.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/table_model.h"

namespace yorl {

class Localization;
struct KeyBinding;

// Where help was asked for: ordinary play, the online session or the trade session.
enum class ControlsTableContext : std::int32_t { Game = 0, Online = 1, Trade = 2 };

// What this build offers beyond ordinary play; the card lists only controls that work.
struct ControlsTableOptions {
  // The shared rooms with their chat and the online feedback form.
  bool multiplayer = false;
  // Controls of the Windows window system (window switching, the clipboard copy of repeated text).
  bool windows = false;
};

// Built anew on every call in the localization's current language; nothing can be marked or exchanged.
TableData controlsHelpTable(const Localization& localization, ControlsTableContext context,
                            ControlsTableOptions options = {});

// The keys the rows of that card name, in the card's order, each once: chords such as "Up", "Ctrl+F5", "Alt+1" or
// "Shift+F1" (a letter key by its capital, Return and Escape by those names).
std::vector<std::string> controlsCardKeys(ControlsTableContext context, ControlsTableOptions options = {});

// The rows of the window's key table for the keys that card names, in the card's order, then every other row of the
// table, each once, leaving out the rows handled by the rule of the row before them: the keys a walk of the window's
// handling presses. Throws std::invalid_argument for a key the card names that the key table has no row for.
std::vector<const KeyBinding*> controlsKeyBindings(ControlsTableContext context, ControlsTableOptions options = {});

}  // namespace yorl
