// Back handling: the return targets recorded when menus open, the features asked in order and the shared rules,
// which read the roles the features give their menus, and the conversation's screen that Escape on the game menu
// opened over it goes back to.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/links/party_links.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/settings/system_menu_origin.h"

namespace yorl {

void Game::openMenuSideEffects(const std::string& newId) {
  const MenuRole current = menuRoles(menus_.current());
  const MenuRole opened = menuRoles(newId);
  if (newId == "start") {
    menus_.clearReturnTargets();
    menuOrigins_->menuOrigin().settingsReturnMenu.clear();
  }
  if (newId.starts_with("moves:") && menus_.current().starts_with("teamchoice:")) movesFromProfile() = false;
  if (menus_.backNavigation() || newId == menus_.current()) return;

  if (newId == "slots") {
    if (menus_.current() != "backups" && menus_.current() != "restoreconfirm" && menus_.current() != "slotconfirm") {
      std::string target;
      if (hasRole(current, MenuRole::System)) {
        target = menus_.current();
      } else if (menus_.current() == "loadconfirm" || menus_.current() == "newconfirm") {
        target = menus_.returnTargetOf(menus_.current());
      }
      menus_.setReturnTarget("slots", target);
    }
  } else if (newId == "cloud") {
    if (menus_.current() != "cloud")
      menus_.setReturnTarget("cloud", hasRole(current, MenuRole::System) ? menus_.current() : std::string());
  } else if (newId == "online" || newId == "database") {
    // The window's account and online saves screens go back where they were opened: a system menu on its row, the
    // room's list on the row of the character who opened them, or nowhere when a key opened them in the world. Their
    // own pages (a form, a table) open them again without changing that.
    if (menus_.current().empty() || hasRole(current, MenuRole::System)) {
      menus_.setReturnTarget(newId, menus_.current());
    } else if (menus_.current() == "room" || menus_.current() == "link_trade" || menus_.current() == "link_battle") {
      menus_.setReturnTarget(newId, "room");
    }
  } else if (newId == "backups") {
    if (menus_.current() != "restoreconfirm")
      menus_.setReturnTarget("backups", menus_.current() == "slots" ? "slots" : "");
  } else if (newId == "storage_type" || newId == "storage_sort" || newId == "storage_species") {
    menus_.setReturnTarget(newId, menus_.current());
  }

  if (hasRole(opened, MenuRole::Root)) {
    if (menuOrigins_->menuOrigin().choosingFromMainMenu) {
      menus_.setReturnTarget(newId, menus_.current() == "more" ? "more" : "main");
    } else if (menus_.current().empty() || menus_.current() == "main" || menus_.current() == "more" ||
               menus_.current() == "room") {
      menus_.setReturnTarget(newId, "");
    }
  }
  if (newId == "inventory" && menus_.current() == "itemgroups") menus_.setReturnTarget("inventory", "itemgroups");
  if (newId == "atlaslist" && (menus_.current() == "atlasnear" || menus_.current() == "atlas"))
    menus_.setReturnTarget("atlaslist", menus_.current());
  if (hasRole(opened, MenuRole::Confirmation) && hasRole(current, MenuRole::System)) {
    menus_.setReturnTarget(newId, menus_.current());
  }
}

void Game::leaveMenu() {
  menus_.close();
  menus_.clearRows();
  present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
}

// Opens the menu a recorded return target names: the start, main or more menu or the room's list, else leaves the
// menu.
void Game::goToReturnTarget(const std::string& menu, bool allowStart) {
  const std::string target = menus_.returnTargetOf(menu);
  // Before a game runs nothing but the start menu lies behind a list, whatever the window opened in between (the
  // choice between local and cloud saves).
  if (allowStart && (target == "start" || (target.empty() && screen_.atStartScreen))) {
    startScreen_.startMenu();
  } else if (target == "main") {
    systemMenus().openMainMenu();
  } else if (target == "more") {
    systemMenus().openMoreMenu();
  } else if (target == "room") {
    world().showRoom();
  } else {
    leaveMenu();
  }
}

bool Game::back() {
  const std::string id = menus_.current();
  const auto navigating = menus_.backNavigationWhile(true);
  for (const auto& feature : features_) {
    if (feature->owns(id) && feature->back(id)) return true;
  }
  return navigationBack(id);
}

bool Game::navigationBack(const std::string& id) {
  if (battleRunning() && id != "inventory" && id != "itemgroups" && id != "team") return false;
  if (id == "inventory") {
    // A group's Bag list goes back to the groups by the Bag's own rules.
    const BagLists* bag = findFeature<BagLists>();
    if (bag != nullptr && !bag->bagGroupShown().empty()) return false;
  }
  const MenuRole roles = menuRoles(id);
  if (hasRole(roles, MenuRole::Confirmation)) {
    goToReturnTarget(id, true);
    return true;
  }
  if (hasRole(roles, MenuRole::SettingsSubmenu) && !menuOrigins_->menuOrigin().settingsReturnMenu.empty()) return false;
  if (!hasRole(roles, MenuRole::Root) || (id == "settings" && screen_.atStartScreen)) return false;
  // In a battle the Bag and the party were opened from the turn menu, so leaving them returns there, on the row that
  // opened them (the turn menu opens while they are still shown, so the menu history finds that row).
  if (battleRunning() && menus_.returnTargetOf(id).empty() && outputQueue_.deferredSteps().empty()) {
    battleFlow().presentBattleTurn();
    if (menus_.current() != id) return true;
  }
  goToReturnTarget(id, false);
  if (battleRunning() && menus_.current().empty() && outputQueue_.deferredSteps().empty())
    battleFlow().presentBattleTurn();
  return true;
}

void Game::keepScreenBelowGameMenu(Action a) {
  if (a != Action::MainMenu) {
    // Besides moving, reading, Enter, Escape and the save and load keys, an action (a quick action's item, say) may
    // change what the kept screen was made from; Enter on a row that opens another screen drops it as it opens.
    if (!readsScreen(a) &&
        !actionOneOf(a, {Action::Back, Action::DescribeLocation, Action::Save, Action::QuickSave, Action::Load}))
      screen_.belowGameMenu.reset();
    return;
  }
  // The game menu's key pressed again in the game menu or its More menu keeps what is kept.
  if (menus_.current() == "main" || menus_.current() == "more") return;
  screen_.belowGameMenu.reset();
  // Over the game menu's own screens (the menus it led to) the key goes back to the top of the menus. A package
  // character's conversation ends as any menu opens over it; a table or a battle stays as it is.
  const std::vector<MenuHistoryEntry>& history = menus_.history();
  const bool underGameMenu = std::any_of(history.begin(), history.end(), [](const MenuHistoryEntry& entry) {
    return entry.key == "main" || entry.key == "more" || entry.key == "start";
  });
  if (menus_.current().empty() || menus_.rows().empty() || underGameMenu || battleRunning() || screen_.atStartScreen ||
      table_.tableViewOpen() || scripts().scriptInteractionActive() || scripts().scriptShopPending() ||
      hasRole(menuRoles(menus_.current()), MenuRole::System))
    return;
  screen_.belowGameMenu =
      ScreenBelow{menus_.keep(), state.map, flow_.stateGeneration, outputQueue_.inConversation(), "main"};
}

bool Game::giveBackScreenBelowGameMenu() {
  if (menus_.current() != "main") return false;
  std::optional<ScreenBelow> below = std::exchange(screen_.belowGameMenu, std::nullopt);
  // Only the game menu and its More menu opened over it (any other screen drops it as it opens), so the screen and
  // what its owner made it from are as they were, unless the game or the room changed meanwhile.
  if (!below || below->room != state.map || below->stateGeneration != flow_.stateGeneration || battleRunning())
    return false;
  menus_.giveBack(std::move(below->menu));
  if (below->conversation) outputQueue_.startConversation();
  menus_.announceFocused(AudioEvent::MenuCancel, {});
  return true;
}

namespace {

// The screens of their own a key opens over the one shown, which their way out gives back: the window's slot list (F5,
// F9 and F2 reach the window first, which opens it in the game's menus) and the atlas.
bool isScreenOfItsOwn(const std::string& id) { return id == "slots" || id == "atlas"; }

// The window's screens of saves and the online service, run in the game's menus: the slot list's questions and
// backups go back to it by their own ways, and none of them remakes what a menu below was made from.
bool isWindowScreen(const std::string& id) {
  return id == "slots" || id == "slotconfirm" || id == "backups" || id == "restoreconfirm" || id == "cloud" ||
         id == "database" || id == "online";
}

}  // namespace

const Feature* Game::menuOwner(const std::string& id) const {
  for (const auto& feature : features_) {
    if (feature->owns(id)) return feature.get();
  }
  return nullptr;
}

bool Game::keyOpensScreen(const std::string& id) const { return flow_.acting ? flow_.commandKey : isWindowScreen(id); }

void Game::forgetScreenBelowLeftScreen() {
  // A screen left by other ways than back to the menu below (a save made, a flight taken) keeps nothing.
  if (menus_.current().empty()) screen_.belowScreens.clear();
}

void Game::keepScreenBelowScreen(const std::string& id) {
  std::vector<ScreenBelow>& kept = screen_.belowScreens;
  // A kept menu opened again by other ways, the top of the menus, or a menu of a kept menu's owner (but the window's),
  // which may remake what the kept rows were made from: nothing is given back of it, nor of the screens kept over it.
  for (std::size_t at = 0; at < kept.size(); ++at) {
    const Feature* owner = menuOwner(kept[at].menu.id);
    if (id == kept[at].menu.id || id == "main" || id == "more" || id == "start" ||
        (owner != nullptr && owner->owns(id) && !isWindowScreen(id))) {
      kept.resize(at);
      break;
    }
  }
  // A key's screen, not a row's: the window opens its slot list outside the game's actions, the atlas opens for a key
  // of its own; a row that leads there (the game menu's Save row) is the way of the menu's own.
  if (!isScreenOfItsOwn(id) || !keyOpensScreen(id)) return;
  // The game menu and the start menu are the top of the menus, which the window's screens go back to by their own
  // return targets; a package character's conversation ends as any screen opens over it; a battle, a table and the
  // name entry keep their screens to themselves, and a screen's own menus (a slot's question, the atlas's lists, the
  // key pressed again on its screen) go back by their own ways: the window's among the window's, another screen's among
  // its owner's. Before a game runs, the settings opened from the start
  // menu are kept as any other menu.
  const std::string& open = menus_.current();
  if (open.empty() || menus_.rows().empty() || battleRunning() || table_.tableViewOpen() ||
      scripts().scriptInteractionActive() || scripts().scriptShopPending() || nameEntry().entersPlayerName() ||
      hasRole(menuRoles(open), MenuRole::System) ||
      (isWindowScreen(id) ? isWindowScreen(open) : menuOwner(open) == menuOwner(id)))
    return;
  kept.push_back(ScreenBelow{menus_.keep(), state.map, flow_.stateGeneration, outputQueue_.inConversation(), id});
}

bool Game::giveBackScreenBelowScreen() {
  std::vector<ScreenBelow>& kept = screen_.belowScreens;
  if (kept.empty() || menus_.current() != kept.back().over) return false;
  ScreenBelow below = std::move(kept.back());
  kept.pop_back();
  // A load or a new game, another room, a battle or a frame action waiting for its return: the menu is of a game
  // that is no more, and Escape leaves as it would.
  if (below.room != state.map || below.stateGeneration != flow_.stateGeneration || battleRunning() ||
      flow_.deferredFrameAction) {
    kept.clear();
    return false;
  }
  menus_.giveBack(std::move(below.menu));
  if (below.conversation) outputQueue_.startConversation();
  menus_.announceFocused(AudioEvent::MenuCancel, {});
  return true;
}

bool Game::consumePendingReturn() {
  if (!flow_.deferredFrameAction || state.trade) return false;
  requests_.receive(*flow_.deferredFrameAction);
  flow_.deferredFrameAction.reset();
  return true;
}

}  // namespace yorl
