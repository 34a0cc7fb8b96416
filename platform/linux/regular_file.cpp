// Linux regular files from outside: a non-blocking open, the kind and size from fstat of that descriptor.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace yorl::platform {

RegularFile::RegularFile(const std::filesystem::path& path) {
  const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (handle < 0) {
    status_ = errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::unreadable;
    return;
  }
  struct stat info {};
  if (::fstat(handle, &info) != 0) {
    ::close(handle);
    status_ = Status::unreadable;
    return;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(handle);
    status_ = Status::notRegular;
    return;
  }
  // The open was not to wait; the reads of a regular file may (a slow disk is no reason to refuse it).
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags >= 0) ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  handle_ = handle;
  status_ = Status::open;
  size_ = static_cast<std::uintmax_t>(info.st_size);
}

RegularFile::~RegularFile() {
  if (handle_ >= 0) ::close(handle_);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(other.handle_), status_(other.status_), size_(other.size_) {
  other.handle_ = -1;
  other.status_ = Status::missing;
  other.size_ = 0;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    status_ = other.status_;
    size_ = other.size_;
    other.handle_ = -1;
    other.status_ = Status::missing;
    other.size_ = 0;
  }
  return *this;
}

std::optional<std::size_t> RegularFile::read(std::span<std::byte> piece) {
  if (handle_ < 0) return std::nullopt;
  for (;;) {
    const ssize_t got = ::read(handle_, piece.data(), piece.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace yorl::platform
