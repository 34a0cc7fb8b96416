// The slot menu and its commands: save, quick save, load, new game, backups and restore, over the save layer.
#include "app/screens/slots/slots_screen.h"

#include <array>
#include <stdexcept>

#include "app/native_services.h"
#include "app/screens/screen_host.h"
#include "app/session_log.h"
#include "core/scope_restore.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "platform/tick_count.h"
#include "saves/file_refusals.h"
#include "saves/migration_journal.h"
#include "saves/save10_document.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_load.h"
#include "saves/stored_save_fields.h"

namespace yorl {

namespace {

// Carries a slot command from the chosen menu row to the finished save, load, new game or restore.
// A row just sets answer_, and the next refresh takes it and runs takeAction. startCommand notes
// the command in pendingCommand_ and opens the menu, slotChosen reads the slot and asks before
// something is replaced, and confirmSlot carries the noted command out. active_ ties the running
// game to a file and to the content last seen in it, which quickSave compares with the disk before
// writing. That is why selectSlot comes after a write, when the file already holds the new
// content.
constexpr std::array<std::string_view, 3> kSlotMenus{"slots", "slotconfirm", "restoreconfirm"};

// Saving and the slot commands wait for a game in play at a safe moment; the game names what holds it now.
[[noreturn]] void refuseSafePoint(ScreenHost& host) {
  // Thrown rather than returned, so the callers stop here before they back up, write or change the
  // pending command.
  throw LocalizedError<std::runtime_error>(host.parts().safePointRefusalText());
}

}  // namespace

SlotsScreen::SlotsScreen(ScreenHost& host) : host_(host) {}

// Needs backups_ installed. The exception ends here, so a failed backup does not stop the tick
// that asked for it.
void SlotsScreen::tickBackups(std::uint64_t now) {
  try {
    // False leaves the flag alone, because no backup was written. Two failures in a row with a
    // false between them are therefore announced once.
    if (backups_->tickAutomaticBackup(now)) active_.backupFailureAnnounced = false;
  } catch (const std::exception& error) {
    SessionLog::write(std::string("BACKUP ERROR: ") + error.what());
    if (!active_.backupFailureAnnounced) {
      host_.announce(host_.text("windows.save.auto_failed",
                                "Automatic backup failed. Please check the save slot. The game will try again later."));
      active_.backupFailureAnnounced = true;
    }
  }
}

std::span<const std::string_view> SlotsScreen::menuIds() const { return kSlotMenus; }

// False leaves the action to others. Load and NewGame are not taken here although startCommand has
// titles for both; the last three cases are the answers that rowChosen stores.
bool SlotsScreen::takeAction(Action action) {
  switch (action) {
    case Action::QuickSave:
      quickSave();
      return true;
    case Action::Save:
    case Action::Backups:
    case Action::ImportSlot:
    case Action::ExportSlot:
    case Action::RenameSlot:
      startCommand(action);
      return true;
    case Action::RenamePlayer:
      // Without a selected slot there is no player to rename here, so the action is left unhandled
      // instead of opening the menu.
      if (!host_.parts().startScreen().selectedSlot()) return false;
      startCommand(action);
      return true;
    case Action::ChooseSlot:
      slotChosen();
      return true;
    case Action::ConfirmSlot:
      confirmSlot();
      return true;
    case Action::RestoreBackup:
      restoreBackup();
      return true;
    default:
      return false;
  }
}

// The row number is not needed: the handlers read the chosen slot or backup from the game's menu
// record. The last branch stands for "restoreconfirm", the remaining entry of kSlotMenus.
void SlotsScreen::rowChosen(std::string_view menu, int) {
  if (menu == "slots") {
    answer_ = Action::ChooseSlot;
  } else if (menu == "slotconfirm") {
    answer_ = Action::ConfirmSlot;
  } else {
    answer_ = Action::RestoreBackup;
  }
}

void SlotsScreen::refresh() {
  if (!answer_) return;
  const Action answer = *answer_;
  // Cleared before the action runs, since an action may throw; a kept answer would then be carried
  // out again at the next refresh.
  answer_.reset();
  // While a confirmed cloud save is installed, nothing that reads or writes saves may start.
  if (host_.cloudInstalling()) {
    refuse(host_, "windows.cloud.confirmed_busy", "A confirmed cloud save is being installed. Please wait a moment.");
  }
  takeAction(answer);
}

bool SlotsScreen::playsLocalSlot() const { return !active_.cloudCopy && !host_.playsOnlineSave(); }

std::string SlotsScreen::slotLabel(int slot) const {
  return saveSlotLabel(SaveSlots{host_.userFolder()}, static_cast<unsigned>(slot), host_.parts().localization);
}

// Slots count from 0 here, while captions show slot + 1. A negative slot would become a huge
// number in the cast, so the -1 that openSlotMenu uses for "no current slot" must not come here.
std::filesystem::path SlotsScreen::slotPath(int slot) const {
  return saveSlotPath(SaveSlots{host_.userFolder()}, static_cast<unsigned>(slot));
}

// Leaves saveTarget_ alone; startCommand and saveIntoChosenSlot drop that one themselves.
void SlotsScreen::clearTransferTargets() {
  importTarget_.reset();
  exportTarget_.reset();
  exportPath_.reset();
}

// The path comes from the timer, not from active_.file. selectSlot makes a new timer, so a backup
// of the old game has to be written before the new slot is selected.
void SlotsScreen::backUpRunningGame() { host_.parts().backUpBeside(active_.backupTimer->saveFile); }

// Reads the slot's file as the new known content, so a caller that writes the file must do so
// first. recordSnapshot is true after a save or load, when file and running game agree, and false
// for a new game or a restored backup, whose progress is not in the slot file.
void SlotsScreen::selectSlot(int slot, bool recordSnapshot) {
  host_.unbindOnlineSave();
  active_.cloudCopy = false;
  SaveFileVersion content;
  try {
    content = readSaveFileIfPresent(slotPath(slot));
  } catch (const std::exception& error) {
    // An unreadable slot file is never taken as known content: quick save reads it again and refuses.
    SessionLog::write(std::string("SLOT ERROR: ") + error.what());
    // Marked as present, not absent: if the file vanished later, an absent known content would
    // match the missing file and quick save would go ahead.
    content = SaveFileVersion{true, {}};
  }
  if (recordSnapshot)
    active_.loaded = content;
  else
    active_.loaded.reset();
  active_.known = content;
  active_.changedOutside = false;
  active_.slot = slot;
  focusedSlot_ = slot;
  active_.file = slotPath(slot);
  // Each selection starts a full interval from now, so a save, which selects its slot again, also
  // puts off the next automatic backup.
  active_.backupTimer = std::make_unique<AutomaticBackupTimer>(
      AutomaticBackupTimer{active_.file, platform::tickCountMs() + kAutomaticBackupIntervalMs});
  active_.backupFailureAnnounced = false;
}

void SlotsScreen::reloadKnownContent() {
  active_.known = readSaveFileIfPresent(active_.file);
  active_.loaded = active_.known;
}

void SlotsScreen::bindCloudCopy(int slot, const std::filesystem::path& file) {
  active_.cloudCopy = true;
  active_.slot = slot;
  active_.file = file;
  active_.known = readSaveFileIfPresent(file);
}

void SlotsScreen::openSlotMenu(int slot, const std::string& title) {
  GameParts& game = host_.parts();
  // At the start screen, or when the game belongs to a cloud or online save, no local slot is the
  // current one and -1 is passed.
  const int current = !game.screen().atStartScreen && playsLocalSlot() ? active_.slot : -1;
  game.startScreen().openSlotsMenu(
      saveSlotCaptions(SaveSlots{host_.userFolder()}, game.localization, current, &host_.database()), slot, title);
}

void SlotsScreen::startCommand(Action action) {
  GameParts& game = host_.parts();
  // At the start screen there is no game to save, so just Save is refused there. With a game in
  // play, each command needs a safe point: Load passes at the start screen but is refused in an
  // unsafe moment of play.
  if (game.screen().atStartScreen ? action == Action::Save : !game.isSafePoint()) refuseSafePoint(host_);
  // A game on a cloud copy is saved through the cloud's own slot choice, so neither the pending
  // command nor the local targets change.
  if (action == Action::Save && active_.cloudCopy && host_.cloudSaving()) {
    host_.chooseCloudSaveSlot();
    return;
  }
  if ((action == Action::RenameSlot || action == Action::RenamePlayer) && game.startScreen().selectedSlot()) {
    // The focused slot is renamed at once; the command the menu was opened for stays.
    const ScopeRestore<Action> kept(pendingCommand_, action);
    // confirmSlot reads pendingCommand_, which holds the rename just for this block; the earlier
    // command is back afterwards, even when the rename throws.
    confirmSlot();
    return;
  }
  pendingCommand_ = action;
  // Contents and paths noted for an earlier choice must not serve the new command, so all targets
  // are dropped before the menu opens.
  clearTransferTargets();
  saveTarget_.reset();
  int focus = focusedSlot_;
  if (action == Action::NewGame) {
    for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
      // A slot is free when it has neither a save nor backups. If slots 0 and 1 hold saves, slot 2
      // has just backups and slot 3 has nothing, the focus goes to 3. With no free slot it stays
      // on focusedSlot_.
      if (!std::filesystem::exists(slotPath(slot)) && listBackups(slotPath(slot)).empty()) {
        focus = slot;
        break;
      }
    }
  }
  std::string title;
  switch (action) {
    case Action::Save:
      title = host_.text("windows.save.title", "Save");
      break;
    case Action::Load:
      title = host_.text("windows.load.title", "Load");
      break;
    case Action::NewGame:
      title = host_.text("windows.new.title", "New game");
      break;
    case Action::Backups:
      title = host_.text("windows.backup.title", "Choose slot for backups");
      break;
    case Action::ImportSlot:
      title = host_.text("windows.import.title", "Choose import destination");
      break;
    case Action::ExportSlot:
      title = host_.text("windows.dialog.export", "Export saved slot (without unsaved progress)");
      break;
    default:
      title = host_.text("windows.rename.title", "Rename save");
      break;
  }
  openSlotMenu(focus, title);
  host_.refresh();
}

