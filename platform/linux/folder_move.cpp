// No-replace renames through renameat2, flushed through the target folder.
#include "platform/folder_move.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <unistd.h>

namespace yorl::platform {

// Moves a file or folder in one atomic step that fails if the target name exists, then tries to
// sync the target's parent folder.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) noexcept {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) return false;
  std::filesystem::path parent = to.parent_path();
  if (parent.empty()) parent = ".";
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The move has already happened, so a failed flush still returns true.
  if (folder < 0) return true;
  ::fsync(folder);
  ::close(folder);
  return true;
}

}  // namespace yorl::platform
