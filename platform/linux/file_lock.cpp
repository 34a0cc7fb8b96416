// Linux lock files: flock on the file, re-checked against its path after locking, unlinked before closing.
#include "platform/file_lock.h"

#include <utility>

namespace yorl::platform {

FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)),
      handle_(std::exchange(other.handle_, kNoFileHandle)),
      failure_(std::exchange(other.failure_, {})) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, kNoFileHandle);
    failure_ = std::exchange(other.failure_, {});
  }
  return *this;
}

FileLock::Outcome FileLock::acquire(const std::filesystem::path& lockFile) {
  release();
  failure_.clear();
  FileOperations& calls = fileOperations();
  // A releasing holder unlinks the file before it lets the lock go; whoever locked the old file
  // meanwhile finds its path gone or taken by a new file and starts again. A few rounds suffice:
  // each lost round means another holder made progress.
  for (int round = 0; round < 8; ++round) {
    FileHandle handle = kNoFileHandle;
    if (const std::error_code error = calls.open(lockFile, FileOperations::OpenMode::lockFile, handle)) {
      failure_ = error;
      return Outcome::failed;
    }
    if (const std::error_code error = calls.lock(handle)) {
      calls.close(handle);
      if (error == std::errc::resource_unavailable_try_again) return Outcome::busy;
      failure_ = error;
      return Outcome::failed;
    }
    if (calls.sameFile(handle, lockFile)) {
      path_ = lockFile;
      handle_ = handle;
      return Outcome::locked;
    }
    calls.close(handle);
  }
  return Outcome::busy;
}

void FileLock::release() noexcept {
  if (handle_ == kNoFileHandle) return;
  FileOperations& calls = fileOperations();
  calls.unlink(path_);
  calls.close(std::exchange(handle_, kNoFileHandle));
}

}  // namespace yorl::platform
