// Renaming a slot's save, importing a save file into a slot, exporting a slot to a file, and the same-file test.
#include "saves/slot_transfer.h"

#include <stdexcept>

#include "content/database.h"
#include "core/localized_text.h"
#include "saves/backup_writes.h"
#include "saves/file_refusals.h"
#include "saves/migration_journal.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"

namespace yorl {

// Renames a slot's save in place and copies saves between a slot and another file. Import and
// export first refuse a source and target that are the same file, then read and validate the save
// in memory, and only then hand the bytes to installSaveIntoSlot. Rename instead runs its own
// SlotTransaction around the rewritten bytes. In all three, `current` is the caller's last view of
// the file about to be written, which for an export is the export file and not the slot.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (std::filesystem::absolute(a).lexically_normal() == std::filesystem::absolute(b).lexically_normal()) return true;
  if (!std::filesystem::exists(a) || !std::filesystem::exists(b)) return false;
  return std::filesystem::equivalent(a, b);
}

void renameSlotSave(const std::filesystem::path& slotFile, SaveNameField field, std::string_view name,
                    const SaveFileVersion& current) {
  // This judges the caller's view; the disk is compared with it further down.
  if (!current.present) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.rename.empty", "This slot is empty. Save or import a game first.", {}));
  }
  const std::string renamed =
      inPlayerWords(SaveFileUse::slotSave, slotFile, [&] { return writeSaveNameField(current.bytes, field, name); });
  // A longer name can push a save over the limit, and the readers refuse such a file. Exactly the
  // limit still passes.
  if (renamed.size() > kSaveByteLimit) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.named_large", "The named save exceeds 16 MiB.", {}));
  }
  const SlotExpectation expectation{slotFile, current};
  // Done before the equality test, so a changed slot is reported even when the name stays the
  // same.
  expectation.requireUnchangedForRename();
  if (renamed == current.bytes) return;
  inPlayerWords(SaveFileUse::writtenFile, slotFile, [&] {
    clearStaleSaveLeftovers(slotFile);
    {
      // Holds the slot's lock until the inner block ends and refuses a slot with a pending
      // migration. A throw before the commit leaves the slot's old bytes in place.
      SlotTransaction transaction(slotFile);
      writeFileBytes(transaction.payload(), renamed);
      // The first check ran without the lock, so the slot may have changed since. The backup is
      // made from the caller's bytes, which must therefore still be what the slot holds.
      expectation.requireUnchangedForRename();
      makeBeforeSaveBackup(slotFile, current.bytes);
      // Making the backup takes time, so the slot is compared once more right before it is
      // replaced.
      expectation.requireUnchangedForRename();
      transaction.commit();
    }
    // Reached only after a successful commit, and after the block has released the lock and
    // removed the staging folder.
    finishBackupWrite(slotFile, "before-save");
  });
}

SaveFileVersion importSave(const std::filesystem::path& slotFile, const std::filesystem::path& source,
                           const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                           std::string_view writer, std::int64_t worldRevision, const TradePayloads* tradePayloads) {
  if (inPlayerWords(SaveFileUse::chosenFile, source, [&] { return isSameFile(source, slotFile); })) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.import.same", "This file is already in the selected save slot.", {}));
  }
  // A source that fails validation is refused here, before the slot is touched.
  std::string bytes =
      inPlayerWords(SaveFileUse::chosenFile, source, [&] { return readValidatedSave(source, database); });
  return inPlayerWords(SaveFileUse::writtenFile, slotFile, [&] {
    return installSaveIntoSlot(slotFile, std::move(bytes), database, current, dailyZone, writer, worldRevision, "", {},
                               tradePayloads);
  });
}

std::string readSlotSaveForExport(const std::filesystem::path& slotFile, const Database& database) {
  return inPlayerWords(SaveFileUse::slotSave, slotFile, [&] {
    SaveFileVersion stored = readSaveFileIfPresent(slotFile);
    if (!stored.present) {
      throw LocalizedError<std::runtime_error>(
          localizedText("persistence.export.empty", "This slot holds no save. Save or import a game first.", {}));
    }
    validateSaveBytes(stored.bytes, database);
    // A member is not moved implicitly on return; without the move the whole save would be copied.
    return std::move(stored.bytes);
  });
}

SaveFileVersion exportSave(const std::filesystem::path& slotFile, const std::filesystem::path& exportFile,
                           const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                           std::string_view writer, std::int64_t worldRevision, const TradePayloads* tradePayloads) {
  if (inPlayerWords(SaveFileUse::writtenFile, exportFile, [&] { return isSameFile(slotFile, exportFile); })) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.export.same", "Choose a different file from the stored save.", {}));
  }
  std::string bytes = readSlotSaveForExport(slotFile, database);
  // The name file lies beside the save and is not part of its bytes, so the name is carried over
  // separately.
  const std::string displayName = readSlotNameFile(slotFile);
  return inPlayerWords(SaveFileUse::writtenFile, exportFile, [&] {
    return installSaveIntoSlot(exportFile, std::move(bytes), database, current, dailyZone, writer, worldRevision,
                               displayName, {}, tradePayloads);
  });
}

}  // namespace yorl
