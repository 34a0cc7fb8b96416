// The legacy data-folder copy: link checks, a staging copy with file times, and the no-replace activation.
#include "app/legacy_migration.h"

#include <stdexcept>
#include <string>

#include "core/localized_text.h"
#include "platform/folder_move.h"
#include "platform/log_file.h"
#include "platform/path_links.h"
#include "platform/tick_count.h"

namespace yorl {

namespace fs = std::filesystem;

namespace {

// A refused move is said in the game's words: it ends the start, whose box shows it.
LocalizedError<std::runtime_error> refusal(const char* key, const char* english) {
  return LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

}  // namespace

bool pathHasLinkOrInaccessible(const fs::path& path) {
  if (path.empty()) return false;
  try {
    // Every state other than none counts, so a link and an item that cannot be examined are
    // refused alike.
    return platform::pathLinkState(path) != platform::PathLinkState::none;
  } catch (const fs::filesystem_error&) {
    return true;  // no absolute form: it cannot be examined
  }
}

bool migrateLegacyDataFolder(const fs::path& source, const fs::path& target, const MigrationProbe& probe) {
  // Tested before existence, so that a target reached through a link is refused and not taken for
  // a finished migration.
  if (pathHasLinkOrInaccessible(target)) {
    throw refusal("windows.start.migration.links",
                  "Game data migration requires accessible directories without links.");
  }
  std::error_code error;
  const fs::file_status targetStatus = fs::symlink_status(target, error);
  if (fs::exists(targetStatus)) {
    // An existing folder, even an empty one, ends the migration here, which makes a second start
    // harmless to the data already in place.
    if (fs::is_directory(targetStatus)) return false;
    throw refusal("windows.start.migration.target", "The Orvane data folder is not a regular directory.");
  }
  if (pathHasLinkOrInaccessible(source)) {
    throw refusal("windows.start.migration.source_link",
                  "The previous game data folder is inaccessible or contains a link.");
  }
  const fs::file_status sourceStatus = fs::symlink_status(source, error);
  if (!fs::exists(sourceStatus)) {
    // The empty target also settles later starts: they find it and return above, even if a legacy
    // folder turns up afterwards.
    fs::create_directories(target);
    return false;
  }
  if (!fs::is_directory(sourceStatus)) {
    throw refusal("windows.start.migration.source", "The previous game data folder is not a regular directory.");
  }
  const fs::path parent = target.parent_path();
  fs::create_directories(parent);
  // Process 4120 at tick 86000 gets ".orvane-migration-4120-86000". Lying beside the target, the
  // folder needs only a change of name at the end.
  const fs::path staging = parent / (".orvane-migration-" + std::to_string(platform::currentProcessId()) + "-" +
                                     std::to_string(platform::tickCountMs()));
  // False means that the name already exists. The check stands before the try block, so the
  // cleanup never removes a folder this call did not create.
  if (!fs::create_directory(staging))
    throw refusal("windows.start.migration.staging", "Cannot create a private migration staging folder.");
  int step = 0;
  try {
    // A folder is visited before its contents, so the parent of each copy already exists in
    // staging.
    for (auto it = fs::recursive_directory_iterator(source, fs::directory_options::none);
         it != fs::recursive_directory_iterator(); ++it) {
      const fs::path& item = it->path();
      if (pathHasLinkOrInaccessible(item)) {
        throw refusal("windows.start.migration.copy_link",
                      "Game data migration cannot copy links or inaccessible files.");
      }
      // With source /old, the item /old/saves/a.dat becomes saves/a.dat under staging.
      const fs::path copy = staging / item.lexically_relative(source);
      const fs::file_status status = it->symlink_status();
      if (fs::is_directory(status)) {
        fs::create_directory(copy);
      } else if (fs::is_regular_file(status)) {
        fs::copy_file(item, copy, fs::copy_options::none);
        // Set explicitly, since copy_file does not promise to carry the time over.
        fs::last_write_time(copy, fs::last_write_time(item));
      } else {
        throw refusal("windows.start.migration.unsupported", "Game data migration encountered an unsupported file.");
      }
      if (probe) probe(++step);
    }
    // The target may have appeared since the first check; then the move is refused and the staging
    // copy removed.
    if (!platform::moveWithoutReplacing(staging, target)) {
      throw refusal("windows.start.migration.activate", "Cannot activate the migrated Orvane data folder.");
    }
  } catch (...) {
    std::error_code ignored;
    // The error_code form keeps a failing cleanup from replacing the exception that is thrown on
    // below.
    fs::remove_all(staging, ignored);
    throw;
  }
  // Activation counts as one more step: three copied items report 1 to 3, and this call reports 4.
  if (probe) probe(++step);
  return true;
}

}  // namespace yorl
