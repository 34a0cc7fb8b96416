// The window's save slot commands: save, quick save, load, new game, backups and restore, over the save layer.
#include <stdexcept>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "app/native_services.h"
#include "game/game_parts.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "online/trade_documents.h"
#include "saves/migration_journal.h"
#include "saves/save10_document.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_load.h"
#include "saves/stored_save_fields.h"

namespace yorl {

// Carries each slot command through the same steps: startSlotCommand remembers the action and
// opens the slot menu, slotChosen captures the slot's content and asks before replacing something,
// and confirmSlot hands over to the method that does the work. pendingSlotCommand_ links these
// steps. Captured contents tell the save layer which version the player agreed to replace, and
// knownSlotContent_ lets quickSave notice a file changed behind the game. Loading, restoring and
// starting anew back up a running game before its state is replaced. Slot bookkeeping applies only
// while neither a cloud copy nor a bound save is being played.
bool GameFrame::playsLocalSlot() const { return !cloudCopyActive_ && !(saves_ && saves_->hasBoundSave()); }

std::string GameFrame::slotLabel(int slot) const {
  return saveSlotLabel(SaveSlots{*saveRoot_}, static_cast<unsigned>(slot), parts_->localization);
}

// Forgets half-finished transfers so that a target from one command cannot reach the next.
// saveTargetContent_ is not included; startSlotCommand resets it separately.
void GameFrame::clearTransferTargets() {
  importTargetContent_.reset();
  exportTargetContent_.reset();
  exportTargetPath_.reset();
}

// Stores the game as it stands at the call, so callers must run it before restoreState or
// startNewJourney; afterwards the backup would hold the new state.
void GameFrame::backUpRunningGame() { makeAutomaticBackup(backupTimer_->saveFile, *game_); }

void GameFrame::openSlotMenu(int slot, const std::string& title) {
  GameParts& game = *parts_;
  // -1 matches no slot, so none is marked as current on the start screen or while a cloud copy or
  // bound save is played.
  const int current = !game.screen().atStartScreen && playsLocalSlot() ? activeSlot_ : -1;
  game.startScreen().openSlotsMenu(saveSlotCaptions(SaveSlots{*saveRoot_}, game.localization, current, database_.get()),
                                   slot, title);
}

void GameFrame::startSlotCommand(Action action) {
  GameParts& game = *parts_;
  // On the start screen only Save is refused, as there is no game to store. During a game every
  // slot command needs a safe point.
  if (game.screen().atStartScreen ? action == Action::Save : !game.isSafePoint()) refuseSafePoint(*this);
  if (action == Action::Save && cloudCopyActive_ && cloudFront() != nullptr) {
    chooseCloudSaveSlot();
    return;
  }
  // Renaming from an open slot menu acts on the selected slot without another menu. The action is
  // swapped in only while ConfirmSlot runs: with Load pending, confirmSlot sees the rename, and
  // Load is pending again afterwards.
  if ((action == Action::RenameSlot || action == Action::RenamePlayer) && game.startScreen().selectedSlot()) {
    const Action kept = pendingSlotCommand_;
    pendingSlotCommand_ = action;
    fire(Action::ConfirmSlot, InputSource::Keyboard);
    pendingSlotCommand_ = kept;
    return;
  }
  pendingSlotCommand_ = action;
  clearTransferTargets();
  saveTargetContent_.reset();
  int focus = focusedSlot_;
  // Moves the focus to the first slot with neither a file nor backups. If slots 0 and 1 hold saves
  // and slot 2 only a backup, the focus lands on slot 3; with no such slot it stays on
  // focusedSlot_.
  if (action == Action::NewGame) {
    for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
      if (!std::filesystem::exists(slotPath(slot)) && listBackups(slotPath(slot)).empty()) {
        focus = slot;
        break;
      }
    }
  }
  std::string title;
  switch (action) {
    case Action::Save:
      title = text("windows.save.title", "Save");
      break;
    case Action::Load:
      title = text("windows.load.title", "Load");
      break;
    case Action::NewGame:
      title = text("windows.new.title", "New game");
      break;
    case Action::Backups:
      title = text("windows.backup.title", "Choose slot for backups");
      break;
    case Action::ImportSlot:
      title = text("windows.import.title", "Choose import destination");
      break;
    case Action::ExportSlot:
      title = text("windows.dialog.export", "Export saved slot (without unsaved progress)");
      break;
    // Both rename actions share this title.
    default:
      title = text("windows.rename.title", "Rename save");
      break;
  }
  openSlotMenu(focus, title);
  refresh();
}

