// Choosing a main-menu entry from the window's menu bar, and the debug weekday of the menu bar.
#include <algorithm>
#include <stdexcept>

#include "game/game.h"

namespace yorl {

namespace {

bool focusEntry(Game& game, const std::string& entry) {
  const auto& entries = game.systemMenuEntries;
  const auto found = std::find(entries.begin(), entries.end(), entry);
  if (found == entries.end()) return false;
  game.selection = static_cast<std::int32_t>(found - entries.begin());
  return true;
}

}  // namespace

void Game::chooseMainMenuEntry(const std::string& entry) {
  systemMenus().openMainMenu();
  if (!focusEntry(*this, entry)) {
    systemMenus().openMoreMenu();
    if (!focusEntry(*this, entry)) throw std::invalid_argument("Unknown main menu entry: " + entry);
  }
  menuHistory.clear();
  choose();
}

void Game::setWeekdayOverride(std::int32_t day) {
  if (day < 0 || day > 7) throw std::invalid_argument("Invalid weekday override");
  weekdayOverride_ = day;
}

}  // namespace yorl
