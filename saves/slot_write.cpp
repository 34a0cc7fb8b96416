// The durable write of save bytes into a slot: expectation checks, a before-save backup of the old bytes, pruning.
#include "saves/slot_write.h"

#include "platform/file_replace.h"
#include "saves/backup_files.h"
#include "saves/backup_writes.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"

namespace yorl {

void writeSlotSave(const std::filesystem::path& slotFile, std::string_view bytes, const SaveFileVersion& expected) {
  const LinkCheckScope linkChecks;
  // A slot file that is there has its folders.
  if (!checkRegularFile(slotFile) && slotFile.has_parent_path()) {
    std::filesystem::create_directories(slotFile.parent_path());
  }
  clearStaleSaveLeftovers(slotFile);
  {
    SlotTransaction transaction(slotFile);
    const SlotExpectation expectation{slotFile, expected};
    // Before any file is written, a slot that now holds another number of bytes (or none, or some where the caller
    // saw none) is refused without leaving anything. Its bytes are compared once, right before the move below: a
    // whole comparison here as well would read the slot a second time for every save, and a slot that changed
    // anyway is refused there, its payload and backup dropped.
    expectation.requireSameSizeForSave();
    writeFileBytes(transaction.payload(), bytes);
    std::optional<BeforeSaveBackup> backup;
    std::optional<std::filesystem::path> backupsMade;
    if (expected.present && !std::filesystem::exists(backupFolder(slotFile))) backupsMade = backupFolder(slotFile);
    bool unchanged = false;
    try {
      if (expected.present) backup = makeBeforeSaveBackupOfSlotFile(slotFile, expected.bytes);
      // Last, right before the move: nothing that changed the slot since the caller read it is replaced.
      expectation.requireUnchangedForSave();
      unchanged = true;
      transaction.commit();
    } catch (...) {
      // The slot was not replaced and still holds its bytes; a backup sharing its file would change with it, and a
      // save refused for a changed slot leaves nothing, not even a copy or the backups folder it made.
      if (backup && (backup->linked || !unchanged)) dropLinkedBackup(backup->file);
      if (backupsMade && !unchanged) platform::removeFolder(*backupsMade);
      throw;
    }
  }
  finishBackupWrite(slotFile, "before-save");
}

}  // namespace yorl
