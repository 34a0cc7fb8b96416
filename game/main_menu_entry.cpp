// The window's hooks into the game: choosing a main-menu entry by id or label, and the OneDrive visibility.
#include <algorithm>
#include <map>
#include <string_view>

#include "game/feature_groups.h"
#include "game/game.h"

namespace yorl {

namespace {

bool focusEntry(Game& game, const std::string& entry) {
  const auto& entries = game.menus().menuEntryIds;
  const auto found = std::find(entries.begin(), entries.end(), entry);
  if (found == entries.end()) return false;
  game.menus().select(static_cast<std::int32_t>(found - entries.begin()));
  return true;
}

// Selects the first row of the open menu shown exactly as the label.
bool focusLabel(Game& game, const std::string& label) {
  MenuStack& menus = game.menus();
  const std::size_t count = menus.rows().size();
  for (std::size_t row = 0; row < count; ++row) {
    const std::string shown = menus.searchText() ? menus.searchText()(row, count) : menus.rows()[row];
    if (shown == label) {
      menus.select(static_cast<std::int32_t>(row));
      return true;
    }
  }
  return false;
}

// The German labels of the main and more menus, which the smoke test's scripts name entries by.
const std::map<std::string, std::string, std::less<>>& germanEntryLabels() {
  static const std::map<std::string, std::string, std::less<>> labels{
      {"Zariviv", "zareruz"},
      {"Team", "team"},
      {"Inventar", "inventory"},
      {"Regionalkarte", "atlas"},
      {"Telefon", "phone"},
      {"Reiseradio", "radio"},
      {"Status", "status"},
      {"Tagebuch", "journal"},
      {"Speichern", "save"},
      {"Einstellungen", "settings"},
      {"Weitere Funktionen", "more"},
      {"Laden", "load"},
      {"Sicherungen wiederherstellen", "backups"},
      {"Hilfe", "help"},
      {"Neues Spiel", "new"},
      {"Beenden", "quit"},
      {"Debugmen\u00fc", "debug"},
      {"Speicherplatz importieren", "import"},
      {"Speicherplatz exportieren", "export"},
      {"OneDrive-Spielst\u00e4nde", "onedrive"},
      {"Online-Konto", "account"},
      {"Online-Spielst\u00e4nde", "database"},
      {"Ligaserie abbrechen", "league_abort"},
      {"Duellturm-Serie beenden", "tower_abort"},
  };
  return labels;
}

}  // namespace

void Game::chooseMainMenuEntry(const std::string& entry) {
  systemMenus().openMainMenu();
  if (!focusEntry(*this, entry)) {
    systemMenus().openMoreMenu();
    // An entry this game does not offer (the debug menu outside test mode) leaves the more menu open.
    if (!focusEntry(*this, entry)) return;
  }
  chooseFocusedMainMenuRow();
}

void Game::chooseMainMenuByLabel(const std::string& label) {
  const auto& labels = germanEntryLabels();
  if (const auto found = labels.find(label); found != labels.end()) {
    chooseMainMenuEntry(found->second);
    return;
  }
  systemMenus().openMainMenu();
  if (!focusLabel(*this, label)) {
    systemMenus().openMoreMenu();
    if (!focusLabel(*this, label)) return;
  }
  chooseFocusedMainMenuRow();
}

// Only what the choice presents is heard: the opening of the menus on the way is dropped unspoken.
void Game::chooseFocusedMainMenuRow() {
  outputQueue_.outputs.clear();
  menus_.clearHistory();
  choose();
}

void Game::setOneDriveVisible(bool visible) {
  const bool before = screen_.oneDriveVisible.value_or(false);
  screen_.oneDriveVisible = visible;
  state.flags.erase(visible ? "setting:hide-onedrive" : "setting:show-onedrive");
  state.flags.insert(visible ? "setting:show-onedrive" : "setting:hide-onedrive");
  // The entry follows at once, and the cursor stays on the entry it was on.
  if (visible != before && (menus_.current() == "start" || menus_.current() == "more"))
    systemMenus().reopenSystemMenu();
}

}  // namespace yorl
