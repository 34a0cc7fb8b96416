// The save slots and their backups, with import and export: the slot menu, its confirmation and the commands it
// carries out, and the save file the running game belongs to.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/screen.h"
#include "saves/backup_files.h"
#include "saves/recovery_backups.h"
#include "saves/slot_transaction.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;

// The save file the running game belongs to and what the window knows of it.
struct ActiveSave {
  int slot = 0;
  std::filesystem::path file;
  // The file's content as the game last wrote or read it; quick save refuses when the file holds something else.
  SaveFileVersion known;
  // The copy taken when the game was loaded; a rename of the loaded save follows it into the running game.
  std::optional<SaveFileVersion> loaded;
  // The slot was imported or changed outside the game.
  bool changedOutside = false;
  // The file is a OneDrive working copy.
  bool cloudCopy = false;
  std::unique_ptr<AutomaticBackupTimer> backupTimer;
  // A failed automatic backup was said; said again only after a backup succeeded or another file became active.
  bool backupFailureAnnounced = false;
};

class SlotsScreen : public Screen {
 public:
  explicit SlotsScreen(ScreenHost& host);

  std::span<const std::string_view> menuIds() const override;
  bool takeAction(Action action) override;
  void rowChosen(std::string_view menu, int row) override;
  void refresh() override;
  void tick(bool) override {}

  ActiveSave& active() { return active_; }
  const ActiveSave& active() const { return active_; }
  // Makes a local slot the active one.
  void selectSlot(int slot, bool recordSnapshot);
  // Opens the game's slots menu with the five captions, focused on the slot, under the title.
  void openSlotMenu(int slot, const std::string& title);
  // Opens the slot menu for a slot command (save, load, new game, backups, import, export, rename).
  void startCommand(Action action);
  // What the open slot menu carries out when a slot is chosen.
  Action pendingCommand() const { return pendingCommand_; }
  void setPendingCommand(Action action) { pendingCommand_ = action; }
  // The target file's content as the window last knew it, and its copy taken when the game was loaded, both read
  // again from the disk, as a load would.
  void reloadKnownContent();
  // Binds the save target to the working copy of a cloud slot as choosing that slot would, without a menu; the
  // expected content is read from the file, the copy taken at the load stays, the game is not touched.
  void bindCloudCopy(int slot, const std::filesystem::path& file);
  // The running game belongs to the active local slot (no cloud copy, no bound online save).
  bool playsLocalSlot() const;
  // An automatic backup of the running game before it is replaced.
  void backUpRunningGame();
  void clearTransferTargets();
  std::filesystem::path slotPath(int slot) const;
  std::string slotLabel(int slot) const;
  // Whether the path lies in the folder of slot 0 (letter case ignored).
  bool isInsideSaveFolder(const std::filesystem::path& path) const;
  // Asks for a player name or a save name; nothing when cancelled.
  std::optional<std::string> promptName(bool playerName, const std::string& current, const std::string& caption);
  // The automatic backup of the active save, asked by the window's once-a-second tick.
  void installBackups(std::unique_ptr<shell::SlotBackups> backups) { backups_ = std::move(backups); }
  // Writes the automatic backup when it is due. A failure is logged each time but said only once until a backup
  // succeeds or another file becomes active.
  void tickBackups(std::uint64_t now);

 private:
  void slotChosen();
  void confirmSlot();
  void quickSave();
  void saveIntoChosenSlot(int slot);
  void loadChosenSlot(int slot);
  void listBackupsOf(int slot);
  void restoreBackup();
  // The import and export and the renaming (slot_transfer.cpp).
  void importIntoSlot(int slot);
  void exportSlot(int slot);
  void renameSlot(int slot, bool playerName);
  // The file dialog of an import or export, said before it opens; the focus back on the panel afterwards.
  std::optional<std::filesystem::path> chooseTransferFile(bool importing, int slot);

  ScreenHost& host_;
  ActiveSave active_;
  int focusedSlot_ = 0;
  int backupSlot_ = 0;
  Action pendingCommand_ = Action::Load;
  // What a row chosen in the screen's menus asks for, answered when the window refreshes.
  std::optional<Action> answer_;
  std::optional<SaveFileVersion> saveTarget_;
  std::optional<SaveFileVersion> importTarget_;
  std::optional<SaveFileVersion> exportTarget_;
  std::optional<std::filesystem::path> exportPath_;
  std::vector<BackupEntry> backupEntries_;
  std::unique_ptr<shell::SlotBackups> backups_;
};

}  // namespace yorl
