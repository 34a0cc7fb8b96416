// Before-save backups with their name side files, and pruning each kind of backup to the newest ten.
#include "saves/backup_writes.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/file_replace.h"
#include "saves/backup_files.h"
#include "saves/migration_journal.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"

namespace yorl {
namespace {

// Journals examined before pruning gives up: past this many, sparing the right backups is not assured.
constexpr std::size_t kJournalsExamined = 128;

// The backups named by pending journals in the slot's folder; none when too many journals lie there.
std::optional<std::set<std::string>> journalHeldBackups(const std::filesystem::path& slotFile) {
  std::set<std::string> held;
  const std::filesystem::path folder = slotFile.parent_path();
  std::error_code error;
  std::filesystem::directory_iterator items(folder, error);
  if (error == std::errc::no_such_file_or_directory) return held;
  if (error) throw std::filesystem::filesystem_error("cannot list the slot folder", folder, error);
  std::size_t considered = 0;
  for (const auto& item : items) {
    const std::string_view name = lastPartOf(item.path());
    if (name.size() < 10 || !name.ends_with(".migration")) continue;
    if (++considered > kJournalsExamined) return std::nullopt;
    const std::string bytes = readSaveBytes(item.path());
    if (!bytes.empty()) held.insert(migrationJournalBackup(bytes));
  }
  return held;
}

bool isEmptyFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 && !error;
}

bool hasContent(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error) && !isEmptyFile(file);
}

}  // namespace

void storeFileDurably(const std::filesystem::path& file, std::string_view bytes) {
  SlotTransaction transaction(file);
  writeFileBytes(transaction.payload(), bytes);
  transaction.commit();
}

namespace {

// The before-save backup of the old bytes, stored by `store` (which throws when it cannot), with the name side file
// the old bytes need.
template <typename Store>
void storeBeforeSaveBackup(const std::filesystem::path& slotFile, std::string_view oldBytes, const Store& store) {
  const std::filesystem::path backup = newBackupPath(slotFile, "before-save");
  std::optional<std::string> sideText;
  try {
    // The name file is read first: without one (the usual case) the side file would name nothing, so the old
    // save's own name, which takes a pass over the whole old text, is looked for only beside a name file.
    std::string slotName = readSlotNameFile(slotFile);
    if (!slotName.empty() && !readSaveName(oldBytes)) sideText = std::move(slotName);
  } catch (const std::exception&) {
    sideText.reset();
  }
  // An empty side file names nothing: the backup list treats it as no side file and falls back to the slot's name.
  // Skipping it spares a whole durable replacement on every save of a slot that has no name file.
  const std::filesystem::path side = withSuffix(backup, ".name");
  if (sideText) storeFileDurably(side, *sideText);
  try {
    store(backup);
  } catch (...) {
    if (sideText) platform::removeFile(side);
    throw;
  }
}

}  // namespace

void makeBeforeSaveBackup(const std::filesystem::path& slotFile, std::string_view oldBytes) {
  storeBeforeSaveBackup(slotFile, oldBytes,
                        [oldBytes](const std::filesystem::path& backup) { storeFileDurably(backup, oldBytes); });
}

BeforeSaveBackup makeBeforeSaveBackupOfSlotFile(const std::filesystem::path& slotFile, std::string_view oldBytes) {
  BeforeSaveBackup made;
  storeBeforeSaveBackup(slotFile, oldBytes, [&](const std::filesystem::path& backup) {
    made.file = backup;
    checkRegularFile(backup);
    // The slot file was written durably and its bytes were just found to be the old ones: a second name keeps
    // them without writing and flushing them again. Where the file system has no second names (or the name was
    // taken meanwhile), they are copied as before.
    if (!platform::addFlushedName(slotFile, backup)) {
      made.linked = true;
    } else {
      storeFileDurably(backup, oldBytes);
    }
  });
  return made;
}

void dropLinkedBackup(const std::filesystem::path& backup) noexcept {
  platform::removeFile(withSuffix(backup, ".name"));
  platform::removeFile(backup);
}

void finishBackupWrite(const std::filesystem::path& slotFile, std::string_view kind) noexcept {
  try {
    std::set<std::string> held;
    if (kind == "before-save") {
      auto found = journalHeldBackups(slotFile);
      if (!found) return;
      held = std::move(*found);
    }
    const std::string prefix = std::string(kind) + "-";
    std::size_t counted = 0;
    for (const BackupEntry& entry : listBackupFiles(slotFile)) {
      const std::string name = entry.file.filename().string();
      if (!name.starts_with(prefix) || held.contains(name)) continue;
      // A recovery backup's journal is asked for now (one begun since the listing still spares it); other side
      // files the listing did not find are not looked for again.
      const std::filesystem::path journal = withSuffix(entry.file, ".migration");
      if (kind == "recovery" && hasContent(journal)) continue;
      if (++counted <= kBackupsKeptPerKind) continue;
      if (platform::removeFile(entry.file)) continue;
      if (entry.nameFileListed) platform::removeFile(withSuffix(entry.file, ".name"));
      if (entry.journalListed && isEmptyFile(journal)) platform::removeFile(journal);
    }
  } catch (const std::exception&) {
    // Pruning is housekeeping: whatever was removed stays removed, the rest waits for the next write.
  }
}

}  // namespace yorl
