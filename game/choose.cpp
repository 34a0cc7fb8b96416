// The confirmed row of the open menu: the feature choice handlers in their fixed order, then the core's menus.
#include <stdexcept>

#include "game/game.h"

namespace yorl {

namespace {

// The menus of the game core itself, in the order they are tested after every feature declined.
bool isCoreMenuBeforeStorage(const std::string& id) {
  return id == "towerentry" || id == "towerpick" || id == "towerrental" || id == "towerabort" ||
         id == "towerprizes" || id == "room" || id.starts_with("object:");
}

bool isCoreMenuAfterStorage(const std::string& id) {
  return id == "vibrationstrength" || id == "newconfirm" || id == "quitconfirm" || id == "loadconfirm" ||
         id == "battle" || id == "attack" || id == "pivotpick" || id == "sacrificepick" || id == "switchpick" ||
         id == "forcedpick" || id == "inventory" || id.starts_with("itemtarget:") || id.starts_with("profile:") ||
         id == "team" || id == "teamorder" || id.starts_with("teamchoice:") || id.starts_with("hold:") ||
         id.starts_with("moves:") || id.starts_with("replace:") || id == "shop";
}

}  // namespace

void Game::choose() {
  if (menuId.empty()) return;
  if (selection < 0 || static_cast<std::size_t>(selection) >= rows.size()) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "ui.invalid_choice", "This selection is no longer available. Open the menu again.", {}));
  }
  const std::string id = menuId;
  const int row = selection;

  if (id == "time") {
    timeMenuChoice(row);
    return;
  }
  if (id == "forcedturn") {
    combatTurn(0);
    return;
  }

  using Handler = bool (Game::*)(const std::string&, int);
  static constexpr Handler kHandlers[] = {
      &Game::hallRecordsChoice,  &Game::leagueChoice,     &Game::chooseScriptMenuOption, &Game::progressRewardChoice,
      &Game::explorationChoice,  &Game::researchChoice,   &Game::cryQuizChoice,          &Game::giftStoryChoice,
      &Game::razizChoice,        &Game::careChoice,       &Game::memoryChoice,           &Game::alphabetBookChoice,
      &Game::moveServiceChoice,  &Game::tutorChoice,      &Game::journalChoice,          &Game::radioChoice,
      &Game::contactMenuChoice,  &Game::practiceChoice,   &Game::heldOverviewChoice,     &Game::shopChoice,
      &Game::trainChoice,        &Game::systemMenuChoice, &Game::learningChoice,         &Game::sessionChoice,
      &Game::atlasChoice,        &Game::daycareChoice,    &Game::eventChoice,            &Game::fieldMenuChoice,
  };
  for (Handler handler : kHandlers) {
    if ((this->*handler)(id, row)) return;
  }

  if (isCoreMenuBeforeStorage(id)) {
    coreMenuChoice(id, row);
    return;
  }
  if (storageChoice(id, row)) return;
  if (isCoreMenuAfterStorage(id)) coreMenuChoice(id, row);
}

}  // namespace yorl