void GameFrame::slotChosen() {
  GameParts& game = *parts_;
  const int slot = game.feature<SessionMenuRecord>().menus().chosenSlot;
  const SlotContent content = readSaveFileIfPresent(slotPath(slot));
  // A slot whose file is gone but which still has backups counts as used, so the player is asked
  // there too.
  const bool used = content.present || !listBackups(slotPath(slot)).empty();
  // A freshly chosen slot must begin with the file dialog, so a target left from an unanswered
  // replace question is dropped.
  if (pendingSlotCommand_ == Action::ExportSlot) {
    exportTargetContent_.reset();
    exportTargetPath_.reset();
  } else if (pendingSlotCommand_ == Action::ImportSlot) {
    // Captured before the question opens, so the later write is tied to the content the player was
    // asked about.
    importTargetContent_ = content;
  } else if (pendingSlotCommand_ == Action::Save) {
    saveTargetContent_ = content;
  }
  std::string question;
  if (used && pendingSlotCommand_ == Action::ImportSlot) {
    question = text("windows.save.import_confirm", "Replace {slot} by import; back up previous save",
                    {{"slot", slotLabel(slot)}});
  } else if (used && (pendingSlotCommand_ == Action::Save || pendingSlotCommand_ == Action::NewGame)) {
    const std::string what =
        pendingSlotCommand_ == Action::Save
            ? text("windows.save.overwrite_action", "overwrite; back up previous save")
            : text("windows.save.new_action", "use for new game; previous save is retained until saving");
    question =
        text("windows.save.overwrite_confirm", "{slot}: {action}", {{"slot", slotLabel(slot)}, {"action", what}});
  }
  // Only importing, saving and starting a new game into a used slot produce a question. The other
  // commands and unused slots go straight on to confirmSlot; an export asks later, once its file
  // is known.
  if (question.empty()) {
    fire(Action::ConfirmSlot, InputSource::Keyboard);
    return;
  }
  game.startScreen().openSlotConfirm(question);
  refresh();
}

void GameFrame::confirmSlot() {
  const int slot = parts_->feature<SessionMenuRecord>().menus().chosenSlot;
  switch (pendingSlotCommand_) {
    case Action::Save:
      saveIntoChosenSlot(slot);
      break;
    case Action::Load:
      loadChosenSlot(slot);
      break;
    case Action::NewGame:
      // The old journey is backed up first, because startNewJourney replaces it.
      if (!parts_->screen().atStartScreen) backUpRunningGame();
      startNewJourney();
      selectSlot(slot, false);
      refresh();
      break;
    case Action::Backups:
      listBackupsOf(slot);
      break;
    case Action::RenameSlot:
    case Action::RenamePlayer:
      renameSlot(slot, pendingSlotCommand_ == Action::RenamePlayer);
      break;
    case Action::ImportSlot:
      importIntoSlot(slot);
      break;
    case Action::ExportSlot:
      exportSlot(slot);
      break;
    default:
      break;
  }
}

void GameFrame::saveIntoChosenSlot(int slot) {
  // Without a captured content there is no version to replace, so this refuses. Because the
  // content is reset after saving, a second confirmation needs a new slot choice.
  if (!saveTargetContent_) refuse(*this, "windows.save.select_first", "Please select a destination save slot first.");
  saveGameToSlot(slotPath(slot), *game_, *saveTargetContent_);
  saveTargetContent_.reset();
  selectSlot(slot, true);
  parts_->startScreen().showMessage(text("windows.save.stored", "{slot} saved.", {{"slot", slotLabel(slot)}}));
  refresh();
}

