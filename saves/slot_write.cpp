// The durable write of save bytes into a slot: expectation checks, a before-save backup of the old bytes, pruning.
#include "saves/slot_write.h"

#include "saves/backup_writes.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"

namespace yorl {

void writeSlotSave(const std::filesystem::path& slotFile, std::string_view bytes, const SaveFileVersion& expected) {
  const LinkCheckScope linkChecks;
  checkRegularFile(slotFile);
  if (slotFile.has_parent_path()) std::filesystem::create_directories(slotFile.parent_path());
  clearStaleSaveLeftovers(slotFile);
  {
    SlotTransaction transaction(slotFile);
    const SlotExpectation expectation{slotFile, expected};
    // Before any file is written: a slot changed since the caller read it is refused without leaving anything.
    expectation.requireUnchangedForSave();
    writeFileBytes(transaction.payload(), bytes);
    std::optional<std::filesystem::path> linkedBackup;
    if (expected.present) linkedBackup = makeBeforeSaveBackupOfSlotFile(slotFile, expected.bytes);
    try {
      // Last, right before the move: nothing that changed the slot while the payload and the backup were written
      // is replaced. (A check between the two writes would guard nothing this one does not.)
      expectation.requireUnchangedForSave();
      transaction.commit();
    } catch (...) {
      // The slot was not replaced and still holds the old bytes; a backup sharing its file would change with it.
      if (linkedBackup) dropLinkedBackup(*linkedBackup);
      throw;
    }
  }
  finishBackupWrite(slotFile, "before-save");
}

}  // namespace yorl
