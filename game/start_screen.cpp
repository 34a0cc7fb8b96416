// The start screen and the session menus (StartScreen): the start menu, the slot, cloud and backup menus and the frame
// actions they leave for the main window, the main menu's entries chosen by id or label, and the OneDrive entry.
#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/start_menu_words.h"
#include "game/game.h"
#include "game/links/session_links.h"
#include "game/links/settings_links.h"
#include "game/naming/name_entry.h"

namespace yorl {

namespace {

// The frame action each start-menu entry asks the main window for; "settings" opens its menu at once.
std::optional<Action> startEntryAction(const std::string& entry) {
  if (entry == "load") return Action::Load;
  if (entry == "new") return Action::NewGame;
  if (entry == "multiplayer") return Action::Multiplayer;
  if (entry == "backups") return Action::Backups;
  if (entry == "import") return Action::ImportSlot;
  if (entry == "export") return Action::ExportSlot;
  if (entry == "database") return Action::OnlineSavesMenu;
  if (entry == "onedrive") return Action::OneDriveMenu;
  if (entry == "account") return Action::AccountMenu;
  if (entry == "help") return Action::Help;
  if (entry == "quit") return Action::Quit;
  // "settings" and unlisted ids come back empty. sessionChoice deals with "settings" before asking
  // here; for another unlisted id it requests nothing and still reports the choice as handled.
  return std::nullopt;
}

// The plain "debug" menu is not matched here, so sessionChoice tests for it separately. The two
// ids ending in a colon are prefixes with more text behind them and are compared by their start.
bool isDebugMenuId(const std::string& id) {
  return id == "debug_origin" || id == "debug_friendship" || id == "debug_origin_open" ||
         id == "debug_friendship_open" || id.starts_with("debug_friendship_actions:") ||
         id.starts_with("debug_friendship_confirm:");
}

}  // namespace

std::vector<std::string> StartScreen::mainMenuLabels(const std::vector<std::string>& entries,
                                                     bool startMenuLabels) const {
  return game_.findFeature<MainMenuLabels>()->mainMenuLabels(entries, startMenuLabels);
}

// Opens the menu with the cursor on the wanted row and a single announcement. openMenu runs before
// the row is selected, so its output is dropped and the focused row is announced afresh with the
// title.
void StartScreen::openSelectionMenu(const std::string& id, std::vector<std::string> menuRows, int selectedRow,
                                    const std::string& title) {
  if (menuRows.empty()) throw std::invalid_argument("Selection menu requires entries");
  // Taken before the rows are moved away. With 3 rows last is 2, so a selectedRow of 5 lands on
  // row 2 and -1 lands on row 0.
  const auto last = static_cast<int>(menuRows.size()) - 1;
  game_.openMenu(id, std::move(menuRows), AudioEvent::MenuMove);
  game_.menus_.select(std::clamp(selectedRow, 0, last));
  game_.outputQueue_.dropLast();
  game_.focusedEntryText(AudioEvent::MenuMove, title);
}

int StartScreen::openSlotsMenu(std::vector<std::string> labels, int selectedRow, const std::string& title) {
  // The menu consumes its rows, so it gets a copy. The originals stay in the session for the
  // bounds check in selectedSlot and for openSlotsAgain.
  std::vector<std::string> rowsOfMenu = labels;
  openSelectionMenu("slots", std::move(rowsOfMenu), selectedRow, title);
  SessionMenus& session = game_.sessionMenus();
  session.slotLabels = std::move(labels);
  // Read back from the menu, so this is the row after clamping and may differ from selectedRow.
  session.chosenSlot = game_.menus_.selection();
  return session.chosenSlot;
}

int StartScreen::openCloudMenu(std::vector<std::string> entries, int selectedRow, const std::string& title) {
  // From 1 to 1000 entries are accepted. The check comes before anything is opened, so a refused
  // list leaves the current menu and cloudRow as they were.
  if (entries.empty() || entries.size() > 1000) {
    throw LocalizedError<std::invalid_argument>(localizedText("session.cloud.invalid", "Invalid OneDrive menu.", {}));
  }
  openSelectionMenu("cloud", std::move(entries), selectedRow, title);
  game_.sessionMenus().cloudRow = game_.menus_.selection();
  return game_.menus_.selection();
}

void StartScreen::openSlotConfirm(const std::string& actionLabel) {
  // The question and what confirming does come before the rows.
  game_.menus_.askNext(game_.localize("confirm.question", "Are you sure? {action}.", {{"action", actionLabel}}));
  // Row 0 cancels and row 1 goes ahead; sessionChoice depends on this order for "slotconfirm".
  game_.openMenu("slotconfirm", {game_.localize("confirm.cancel", "Cancel"), actionLabel}, AudioEvent::MenuMove);
}

void StartScreen::showMessage(std::string text) {
  // While the player's name is being entered the message is dropped, the menu stays as it is and
  // no script is continued.
  if (game_.nameEntry().entersPlayerName()) return;
  game_.menus_.clearRows();
  game_.menus_.close();
  // Counted before the message is added, so sayPlaceAfterLeaving gets the queue length from before
  // both the message and whatever the continued script says.
  const std::size_t before = game_.outputQueue_.outputs().size();
  game_.present(std::move(text), AudioEvent::MenuConfirm, true);
  game_.scripts().continueScriptAfterSave();
  // A save made in the world closed the slot list: the player hears where they stand after the message.
  game_.sayPlaceAfterLeaving(before);
}

void StartScreen::startMenu() {
  // A pending return takes precedence: once consumed, the start menu is not shown. showStartMenu
  // skips this check.
  if (game_.consumePendingReturn()) return;
  showStartMenu();
}

void StartScreen::showStartMenu() {
  game_.screen_.atStartScreen = true;
  game_.outputQueue_.clearOutputs();

  std::vector<std::string> entries =
      startMenuEntries(game_.sessionMenus().multiplayerEntry, game_.screen_.oneDriveVisible.value_or(false));
  // The ids must be set before the renderer is bound, since its capture copies them from here.
  // sessionChoice later turns a row into its entry through the same list, so ids and labels have
  // to keep the same order.
  game_.menus_.setMenuEntryIds(std::move(entries));
  // Bound, so that a change of language speaks the whole menu in the new language at once.
  std::vector<std::string> labels = game_.bindMenuRenderer(
      "start", [this, entries = game_.menus_.menuEntryIds()] { return mainMenuLabels(entries, true); });
  game_.openMenu("start", std::move(labels), AudioEvent::MenuMove);
  titleStartMenuAnnouncement();
}

void StartScreen::sayStartMenuPosition() {
  game_.menus_.announceFocused(AudioEvent::MenuMove, {});
  titleStartMenuAnnouncement();
}

// Rewrites the newest output in place, so it has to run right after the call that announced the
// menu. Anything queued in between would receive the title instead.
void StartScreen::titleStartMenuAnnouncement() {
  if (game_.outputQueue_.outputs().empty()) return;
  GameOutput& opened = game_.outputQueue_.last();
  opened.text = startMenuTitle(game_.localization, opened.text);
  game_.outputQueue_.amendLast(opened.text);
}

void StartScreen::openBackupsMenu(std::vector<std::string> labels) {
  // Stored before the labels are moved into the menu: sessionChoice looks up the chosen backup
  // here, and cancelling a restore opens the menu again from this list.
  game_.sessionMenus().backupLabels = labels;
  if (labels.empty()) {
    game_.present(game_.localize("session.backups.empty", "No backups are available yet."), AudioEvent::MenuMove,
                  false);
    return;
  }
  game_.openMenu("backups", std::move(labels), AudioEvent::MenuMove);
}

// True means the choice is dealt with, even where nothing happens; false leaves an unknown menu id
// to the caller.
bool StartScreen::sessionChoice(const std::string& id, int row) {
  // Outside debug mode every id that starts with "debug" is swallowed: handled, but without
  // effect.
  if (id.size() >= 5 && id.starts_with("debug") && !game_.debugMode) return true;
  if (isDebugMenuId(id) || id == "debug") {
    game_.systemMenus().debugMenuChoice(id, row);
    return true;
  }
  if (id == "database") {
    handToWindow(id, row, Action::OnlineSavesChoice);
  } else if (id == "online") {
    handToWindow(id, row, Action::AccountChoice);
  } else if (id == "cloud") {
    // The row is stored before the hand-over, so it is in place whether the window takes the row
    // directly or the action is requested instead.
    game_.sessionMenus().cloudRow = row;
    handToWindow(id, row, Action::OneDriveChoice);
  } else if (id == "slots") {
    game_.sessionMenus().chosenSlot = row;
    handToWindow(id, row, Action::ChooseSlot);
  } else if (id == "slotconfirm") {
    if (row == 1) {
      handToWindow(id, row, Action::ConfirmSlot);
    } else {
      openSlotsAgain();
    }
  } else if (id == "start") {
    // A row past the end throws std::out_of_range. So does a negative one, because the cast turns
    // it into a very large index.
    const std::string& entry = game_.menus_.menuEntryIds().at(static_cast<std::size_t>(row));
    if (entry == "settings") {
      game_.systemMenus().openSettingsMenu();
    } else if (const std::optional<Action> frame = startEntryAction(entry)) {
      game_.setRequestedAction(*frame);
    }
  } else if (id == "backups") {
    const std::string& label = game_.sessionMenus().backupLabels.at(static_cast<std::size_t>(row));
    // The next menu hands over only its own row 1, which does not tell which backup was meant, so
    // the index is kept here.
    game_.sessionMenus().chosenBackup = row;
    game_.menus_.askNext(game_.localize(
        "confirm.question", "Are you sure? {action}.",
        {{"action", game_.localize("session.backup.restore", "Restore backup: {backup}", {{"backup", label}})}}));
    game_.openMenu("restoreconfirm",
                   {game_.localize("confirm.cancel", "Cancel"),
                    game_.localize("session.backup.restore", "Restore backup: {backup}", {{"backup", label}})},
                   AudioEvent::MenuMove);
  } else if (id == "restoreconfirm") {
    if (row == 1) {
      handToWindow(id, row, Action::RestoreBackup);
    } else {
      openBackupsMenu(game_.sessionMenus().backupLabels);
    }
  } else {
    return false;
  }
  return true;
}

// Offers the row to the windowRows_ callback first. If that accepts, only the flag is set and no
// action is requested; an unset callback or a refusal leads to the fallback action.
void StartScreen::handToWindow(std::string_view menu, int row, Action fallback) {
  if (windowRows_ && windowRows_(menu, row)) {
    game_.flow_.rowHandedToWindow = true;
    return;
  }
  game_.setRequestedAction(fallback);
}

std::optional<int> StartScreen::selectedSlot() {
  // Gives no slot while another menu is open, while output still waits or when the selection lies
  // outside the stored labels. The test for a negative selection must come before the cast, which
  // would make -1 a huge number.
  if (game_.menus_.current() != "slots" || game_.outputQueue_.waiting() || game_.menus_.selection() < 0 ||
      static_cast<std::size_t>(game_.menus_.selection()) >= game_.sessionMenus().slotLabels.size()) {
    return std::nullopt;
  }
  // Asking has a side effect: the focused slot becomes the chosen one, which openSlotsAgain later
  // returns to.
  game_.sessionMenus().chosenSlot = game_.menus_.selection();
  return game_.menus_.selection();
}

void StartScreen::openSlotsAgain() {
  const SessionMenus& session = game_.sessionMenus();
  // The labels are copied into the parameter, so openSlotsMenu can write the same session field
  // again without harming its own input.
  openSlotsMenu(session.slotLabels, session.chosenSlot, game_.localize("session.slot.choose", "Choose save slot"));
}

bool StartScreen::isCloudMenuShown() const { return game_.menus_.current() == "cloud"; }

namespace {

// Without a match the cursor stays where it is and the result is false, which chooseMainMenuEntry
// uses to go on to the more menu.
bool focusEntry(Game& game, const std::string& entry) {
  const auto& entries = game.menus().menuEntryIds();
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
    // Where the menu has a search text function, its result is compared in place of the stored
    // row.
    const std::string shown = menus.searchText() ? menus.searchText()(row, count) : menus.rows()[row];
    if (shown == label) {
      menus.select(static_cast<std::int32_t>(row));
      return true;
    }
  }
  return false;
}

// The entry of the main or more menu whose label in the German catalog ("menu.<entry>") is the label, as the smoke
// test's scripts name entries; empty when no entry's is.
std::string entryOfGermanLabel(const Localization& localization, const std::string& label) {
  constexpr std::string_view kEntryKey = "menu.";
  // Without catalogs the result is empty, and chooseMainMenuByLabel goes on to compare the rows as
  // shown.
  if (!localization.catalogs()) return {};
  for (const auto& [key, entry] : localization.catalogs()->catalog("de")) {
    // Only the first form of an entry is compared. A match on the key "menu.load" returns "load";
    // the check for empty forms has to come before front().
    if (key.starts_with(kEntryKey) && !entry.forms.empty() && entry.forms.front() == label) {
      return key.substr(kEntryKey.size());
    }
  }
  return {};
}

}  // namespace

