// An exclusive lock file beside a stored file, held while the file is replaced and gone once released.
#pragma once

#include <filesystem>
#include <system_error>

#include "platform/file_operations.h"

namespace yorl::platform {

// Never waits: a second holder, in this process or another, is told the lock is busy. The lock
// file exists while held and is removed on release; a holder that dies leaves a file that locks
// nothing, so the next holder takes it over.
class FileLock {
 public:
  enum class Outcome { locked, busy, failed };

  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock at that path; on anything but `locked` nothing is held.
  Outcome acquire(const std::filesystem::path& lockFile);
  // Why the last acquire ended `failed` (the lock file could not be opened or locked); empty after any other end.
  std::error_code failure() const { return failure_; }
  // Removes the lock file, then lets the lock go. Never throws.
  void release() noexcept;
  bool held() const { return handle_ != kNoFileHandle; }

 private:
  std::filesystem::path path_;
  FileHandle handle_ = kNoFileHandle;
  std::error_code failure_;
};

}  // namespace yorl::platform
