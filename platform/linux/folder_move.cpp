// No-replace renames through renameat2 and link checks through lstat.
#include "platform/folder_move.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace yorl::platform {

bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) noexcept {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) return false;
  std::filesystem::path parent = to.parent_path();
  if (parent.empty()) parent = ".";
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return true;
  ::fsync(folder);
  ::close(folder);
  return true;
}

bool isRedirection(const std::filesystem::path& path, bool& inaccessible) noexcept {
  inaccessible = false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    inaccessible = errno != ENOENT && errno != ENOTDIR;
    return false;
  }
  return S_ISLNK(info.st_mode);
}

}  // namespace yorl::platform
