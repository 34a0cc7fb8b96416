// Linux diagnostics file: open(2) with O_TRUNC and plain write(2) calls.
#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace yorl::platform {

// Owns one descriptor for a log file that is emptied on opening. A failed open leaves the handle
// negative, and write and truncateToStart then return 0 or false. A move leaves -1 behind, so the
// descriptor is closed once.
LogFile::LogFile(const std::filesystem::path& path) noexcept {
  do {
    handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (handle_ < 0 && errno == EINTR);
}

LogFile::~LogFile() {
  if (handle_ >= 0) ::close(handle_);
}

LogFile::LogFile(LogFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

// May write fewer bytes than given; the count tells how many, and 0 also stands for an error.
std::size_t LogFile::write(std::string_view bytes) noexcept {
  if (handle_ < 0 || bytes.empty()) return 0;
  ssize_t written = 0;
  do {
    written = ::write(handle_, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  return written < 0 ? 0 : static_cast<std::size_t>(written);
}

bool LogFile::truncateToStart() noexcept {
  if (handle_ < 0) return false;
  // Truncating does not move the file offset: without this seek the next write would leave a gap
  // of zero bytes.
  if (::lseek(handle_, 0, SEEK_SET) < 0) return false;
  return ::ftruncate(handle_, 0) == 0;
}

std::uint32_t currentProcessId() noexcept { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace yorl::platform
