// The action dispatch: hands an action that passed the global guards to the owner of the current screen.
#include <algorithm>
#include <optional>
#include <utility>

#include "content/tables/world_records.h"
#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/terms.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"
#include "game/settings/vibration_and_confirm.h"
#include "game/world/atlas_feature.h"

namespace yorl {

namespace {

// While a battle waits for the player's pick, the actions that go on, and as what; nothing for the others.
std::optional<Action> battlePickAction(Action a) {
  switch (a) {
    case Action::Guidance:
      return Action::Repeat;
    case Action::QuickAction:
      return Action::BattleStatus;
    case Action::Back:
    case Action::DescribeLocation:
    case Action::Repeat:
    case Action::BattleStatus:
      return a;
    default:
      if (isMenuPick(a) || isReadingAction(a)) return a;
      return std::nullopt;
  }
}

// The exit an arrow walks through.
ExitDirection exitOfArrow(Action a) {
  switch (a) {
    case Action::Up:
      return kNorth;
    case Action::Down:
      return kSouth;
    case Action::Left:
      return kWest;
    default:
      return kEast;
  }
}

// The actions the start screen leaves to the main window.
bool isStartFrameAction(Action a) {
  return actionOneOf(a, {Action::Load, Action::Quit, Action::NewGame, Action::Backups, Action::ImportSlot,
                         Action::ExportSlot, Action::OneDriveMenu, Action::AccountMenu, Action::OnlineSavesMenu});
}

// The actions that open a window of the main window or the debug menu, only at a safe point.
bool isSafePointCommand(Action a) {
  return actionOneOf(a, {Action::DebugMenu, Action::Backups, Action::ImportSlot, Action::ExportSlot,
                         Action::OneDriveMenu, Action::AccountMenu, Action::OnlineSavesMenu});
}

int partyIndexAfter(const std::string& id, std::string_view prefix) { return std::stoi(id.substr(prefix.size())); }

}  // namespace

void Game::setRequestedAction(Action a) { requests_.receive(a); }

void Game::dispatch(Action a) {
  const auto restoreHelpMode = outputQueue_.helpModeWhile(outputQueue_.helpMode());
  if (a == Action::Explain) outputQueue_.setHelpMode(1);

  if (a == Action::RenamePlayer) {
    // The rename runs over where the player stands and goes back there: an open screen, or the room.
    party().startPlayerRename();
    return;
  }
  if ((a == Action::TimeMenu || a == Action::DebugMenu) && !debugMode) return;

  refreshOpenMenu(MenuRefresh::Dispatch);

  if (!filterBattlePick(a) || heldByActivity(a)) return;
  if (screen_.atStartScreen && dispatchAtStartScreen(a)) return;
  if (dispatchScreenCommand(a)) return;

  if (battleRunning() && battleFlow().mustContinueMove() &&
      actionOneOf(a, {Action::Back, Action::MainMenu, Action::Party, Action::Bag})) {
    // Escape on the bound turn's own menu says why it stays; anywhere else the turn menu comes back.
    if (a == Action::Back && menus_.current() == "forcedturn" && back()) return;
    battleFlow().presentBattleTurn();
    return;
  }
  a = arrowOfKey(a);
  if (a == Action::VibrationStrength) {
    openVibrationStrengthMenu();
    return;
  }
  if (dispatchMenuEdit(a) || dispatchDescription(a) || dispatchCommand(a)) return;
  dispatchMovement(a);
}

// While a battle waits for a pick, refuses the other actions or replaces them by the one they stand for.
bool Game::filterBattlePick(Action& a) {
  if (!battle.sacrificePending && !battle.attackSwitchPending) return true;
  const std::optional<Action> mapped = battlePickAction(a);
  if (!mapped) {
    present(localize("ui.choose_continue", "Choose a Dizirud to continue the battle."), AudioEvent::MenuMove, false);
    return false;
  }
  a = *mapped;
  return true;
}

bool Game::heldByActivity(Action a) {
  for (const auto& feature : features_) {
    if (feature->holdAction(a)) return true;
  }
  return false;
}

void Game::refreshOpenMenu(MenuRefresh moment) {
  const std::string id = menus_.current();
  for (const auto& feature : features_) {
    if (feature->owns(id)) feature->refreshRows(id, moment);
  }
}

// The start screen: true when the action ended here, false when the open menu takes it.
bool Game::dispatchAtStartScreen(Action a) {
  if (readsScreen(a) || a == Action::VibrationStrength || a == Action::TimeMenu) {
    if (!menus_.current().empty()) return false;
    startScreen_.startMenu();
  } else if (isStartFrameAction(a)) {
    setRequestedAction(a);
  } else if (a == Action::Back) {
    // The start menu is the first screen: there is nothing behind it, so Escape only says where the player is.
    if (menus_.current() == "start") {
      startScreen_.sayStartMenuPosition();
    } else if (!giveBackScreenBelowScreen() && !back()) {
      startScreen_.startMenu();
    }
  } else if (a == Action::MainMenu) {
    startScreen_.startMenu();
  }
  return true;
}

// The commands that act on the whole screen before any menu sees them.
bool Game::dispatchScreenCommand(Action a) {
  if (isSafePointCommand(a)) {
    if (!isSafePoint()) {
      // The slot windows and the debug menu wait as saving does, and say why in the same words.
      present(safePointRefusal(), AudioEvent::MenuMove, false);
    } else if (a == Action::DebugMenu) {
      systemMenus().debugMenu();
    } else {
      setRequestedAction(a);
    }
    return true;
  }
  switch (a) {
    case Action::Explain:
      if (keys_.focusedEntryHelpOrCry(false)) return true;
      if (!menus_.current().starts_with("atlaslist")) return false;
      if (const std::vector<AtlasListRow>& atlasList = atlas().atlasList;
          menus_.selection() >= 0 && static_cast<std::size_t>(menus_.selection()) < atlasList.size()) {
        const AtlasListRow& row = atlasList[static_cast<std::size_t>(menus_.selection())];
        present(row.label + " " + world().routeGuidance(row.room), AudioEvent::MenuMove, false);
      }
      return true;
    case Action::Atlas:
      if (battleRunning() || !activity().mayOpenMap) {
        present(localize("ui.map_later", "You can open the region map after the battle or Vodara Zozuv challenge."),
                AudioEvent::MenuMove, false);
      } else {
        world().openAtlasMenu();
      }
      return true;
    case Action::Guidance:
      // Over an open screen the key only tells (that no destination is set, too): the atlas opens from the room.
      if (!world().navigationTarget().empty() || !activity().mayOpenMap || !menus_.current().empty()) {
        present(world().navigationStatus(), AudioEvent::MenuMove, false);
        outputQueue_.last().interrupt = true;
      } else {
        menus_.forgetReturnTarget("atlas");
        world().openAtlasMenu();
      }
      return true;
    case Action::TimeMenu:
      timeMenu();
      return true;
    case Action::QuickAction:
      world().quickActionKey();
      return true;
    default:
      return false;
  }
}

// Quantity steps, the battle status and moving a row of a move list or of the party order.
bool Game::dispatchMenuEdit(Action a) {
  // The four arrows are the directions 0 to 3 of a quantity menu.
  if (isMenuArrow(a) && party().adjustShopQuantity(static_cast<int>(a))) return true;
  if (a == Action::BattleStatus) {
    present(featureContext_->links.get<ZevuduzTexts>().activeBattleStatusText(), AudioEvent::MenuMove, false);
    outputQueue_.last().interrupt = true;
    return true;
  }
  const bool sideways = a == Action::Left || a == Action::Right;
  if (a == Action::MoveEarlier || a == Action::MoveLater ||
      (sideways && (hasRole(menuRoles(menus_.current()), MenuRole::MoveList) || menus_.current() == "teamorder"))) {
    reorder(a == Action::Left || a == Action::MoveEarlier ? -1 : 1);
    return true;
  }
  return false;
}

// Describing the place, the focused entry or the battle, repeating, the controls help and the forced picks.
bool Game::dispatchDescription(Action a) {
  if (a == Action::DescribeLocation || a == Action::Explain) {
    if (hasRole(menuRoles(menus_.current()), MenuRole::ItemList)) {
      party().inventoryEntryHelp();
    } else if (menus_.current().starts_with("object:")) {
      world().describeObjectOfMenu();
    } else if (battleRunning()) {
      present(a == Action::Explain ? battleFlow().describeFoe()
                                   : featureContext_->links.get<ZevuduzWording>().battleOverviewText(),
              AudioEvent::MenuMove, false);
    } else {
      present(world().describeLocation(), AudioEvent::MenuMove, false);
    }
    return true;
  }
  if (a == Action::Repeat) {
    if (battleRunning()) {
      present(featureContext_->links.get<ZevuduzWording>().battleOverviewText(), AudioEvent::MenuMove, false);
    } else {
      outputQueue_.presentInLanguage(outputQueue_.lastText(), outputQueue_.lastLanguage());
    }
    return true;
  }
  if (a == Action::Help) {
    table_.openControlsHelp();
    return true;
  }
  if (hasRole(menuRoles(menus_.current()), MenuRole::RequiredPick) && !isMenuPick(a)) {
    present(localize("ui.choose_ready", "Choose a Dizirud that can battle."), AudioEvent::MenuMove, false);
    return true;
  }
  return false;
}

// Confirm, back, the status and the menus of the game's own keys.
bool Game::dispatchCommand(Action a) {
  switch (a) {
    case Action::Confirm:
      if (!menus_.current().empty()) {
        choose();
      } else if (battleRunning()) {
        battleFlow().presentBattleTurn();
      } else {
        world().showRoom();
      }
      return true;
    case Action::Back:
      dispatchBack();
      return true;
    case Action::StatusAlt:
    case Action::Status:
      if (battleRunning()) {
        present(featureContext_->links.get<ZevuduzTexts>().activeBattleStatusText(), AudioEvent::MenuMove, false);
        outputQueue_.last().interrupt = true;
      } else {
        world().showRoom();
      }
      return true;
    case Action::MainMenu:
      systemMenus().openMainMenu();
      return true;
    case Action::Party:
      if (state.party.empty()) {
        // An empty list: Escape closes the words back to where the party was asked for, as Enter does.
        outputQueue_.presentClosable(localize("team.empty", "You have no Dizirud yet."), AudioEvent::MenuMove, false);
      } else if (battleRunning() || !battleFlow().processPendingLearning()) {
        featureContext_->links.get<ZevuduzTexts>().openPartyMenu();
      }
      return true;
    case Action::Bag:
      party().openBag();
      return true;
    default:
      return false;
  }
}

// An arrow moves through the open menu, else lets the battle go on, else walks (twice on a bicycle outdoors); Home and
// End go to the open menu's first and last row.
void Game::dispatchMovement(Action a) {
  // Home and End act only in a menu; elsewhere they have no effect.
  if (isMenuJump(a)) {
    if (!menus_.current().empty()) menus_.moveToEnd(a == Action::MenuLast);
    return;
  }
  if (!isMenuArrow(a)) return;
  if (!menus_.current().empty()) {
    if (menus_.rows().empty()) {
      menus_.close();
      menus_.select(0);
    } else {
      moveSelection(a == Action::Up || a == Action::Left ? -1 : 1);
    }
    return;
  }
  if (battleRunning()) {
    battleFlow().presentBattleTurn();
    return;
  }
  const ExitDirection direction = exitOfArrow(a);
  const std::string mapBefore = state.map;
  world().moveInDirection(direction, false);
  if (state.flags.count("cycling") > 0 && state.map != mapBefore && !battleRunning() && menus_.current().empty() &&
      outputQueue_.deferredSteps().empty()) {
    const std::string kind = world().mapKind(state.map);
    if (kind != "interior" && kind != "water" && !world().mapNeighbour(state.map, direction).empty()) {
      world().moveInDirection(direction, false);
    }
  }
}

void Game::dispatchBack() {
  if (giveBackScreenBelowGameMenu() || giveBackScreenBelowScreen() || back()) return;
  if (menus_.current().empty()) {
    // Escape always answers, also where there is nothing to leave; in a battle with no menu shown, the turn menu.
    if (battleRunning()) {
      battleFlow().presentBattleTurn();
    } else {
      present(localize("world.back.nothing", "Nothing to close."), AudioEvent::MenuMove, false);
    }
    return;
  }
  const bool wasBattle = menus_.current() == "battle";
  menus_.close();
  menus_.clearRows();
  present(localize("team.back", "Back."), AudioEvent::MenuCancel, true);
  if (!wasBattle && battleRunning()) battleFlow().presentBattleTurn();
}

void Game::reorder(int direction) {
  if (menus_.current() == "teamorder") {
    reorderParty(direction);
  } else if (hasRole(menuRoles(menus_.current()), MenuRole::MoveList)) {
    reorderMoves(direction);
  } else {
    present(localize("team.sort.open_first", "Open a move list or the party sorting menu first."), AudioEvent::MenuMove,
            false);
  }
}

void Game::reorderParty(int direction) {
  if (battleRunning() || !activity().maySortTeam) {
    present(localize("team.sort.locked", "You cannot change the party order during a battle or a Tower challenge."),
            AudioEvent::MenuMove, false);
    return;
  }
  const std::int64_t target = static_cast<std::int64_t>(menus_.selection()) + direction;
  if (menus_.selection() < 0 || target < 0 || target >= static_cast<std::int64_t>(state.party.size()) ||
      menus_.rows().size() != state.party.size()) {
    present(localize("team.sort.edge", "Already at the end of the list."), AudioEvent::MenuMove, false);
    return;
  }
  const auto from = static_cast<std::size_t>(menus_.selection());
  const auto to = static_cast<std::size_t>(target);
  std::swap(state.party[from], state.party[to]);
  menus_.swapRows(from, to);
  menus_.select(static_cast<std::int32_t>(to));
  ZevuduzTexts& texts = featureContext_->links.get<ZevuduzTexts>();
  texts.teamMenuRows("teamorder", texts.teamUiLabels(true));
  present(localize("team.moved", "{zevuduz} moved to position {position}.",
                   {{"zevuduz", localizedZevuduzName(localization, state.party[to], true)},
                    {"position", std::to_string(menus_.selection() + 1)}}),
          AudioEvent::MenuMove, true);
}

void Game::reorderMoves(int direction) {
  const std::string id = menus_.current();
  const int partyIndex = id == "attack" ? battle.playerActive : partyIndexAfter(id, "moves:");
  Zevuduz& zevuduz = id == "attack" ? state.party.at(static_cast<std::size_t>(battle.playerActive))
                                    : state.party.at(static_cast<std::size_t>(partyIndex));
  if (menus_.rows().size() != zevuduz.moves.size()) {
    present(localize("battle_menu.struggle_fixed", "Struggle cannot be moved."), AudioEvent::MenuMove, false);
    return;
  }
  const std::int64_t target = static_cast<std::int64_t>(menus_.selection()) + direction;
  if (menus_.selection() < 0 || target < 0 || target >= static_cast<std::int64_t>(zevuduz.moves.size())) {
    present(localize("battle_menu.edge", "Already at the end of the list."), AudioEvent::MenuMove, false);
    return;
  }
  const auto from = static_cast<std::size_t>(menus_.selection());
  const auto to = static_cast<std::size_t>(target);
  std::swap(zevuduz.moves[from], zevuduz.moves[to]);
  menus_.swapRows(from, to);
  menus_.select(static_cast<std::int32_t>(to));
  const std::string movedMove = zevuduz.moves[to].id;

  const std::int32_t keptSelection = menus_.selection();
  const bool keptFromProfile = movesFromProfile();
  const std::size_t before = outputQueue_.outputs().size();
  battleFlow().attackMenu(partyIndex, id);
  outputQueue_.keepFirst(before);
  menus_.select(keptSelection);
  movesFromProfile() = keptFromProfile;
  present(localize("battle_menu.moved", "Moved {move} to position {position}.",
                   {{"move", localizedMoveName(localization, movedMove)},
                    {"position", std::to_string(menus_.selection() + 1)}}),
          AudioEvent::MenuMove, true);
}

void Game::openVibrationStrengthMenu() {
  std::vector<std::string> rendered = featureContext_->links.get<ZevuduzTexts>().teamMenuRows(
      "vibrationstrength", vibrationStrengthRows(state.vibrationStrength));
  openMenu("vibrationstrength", std::move(rendered), AudioEvent::MenuMove);
  menus_.select(std::clamp<std::int32_t>(state.vibrationStrength / 10, 0, 10));
  outputQueue_.dropLast();
  focusedEntryText(AudioEvent::MenuMove, {});
}

}  // namespace yorl
