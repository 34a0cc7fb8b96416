// Linux durable file replacement: fsync the new file, rename it, fsync the folder.
#include "platform/file_replace.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace yorl::platform {
namespace {

bool syncPath(const std::filesystem::path& path, int flags) noexcept {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  ::close(fd);
  return result == 0;
}

}  // namespace

bool replaceFileDurably(const std::filesystem::path& temporary, const std::filesystem::path& target) noexcept {
  if (!syncPath(temporary, O_RDONLY)) return false;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) return false;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // The file is replaced once the rename succeeded. Flushing the folder makes the rename itself
  // survive a crash; some file systems refuse fsync on folders, which changes nothing for the caller.
  syncPath(folder, O_RDONLY | O_DIRECTORY);
  return true;
}

}  // namespace yorl::platform