// Looks at the chosen slot and either asks for confirmation or goes straight on to confirmSlot.
// The confirmation comes back later as ConfirmSlot, so whatever must last until then is kept in
// members.
void SlotsScreen::slotChosen() {
  GameParts& game = host_.parts();
  const int slot = game.feature<SessionMenuRecord>().menus().chosenSlot;
  const SaveFileVersion content =
      inPlayerWords(SaveFileUse::slotSave, slotPath(slot), [&] { return readSaveFileIfPresent(slotPath(slot)); });
  // Backups alone make a slot used, so the question is also asked when the save file itself is
  // gone.
  const bool used = content.present || !listBackups(slotPath(slot)).empty();
  if (pendingCommand_ == Action::ExportSlot) {
    exportTarget_.reset();
    exportPath_.reset();
  } else if (pendingCommand_ == Action::ImportSlot) {
    importTarget_ = content;
  } else if (pendingCommand_ == Action::Save) {
    // This is the slot as it was when the player chose it. It goes to saveToSlot with the path,
    // rather than a content read after the confirmation.
    saveTarget_ = content;
  }
  std::string question;
  if (used && pendingCommand_ == Action::ImportSlot) {
    question = host_.text("windows.save.import_confirm", "Replace {slot} by import; back up previous save",
                          {{"slot", slotLabel(slot)}});
  } else if (used && (pendingCommand_ == Action::Save || pendingCommand_ == Action::NewGame)) {
    const std::string what =
        pendingCommand_ == Action::Save
            ? host_.text("windows.save.overwrite_action", "overwrite; back up previous save")
            : host_.text("windows.save.new_action", "use for new game; previous save is retained until saving");
    question =
        host_.text("windows.save.overwrite_confirm", "{slot}: {action}", {{"slot", slotLabel(slot)}, {"action", what}});
  }
  // No question was set because the slot is unused or because the command, such as Load, Backups
  // or a rename, replaces nothing in it.
  if (question.empty()) {
    confirmSlot();
    return;
  }
  game.startScreen().openSlotConfirm(question);
  host_.refresh();
}

