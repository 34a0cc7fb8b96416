// The five save slot files, whole reads of save files under the shared size limit, name files and the link check.
#include "saves/slot_files.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/localized_text.h"
#include "platform/bounded_file.h"
#include "platform/path_links.h"
#include "saves/file_refusals.h"
#include "saves/save_names.h"
#include "saves/slot_transaction.h"

namespace yorl {
namespace {

std::mutex ownFolderMutex;
std::filesystem::path ownFolder;

// Longest name text kept: one byte past the longest valid name, so an overlong name fails its check.
constexpr std::size_t kNameFileReadLimit = 193;

}  // namespace

std::filesystem::path saveSlotPath(const SaveSlots& slots, unsigned slot) {
  if (slot >= kSaveSlotCount) {
    throw LocalizedError<std::out_of_range>(localizedText("persistence.slot.unknown", "Unknown save slot.", {}));
  }
  if (slot == 0) return slots.root / "save.yorl";
  return slots.root / "slots" / ("slot-" + std::to_string(slot + 1)) / "save.yorl";
}

std::string readSaveBytes(const std::filesystem::path& path) {
  checkRegularFile(path);
  return readCheckedSaveBytes(path);
}

std::string readCheckedSaveBytes(const std::filesystem::path& path) {
  // A save's own words for each fault: a FIFO or a device at a slot's name is refused without waiting, and a file
  // past the save limit before a byte of it is read.
  platform::FileRead read = platform::readBoundedFile(path, platform::FileKind::save);
  switch (read.fault) {
    case platform::FileFault::none:
      return std::move(read.bytes);
    case platform::FileFault::notRegular:
      throw LocalizedError<std::runtime_error>(
          localizedText("persistence.path.regular", "The selected path is not a regular file.", {}));
    case platform::FileFault::tooLarge:
      throw LocalizedError<std::runtime_error>(localizedText("persistence.save.large", "The save exceeds 16 MiB.", {}));
    case platform::FileFault::changed:
    case platform::FileFault::quit:
      throw LocalizedError<std::runtime_error>(
          localizedText("persistence.save.read", "The save could not be read completely.", {}));
    case platform::FileFault::missing:
    case platform::FileFault::unreadable:
      break;
  }
  throw LocalizedError<std::runtime_error>(localizedText("persistence.save.open", "The save could not be opened.", {}));
}

std::string readNameFile(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return {};
  checkRegularFile(path);
  const platform::FileRead read = platform::readBoundedFile(path, platform::FileKind::saveRecord);
  if (!read) return {};
  // Only the first line counts, and no more of it than one byte past the longest valid name.
  const std::string_view bytes = read.bytes;
  const std::size_t lineEnd = bytes.find('\n');
  std::string text(bytes.substr(0, std::min(lineEnd, kNameFileReadLimit)));
  // A name file written on another system may end its line with CR LF; the CR belongs to the line end.
  if (!text.empty() && text.back() == '\r' && text.size() == lineEnd) text.pop_back();
  try {
    validateSaveName(text);
  } catch (const std::exception&) {
    return {};
  }
  return text;
}

std::string readSlotNameFile(const std::filesystem::path& saveFile) {
  return readNameFile(saveFile.parent_path() / "slot-name.txt");
}

std::string slotStoredName(const SaveSlots& slots, unsigned slot) {
  return readSlotNameFile(saveSlotPath(slots, slot));
}

void setOwnDataFolder(const std::filesystem::path& folder) {
  std::lock_guard guard(ownFolderMutex);
  ownFolder = folder;
}

std::filesystem::path ownDataFolder() {
  std::lock_guard guard(ownFolderMutex);
  return ownFolder;
}

namespace {

// What the open scope of this thread knows: the folders it found free of links (native text of the absolute,
// lexically normal path) and the own data folder's walk form, made once per scope instead of once per path.
struct ExaminedFolders {
  std::set<std::string, std::less<>> folders;
  std::filesystem::path from;
  std::string stop;
};
thread_local std::optional<ExaminedFolders> examinedFolders;

// Whether the folder is the stop or lies below it.
bool atOrBelow(std::string_view folder, std::string_view stop) {
  if (stop.empty() || !folder.starts_with(stop)) return false;
  return folder.size() == stop.size() || stop.ends_with('/') || folder[stop.size()] == '/';
}

// Records the folders above the path that its walk examined: up to the own data folder when the path lies inside
// it, else up to the root; and the path itself when the walk found a folder there.
void recordExaminedFolders(const std::filesystem::path& path, const platform::PathEnd& end) {
  const std::string& stop = examinedFolders->stop;
  const std::filesystem::path walked = platform::linkWalkPath(path);
  if (end.kind == platform::PathEnd::Kind::folder) examinedFolders->folders.emplace(walked.native());
  // The own data folder itself ends its walk before any folder above it is examined.
  if (!stop.empty() && walked.native() == stop) return;
  std::string_view folder = platform::linkWalkParent(walked.native());
  const bool below = atOrBelow(folder, stop);
  while (!folder.empty()) {
    examinedFolders->folders.emplace(folder);
    if (below && folder == stop) return;
    const std::string_view parent = platform::linkWalkParent(folder);
    if (parent == folder) return;
    folder = parent;
  }
}

// Why a part of the path could not be examined, as far as the system said: a folder on the way that may not be
// entered (the nearest one that can be examined: the parts below it are what it keeps closed), a name or path the
// file system does not take for its length; else only that the path could not be checked.
LocalizedText uncheckedPathText(const platform::PathEnd& end) {
  if (end.failure == std::errc::permission_denied || end.failure == std::errc::operation_not_permitted) {
    std::filesystem::path folder = end.unexamined.parent_path();
    std::error_code unreadable;
    while (folder.has_relative_path()) {
      (void)std::filesystem::symlink_status(folder, unreadable);
      if (!unreadable) break;
      folder = folder.parent_path();
    }
    return localizedText("persistence.path.denied", "The folder {folder} cannot be opened: access to it is denied.",
                         {{"folder", LocalizedText(folder.string())}});
  }
  if (end.failure == std::errc::filename_too_long) return tooLongPathText(end.unexamined);
  return localizedText("persistence.path.check", "The file path could not be checked.", {});
}

}  // namespace

LinkCheckScope::LinkCheckScope() : outermost_(!examinedFolders) {
  if (outermost_) examinedFolders.emplace();
}

LinkCheckScope::~LinkCheckScope() {
  if (!outermost_) return;
  examinedFolders.reset();
}

int probePathLinks(const std::filesystem::path& path) {
  platform::PathEnd end;
  return probePathLinks(path, end);
}

int probePathLinks(const std::filesystem::path& path, platform::PathEnd& end) {
  end = {};
  try {
    const std::filesystem::path from = ownDataFolder();
    if (examinedFolders) {
      if (examinedFolders->from != from) {
        // Another own data folder forgets what was found under the last one.
        examinedFolders->folders.clear();
        examinedFolders->from = from;
        examinedFolders->stop = from.empty() ? std::string() : platform::linkWalkPath(from).native();
      }
      const platform::PathLinkState state = platform::pathLinkState(
          path, from, [](std::string_view folder) { return examinedFolders->folders.contains(folder); }, &end);
      if (state == platform::PathLinkState::none) recordExaminedFolders(path, end);
      return static_cast<int>(state);
    }
    return static_cast<int>(platform::pathLinkState(path, from, {}, &end));
  } catch (const std::filesystem::filesystem_error&) {
    // No current folder to make a relative path absolute against.
    end = {};
    return 1;
  }
}

void checkPathWithoutLinks(const std::filesystem::path& path) { checkedPathEnd(path); }

platform::PathEnd checkedPathEnd(const std::filesystem::path& path) {
  platform::PathEnd end;
  switch (probePathLinks(path, end)) {
    case 2:
      throw LocalizedError<std::runtime_error>(
          localizedText("persistence.path.redirected", "Choose a file path without links or redirected folders.", {}));
    case 1:
      throw LocalizedError<std::runtime_error>(uncheckedPathText(end));
    default:
      return end;
  }
}

}  // namespace yorl