void StartScreen::chooseMainMenuEntry(const std::string& entry) {
  game_.systemMenus().openMainMenu();
  if (!focusEntry(game_, entry)) {
    game_.systemMenus().openMoreMenu();
    // An entry this game does not offer (the debug menu outside test mode) leaves the more menu open.
    if (!focusEntry(game_, entry)) return;
  }
  chooseFocusedMainMenuRow();
}

void StartScreen::chooseMainMenuByLabel(const std::string& label) {
  // A German label is turned into an entry id first, so it works whatever language the menu is
  // shown in. Other labels are looked up among the rows of the main menu, then of the more menu.
  if (const std::string entry = entryOfGermanLabel(game_.localization, label); !entry.empty()) {
    chooseMainMenuEntry(entry);
    return;
  }
  game_.systemMenus().openMainMenu();
  if (!focusLabel(game_, label)) {
    game_.systemMenus().openMoreMenu();
    if (!focusLabel(game_, label)) return;
  }
  chooseFocusedMainMenuRow();
}

// Only what the choice presents is heard: the opening of the menus on the way is dropped unspoken.
void StartScreen::chooseFocusedMainMenuRow() {
  game_.outputQueue_.clearOutputs();
  game_.menus_.clearHistory();
  // Has to come after both clearing calls, or the output of the choice itself would be lost with
  // the rest.
  game_.choose();
}

void StartScreen::setOneDriveVisible(bool visible) {
  // An unset value counts as hidden, so a first call with false opens no menu again but still
  // records the setting below.
  const bool before = game_.screen_.oneDriveVisible.value_or(false);
  game_.screen_.oneDriveVisible = visible;
  // After the erase and the insert exactly one of the two flags is set, whatever was there before.
  game_.state.flags.erase(visible ? "setting:hide-onedrive" : "setting:show-onedrive");
  game_.state.flags.insert(visible ? "setting:show-onedrive" : "setting:hide-onedrive");
  // The entry follows at once, and the cursor stays on the entry it was on.
  if (visible != before && (game_.menus_.current() == "start" || game_.menus_.current() == "more"))
    game_.systemMenus().reopenSystemMenu();
}

}  // namespace yorl
