// Linux file-system calls of durable storage (open, write, fsync, flock, rename, unlink, mkdir) and the fault injector.
#include "platform/file_operations.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yorl::platform {
namespace {

// Carries out file-system calls through a replaceable FileOperations object: fileOperations()
// returns the installed override, or one shared system object when none is installed. The system
// object turns a failing call into an error_code built from errno. The fault-injecting object
// records a call's name and path first, then either fails it or passes it on to the system object.
// Its close and sameFile are passed on unrecorded, so they do not move the position at which a
// fault happens.
std::error_code lastError() { return {errno, std::generic_category()}; }

class SystemFileOperations final : public FileOperations {
 public:
  // `handle` is assigned on success alone, so after an error the caller still holds the value it
  // passed in.
  std::error_code open(const std::filesystem::path& path, OpenMode mode, FileHandle& handle) override {
    // Close-on-exec matters most for lock files: an flock belongs to the open file description, so
    // a descriptor inherited by a started program would keep the lock held after this process
    // closed its own.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::read:
        flags |= O_RDONLY;
        break;
      case OpenMode::writeExisting:
        flags |= O_WRONLY;
        break;
      case OpenMode::createTruncate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
      case OpenMode::lockFile:
        // No O_TRUNC: opening a lock file that another process holds leaves its content alone.
        flags |= O_RDWR | O_CREAT;
        break;
      case OpenMode::folder:
        flags |= O_RDONLY | O_DIRECTORY;
        break;
    }
    int fd;
    do {
      fd = ::open(path.c_str(), flags, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    handle = fd;
    return {};
  }

  // A single write(2) may take fewer bytes than offered, so the rest is offered again: of 10 bytes
  // with 4 taken, the next round sends the last 6. An error midway leaves the earlier bytes in the
  // file. Empty input succeeds without a system call.
  std::error_code write(FileHandle handle, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(handle, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return lastError();
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
  }

  std::error_code sync(FileHandle handle) override {
    int result;
    do {
      result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? std::error_code{} : lastError();
  }

  std::error_code lock(FileHandle handle) override {
    int result;
    do {
      result = ::flock(handle, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return {};
    // FileLock::acquire compares against this exact code to tell a lock held elsewhere (busy) from
    // a real failure.
    if (errno == EWOULDBLOCK) return std::make_error_code(std::errc::resource_unavailable_try_again);
    return lastError();
  }

  // Replaces an existing `to` in one step, whereas link below fails when its new name is already
  // taken.
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
  }

  std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& name) override {
    return ::link(existing.c_str(), name.c_str()) == 0 ? std::error_code{} : lastError();
  }

  std::error_code unlink(const std::filesystem::path& path) override {
    return ::unlink(path.c_str()) == 0 ? std::error_code{} : lastError();
  }

  std::error_code makeFolder(const std::filesystem::path& path) override {
    return ::mkdir(path.c_str(), 0700) == 0 ? std::error_code{} : lastError();
  }

  std::error_code removeFolder(const std::filesystem::path& path) override {
    return ::rmdir(path.c_str()) == 0 ? std::error_code{} : lastError();
  }

  void close(FileHandle handle) override { ::close(handle); }

  // Device and inode are compared together because inode numbers repeat across file systems. lstat
  // does not follow links, so a symbolic link placed at `path` counts as a different file. A
  // missing path gives false, which makes FileLock::acquire try again.
  bool sameFile(FileHandle handle, const std::filesystem::path& path) override {
    struct stat opened {};
    struct stat named {};
    if (::fstat(handle, &opened) != 0 || ::lstat(path.c_str(), &named) != 0) return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  }
};

// Null means no override. The pointer does not own its object, which must outlive its
// installation.
std::atomic<FileOperations*> current{nullptr};

}  // namespace

FileOperations& systemFileOperations() {
  static SystemFileOperations operations;
  return operations;
}

FileOperations& fileOperations() {
  FileOperations* installed = current.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : systemFileOperations();
}

// Remembers what was installed before, so overrides can nest; they must be destroyed in reverse
// order, or a stale pointer is put back.
FileOperationsOverride::FileOperationsOverride(FileOperations& operations)
    : previous_(current.exchange(&operations, std::memory_order_acq_rel)) {}

FileOperationsOverride::~FileOperationsOverride() { current.store(previous_, std::memory_order_release); }

bool FaultInjectingFileOperations::arrive(const char* name, const std::filesystem::path& path, FileHandle handle,
                                          std::string_view bytes) {
  // Recorded before the comparison, so faultAt_ counts from 1: with 3, two calls go through and
  // the third one fails.
  calls_.push_back({name, path});
  if (fault_ == Fault::none || calls_.size() != faultAt_) return false;
  faultHappened_ = true;
  if (fault_ == Fault::kill) {
    // Leaves a torn write behind: of 7 bytes, 3 are written before the process dies. SIGKILL
    // cannot be caught, so no destructor or cleanup runs.
    if (handle != kNoFileHandle && !bytes.empty()) {
      systemFileOperations().write(handle, bytes.substr(0, bytes.size() / 2));
    }
    ::kill(::getpid(), SIGKILL);
  }
  // True tells the calling method to return io_error without touching the file system.
  return true;
}

// Gives an empty path for a handle that was not opened through this object or is already closed.
std::filesystem::path FaultInjectingFileOperations::pathOf(FileHandle handle) const {
  for (const auto& [open, path] : open_) {
    if (open == handle) return path;
  }
  return {};
}

std::error_code FaultInjectingFileOperations::open(const std::filesystem::path& path, OpenMode mode,
                                                   FileHandle& handle) {
  if (arrive("open", path)) return std::make_error_code(std::errc::io_error);
  const std::error_code error = systemFileOperations().open(path, mode, handle);
  if (!error) open_.emplace_back(handle, path);
  return error;
}

std::error_code FaultInjectingFileOperations::write(FileHandle handle, std::string_view bytes) {
  if (arrive("write", pathOf(handle), handle, bytes)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().write(handle, bytes);
}

std::error_code FaultInjectingFileOperations::sync(FileHandle handle) {
  if (arrive("sync", pathOf(handle))) return std::make_error_code(std::errc::io_error);
  // With flushToDevice_ off, the sync is still recorded and can still be failed, but the fsync is
  // skipped and success reported.
  return flushToDevice_ ? systemFileOperations().sync(handle) : std::error_code{};
}

std::error_code FaultInjectingFileOperations::lock(FileHandle handle) {
  if (arrive("lock", pathOf(handle))) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().lock(handle);
}

std::error_code FaultInjectingFileOperations::rename(const std::filesystem::path& from,
                                                     const std::filesystem::path& to) {
  // Recorded under the destination; link likewise records the new name.
  if (arrive("rename", to)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().rename(from, to);
}

std::error_code FaultInjectingFileOperations::link(const std::filesystem::path& existing,
                                                   const std::filesystem::path& name) {
  if (arrive("link", name)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().link(existing, name);
}

std::error_code FaultInjectingFileOperations::unlink(const std::filesystem::path& path) {
  if (arrive("unlink", path)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().unlink(path);
}

std::error_code FaultInjectingFileOperations::makeFolder(const std::filesystem::path& path) {
  if (arrive("mkdir", path)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().makeFolder(path);
}

std::error_code FaultInjectingFileOperations::removeFolder(const std::filesystem::path& path) {
  if (arrive("rmdir", path)) return std::make_error_code(std::errc::io_error);
  return systemFileOperations().removeFolder(path);
}

void FaultInjectingFileOperations::close(FileHandle handle) {
  // The system reuses descriptor numbers, and pathOf takes the first match: an entry left here
  // would give a later file the old path.
  std::erase_if(open_, [handle](const auto& entry) { return entry.first == handle; });
  systemFileOperations().close(handle);
}

bool FaultInjectingFileOperations::sameFile(FileHandle handle, const std::filesystem::path& path) {
  return systemFileOperations().sameFile(handle, path);
}

}  // namespace yorl::platform
