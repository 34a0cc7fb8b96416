// The start menu, the slot, cloud and backup menus, and the frame actions they leave for the main window.
#include <algorithm>
#include <stdexcept>

#include "game/feature_groups.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/session/session_links.h"
#include "game/settings/settings_links.h"

namespace yorl {

namespace {

// Opens the session menus and turns their chosen rows into requested actions. An opener records in
// the shared session menu record what a later choice needs, such as the slot or backup labels, and
// sessionChoice reads it back by row, so the stored lists and the rows on screen must keep the
// same order. Work such as loading or restoring isn't done here: the choice stores its row where
// one is needed and leaves an Action behind. Both confirm menus put Cancel at row 0 and the action
// at row 1.
constexpr std::string_view kGameName = "Orvane \xE2\x80\x93 Brindlewake";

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
  return std::nullopt;
}

bool isDebugMenuId(const std::string& id) {
  return id == "debug_origin" || id == "debug_friendship" || id == "debug_origin_open" ||
         id == "debug_friendship_open" || id.starts_with("debug_friendship_actions:") ||
         id.starts_with("debug_friendship_confirm:");
}

}  // namespace

std::vector<std::string> Game::mainMenuLabels(const std::vector<std::string>& entries, bool startMenuLabels) const {
  return findFeature<MainMenuLabels>()->mainMenuLabels(entries, startMenuLabels);
}

// Opens a menu with a given row focused instead of the first. The row is clamped, so with three
// rows 7 becomes 2 and -1 becomes 0; an empty list throws before any menu state changes.
void Game::openSelectionMenu(const std::string& id, std::vector<std::string> menuRows, int selectedRow,
                             const std::string& title) {
  if (menuRows.empty()) throw std::invalid_argument("Selection menu requires entries");
  const auto last = static_cast<int>(menuRows.size()) - 1;
  openMenu(id, std::move(menuRows), AudioEvent::MenuMove);
  menus_.select(std::clamp(selectedRow, 0, last));
  // Opening the menu already queued an announcement of its top row. It is dropped so that only the
  // selected row is heard, with the title.
  if (!outputQueue_.outputs.empty()) outputQueue_.outputs.pop_back();
  focusedEntryText(AudioEvent::MenuMove, title);
}

int Game::openSlotsMenu(std::vector<std::string> labels, int selectedRow, const std::string& title) {
  // The rows are a copy because the labels are still needed for the session record. That record is
  // written only after the menu has opened, so an empty list throws and leaves the previous labels
  // in place.
  std::vector<std::string> rowsOfMenu = labels;
  openSelectionMenu("slots", std::move(rowsOfMenu), selectedRow, title);
  SessionMenus& session = sessionMenus();
  session.slotLabels = std::move(labels);
  session.chosenSlot = menus_.selection();
  return session.chosenSlot;
}

int Game::openCloudMenu(std::vector<std::string> entries, int selectedRow, const std::string& title) {
  if (entries.empty() || entries.size() > 1000) {
    throw LocalizedError<std::invalid_argument>(localizedText("session.cloud.invalid", "Invalid OneDrive menu.", {}));
  }
  openSelectionMenu("cloud", std::move(entries), selectedRow, title);
  // Stores the clamped row, not the requested one.
  sessionMenus().cloudRow = menus_.selection();
  return menus_.selection();
}

void Game::openSlotConfirm(const std::string& actionLabel) {
  // The question and what confirming does come before the rows.
  menus_.askNext(localize("confirm.question", "Are you sure? {action}.", {{"action", actionLabel}}));
  // Row 1 must stay the confirming row, since sessionChoice compares against it.
  openMenu("slotconfirm", {localize("confirm.cancel", "Cancel"), actionLabel}, AudioEvent::MenuMove);
}

void Game::showMessage(std::string text) {
  // While the player's name is being entered the message is dropped, and neither the menu nor a
  // waiting script is touched.
  if (nameEntry().entersPlayerName()) return;
  menus_.clearRows();
  menus_.close();
  present(std::move(text), AudioEvent::MenuConfirm, true);
  scripts().continueScriptAfterSave();
}