// Reached from slotChosen without a question, from a confirmed question, and from startCommand for
// a rename at once. It relies on pendingCommand_ and the menu record still naming the same choice.
void SlotsScreen::confirmSlot() {
  GameParts& game = host_.parts();
  const int slot = game.feature<SessionMenuRecord>().menus().chosenSlot;
  switch (pendingCommand_) {
    case Action::Save:
      saveIntoChosenSlot(slot);
      break;
    case Action::Load:
      loadChosenSlot(slot);
      break;
    case Action::NewGame:
      // The order matters: the running game is backed up beside its old file, then replaced, and
      // the new slot is selected last. The slot's file is not written here, so an old save stays
      // until the player saves.
      if (!game.screen().atStartScreen) backUpRunningGame();
      host_.startNewJourney();
      selectSlot(slot, false);
      host_.refresh();
      break;
    case Action::Backups:
      listBackupsOf(slot);
      break;
    case Action::RenameSlot:
    case Action::RenamePlayer:
      renameSlot(slot, pendingCommand_ == Action::RenamePlayer);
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

void SlotsScreen::saveIntoChosenSlot(int slot) {
  if (!saveTarget_) refuse(host_, "windows.save.select_first", "Please select a destination save slot first.");
  inPlayerWords(SaveFileUse::writtenFile, slotPath(slot),
                [&] { host_.parts().saveToSlot(slotPath(slot), *saveTarget_); });
  // A target serves one save; the next has to choose its slot again.
  saveTarget_.reset();
  // Comes after the write, so the content read back is the one just saved and a following quick
  // save finds the file unchanged.
  selectSlot(slot, true);
  host_.parts().startScreen().showMessage(
      host_.text("windows.save.stored", "{slot} saved.", {{"slot", slotLabel(slot)}}));
  host_.refresh();
}

// Writes without a menu or question, so it must first be sure that the file still holds what the
// game last knew.
void SlotsScreen::quickSave() {
  GameParts& game = host_.parts();
  if (!game.isSafePoint()) refuseSafePoint(host_);
  // A cloud copy that was changed outside does not take this branch; it falls through to the
  // refusal below.
  if (active_.cloudCopy && !active_.changedOutside) {
    // A true result means the changed copy was already refused, so nothing is saved.
    if (!host_.refuseChangedCloudCopy(active_.file, active_.known)) host_.quickSaveCloudCopy();
    return;
  }
  const SaveFileVersion now =
      inPlayerWords(SaveFileUse::slotSave, active_.file, [&] { return readSaveFileIfPresent(active_.file); });
  // If the game last wrote content A and the file now holds B, saving would lose B, so the player
  // is asked to load it or choose a slot. The flag refuses even when the bytes agree.
  if (active_.changedOutside || !(now == active_.known)) {
    refuse(host_, "windows.save.quick_changed",
           "The active slot was imported or changed outside the game. Please load it, or turn off quick save in "
           "settings and select a save slot.");
  }
  inPlayerWords(SaveFileUse::writtenFile, active_.file, [&] { game.saveToSlot(active_.file, active_.known); });
  // Reads the written file back as known content; without this the next quick save would compare
  // with the old content and refuse.
  selectSlot(active_.slot, true);
  clearTransferTargets();
  game.startScreen().showMessage(
      host_.text("windows.save.stored", "{slot} saved.", {{"slot", slotLabel(active_.slot)}}));
  host_.refresh();
}

// Everything that can fail on a bad file runs before restoreState, so an unreadable save leaves
// the running game in play.
void SlotsScreen::loadChosenSlot(int slot) {
  GameParts& game = host_.parts();
  const Database& database = host_.database();
  const std::filesystem::path file = slotPath(slot);
  if (!std::filesystem::exists(file)) {
    // An empty slot is an answer, not a failed action: said plainly, the slot list stays as it was.
    host_.announce(host_.text("windows.save.empty_backups", "This slot has no save yet. Backups may be available."));
    return;
  }
  // The file is read and its document parsed once; the State goes on to the game.
  SlotLoadRead read = inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSlotForLoad(file, database); });
  // The file has been read by now, so a slot that fails to read causes no backup. The backup must
  // precede both restoreState, which replaces the game, and selectSlot, which replaces the timer
  // holding its path.
  if (!game.screen().atStartScreen) backUpRunningGame();
  // An older text save that holds a stored link trade is proven on the game's own trade formats.
  SaveFileVersion loaded;
  {
    SlotLoad load = inPlayerWords(SaveFileUse::slotSave, file, [&] {
      return loadReadSlot(file, database, std::move(read), systemTimeZone(), kSaveWriter,
                          static_cast<std::int64_t>(kWorldRevision), {}, &host_.tradePayloads());
    });
    game.restoreState(load.state);
    loaded = std::move(load.version);
  }
  // What the arrival says comes after the confirmation, which already names the room: the room is named once.
  std::vector<GameOutput> arrival = game.outputQueue().setAside();
  selectSlot(slot, true);
  // selectSlot has read the disk again, but the game was built from the earlier read. Keeping that
  // version lets quick save notice a file that changed in between.
  active_.loaded = loaded;
  active_.known = loaded;
  const std::string room = game.currentRoomName();
  game.startScreen().showMessage(
      host_.text("windows.save.loaded", "{slot} loaded. {location}.", {{"slot", slotLabel(slot)}, {"location", room}}));
  if (!arrival.empty()) {
    game.outputQueue().last().waits = false;
    // With room "Harbor" and text "Harbor. A boat waits." the first 6 + 2 characters go and "A
    // boat waits." is left.
    if (arrival.front().text.starts_with(room + ". ")) arrival.front().text.erase(0, room.size() + 2);
    for (GameOutput& output : arrival) game.outputQueue().push(std::move(output));
  }
  host_.refresh();
}

