// The keys the headless walk presses, read from the window's own key table (game/base/key_table.h), which the window's
// key handler reads too: those the controls card names in its order, then the table's others, each as the window
// hands it to the game, and the keypad's keys after them. Built in every build, the sanitizer's (__SANITIZE_ADDRESS__)
// too.
#include <algorithm>

#include "game/links/session_links.h"
#include "game/tables/controls_table.h"
#include "tests/saves/key_walk.h"

namespace yorl::key_walk {

namespace {

// The window's own keys: nothing of them reaches the game.
bool windowsOwn(const KeyBinding& row) {
  return row.handing == KeyHanding::ChatWindow || row.handing == KeyHanding::ChatSwitch ||
         row.handing == KeyHanding::Feedback || row.handing == KeyHanding::NoEffect;
}

bool sameHanding(const CardKey& a, const CardKey& b) {
  if (a.binding->handing != b.binding->handing || a.binding->action != b.binding->action) return false;
  return a.binding->handing != KeyHanding::Letter || (a.letter == b.letter && a.shift == b.shift);
}

}  // namespace

std::vector<CardKey> cardKeys(test::PlayedGame& game) {
  const bool rooms = game.feature<SessionMenuRecord>().menus().multiplayerRooms;
  std::vector<CardKey> keys;
  for (const KeyBinding* row : controlsKeyBindings(ControlsTableContext::Game, {.multiplayer = rooms})) {
    if (windowsOwn(*row)) continue;
    CardKey key{row->name, row, 0, false};
    if (row->handing == KeyHanding::Letter) {
      key.letter = static_cast<char>(row->code - 'A' + 'a');
      key.shift = (row->modifiers & kModifierShift) != 0;
    }
    if (std::none_of(keys.begin(), keys.end(), [&](const CardKey& known) { return sameHanding(known, key); }))
      keys.push_back(std::move(key));
  }
  for (const NumpadKey& pair : numpadKeys()) {
    const KeyBinding* row = keyBinding(pair.numpad, 0);
    if (row != nullptr) keys.push_back({row->name, row, 0, false, true});
  }
  return keys;
}

}  // namespace yorl::key_walk
