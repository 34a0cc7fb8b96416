// Files that come from outside the program, opened so that what lies at their name can never hold the program up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace yorl::platform {

// One file opened for reading without waiting: a FIFO without a writer, a device or a file another program holds a
// lease on answers at once instead of blocking the open. The file is kept only when the opened descriptor is a
// regular file, so its kind and size are those of what is read, not of a name that may change meanwhile.
class RegularFile {
 public:
  enum class Status {
    open,        // a regular file, ready to read
    missing,     // nothing at the name (or a folder on the way is missing)
    notRegular,  // a folder, FIFO, device or socket
    unreadable,  // refused by the system, or it would have had to wait
  };

  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  Status status() const { return status_; }
  bool isOpen() const { return status_ == Status::open; }
  // The size of the opened file when it was opened (0 unless open).
  std::uintmax_t size() const { return size_; }
  // Reads the next bytes into `piece`, at most its size: their count, 0 at the end of the file, none when the read
  // fails.
  std::optional<std::size_t> read(std::span<std::byte> piece);

 private:
  int handle_ = -1;
  Status status_ = Status::missing;
  std::uintmax_t size_ = 0;
};

}  // namespace yorl::platform
