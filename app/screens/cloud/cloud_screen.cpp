// The OneDrive saves: the cloud menu's answers, the source of a load or a new game, and the working copies played.
#include "app/screens/cloud/cloud_screen.h"

#include <array>
#include <stdexcept>

#include "app/screens/screen_host.h"
#include "app/screens/slots/slots_screen.h"
#include "cloud/cloud_front.h"
#include "game/game_parts.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "platform/tick_count.h"
#include "saves/file_refusals.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"

namespace yorl {

namespace {

// Turns cloud menu commands into calls on the OneDrive front and ties the running game to a
// working copy on disk. The active save is shared with the slots screen: it holds the file, the
// slot and the version last read or written, and loads and saves here update it. Loading a copy or
// choosing a slot to overwrite first compares the file with the version expected, so another
// writer's save is noticed. A save marks the upload as due, and a sync report for the same file
// clears the mark.
constexpr std::array<std::string_view, 1> kCloudMenus{"cloud"};

}  // namespace

CloudScreen::CloudScreen(ScreenHost& host, SlotsScreen& slots) : host_(host), slots_(slots) {}

std::span<const std::string_view> CloudScreen::menuIds() const { return kCloudMenus; }

std::unique_ptr<shell::CloudSaves> CloudScreen::exchange(std::unique_ptr<shell::CloudSaves> next) {
  // After the swap the parameter holds the old front, which passes to the caller; it is null when
  // none was installed.
  cloud_.swap(next);
  return next;
}

WindowsCloudUi* CloudScreen::front() { return dynamic_cast<WindowsCloudUi*>(cloud_.get()); }

bool CloudScreen::takeAction(Action action) {
  GameParts& game = host_.parts();
  switch (action) {
    case Action::Back:
      if (!game.startScreen().isCloudMenuShown()) return false;
      cloud_->back();
      return true;
    case Action::Load:
    case Action::NewGame:
      chooseSource(action);
      return true;
    case Action::RenameSlot:
    case Action::RenamePlayer:
      if (!game.startScreen().isCloudMenuShown()) return false;
      // Outside the OneDrive slots (the question where a game lives, the management rows) the rename keys have no
      // use.
      if (!cloud_->rename(action == Action::RenamePlayer)) host_.noEffect();
      return true;
    case Action::OneDriveMenu:
      // An unset visibility counts as hidden; the command is then still taken, but nothing opens.
      if (game.screen().oneDriveVisible.value_or(false)) cloud_->show();
      return true;
    case Action::OneDriveChoice:
      cloud_->select(game.feature<SessionMenuRecord>().menus().cloudRow);
      return true;
    default:
      return false;
  }
}

void CloudScreen::rowChosen(std::string_view, int) { rowPending_ = true; }

void CloudScreen::refresh() {
  // Cleared before the answer runs, so a refresh set off by the choice cannot answer the same row
  // twice.
  if (!std::exchange(rowPending_, false)) return;
  takeAction(Action::OneDriveChoice);
}

void CloudScreen::tick(bool) {
  if (cloud_) cloud_->poll();
}

void CloudScreen::chooseSource(Action action) {
  const bool newGame = action == Action::NewGame;
  cloud_->chooseSource(
      newGame,
      [this, action] {
        // The local slots: the slot menu opens for the command, as the player asked it.
        if (installing()) {
          refuse(host_, "windows.cloud.confirmed_busy",
                 "A confirmed cloud save is being installed. Please wait a moment.");
        }
        slots_.startCommand(action);
      },
      [this, newGame] { host_.openOnlineSaves(newGame); }, host_.parts().screen().oneDriveVisible.value_or(false));
}

bool CloudScreen::savesPending() const {
  // The flag counts only while the active save is a cloud copy, so a mark left from an earlier
  // cloud game is ignored once a local save is active. The front may report unsynced saves of its
  // own as well.
  return (slots_.active().cloudCopy && uploadPending_) || (cloud_ && cloud_->hasUnsyncedSaves());
}

void CloudScreen::syncStateChanged(const std::filesystem::path& file, bool synced) {
  // Reports about other copies leave the mark alone: while the file of slot 2 is played, a
  // finished sync of slot 1 does not hide an upload still due.
  if (slots_.active().cloudCopy && file == slots_.active().file) uploadPending_ = !synced;
}

void CloudScreen::playCloudSave(const std::filesystem::path& file, int slot, const SaveFileVersion& expected,
                                bool newGame) {
  GameParts& game = host_.parts();
  const SaveFileVersion now = inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSaveFileIfPresent(file); });
  // The file may have changed since the player chose it. The throw comes before the running game
  // is backed up or replaced, so that game goes on as it was.
  if (!(now == expected)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("windows.cloud.reselect", "The cloud working copy has changed. Please select it again.", {}));
  }
  // The backup has to come first: the game state and the active save still belong to the old game
  // here, and both are replaced below.
  if (!game.screen().atStartScreen) slots_.backUpRunningGame();
  if (newGame) {
    host_.speechStateToGame();
  } else {
    // Parses the bytes compared above instead of reading the file again, so the game loaded is
    // exactly the version that was checked.
    game.restoreState(
        inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSave10Document(host_.database(), now.bytes); }));
  }
  // An unreadable document throws before this point, so the online save and the active slot are
  // let go only once the new state is in place.
  host_.unbindOnlineSave();
  ActiveSave& active = slots_.active();
  active.cloudCopy = true;
  uploadPending_ = false;
  active.slot = slot;
  active.file = file;
  active.backupTimer = std::make_unique<AutomaticBackupTimer>(
      AutomaticBackupTimer{file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
  active.known = now;
  if (newGame) {
    // A new game has read nothing from this file, so it has a known version to compare with but no
    // loaded one.
    active.loaded.reset();
  } else {
    active.loaded = now;
  }
  active.changedOutside = false;
  const std::string what =
      newGame ? host_.text("windows.cloud.new", "New game in") : host_.text("windows.cloud.loaded", "Loaded:");
  // Slots count from zero in the code and from one for the player: slot 0 is said as 1.
  game.startScreen().showMessage(host_.text("windows.cloud.selected", "{action} OneDrive save slot {slot}.",
                                            {{"action", what}, {"slot", std::to_string(slot + 1)}}));
  host_.refresh();
}

void CloudScreen::quickSaveCloudCopy() {
  GameParts& game = host_.parts();
  ActiveSave& active = slots_.active();
  game.saveToSlot(active.file, active.known);
  // Read back after the write, so the next comparison expects this save and does not take it for
  // another writer's.
  active.known = readSaveFileIfPresent(active.file);
  active.loaded = active.known;
  uploadPending_ = true;
  slots_.clearTransferTargets();
  cloud_->noteSaved(active.file);
  game.startScreen().showMessage(host_.text("windows.cloud.saved", "OneDrive save slot {slot} saved.",
                                            {{"slot", std::to_string(active.slot + 1)}}));
  host_.refresh();
}

bool CloudScreen::refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected) {
  if (readSaveFileIfPresent(file) == expected) return false;
  // The other writer's save stays; the player hears why nothing was saved and what to do, not a failed action.
  host_.parts().startScreen().showMessage(host_.text("cloud.copy.changed_external",
                                                     "The cloud working copy was changed outside the game. Please "
                                                     "load the save again."));
  host_.refresh();
  return true;
}

