// Drivers several scenarios share: walking the slot menus to a save slot, and the save text of the current state.
#pragma once

#include <functional>
#include <string>

#include "game/base/state.h"

namespace yorl {
class WindowFace;
}

namespace yorl::smoke {

// Walks the game's German slot menus to the row of the slot (1 to 5; the window's overload reads the label from the
// game's catalog) and confirms it: local saves first when the
// storage chooser asks, at most five Down presses, Space, and the second row of a confirmation that begins with
// "Abbrechen.". Key presses only; the scenario's next check tells whether the slot was reached.
void chooseSaveSlot(WindowFace& frame, int slot);

// What the slot walk reads and presses: the game's current menu, the last spoken text and one key press.
struct SlotMenuView {
  std::function<std::string()> menu;
  std::function<std::string()> spoken;
  std::function<void(int code)> press;
};
// `slotLabel` gives the row label of a slot in the game's language; "Speicherplatz <slot>" when not given.
void chooseSaveSlot(const SlotMenuView& view, int slot, const std::function<std::string(int slot)>& slotLabel = {});

// The bytes of a local slot's save file (0 to 4); empty when the slot has no file.
std::string slotFileBytes(WindowFace& frame, int slot);

// The exact save text the window's current game state would be written as, made by a scratch game over the same
// content; the window's game, its outputs and the save files stay as they are.
std::string snapshotSaveText(WindowFace& frame);
// The same for another state.
std::string saveTextOf(WindowFace& frame, const State& state);

}  // namespace yorl::smoke