void GameFrame::quickSave() {
  GameParts& game = *parts_;
  if (!game.isSafePoint()) refuseSafePoint(*this);
  // A cloud copy has its own check and its own saving path. Once the slot is flagged as changed
  // outside, even a cloud copy falls through to the refusal below.
  if (cloudCopyActive_ && !slotChangedOutside_) {
    if (!refuseChangedCloudCopy(activeSavePath_, knownSlotContent_)) quickSaveCloudCopy();
    return;
  }
  // The flag covers imports made through this window, the comparison covers changes by other
  // programs. Either one stops the save, so foreign content is not overwritten without a choice.
  if (slotChangedOutside_ || !(readSaveFileIfPresent(activeSavePath_) == knownSlotContent_)) {
    refuse(*this, "windows.save.quick_changed",
           "The active slot was imported or changed outside the game. Please load it, or turn off quick save in "
           "settings and select a save slot.");
  }
  saveGameToSlot(activeSavePath_, game.whole(), knownSlotContent_);
  selectSlot(activeSlot_, true);
  clearTransferTargets();
  game.startScreen().showMessage(text("windows.save.stored", "{slot} saved.", {{"slot", slotLabel(activeSlot_)}}));
  refresh();
}

void GameFrame::loadChosenSlot(int slot) {
  GameParts& game = *parts_;
  const std::filesystem::path file = slotPath(slot);
  if (!std::filesystem::exists(file)) {
    // An empty slot is an answer, not a failed action: said plainly, the slot list stays as it was.
    announce(text("windows.save.empty_backups", "This slot has no save yet. Backups may be available."));
    return;
  }
  // The file is read and its document parsed once; the State goes on to the game.
  SlotLoadRead read = readSlotForLoad(file, *database_);
  // Comes after the file has been read, so a file that fails there leaves the running game as it
  // was and makes no backup.
  if (!game.screen().atStartScreen) backUpRunningGame();
  // An older text save that holds a stored link trade is proven on the game's own trade formats.
  SlotContent loaded;
  {
    // The block lets the loaded state go as soon as the game has taken it; only the file version
    // is moved out for the bookkeeping below.
    SlotLoad load = loadReadSlot(file, *database_, std::move(read), systemTimeZone(), kSaveWriter,
                                 static_cast<std::int64_t>(kWorldRevision), {}, &tradePayloads());
    game.restoreState(load.state);
    loaded = std::move(load.version);
  }
  // What the arrival says comes after the confirmation, which already names the room: the room is named once.
  std::vector<GameOutput> arrival = game.outputQueue().setAside();
  selectSlot(slot, true);
  // Both start from the loaded version: renameSlot uses the first to decide whether the running
  // game takes a new name, quickSave the second to detect a changed file.
  loadedSnapshot_ = loaded;
  knownSlotContent_ = loaded;
  const std::string room = game.currentRoomName();
  game.startScreen().showMessage(
      text("windows.save.loaded", "{slot} loaded. {location}.", {{"slot", slotLabel(slot)}, {"location", room}}));
  if (!arrival.empty()) {
    // The confirmation must not wait for Enter here, as the arrival texts set aside earlier are
    // queued right behind it.
    game.outputQueue().last().waits = false;
    // Removes the room name and the two characters after it. For the room "Harbour", "Harbour.
    // Gulls cry." loses 7 + 2 characters and becomes "Gulls cry."
    if (arrival.front().text.starts_with(room + ". ")) arrival.front().text.erase(0, room.size() + 2);
    for (GameOutput& output : arrival) game.outputQueue().push(std::move(output));
  }
  refresh();
}