void CloudScreen::chooseCloudSaveSlot() {
  ActiveSave& active = slots_.active();
  // A working copy another writer changed since the game last read or wrote it is never offered for overwriting.
  if (refuseChangedCloudCopy(active.file, active.known)) return;
  // The answer brings its own file, slot and version, which may belong to another slot than the
  // running game's; the callback therefore uses these and not the active save read above.
  front()->chooseSave(
      active.file, active.slot, active.known, [this](std::filesystem::path file, int slot, SaveFileVersion expected) {
        // The copy may change while the overwrite question waits for its answer.
        if (refuseChangedCloudCopy(file, expected)) return;
        GameParts& game = host_.parts();
        game.saveToSlot(file, expected);
        const SaveFileVersion written = readSaveFileIfPresent(file);
        // The active save moves to the chosen slot only after the write: if saving throws, the
        // game stays tied to its previous copy.
        ActiveSave& target = slots_.active();
        target.slot = slot;
        target.file = file;
        target.known = written;
        target.loaded = written;
        target.changedOutside = false;
        uploadPending_ = true;
        cloud_->noteSaved(file);
        game.startScreen().showMessage(host_.text("windows.cloud.saved", "OneDrive save slot {slot} saved.",
                                                  {{"slot", std::to_string(slot + 1)}}));
        host_.refresh();
      });
  host_.refresh();
}

}  // namespace yorl
