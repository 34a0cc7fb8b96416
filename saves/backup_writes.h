// Before-save backups with their name side files, and pruning each kind of backup to the newest ten.
#pragma once

#include <filesystem>
#include <string_view>

namespace yorl {

// Backups of one kind kept by pruning.
inline constexpr std::size_t kBackupsKeptPerKind = 10;

// Stores the old bytes as a new "before-save" backup of the slot; when the save carries no name of
// its own, a ".name" side file keeps the slot's name text. Throws when the backup cannot be written.
void makeBeforeSaveBackup(const std::filesystem::path& slotFile, std::string_view oldBytes);

// Prunes the slot's backups of that kind ("before-save", "auto" or "recovery") to the newest ten,
// sparing those a pending migration journal still needs. Best effort: never throws.
void finishBackupWrite(const std::filesystem::path& slotFile, std::string_view kind) noexcept;

// Replaces a file's content through one transaction: the file ends holding exactly the bytes.
void storeFileDurably(const std::filesystem::path& file, std::string_view bytes);

}  // namespace yorl
