// The folder walk over opendir and readdir, each entry's kind from lstat and, for a link, from stat.
#include "platform/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

namespace yorl::platform {
namespace {

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

// Lists one folder's entries after `entries`, and those of each folder entered; false when a folder cannot be read.
bool walk(const std::filesystem::path& folder, const std::filesystem::path& relative,
          const std::function<bool(const FolderEntry&)>& enter, bool recurse, std::vector<FolderEntry>& entries) {
  const std::unique_ptr<DIR, CloseFolder> open(::opendir(folder.c_str()));
  if (!open) return false;
  // Each entry with whether it is a real folder, not a link to one: only those are entered.
  std::vector<std::pair<FolderEntry, bool>> found;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(open.get());
    if (entry == nullptr) {
      if (errno != 0) return false;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry item;
    item.path = folder / name;
    item.relative = relative.empty() ? std::filesystem::path(name) : relative / name;
    struct stat own {};
    if (::lstat(item.path.c_str(), &own) != 0) return false;
    struct stat target = own;
    // A broken link is listed as neither a folder nor a file.
    if (S_ISLNK(own.st_mode) && ::stat(item.path.c_str(), &target) != 0) target = own;
    item.folder = S_ISDIR(target.st_mode);
    item.regularFile = S_ISREG(target.st_mode);
    found.emplace_back(std::move(item), S_ISDIR(own.st_mode));
  }
  for (auto& [item, realFolder] : found) {
    const bool entered = recurse && realFolder && (!enter || enter(item));
    // Copies: the walk below grows the list these would point into.
    const std::filesystem::path path = item.path;
    const std::filesystem::path below = item.relative;
    entries.push_back(std::move(item));
    if (entered && !walk(path, below, enter, recurse, entries)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<FolderEntry>> folderTree(const std::filesystem::path& folder,
                                                   const std::function<bool(const FolderEntry&)>& enter) {
  std::vector<FolderEntry> entries;
  if (!walk(folder, {}, enter, true, entries)) return std::nullopt;
  return entries;
}

std::optional<std::vector<FolderEntry>> folderEntries(const std::filesystem::path& folder) {
  std::vector<FolderEntry> entries;
  if (!walk(folder, {}, {}, false, entries)) return std::nullopt;
  return entries;
}

}  // namespace yorl::platform
