// Back handling: the return targets recorded when menus open, and the per-menu rules of the back action.
#include <array>
#include <string_view>

#include "core/scope_restore.h"
#include "game/game.h"

namespace yorl {

namespace {

constexpr std::array<std::string_view, 13> kRootMenus = {
    "team",  "inventory", "itemgroups", "atlas", "zareruz", "phone",           "radio",
    "journal", "settings", "debug",     "time",  "weekday", "vibrationstrength"};

bool isRootMenu(const std::string& id) {
  for (std::string_view root : kRootMenus) {
    if (id == root) return true;
  }
  return false;
}

bool isSystemMenu(const std::string& id) { return id == "main" || id == "more" || id == "start"; }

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
  if ((newId == "newconfirm" || newId == "towerabort" || newId == "loadconfirm" || newId == "quitconfirm") &&
      isSystemMenu(menuId)) {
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
    openMainMenu();
  } else if (target == "more") {
    openMoreMenu();
  } else {
    leaveMenu();
  }
}

bool Game::back() {
  const std::string id = menuId;
  if (id.starts_with("replace:")) {
    if (id.find(':', 8) != std::string::npos) {
      processPendingLearning();
    } else {
      selection = rows.empty() ? 0 : static_cast<std::int32_t>(rows.size()) - 1;
      choose();
    }
    return true;
  }
  if (waypointBack() || scriptMenuBack() || progressRewardBack() || explorationBack() || researchBack() ||
      cryQuizBack() || giftStoryBack() || radioShowBack() || careBack() || memoryAlbumBack() || alphabetBookBack() ||
      storageBack()) {
    return true;
  }
  if (id == "hallrecords") {
    showRoom();
    return true;
  }
  if (id == "leagueentry") {
    menuId.clear();
    rows.clear();
    present(localize("league.stay", "You stay on the League forecourt."), AudioEvent::MenuMove, false);
    return true;
  }
  if (id == "leagueabort") {
    openMoreMenu();
    return true;
  }
  if (id == "debug_origin" || id == "debug_friendship") {
    debugMenu();
    return true;
  }
  if (id.starts_with("debug_friendship_actions:")) {
    sessionChoice("debug_friendship_open", 0);
    return true;
  }
  if (id.starts_with("debug_friendship_confirm:")) {
    constexpr std::string_view kPrefix = "debug_friendship_confirm:";
    const std::size_t last = id.rfind(':');
    const std::string middle = last > kPrefix.size() ? id.substr(kPrefix.size(), last - kPrefix.size()) : std::string();
    sessionChoice("debug_friendship_actions:" + middle, -1);
    return true;
  }

  const ScopeRestore restoreBackNavigation(backNavigation);
  backNavigation = true;

  if (id == "forcedturn" || id == "switchforced" || id == "forcedpick" || id == "pivotpick" || id == "sacrificepick") {
    present(localize("ui.confirm_required", "Confirm the required battle choice."), AudioEvent::MenuMove, false);
    return true;
  }
  if (id.starts_with("teamchoice:") || id == "teamorder") {
    dispatch(Action::Party);
    return true;
  }
  if (id.starts_with("moves:") && !movesFromProfile) {
    openTeamChoiceMenu(std::stoi(id.substr(6)));
    return true;
  }
  if (id.starts_with("hold:")) {
    openTeamChoiceMenu(std::stoi(id.substr(5)));
    return true;
  }
  if (id.starts_with("fieldheal:") || id == "flypick") {
    fieldMenu(fieldMoveMember);
    return true;
  }
  if (id == "fieldmove") {
    openTeamChoiceMenu(fieldMoveMember);
    return true;
  }
  if (id == "waterconfirm") {
    leaveMenu();
    return true;
  }
  if (id.starts_with("object:")) {
    showRoom();
    return true;
  }
  if (id == "daycaredeposit") {
    daycareMenu();
    return true;
  }
  if (id == "slotconfirm") {
    openSlotsAgain();
    return true;
  }
  if (id == "restoreconfirm") {
    openBackupsMenu(backupLabels);
    return true;
  }
  if (id == "backups") {
    const auto found = returnTargets.find("backups");
    if (found != returnTargets.end() && found->second == "slots") {
      openSlotsAgain();
    } else {
      leaveMenu();
    }
    return true;
  }
  if (id == "slots" || id == "cloud") {
    if (continueScriptAfterSave() || consumePendingReturn()) return true;
    goToReturnTarget(id, true);
    return true;
  }
  if (id == "atlasdestination") {
    atlasMarkedDestination(atlasMarkedRow);
    if (!outputs.empty() && outputs.back().positionAnnouncement) outputs.back().cues.push_back(AudioEvent::MenuCancel);
    return true;
  }
  if (id == "atlasnear") {
    openAtlasMenu();
    return true;
  }
  if (id == "atlaslist") {
    const auto found = returnTargets.find("atlaslist");
    if (found != returnTargets.end() && found->second == "atlasnear") {
      atlasNearbyMenu();
    } else {
      openAtlasMenu();
    }
    return true;
  }
  if (id == "towerpick" || id == "towerrental") {
    towerPicks.clear();
    openTowerRoot();
    return true;
  }
  if (id.starts_with("quizanswer:") || id == "quiznext") {
    leaveQuiz();
    return true;
  }
  if (battle.running && id != "inventory" && id != "itemgroups" && id != "team") return false;
  if (id == "inventory" && !bagGroup.empty()) return false;
  if (id == "loadconfirm" || id == "newconfirm" || id == "quitconfirm" || id == "towerabort") {
    goToReturnTarget(id, true);
    return true;
  }
  if ((id == "time" || id == "weekday" || id == "vibrationstrength") && !settingsOrigin.empty()) return false;
  if (isRootMenu(id)) {
    if (id == "settings" && atStartScreen) return false;
    goToReturnTarget(id, false);
    return true;
  }
  return false;
}

}  // namespace yorl
