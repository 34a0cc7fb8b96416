// Backup files of a save: the folder beside it, names with kind and UTC time stamp, listing newest first, captions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization.h"

namespace yorl {

enum class BackupKind { automatic = 0, beforeSave = 1, recovery = 2 };

struct BackupEntry {
  std::filesystem::path file;
  // YYYYMMDD-HHMMSS-ffffff, the 22 characters after the kind prefix.
  std::string stamp;
  BackupKind kind = BackupKind::beforeSave;
  // The side file's name when the side file exists (possibly empty).
  std::optional<std::string> name;
  // Whether the listing found a name side file and a ".migration" side file beside the backup.
  bool nameFileListed = false;
  bool journalListed = false;
};

// "backups" beside the save file.
std::filesystem::path backupFolder(const std::filesystem::path& saveFile);

// The path for a new backup of that kind ("auto", "before-save" or "recovery") taken now; makes the
// folder. Never a name already taken by a backup or by a leftover side file.
std::filesystem::path newBackupPath(const std::filesystem::path& saveFile, std::string_view kind);
// The same for a given time, in microseconds since 1970-01-01 UTC.
std::filesystem::path newBackupPath(const std::filesystem::path& saveFile, std::string_view kind,
                                    std::int64_t microsecondsSinceEpoch);

// Whether a file name is a backup's name as a whole.
bool isBackupFileName(std::string_view name);

// The backups beside the save file, newest first; empty when there is no backup folder.
std::vector<BackupEntry> listBackups(const std::filesystem::path& saveFile);
// The same without reading the side files (every entry's name stays unset), for pruning, which needs only the files.
std::vector<BackupEntry> listBackupFiles(const std::filesystem::path& saveFile);

// "{date}, {time}, {kind}" with the date as DD.MM.YYYY in German, YYYY-MM-DD otherwise, and UTC time.
std::string backupCaption(const BackupEntry& entry, const Localization& localization);

// The file name without its kind prefix (a view into the entry's path); the backup list is in descending order of
// these keys.
std::string_view backupSortKey(const BackupEntry& entry);
bool backupNewerFirst(const BackupEntry& a, const BackupEntry& b);

}  // namespace yorl