// Keeps the slot and its entries for restoreBackup, which uses the chosen row as an index into
// backupEntries_. Captions must therefore stay one per entry and in the same order.
void SlotsScreen::listBackupsOf(int slot) {
  backupSlot_ = slot;
  backupEntries_ = listBackups(slotPath(slot));
  std::vector<std::string> captions;
  for (const BackupEntry& entry : backupEntries_) {
    std::string name;
    try {
      const std::string bytes = readValidatedSave(entry.file, host_.database());
      if (const std::optional<std::string> stored = readSaveName(bytes)) {
        name = *stored;
      } else if (!isJsonSaveBytes(bytes)) {
        // Reached for a save that is not JSON and gave no name: the backup's own name comes first,
        // then the name stored for the slot. A JSON save without a name stays unnamed.
        name = entry.name && !entry.name->empty()
                   ? *entry.name
                   : slotStoredName(SaveSlots{host_.userFolder()}, static_cast<unsigned>(slot));
      }
    } catch (const std::exception&) {
      // A backup that cannot be read is still listed, without a name; leaving it out would shift
      // the rows against backupEntries_.
      name.clear();
    }
    captions.push_back(host_.text("windows.backup.caption", "Save slot {slot}{name}, {backup}",
                                  {{"slot", std::to_string(slot + 1)},
                                   {"name", name.empty() ? std::string() : ": " + name},
                                   {"backup", backupCaption(entry, host_.parts().localization)}}));
  }
  host_.parts().startScreen().openBackupsMenu(std::move(captions));
  host_.refresh();
}