void Game::startMenu() {
  // A deferred action takes the place of the menu and is handed over once. During a trade it stays
  // deferred and the start menu opens as usual.
  if (flow_.deferredFrameAction && !state.trade) {
    flow_.requestedAction = flow_.deferredFrameAction;
    flow_.deferredFrameAction.reset();
    return;
  }
  screen_.atStartScreen = true;
  outputQueue_.outputs.clear();
  flow_.requestedAction.reset();

  menus_.menuEntryIds = {"load",     "new",     "backups",  "import", "export", "database",
                         "onedrive", "account", "settings", "help",   "quit"};
  // Index 2 puts the entry right after "new". Labels are built from this same list, so a row
  // number always indexes its own id.
  if (sessionMenus().multiplayerEntry) menus_.menuEntryIds.insert(menus_.menuEntryIds.begin() + 2, "multiplayer");
  // An unset visibility counts as hidden.
  if (!screen_.oneDriveVisible.value_or(false)) {
    const auto found = std::find(menus_.menuEntryIds.begin(), menus_.menuEntryIds.end(), "onedrive");
    menus_.menuEntryIds.erase(found);
  }
  // Bound, so that a change of language speaks the whole menu in the new language at once.
  std::vector<std::string> labels =
      bindMenuRenderer("start", [this, entries = menus_.menuEntryIds] { return mainMenuLabels(entries, true); });
  openMenu("start", std::move(labels), AudioEvent::MenuMove);
  titleStartMenuAnnouncement();
}

void Game::sayStartMenuPosition() {
  menus_.announceFocused(AudioEvent::MenuMove, {});
  titleStartMenuAnnouncement();
}

// Rewrites the newest output in place, so it must run right after the row was announced and once
// per announcement; a second run would wrap the title around itself.
void Game::titleStartMenuAnnouncement() {
  if (outputQueue_.outputs.empty()) return;
  GameOutput& opened = outputQueue_.outputs.back();
  opened.text = localize("session.start", "{gameName}. Start menu. {entry}",
                         {{"gameName", std::string(kGameName)}, {"entry", opened.text}});
  outputQueue_.amendLast(opened.text);
}

void Game::openBackupsMenu(std::vector<std::string> labels) {
  // The parameter is a copy, so the stored list itself can be passed in again when a restore is
  // cancelled. An empty list is stored too, but only a message follows and no menu opens.
  sessionMenus().backupLabels = labels;
  if (labels.empty()) {
    present(localize("session.backups.empty", "No backups are available yet."), AudioEvent::MenuMove, false);
    return;
  }
  openMenu("backups", std::move(labels), AudioEvent::MenuMove);
}

bool Game::sessionChoice(const std::string& id, int row) {
  // Outside debug mode a debug id is reported as handled and does nothing.
  if (id.size() >= 5 && id.starts_with("debug") && !debugMode) return true;
  if (isDebugMenuId(id) || id == "debug") {
    systemMenus().debugMenuChoice(id, row);
    return true;
  }
  if (id == "database") {
    setRequestedAction(Action::OnlineSavesChoice);
  } else if (id == "online") {
    setRequestedAction(Action::AccountChoice);
  } else if (id == "cloud") {
    sessionMenus().cloudRow = row;
    setRequestedAction(Action::OneDriveChoice);
  } else if (id == "slots") {
    sessionMenus().chosenSlot = row;
    setRequestedAction(Action::ChooseSlot);
  } else if (id == "slotconfirm") {
    if (row == 1) {
      setRequestedAction(Action::ConfirmSlot);
    } else {
      openSlotsAgain();
    }
  } else if (id == "start") {
    // A negative row turns into a huge index here, so at() throws std::out_of_range for it just as
    // for a row past the end.
    const std::string& entry = menus_.menuEntryIds.at(static_cast<std::size_t>(row));
    if (entry == "settings") {
      systemMenus().openSettingsMenu();
    } else if (const std::optional<Action> frame = startEntryAction(entry)) {
      setRequestedAction(*frame);
    }
  } else if (id == "backups") {
    // The label is looked up first, so an invalid row throws before chosenBackup changes.
    const std::string& label = sessionMenus().backupLabels.at(static_cast<std::size_t>(row));
    sessionMenus().chosenBackup = row;
    menus_.askNext(
        localize("confirm.question", "Are you sure? {action}.",
                 {{"action", localize("session.backup.restore", "Restore backup: {backup}", {{"backup", label}})}}));
    openMenu("restoreconfirm",
             {localize("confirm.cancel", "Cancel"),
              localize("session.backup.restore", "Restore backup: {backup}", {{"backup", label}})},
             AudioEvent::MenuMove);
  } else if (id == "restoreconfirm") {
    if (row == 1) {
      setRequestedAction(Action::RestoreBackup);
    } else {
      openBackupsMenu(sessionMenus().backupLabels);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
