// Backup files of a save: the folder beside it, names with kind and UTC time stamp, listing newest first, captions.
#include "saves/backup_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "saves/slot_files.h"

namespace yorl {
namespace {

// Any name without the first two prefixes counts as "before-save-", 12 characters long. Callers
// therefore pass only names that isBackupFileName accepts; a name shorter than 12 characters would
// make their substr throw.
std::size_t prefixLength(std::string_view name) {
  if (name.starts_with("auto-")) return 5;
  if (name.starts_with("recovery-")) return 9;
  return 12;
}

std::filesystem::path sideFile(const std::filesystem::path& backup) {
  std::filesystem::path side = backup;
  side += ".name";
  return side;
}

// symlink_status does not follow links, so a dangling link also counts as taken. The side file is
// checked too, because a leftover one would otherwise give its name to the new backup.
bool nameTaken(const std::filesystem::path& candidate) {
  return std::filesystem::exists(std::filesystem::symlink_status(candidate)) ||
         std::filesystem::exists(std::filesystem::symlink_status(sideFile(candidate)));
}

// Each part is padded with zeros to a fixed width, 8 + 1 + 6 + 1 + 6 = 22 characters, so comparing
// stamps as text compares their times. Rounding down instead of towards zero keeps times before
// 1970 right: -1 gives 19691231-235959-999999.
std::string utcStamp(std::int64_t microsecondsSinceEpoch) {
  using namespace std::chrono;
  const sys_time<microseconds> time{microseconds(microsecondsSinceEpoch)};
  const sys_days day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(time) - day};
  const auto fraction = (time - floor<seconds>(time)).count();
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld-%06lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()), static_cast<long long>(fraction));
  return text;
}

}  // namespace

std::filesystem::path backupFolder(const std::filesystem::path& saveFile) { return saveFile.parent_path() / "backups"; }

std::filesystem::path newBackupPath(const std::filesystem::path& saveFile, std::string_view kind) {
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  return newBackupPath(saveFile, kind, now.time_since_epoch().count());
}

std::filesystem::path newBackupPath(const std::filesystem::path& saveFile, std::string_view kind,
                                    std::int64_t microsecondsSinceEpoch) {
  const std::filesystem::path folder = backupFolder(saveFile);
  if (checkedPathEnd(folder).kind != platform::PathEnd::Kind::folder) std::filesystem::create_directories(folder);
  const std::string base = std::string(kind) + "-" + utcStamp(microsecondsSinceEpoch);
  std::filesystem::path candidate = folder / (base + ".yorl");
  // The first candidate has no counter; when it is taken, "-1", "-2" and so on are tried. The path
  // is only chosen here, and no file is created to hold it.
  for (unsigned counter = 1; nameTaken(candidate); ++counter) {
    candidate = folder / (base + "-" + std::to_string(counter) + ".yorl");
  }
  return candidate;
}

