// The help of the focused row: the owners of the menu in the order of the features, then the focused row's text as a
// sentence.
#include <stdexcept>

#include "core/scope_restore.h"
#include "game/game.h"

namespace yorl {

namespace {

// Menus whose help the caller speaks itself.
bool answeredByCaller(const std::string& id) {
  return id.empty() || id == "battle" || id == "forcedturn" || id.starts_with("atlaslist");
}

}  // namespace

bool Game::menuEntryHelp() {
  ScopeRestore<int> restoreHelpMode(helpMode, 1);
  const std::string id = menuId;
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->help(id, selection)) return true;
  }
  if (answeredByCaller(id)) return false;
  if (selection < 0 || static_cast<std::size_t>(selection) >= rows.size()) return true;
  present(rows[static_cast<std::size_t>(selection)] + ".", AudioEvent::MenuMove, false);
  return true;
}

void Game::presentZevuduzAt(const std::vector<Zevuduz>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    present(localize("team.help.close", "Closes this selection."), AudioEvent::MenuMove, false);
    return;
  }
  present(party().describeZevuduz(list[static_cast<std::size_t>(index)]), AudioEvent::MenuMove, false);
}

}  // namespace yorl