void GameFrame::listBackupsOf(int slot) {
  // The slot and entries are kept for restoreBackup, which takes the chosen row as an index. Each
  // entry therefore gets exactly one caption, in the same order.
  backupSlot_ = slot;
  backupEntries_ = listBackups(slotPath(slot));
  std::vector<std::string> captions;
  for (const BackupEntry& entry : backupEntries_) {
    std::string name;
    try {
      const std::string bytes = readValidatedSave(entry.file, *database_);
      // The name inside the save wins. Only a save that is not JSON falls back to the backup
      // entry's name and then to the slot's stored name; a JSON save without a name is listed
      // without one.
      if (const std::optional<std::string> stored = readSaveName(bytes)) {
        name = *stored;
      } else if (!isJsonSaveBytes(bytes)) {
        name = entry.name && !entry.name->empty() ? *entry.name
                                                  : slotStoredName(SaveSlots{*saveRoot_}, static_cast<unsigned>(slot));
      }
    } catch (const std::exception&) {
      // A backup that cannot be read stays in the list without a name; skipping it would shift the
      // indexes of the rows after it.
      name.clear();
    }
    captions.push_back(text("windows.backup.caption", "Save slot {slot}{name}, {backup}",
                            {{"slot", std::to_string(slot + 1)},
                             {"name", name.empty() ? std::string() : ": " + name},
                             {"backup", backupCaption(entry, parts_->localization)}}));
  }
  parts_->startScreen().openBackupsMenu(std::move(captions));
  refresh();
}

void GameFrame::restoreBackup() {
  GameParts& game = *parts_;
  if (!game.screen().atStartScreen && !game.isSafePoint()) {
    refuse(*this, "windows.save.finish_dialog", "Please finish the battle or dialogue first.");
  }
  // at throws for a row outside the list, and a negative row turns into a huge index and throws as
  // well.
  const BackupEntry entry =
      backupEntries_.at(static_cast<std::size_t>(game.feature<SessionMenuRecord>().menus().chosenBackup));
  const std::filesystem::path file = slotPath(backupSlot_);
  // Read before the recovery step below and remembered at the end, so quickSave compares the slot
  // file with its content from before the restore.
  const SlotContent current = readSaveFileIfPresent(file);
  // A backup that fails validation ends the method here, before the running game is backed up or
  // replaced.
  const std::string bytes = readValidatedSave(entry.file, *database_);
  const std::string displayName = entry.name && !entry.name->empty()
                                      ? *entry.name
                                      : slotStoredName(SaveSlots{*saveRoot_}, static_cast<unsigned>(backupSlot_));
  if (!game.screen().atStartScreen) backUpRunningGame();
  const SlotContent snapshot =
      processRecoverySnapshots(file, bytes, *database_, systemTimeZone(), kSaveWriter,
                               static_cast<std::int64_t>(kWorldRevision), displayName, {}, &tradePayloads());
  // The state comes from the snapshot the recovery step returned, not directly from the backup's
  // bytes.
  game.restoreState(readSave10Document(*database_, snapshot.bytes));
  selectSlot(backupSlot_, false);
  knownSlotContent_ = current;
  refresh();
  // Read from the game after the restore, so the announcement gives the name now in force. A name
  // "Mill" in slot 0 gives "Backup for save slot 1: Mill restored."
  const std::string saveName = game.state.saveName.value_or("");
  announce(text("windows.backup.restored", "Backup for save slot {slot}{name} restored. {location}",
                {{"slot", std::to_string(activeSlot_ + 1)},
                 {"name", saveName.empty() ? std::string() : ": " + saveName},
                 {"location", game.currentRoomName()}}));
}

// One instance for the window's lifetime: its hour is read from the game's clock service when a trade arrives.
const TradePayloads& GameFrame::tradePayloads() {
  // Built on first use and then kept, so the addresses passed to the save layer stay valid. The
  // callback holds this window and asks for the hour at each call, not once at construction.
  if (!tradePayloads_) {
    tradePayloads_ = std::make_unique<TradeDocuments>(*database_, [this] { return parts_->clock().hour(); });
  }
  return *tradePayloads_;
}

}  // namespace yorl
