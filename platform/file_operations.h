// The file-system calls that durable storage makes, behind one replaceable seam, with a fault injector for tests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace yorl::platform {

using FileHandle = int;
inline constexpr FileHandle kNoFileHandle = -1;

// One call per operation; each answers an empty error code on success. Closing and the identity
// test change nothing on disk, so they cannot fail in a way a caller must handle.
class FileOperations {
 public:
  enum class OpenMode {
    read,            // an existing file, for reading
    writeExisting,   // an existing file, for writing (to flush it)
    createTruncate,  // a file created or emptied, for writing
    lockFile,        // a file created when missing, for reading and writing, never truncated
    folder,          // an existing folder (to flush it)
  };

  virtual ~FileOperations() = default;
  virtual std::error_code open(const std::filesystem::path& path, OpenMode mode, FileHandle& handle) = 0;
  // Writes all bytes (repeating short writes).
  virtual std::error_code write(FileHandle handle, std::string_view bytes) = 0;
  // Makes the file's data (or a folder's entries) reach the device.
  virtual std::error_code sync(FileHandle handle) = 0;
  // An exclusive lock that is never waited for: errc::resource_unavailable_try_again while held elsewhere.
  virtual std::error_code lock(FileHandle handle) = 0;
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Gives an existing file a second name (a hard link); errc::file_exists when the name is taken, and the file
  // system's refusal where it keeps no second names.
  virtual std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& name) = 0;
  virtual std::error_code unlink(const std::filesystem::path& path) = 0;
  // errc::file_exists when something already stands there.
  virtual std::error_code makeFolder(const std::filesystem::path& path) = 0;
  virtual std::error_code removeFolder(const std::filesystem::path& path) = 0;
  virtual void close(FileHandle handle) = 0;
  // Whether the open handle still names the file at that path (not unlinked or replaced).
  virtual bool sameFile(FileHandle handle, const std::filesystem::path& path) = 0;
};

// The operating system's calls.
FileOperations& systemFileOperations();
// The calls in use: the system's unless a test installed others.
FileOperations& fileOperations();

// Installs other calls for its lifetime (tests only; not for use while other threads store files).
class FileOperationsOverride {
 public:
  explicit FileOperationsOverride(FileOperations& operations);
  ~FileOperationsOverride();
  FileOperationsOverride(const FileOperationsOverride&) = delete;
  FileOperationsOverride& operator=(const FileOperationsOverride&) = delete;

 private:
  FileOperations* previous_;
};

// Passes every call to the system, numbering the calls that can fail from 1; the call with the
// chosen number fails with an input/output error or kills the process before it happens (a
// write in kill mode first writes half of its bytes, as a power loss mid-write would).
class FaultInjectingFileOperations final : public FileOperations {
 public:
  enum class Fault { none, fail, kill };

  struct Call {
    std::string name;  // "open", "write", "sync", "lock", "rename", "link", "unlink", "mkdir", "rmdir"
    std::filesystem::path path;
  };

  // Without `flushToDevice` a sync call is counted (and may fail or kill) but reaches no device: a
  // killed process loses nothing the system already holds, so kill tests need not wait for the disk.
  explicit FaultInjectingFileOperations(bool flushToDevice = true) : flushToDevice_(flushToDevice) {}
  FaultInjectingFileOperations(Fault fault, std::size_t callNumber, bool flushToDevice = true)
      : fault_(fault), faultAt_(callNumber), flushToDevice_(flushToDevice) {}

  std::error_code open(const std::filesystem::path& path, OpenMode mode, FileHandle& handle) override;
  std::error_code write(FileHandle handle, std::string_view bytes) override;
  std::error_code sync(FileHandle handle) override;
  std::error_code lock(FileHandle handle) override;
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code link(const std::filesystem::path& existing, const std::filesystem::path& name) override;
  std::error_code unlink(const std::filesystem::path& path) override;
  std::error_code makeFolder(const std::filesystem::path& path) override;
  std::error_code removeFolder(const std::filesystem::path& path) override;
  void close(FileHandle handle) override;
  bool sameFile(FileHandle handle, const std::filesystem::path& path) override;

  // The calls made so far, in order, with the path each named (for a handle: the path it was opened with).
  const std::vector<Call>& calls() const { return calls_; }
  bool faultHappened() const { return faultHappened_; }

 private:
  // Records the call; true when it must fail now (kill mode never returns there).
  bool arrive(const char* name, const std::filesystem::path& path, FileHandle handle = kNoFileHandle,
              std::string_view bytes = {});
  std::filesystem::path pathOf(FileHandle handle) const;

  Fault fault_ = Fault::none;
  std::size_t faultAt_ = 0;
  bool flushToDevice_ = true;
  bool faultHappened_ = false;
  std::vector<Call> calls_;
  std::vector<std::pair<FileHandle, std::filesystem::path>> open_;
};

}  // namespace yorl::platform