namespace {

// Takes `count` decimal digits (at least one when `count` is 0, as many as follow) off the front of the text.
bool takeDigits(std::string_view& text, std::size_t count) {
  std::size_t taken = 0;
  while (taken < text.size() && (count == 0 || taken < count) && text[taken] >= '0' && text[taken] <= '9') ++taken;
  // The text stays untouched on failure. With a fixed count, a surplus digit is left in the text,
  // where the caller's next expected character fails to match.
  if (taken == 0 || (count != 0 && taken != count)) return false;
  text.remove_prefix(taken);
  return true;
}

// Removes the expected text only when it matches, so several alternatives can be tried one after
// another on the same view.
bool takeText(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

}  // namespace

// The kind, "-", YYYYMMDD-HHMMSS-ffffff, an optional "-" and counter, and ".yorl": matched by hand, since every
// listing and every save's pruning asks it of each file in the backups folder.
bool isBackupFileName(std::string_view name) {
  std::string_view rest = name;
  if (!takeText(rest, "auto-") && !takeText(rest, "before-save-") && !takeText(rest, "recovery-")) return false;
  if (!takeDigits(rest, 8) || !takeText(rest, "-") || !takeDigits(rest, 6) || !takeText(rest, "-") ||
      !takeDigits(rest, 6)) {
    return false;
  }
  // Once the optional "-" is taken, at least one digit must follow: "-1.yorl" passes, "-.yorl"
  // does not.
  if (takeText(rest, "-") && !takeDigits(rest, 0)) return false;
  // The whole remainder has to match, which keeps out names such as a backup's own ".yorl.name"
  // side file.
  return rest == ".yorl";
}

namespace {

// The side files are told from the same pass over the folder, so neither the listing nor the pruning after every
// save asks the file system about each backup's side files again.
std::vector<BackupEntry> listBackupEntries(const std::filesystem::path& saveFile, bool withNames) {
  std::vector<BackupEntry> entries;
  const std::filesystem::path folder = backupFolder(saveFile);
  std::error_code error;
  std::filesystem::directory_iterator items(folder, error);
  // A save without a backup folder simply has no backups; any other failure to open the folder is
  // thrown.
  if (error == std::errc::no_such_file_or_directory) return entries;
  if (error) throw std::filesystem::filesystem_error("cannot list the backups", folder, error);
  std::vector<std::string> sideNames;
  for (const auto& item : items) {
    const std::string_view name = lastPartOf(item.path());
    if (name.ends_with(".name") || name.ends_with(".migration")) {
      // Copied into a string, because the name is a view into the current item's path and does not
      // outlast this step of the loop.
      sideNames.emplace_back(name);
      continue;
    }
    // The link test is needed beside the file test, since is_regular_file follows a link to its
    // target.
    if (item.is_symlink() || !item.is_regular_file() || !isBackupFileName(name)) continue;
    BackupEntry entry;
    entry.file = item.path();
    const std::size_t prefix = prefixLength(name);
    entry.kind = prefix == 5 ? BackupKind::automatic : prefix == 9 ? BackupKind::recovery : BackupKind::beforeSave;
    // Leaves out the counter, so two backups from the same microsecond carry the same stamp.
    entry.stamp = name.substr(prefix, 22);
    entries.push_back(std::move(entry));
  }
  // The binary search below needs the names sorted. It runs only after the pass has ended, because
  // the folder may yield a side file before or after its backup.
  std::sort(sideNames.begin(), sideNames.end());
  std::string side;
  const auto listed = [&](const BackupEntry& entry, std::string_view suffix) {
    side.assign(lastPartOf(entry.file));
    side += suffix;
    return std::binary_search(sideNames.begin(), sideNames.end(), side);
  };
  for (BackupEntry& entry : entries) {
    entry.nameFileListed = listed(entry, ".name");
    entry.journalListed = listed(entry, ".migration");
    if (withNames && entry.nameFileListed) entry.name = readNameFile(sideFile(entry.file));
  }
  // Backups of different kinds can have equal keys, as the key leaves out the kind; the stable
  // sort keeps those in the order the folder gave them.
  std::stable_sort(entries.begin(), entries.end(), backupNewerFirst);
  return entries;
}

}  // namespace

std::vector<BackupEntry> listBackups(const std::filesystem::path& saveFile) {
  return listBackupEntries(saveFile, true);
}

std::vector<BackupEntry> listBackupFiles(const std::filesystem::path& saveFile) {
  return listBackupEntries(saveFile, false);
}

std::string backupCaption(const BackupEntry& entry, const Localization& localization) {
  // The parts are cut out by position, so the stamp must have its full form.
  // "20240305-140709-000042" gives 05.03.2024 in German, 2024-03-05 otherwise, and 14:07:09 UTC;
  // the microseconds are not shown.
  const std::string& s = entry.stamp;
  const std::string date = localization.language() == "de"
                               ? s.substr(6, 2) + "." + s.substr(4, 2) + "." + s.substr(0, 4)
                               : s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
  const std::string time = s.substr(9, 2) + ":" + s.substr(11, 2) + ":" + s.substr(13, 2) + " UTC";
  std::string kind;
  switch (entry.kind) {
    case BackupKind::recovery:
      kind = localization.text("save.backup.recovery", "recovered backup");
      break;
    case BackupKind::beforeSave:
      kind = localization.text("save.backup.before", "before saving");
      break;
    case BackupKind::automatic:
      kind = localization.text("save.backup.auto", "automatic backup");
      break;
  }
  return localization.text("save.backup.caption", "{date}, {time}, {kind}",
                           {{"date", date}, {"time", time}, {"kind", kind}});
}

// A view into the entry's own path: the list sorts by it at every comparison, which copies made costly.
std::string_view backupSortKey(const BackupEntry& entry) {
  // The view is valid only while the entry's path exists unchanged. Dropping the prefix lets
  // backups of all three kinds sort together by time.
  const std::string_view name = lastPartOf(entry.file);
  return name.substr(prefixLength(name));
}

// Equal keys give false both ways, as the sort requires of its comparison.
bool backupNewerFirst(const BackupEntry& a, const BackupEntry& b) { return backupSortKey(a) > backupSortKey(b); }

}  // namespace yorl