void SlotsScreen::restoreBackup() {
  GameParts& game = host_.parts();
  const Database& database = host_.database();
  if (!game.screen().atStartScreen && !game.isSafePoint()) refuseSafePoint(host_);
  // Copied from the list the menu was built from, not listed anew, so the row means the same
  // backup. An index outside the list throws.
  const BackupEntry entry =
      backupEntries_.at(static_cast<std::size_t>(game.feature<SessionMenuRecord>().menus().chosenBackup));
  const std::filesystem::path file = slotPath(backupSlot_);
  // Read before anything else happens, because it becomes the known content once the backup is in
  // play.
  const SaveFileVersion current =
      inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSaveFileIfPresent(file); });
  const std::string bytes =
      inPlayerWords(SaveFileUse::backupFile, entry.file, [&] { return readValidatedSave(entry.file, database); });
  const std::string displayName =
      entry.name && !entry.name->empty()
          ? *entry.name
          : slotStoredName(SaveSlots{host_.userFolder()}, static_cast<unsigned>(backupSlot_));
  // The backup file has passed validation by now, so a damaged one neither causes a backup of the
  // running game nor replaces it.
  if (!game.screen().atStartScreen) backUpRunningGame();
  const SaveFileVersion snapshot = inPlayerWords(SaveFileUse::writtenFile, file, [&] {
    return processRecoverySnapshots(file, bytes, database, systemTimeZone(), kSaveWriter,
                                    static_cast<std::int64_t>(kWorldRevision), displayName, {}, &host_.tradePayloads());
  });
  game.restoreState(
      inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSave10Document(database, snapshot.bytes); }));
  // As after a load, the arrival comes after the message, which already names the room: the room is named once.
  std::vector<GameOutput> arrival = game.outputQueue().setAside();
  // False, because the game in play comes from the backup and not from the slot's file; no loaded
  // copy is recorded.
  selectSlot(backupSlot_, false);
  // Set back to the content seen before the restore, so the first quick save goes through just
  // when the slot still holds that old save.
  active_.known = current;
  const std::string saveName = game.state.saveName.value_or("");
  const std::string room = game.currentRoomName();
  // The restored game is the one in play now; the slot file changes only when the player saves.
  game.startScreen().showMessage(host_.text("windows.backup.restored",
                                            "You are now playing the backup of save slot {slot}{name}. Save to keep "
                                            "it; until then the slot holds its old save. {location}.",
                                            {{"slot", std::to_string(active_.slot + 1)},
                                             {"name", saveName.empty() ? std::string() : ": " + saveName},
                                             {"location", room}}));
  if (!arrival.empty()) {
    game.outputQueue().last().waits = false;
    if (arrival.front().text.starts_with(room + ". ")) arrival.front().text.erase(0, room.size() + 2);
    for (GameOutput& output : arrival) game.outputQueue().push(std::move(output));
  }
  host_.refresh();
}

}  // namespace yorl
