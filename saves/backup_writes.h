// Before-save backups with their name side files, and pruning each kind of backup to the newest ten.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace yorl {

// Backups of one kind kept by pruning.
inline constexpr std::size_t kBackupsKeptPerKind = 10;

// Stores the old bytes as a new "before-save" backup of the slot; when the save carries no name of
// its own, a ".name" side file keeps the slot's name text. Throws when the backup cannot be written.
void makeBeforeSaveBackup(const std::filesystem::path& slotFile, std::string_view oldBytes);

// The same backup for a slot whose file holds the old bytes now and is replaced by a rename next: the backup is a
// second name of that file instead of a copy (a copy where the file system keeps no second names). A linked backup
// shares the slot's file until the slot's rename, so a caller whose replacement fails drops it with dropLinkedBackup
// (the slot still holds those bytes).
struct BeforeSaveBackup {
  std::filesystem::path file;
  bool linked = false;
};
BeforeSaveBackup makeBeforeSaveBackupOfSlotFile(const std::filesystem::path& slotFile, std::string_view oldBytes);
void dropLinkedBackup(const std::filesystem::path& backup) noexcept;

// Prunes the slot's backups of that kind ("before-save", "auto" or "recovery") to the newest ten,
// sparing those a pending migration journal still needs. Best effort: never throws.
void finishBackupWrite(const std::filesystem::path& slotFile, std::string_view kind) noexcept;

// Replaces a file's content through one transaction: the file ends holding exactly the bytes.
void storeFileDurably(const std::filesystem::path& file, std::string_view bytes);

}  // namespace yorl
