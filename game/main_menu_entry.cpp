// The window's hooks into the game: choosing a main-menu entry and the OneDrive visibility.
#include <algorithm>
#include <stdexcept>

#include "game/feature_groups.h"
#include "game/game.h"

namespace yorl {

namespace {

bool focusEntry(Game& game, const std::string& entry) {
  const auto& entries = game.menus().menuEntryIds;
  const auto found = std::find(entries.begin(), entries.end(), entry);
  if (found == entries.end()) return false;
  game.menus().selection = static_cast<std::int32_t>(found - entries.begin());
  return true;
}

}  // namespace

void Game::chooseMainMenuEntry(const std::string& entry) {
  systemMenus().openMainMenu();
  if (!focusEntry(*this, entry)) {
    systemMenus().openMoreMenu();
    if (!focusEntry(*this, entry)) throw std::invalid_argument("Unknown main menu entry: " + entry);
  }
  menus_.menuHistory.clear();
  choose();
}

void Game::setOneDriveVisible(bool visible) {
  const bool before = oneDriveVisible.value_or(false);
  oneDriveVisible = visible;
  state.flags.erase(visible ? "setting:hide-onedrive" : "setting:show-onedrive");
  state.flags.insert(visible ? "setting:show-onedrive" : "setting:hide-onedrive");
  // The entry follows at once, and the cursor stays on the entry it was on.
  if (visible != before && (menus_.menuId == "start" || menus_.menuId == "more")) systemMenus().reopenSystemMenu();
}

}  // namespace yorl
