// Removing the lock files and staging folders that a stopped process leaves beside saves, backups and snapshots.
#include "saves/stale_leftovers.h"

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "saves/backup_files.h"
#include "saves/slot_files.h"

namespace yorl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kStagingSuffix = ".tmp";

fs::path suffixedPath(fs::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

bool pathPresent(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Which file names of a folder a save transaction may have been open on; leftovers of anything else are not ours.
using TargetFilter = std::function<bool(const std::string&)>;

// Backups, their name side files and the journals of recovery snapshots are each written through a transaction.
bool isBackupTarget(const std::string& name) {
  static const std::regex pattern(
      R"((auto|before-save|recovery)-[0-9]{8}-[0-9]{6}-[0-9]{6}(-[0-9]+)?\.yorl(\.name|\.migration)?)");
  return std::regex_match(name, pattern);
}

// The targets whose lock (a regular file) or staging folder (a folder) lies in the folder. Links are never ours.
// `nested`, when given, tells whether the folder holds a folder named "backups".
std::set<std::string> leftoverTargets(const fs::path& folder, const TargetFilter& ours, bool* nested) {
  std::set<std::string> targets;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string_view name = lastPartOf(entry->path());
    if (nested && name == "backups") {
      std::error_code statusError;
      if (fs::is_directory(entry->symlink_status(statusError))) *nested = true;
      continue;
    }
    // Only a lock or staging name is looked at further: every save sweeps these folders, and asking the file system
    // for the kind of each backup in them cost more than the rest of the sweep.
    const bool lock = name.ends_with(kLockSuffix);
    if (!lock && !name.ends_with(kStagingSuffix)) continue;
    const std::string target(name.substr(0, name.size() - (lock ? kLockSuffix : kStagingSuffix).size()));
    if (target.empty() || !ours(target)) continue;
    std::error_code statusError;
    const fs::file_status status = entry->symlink_status(statusError);
    if (statusError) continue;
    if (lock ? fs::is_regular_file(status) : fs::is_directory(status)) targets.insert(target);
  }
  return targets;
}

// A staging folder that holds at most a payload is what an interrupted write leaves; anything else stays.
void clearStaging(const fs::path& staging) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(staging, error))) return;
  for (fs::directory_iterator entry(staging, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code statusError;
    if (entry->path().filename() != "payload" || !fs::is_regular_file(entry->symlink_status(statusError))) return;
  }
  if (error) return;
  const std::error_code unlinked = platform::removeFile(staging / "payload");
  if (unlinked && unlinked != std::errc::no_such_file_or_directory) return;
  platform::removeFolder(staging);
}

// The target's lock is taken first: a live holder keeps it and its staging folder. Once taken, no
// transaction on the target is open, so its staging folder is stale; letting the lock go removes the file.
std::size_t clearTarget(const fs::path& target) {
  const fs::path lockFile = suffixedPath(target, kLockSuffix);
  const fs::path staging = suffixedPath(target, kStagingSuffix);
  const bool hadLock = pathPresent(lockFile);
  const bool hadStaging = pathPresent(staging);
  platform::FileLock lock;
  if (lock.acquire(lockFile) != platform::FileLock::Outcome::locked) return 0;
  clearStaging(staging);
  lock.release();
  return (hadLock && !pathPresent(lockFile) ? 1 : 0) + (hadStaging && !pathPresent(staging) ? 1 : 0);
}

std::size_t sweepFolder(const fs::path& folder, const TargetFilter& ours, bool* nested = nullptr) noexcept {
  try {
    platform::PathEnd end;
    if (probePathLinks(folder, end) != 0 || end.kind != platform::PathEnd::Kind::folder) return 0;
    std::size_t removed = 0;
    for (const std::string& target : leftoverTargets(folder, ours, nested)) removed += clearTarget(folder / target);
    // The removals must outlast a power loss as much as the writes they clean up after.
    if (removed > 0) platform::flushFolder(folder);
    return removed;
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::size_t clearStaleSaveLeftovers(const fs::path& saveFile) noexcept {
  try {
    const fs::path folder = saveFile.has_parent_path() ? saveFile.parent_path() : fs::path(".");
    const std::string name = saveFile.filename().string();
    std::size_t removed = sweepFolder(folder, [&name](const std::string& target) {
      return target == name || target == name + ".migration" || target == name + ".recovery-owner";
    });
    const fs::path backups = backupFolder(folder / name);
    bool nested = false;
    removed += sweepFolder(backups, isBackupTarget, &nested);
    // A recovery snapshot keeps the source of its conversion in a backups folder of its own.
    if (nested) removed += sweepFolder(backups / "backups", isBackupTarget);
    return removed;
  } catch (...) {
    return 0;
  }
}

std::size_t clearStaleSaveLeftovers(const SaveSlots& slots) noexcept {
  std::size_t removed = 0;
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    try {
      removed += clearStaleSaveLeftovers(saveSlotPath(slots, slot));
    } catch (...) {
    }
  }
  return removed;
}

}  // namespace yorl
