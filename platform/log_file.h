// A diagnostics file written from any thread, and the id of the running process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace yorl::platform {

// A file opened for writing only, always created new and empty (an older file of the same name
// is replaced); other processes may read it while it is open. Nothing here throws. Not locked:
// the owner serialises writes.
class LogFile {
 public:
  LogFile() = default;
  // Invalid when the file cannot be created.
  explicit LogFile(const std::filesystem::path& path) noexcept;
  ~LogFile();
  LogFile(LogFile&& other) noexcept;
  LogFile& operator=(LogFile&& other) noexcept;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool valid() const noexcept { return handle_ >= 0; }
  // Writes the bytes at the current position in one call; returns the number actually written.
  std::size_t write(std::string_view bytes) noexcept;
  // Moves to the start and cuts the file there, leaving it empty.
  bool truncateToStart() noexcept;
  // The operating system's handle, for the crash-line handler; negative when invalid.
  int nativeHandle() const noexcept { return handle_; }

 private:
  int handle_ = -1;
};

std::uint32_t currentProcessId() noexcept;

}  // namespace yorl::platform
