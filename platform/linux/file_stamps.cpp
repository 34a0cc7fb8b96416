// Linux file stamps from lstat: device, inode, size and the nanosecond modification and change times.
#include "platform/file_stamps.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/folder_walk.h"

namespace yorl::platform {
namespace {

bool appendStamp(std::string& out, const std::filesystem::path& path, const std::string& shown, bool follow) {
  struct stat info {};
  if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return false;
  out += shown;
  out += '\0';
  for (const long long value : {static_cast<long long>(info.st_mode), static_cast<long long>(info.st_dev),
                                static_cast<long long>(info.st_ino)}) {
    out += std::to_string(value);
    out += ' ';
  }
  // A folder is told by its entries, each stamped on its own: its own times also move when nothing in it changed
  // (anything that sets its attributes sets its change time), which would make a stable folder look changed.
  if (!S_ISDIR(info.st_mode)) {
    for (const long long value :
         {static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
          static_cast<long long>(info.st_ctim.tv_nsec)}) {
      out += std::to_string(value);
      out += ' ';
    }
  }
  out += '\n';
  return true;
}

}  // namespace

std::string folderChangeStamp(const std::filesystem::path& folder) {
  const std::optional<std::vector<FolderEntry>> tree = folderTree(folder);
  if (!tree) return {};
  std::vector<std::filesystem::path> entries;
  for (const FolderEntry& entry : *tree) entries.push_back(entry.path);
  std::sort(entries.begin(), entries.end());
  std::string stamp;
  if (!appendStamp(stamp, folder, ".", false)) return {};
  for (const std::filesystem::path& entry : entries) {
    if (!appendStamp(stamp, entry, entry.lexically_relative(folder).generic_string(), false)) return {};
  }
  return stamp;
}

std::string programChangeStamp() {
  std::string stamp;
  if (!appendStamp(stamp, "/proc/self/exe", "program", true)) return {};
  return stamp;
}

}  // namespace yorl::platform
