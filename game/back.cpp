// Back handling: the return targets recorded when menus open, the features asked in order and the shared rules.
#include <array>
#include <string_view>

#include "core/scope_restore.h"
#include "game/game.h"

namespace yorl {

namespace {

constexpr std::array<std::string_view, 13> kRootMenus = {
    "team",     "inventory", "itemgroups", "atlas",   "zareruz",          "phone", "radio", "journal",
    "settings", "debug",     "time",       "weekday", "vibrationstrength"};

bool isRootMenu(const std::string& id) {
  for (std::string_view root : kRootMenus) {
    if (id == root) return true;
  }
  return false;
}

bool isSystemMenu(const std::string& id) { return id == "main" || id == "more" || id == "start"; }

// The confirmations opened from a system menu; back returns there.
bool isConfirmation(const std::string& id) {
  return id == "loadconfirm" || id == "newconfirm" || id == "quitconfirm" || id == "towerabort";
}

// The root menus that a settings menu can open; back returns to that settings menu.
bool isSettingsSubmenu(const std::string& id) { return id == "time" || id == "weekday" || id == "vibrationstrength"; }

}  // namespace

void Game::openMenuSideEffects(const std::string& newId) {
  if (newId == "start") {
    returnTargets.clear();
    settingsOrigin.clear();
  }
  if (newId.starts_with("moves:") && menuId.starts_with("teamchoice:")) movesFromProfile = false;
  if (backNavigation || newId == menuId) return;

  if (newId == "slots") {
    if (menuId != "backups" && menuId != "restoreconfirm" && menuId != "slotconfirm") {
      std::string target;
      if (isSystemMenu(menuId)) {
        target = menuId;
      } else if (menuId == "loadconfirm" || menuId == "newconfirm") {
        const auto found = returnTargets.find(menuId);
        if (found != returnTargets.end()) target = found->second;
      }
      returnTargets["slots"] = target;
    }
  } else if (newId == "cloud") {
    if (menuId != "cloud") returnTargets["cloud"] = isSystemMenu(menuId) ? menuId : std::string();
  } else if (newId == "backups") {
    if (menuId != "restoreconfirm") returnTargets["backups"] = menuId == "slots" ? "slots" : "";
  } else if (newId == "storage_type" || newId == "storage_sort" || newId == "storage_species") {
    returnTargets[newId] = menuId;
  }

  if (isRootMenu(newId)) {
    if (fromMainMenu) {
      returnTargets[newId] = menuId == "more" ? "more" : "main";
    } else if (menuId.empty() || menuId == "main" || menuId == "more" || menuId == "room") {
      returnTargets[newId] = "";
    }
  }
  if (newId == "inventory" && menuId == "itemgroups") returnTargets["inventory"] = "itemgroups";
  if (newId == "atlaslist" && (menuId == "atlasnear" || menuId == "atlas")) returnTargets["atlaslist"] = menuId;
  if (isConfirmation(newId) && isSystemMenu(menuId)) {
    returnTargets[newId] = menuId;
  }
}

void Game::leaveMenu() {
  menuId.clear();
  rows.clear();
  present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
}

void Game::openSlotsAgain() {
  openSlotsMenu(slotLabels, chosenSlot, localize("session.slot.choose", "Choose save slot"));
}

// Opens the menu a recorded return target names: the start, main or more menu, else leaves the menu.
void Game::goToReturnTarget(const std::string& menu, bool allowStart) {
  const auto found = returnTargets.find(menu);
  const std::string target = found == returnTargets.end() ? std::string() : found->second;
  if (allowStart && target == "start") {
    startMenu();
  } else if (target == "main") {
    systemMenus().openMainMenu();
  } else if (target == "more") {
    systemMenus().openMoreMenu();
  } else {
    leaveMenu();
  }
}

bool Game::back() {
  const std::string id = menuId;
  ScopeRestore<bool> navigating(backNavigation, true);
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->back(id)) return true;
  }
  return navigationBack(id);
}

bool Game::navigationBack(const std::string& id) {
  if (battle.running && id != "inventory" && id != "itemgroups" && id != "team") return false;
  if (id == "inventory" && !bagGroup().empty()) return false;
  if (isConfirmation(id)) {
    goToReturnTarget(id, true);
    return true;
  }
  if (isSettingsSubmenu(id) && !settingsOrigin.empty()) return false;
  if (!isRootMenu(id) || (id == "settings" && atStartScreen)) return false;
  goToReturnTarget(id, false);
  // In a battle the Bag and the party were opened from the turn menu, so leaving them returns there.
  if (battle.running && menuId.empty() && deferredSteps.empty()) battleFlow().presentBattleTurn();
  return true;
}

}  // namespace yorl
