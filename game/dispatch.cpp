// The action dispatch: hands an action that passed the global guards to the owner of the current screen.
#include <algorithm>
#include <array>
#include <utility>

#include "core/scope_restore.h"
#include "game/game.h"
#include "game/terms.h"

namespace yorl {

namespace {

// While a battle waits for the player's pick, only these actions go on (-1: refused).
constexpr std::array<std::int8_t, 38> kBattlePickActions = {
    0,  1,  2,  3,  4,  5,  -1, -1, -1, -1, 10, 11, -1, -1, 14, 15, 16, 17, 18,
    19, -1, -1, -1, -1, -1, 25, -1, -1, -1, 11, -1, -1, -1, -1, -1, -1, -1, 25};

int partyIndexAfter(const std::string& id, std::string_view prefix) { return std::stoi(id.substr(prefix.size())); }

}  // namespace

void Game::setPendingFrameAction(Action a) { pendingFrameAction = a; }

void Game::dispatch(Action a) {
  ScopeRestore restore(helpMode);
  if (a == Action::Explain) helpMode = 1;

  if (a == Action::RenamePlayer) {
    if (!atStartScreen && isSafePoint()) openGameSettingsMenu();
    startPlayerRename();
    return;
  }
  if ((a == Action::TimeMenu || a == Action::DebugMenu) && !debugMode) return;

  if (menuId.starts_with("settings_") && !waiting) {
    std::vector<GameOutput> setAside = std::move(outputs);
    outputs.clear();
    try {
      reopenSystemMenu();
    } catch (...) {
      outputs = std::move(setAside);
      throw;
    }
    outputs = std::move(setAside);
  }

  if (battle.sacrificePending || battle.attackSwitchPending) {
    const std::int32_t value = actionValue(a);
    const int mapped = value >= 0 && value < static_cast<std::int32_t>(kBattlePickActions.size())
                           ? kBattlePickActions[static_cast<std::size_t>(value)]
                           : -1;
    if (mapped < 0) {
      present(localize("ui.choose_continue", "Choose a Dizirud to continue the battle."), AudioEvent::MenuMove, false);
      return;
    }
    a = static_cast<Action>(mapped);
  }

  if (partnerContest >= 0) {
    if (a == Action::Back) {
      partnerContest = -1;
      menuId.clear();
      rows.clear();
      present(localize("events.partner.cancelled", "The partner contest is over. No score is recorded."),
              AudioEvent::MenuCancel, true);
      return;
    }
    if (!(actionIn(a, 0, 4) || a == Action::Repeat || actionIn(a, 14, 19))) {
      present(localize("events.partner.finish_first", "Finish or cancel the partner contest first."),
              AudioEvent::MenuMove, false);
      return;
    }
  }

  if (atStartScreen) {
    const std::int32_t value = actionValue(a);
    if (actionIn(a, 0, 4) || a == Action::Repeat || actionIn(a, 14, 19) || a == Action::VibrationStrength ||
        a == Action::TimeMenu) {
      if (menuId.empty()) {
        startMenu();
        return;
      }
    } else if (value == 13 || value == 21 || value == 22 || value == 32 || value == 39 || value == 40 || value == 43 ||
               value == 45 || value == 47) {
      setPendingFrameAction(a);
      return;
    } else if (a == Action::Back) {
      if (!moveServiceBack() && !back() && !systemMenuBack()) startMenu();
      return;
    } else if (a == Action::MainMenu) {
      startMenu();
      return;
    } else {
      return;
    }
  }

  switch (a) {
    case Action::Explain:
      if (focusedEntryHelpOrCry(false)) return;
      if (menuId.starts_with("atlaslist")) {
        if (selection >= 0 && static_cast<std::size_t>(selection) < atlasList.size()) {
          const AtlasListRow& row = atlasList[static_cast<std::size_t>(selection)];
          present(row.label + " " + routeGuidance(row.room), AudioEvent::MenuMove, false);
        }
        return;
      }
      break;
    case Action::Atlas:
      if (battle.running || towerRun.active) {
        present(localize("ui.map_later", "You can open the region map after the battle or Vodara Zozuv challenge."),
                AudioEvent::MenuMove, false);
      } else {
        openAtlasMenu();
      }
      return;
    case Action::Guidance:
      if (!navigationTarget().empty() || towerRun.active) {
        present(navigationStatus(), AudioEvent::MenuMove, false);
        outputs.back().interrupt = true;
      } else {
        returnTargets.erase("atlas");
        openAtlasMenu();
      }
      return;
    case Action::TimeMenu:
      timeMenu();
      return;
    case Action::DebugMenu:
    case Action::Backups:
    case Action::ImportSlot:
    case Action::ExportSlot:
    case Action::OneDriveMenu:
    case Action::AccountMenu:
    case Action::OnlineSavesMenu:
      if (!isSafePoint()) {
        present(localize("ui.finish_first", "Finish the battle, conversation or Vodara Zozuv challenge first."),
                AudioEvent::MenuMove, false);
      } else if (a == Action::DebugMenu) {
        debugMenu();
      } else {
        setPendingFrameAction(a);
      }
      return;
    case Action::QuickAction:
      quickActionKey();
      return;
    default:
      break;
  }

  bool vibrationStrength = a == Action::VibrationStrength;
  if (battle.running && mustContinueMove() &&
      (a == Action::Back || a == Action::MainMenu || a == Action::Party || a == Action::Bag)) {
    presentBattleTurn();
    return;
  }
  if (actionIn(a, 15, 18)) a = static_cast<Action>(actionValue(a) - 15);

  if (!vibrationStrength) {
    if ((menuId == "purchaseqty" || menuId == "saleqty") && actionIn(a, 0, 3)) {
      stepQuantity(a);
      return;
    }
    if (a == Action::BattleStatus) {
      present(activeBattleStatusText(), AudioEvent::MenuMove, false);
      outputs.back().interrupt = true;
      return;
    }
    const bool moveList = menuId == "attack" || menuId.starts_with("moves:");
    const bool reorderAction = a == Action::MoveEarlier || a == Action::MoveLater ||
                               ((a == Action::Left || a == Action::Right) && (moveList || menuId == "teamorder"));
    if (reorderAction) {
      reorder(a == Action::Left || a == Action::MoveEarlier ? -1 : 1);
      return;
    }
  }
  if (vibrationStrength) {
    openVibrationStrengthMenu();
    return;
  }

  if (a == Action::DescribeLocation || a == Action::Explain) {
    if (menuId == "inventory" || menuId == "shop" || menuId == "shopgroups" || menuId == "itemgroups" ||
        menuId == "craft" || menuId.starts_with("hold:") || menuId.starts_with("itemtarget:")) {
      inventoryEntryHelp();
    } else if (menuId.starts_with("object:")) {
      describeObjectOfMenu();
    } else if (battle.running) {
      present(a == Action::Explain ? describeFoe() : battleOverviewText(), AudioEvent::MenuMove, false);
    } else {
      present(describeLocation(), AudioEvent::MenuMove, false);
    }
    return;
  }
  if (a == Action::Repeat) {
    if (battle.running) {
      present(battleOverviewText(), AudioEvent::MenuMove, false);
    } else {
      presentInLanguage(lastText, lastLanguage);
    }
    return;
  }
  if (a == Action::Help) {
    openControlsHelp();
    return;
  }
  if ((menuId == "switchforced" || menuId == "forcedpick" || menuId == "pivotpick" || menuId == "sacrificepick") &&
      !actionIn(a, 0, 4)) {
    present(localize("ui.choose_ready", "Choose a Dizirud that can battle."), AudioEvent::MenuMove, false);
    return;
  }

  switch (a) {
    case Action::Confirm:
      if (!menuId.empty()) {
        choose();
      } else if (battle.running) {
        presentBattleTurn();
      } else {
        showRoom();
      }
      return;
    case Action::Back:
      dispatchBack();
      return;
    case Action::StatusAlt:
    case Action::Status:
      if (battle.running) {
        present(activeBattleStatusText(), AudioEvent::MenuMove, false);
        outputs.back().interrupt = true;
      } else {
        showRoom();
      }
      return;
    case Action::MainMenu:
      openMainMenu();
      return;
    case Action::Party:
      if (state.party.empty()) {
        present(localize("team.empty", "You have no Dizirud yet."), AudioEvent::MenuMove, false);
        return;
      }
      if (!battle.running && processPendingLearning()) return;
      openPartyMenu();
      return;
    case Action::Bag:
      openBag();
      return;
    default:
      break;
  }

  if (!actionIn(a, 0, 3)) return;
  if (!menuId.empty()) {
    if (rows.empty()) {
      menuId.clear();
      selection = 0;
    } else {
      moveSelection(a == Action::Up || a == Action::Left ? -1 : 1);
    }
    return;
  }
  if (battle.running) {
    presentBattleTurn();
    return;
  }
  const int direction = actionValue(a);
  const std::string mapBefore = state.map;
  moveInDirection(direction, false);
  if (state.flags.count("cycling") > 0 && state.map != mapBefore && !battle.running && menuId.empty() &&
      deferredSteps.empty()) {
    const std::string kind = mapKind(state.map);
    if (kind != "interior" && kind != "water" && !mapNeighbour(state.map, direction).empty()) {
      moveInDirection(direction, false);
    }
  }
}

void Game::dispatchBack() {
  if (menuId == "partnerpick") {
    openPartnerContestMenu(partnerContestActor);
    return;
  }
  if (moveServiceBack() || back() || practiceBack() || tutorBack() || journalBack() || radioBack() ||
      contactMenuAction() || heldItemBack() || systemMenuBack() || zareruzBack() || inventoryAction()) {
    return;
  }
  if (movesFromProfile && menuId.starts_with("moves:")) {
    movesFromProfile = false;
    openPartyProfile(partyIndexAfter(menuId, "moves:"));
    return;
  }
  if (menuId.starts_with("profile:")) {
    openTeamChoiceMenu(partyIndexAfter(menuId, "profile:"));
    return;
  }
  if (menuId.empty()) return;
  const bool wasBattle = menuId == "battle";
  menuId.clear();
  rows.clear();
  present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
  if (!wasBattle && battle.running) presentBattleTurn();
}

void Game::reorder(int direction) {
  const bool moveList = menuId == "attack" || menuId.starts_with("moves:");
  if (!moveList && menuId != "teamorder") {
    present(localize("team.sort.open_first", "Open a move list or the party sorting menu first."), AudioEvent::MenuMove,
            false);
    return;
  }
  if (menuId == "teamorder") {
    if (battle.running || towerRun.active) {
      present(localize("team.sort.locked", "You cannot change the party order during a battle or a Tower challenge."),
              AudioEvent::MenuMove, false);
      return;
    }
    const std::int64_t target = static_cast<std::int64_t>(selection) + direction;
    if (selection < 0 || target < 0 || target >= static_cast<std::int64_t>(state.party.size()) ||
        rows.size() != state.party.size()) {
      present(localize("team.sort.edge", "Already at the end of the list."), AudioEvent::MenuMove, false);
      return;
    }
    const auto from = static_cast<std::size_t>(selection);
    const auto to = static_cast<std::size_t>(target);
    std::swap(state.party[from], state.party[to]);
    std::swap(rows[from], rows[to]);
    selection = static_cast<std::int32_t>(to);
    bindTeamOrderLabels();
    present(localize("team.moved", "{zevuduz} moved to position {position}.",
                     {{"zevuduz", localizedZevuduzName(localization, state.party[to], true)},
                      {"position", std::to_string(selection + 1)}}),
            AudioEvent::MenuMove, true);
    return;
  }

  const std::string id = menuId;
  const int partyIndex = id == "attack" ? battle.playerActive : partyIndexAfter(id, "moves:");
  Zevuduz& zevuduz = id == "attack" ? battle.party.at(static_cast<std::size_t>(battle.playerActive))
                                    : state.party.at(static_cast<std::size_t>(partyIndex));
  if (rows.size() != zevuduz.moves.size()) {
    present(localize("battle_menu.struggle_fixed", "Struggle cannot be moved."), AudioEvent::MenuMove, false);
    return;
  }
  const std::int64_t target = static_cast<std::int64_t>(selection) + direction;
  if (selection < 0 || target < 0 || target >= static_cast<std::int64_t>(zevuduz.moves.size())) {
    present(localize("battle_menu.edge", "Already at the end of the list."), AudioEvent::MenuMove, false);
    return;
  }
  const auto from = static_cast<std::size_t>(selection);
  const auto to = static_cast<std::size_t>(target);
  std::swap(zevuduz.moves[from], zevuduz.moves[to]);
  std::swap(rows[from], rows[to]);
  selection = static_cast<std::int32_t>(to);
  const std::string movedMove = zevuduz.moves[to].id;

  const std::int32_t keptSelection = selection;
  const bool keptFromProfile = movesFromProfile;
  const std::size_t before = outputs.size();
  attackMenu(partyIndex, id);
  outputs.resize(before);
  selection = keptSelection;
  movesFromProfile = keptFromProfile;
  present(localize("battle_menu.moved", "Moved {move} to position {position}.",
                   {{"move", localizedMoveName(localization, movedMove)}, {"position", std::to_string(selection + 1)}}),
          AudioEvent::MenuMove, true);
}

void Game::openVibrationStrengthMenu() {
  std::vector<LocalizedText> labels;
  const std::int32_t current = state.vibrationStrength;
  for (std::int32_t value = 0; value <= 100; value += 10) {
    labels.emplace_back([value, current](const Localization& l) {
      const std::string number = std::to_string(value);
      return value == current ? l.text("ui.vibration.current", "{value} percent, current", {{"value", number}})
                              : l.text("ui.vibration.level", "{value} percent", {{"value", number}});
    });
  }
  std::vector<std::string> rendered = bindLocalizedMenu("vibrationstrength", std::move(labels));
  openMenu("vibrationstrength", std::move(rendered), AudioEvent::MenuMove);
  selection = std::clamp<std::int32_t>(state.vibrationStrength / 10, 0, 10);
  if (!outputs.empty()) outputs.pop_back();
  focusedEntryText(AudioEvent::MenuMove, {});
}

}  // namespace yorl
