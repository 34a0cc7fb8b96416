// The sign-in's own format ("ORVSIGN1", the nonce, the text and the tag) sealed by the platform's per-user key file
// and cipher; every file reaches the disk through the durable-replace layer, one saver at a time under its lock.
#include "online/sign_in_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "platform/bounded_file.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/protected_data.h"

namespace yorl {

namespace {

constexpr std::string_view kMagic = "ORVSIGN1";
// The nonce and the tag the cipher adds around the text.
constexpr std::size_t kSealOverhead = 12 + 16;
// A sign-in is a few hundred bytes; anything much larger is not one of ours.
constexpr std::uintmax_t kFileLimit = platform::fileBound(platform::FileKind::signIn);

[[noreturn]] void fail(const char* what) { throw std::runtime_error(what); }

// Closes a descriptor when it leaves scope.
struct Descriptor {
  int handle = -1;
  ~Descriptor() {
    if (handle >= 0) ::close(handle);
  }
};

// The bytes of the sign-in file through the bounded reader: a regular file of at most the limit, opened without
// waiting on a device. A link at its name is refused rather than followed; the folder is the player's own and closed
// to others, so nothing can put one there between the look and the read.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
    fail("The sign-in file cannot be read");
  }
  platform::FileRead read = platform::readBoundedFile(path, platform::FileKind::signIn);
  if (read.fault == platform::FileFault::missing) return std::nullopt;
  if (!read) fail("The sign-in file cannot be read");
  return std::move(read.bytes);
}

// Writes the bytes through the descriptor of a new file that only the owner may read, then moves it over the target
// durably: no name is opened twice, so a link planted meanwhile is never followed.
void writePrivately(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  ::unlink(temporary.c_str());
  bool written = false;
  {
    Descriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (file.handle < 0) fail("The sign-in cannot be written");
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t put = ::write(file.handle, bytes.data() + done, bytes.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    written = done == bytes.size() && ::fsync(file.handle) == 0;
  }
  if (!written || !platform::replaceFileDurably(temporary, target)) {
    ::unlink(temporary.c_str());
    fail("The sign-in cannot be written");
  }
}

// The key a sign-in opens with; a fault in its file is said in the words the player reads.
std::string openingKey(const std::filesystem::path& keyFile) {
  platform::UserKey key = platform::readUserKey(keyFile);
  switch (key.state) {
    case platform::UserKeyState::ready:
      return std::move(key.bytes);
    case platform::UserKeyState::missing:
      fail("The sign-in key is missing");
    case platform::UserKeyState::unsafe:
      fail("Unsafe sign-in key");
    case platform::UserKeyState::damaged:
      fail("Damaged sign-in key");
    case platform::UserKeyState::unreadable:
    case platform::UserKeyState::unwritable:
      break;
  }
  fail("The sign-in file cannot be read");
}

}  // namespace

SignInInUse::SignInInUse()
    : LocalizedError<std::runtime_error>(localizedText(
          "windows.online.sign_in_busy",
          "Another copy of the game is saving your sign-in right now. It remains valid here until you close the game.",
          {})) {}

SignInFile::SignInFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SignInFile::keyFile() const { return file_.parent_path() / "account.key"; }

std::optional<std::string> SignInFile::load() const {
  const std::optional<std::string> sealed = readFile(file_);
  if (!sealed) return std::nullopt;
  if (sealed->size() < kMagic.size() + kSealOverhead || !sealed->starts_with(kMagic)) fail("Damaged sign-in file");
  std::string key = openingKey(keyFile());
  std::optional<std::string> plain = platform::openWithKey(key, *sealed, kMagic.size());
  platform::wipeBytes(key);
  if (!plain) fail("The sign-in file does not open");
  return plain;
}

void SignInFile::save(const std::string& text) const {
  // One saver at a time, in this process or another: the temporary file, the key a save may replace and the file
  // are all one saver's until it is done, so the saver told it saved is the one whose text stays.
  if (!platform::makePrivateFolder(file_.parent_path())) fail("The sign-in folder cannot be made");
  platform::FileLock lock;
  std::filesystem::path lockFile = file_;
  lockFile += ".lock";
  switch (lock.acquire(lockFile)) {
    case platform::FileLock::Outcome::locked:
      break;
    case platform::FileLock::Outcome::busy:
      throw SignInInUse();
    case platform::FileLock::Outcome::failed:
      fail("The sign-in cannot be written");
  }
  // Saving replaces a damaged or unsafe key: the sign-in sealed under the old one is gone with it.
  const platform::SealedPlace place = platform::readySealedPlace(file_, keyFile());
  switch (place.state) {
    case platform::SealedPlaceState::ready:
      break;
    case platform::SealedPlaceState::folderUnusable:
      fail("The sign-in folder cannot be made");
    case platform::SealedPlaceState::fileBlocked:
    case platform::SealedPlaceState::keyUnwritable:
      fail("The sign-in cannot be written");
    case platform::SealedPlaceState::keyUnusable:
      fail("The sign-in key cannot be replaced");
  }
  const std::optional<std::string> sealed = platform::sealWithKey(place.key.bytes, kMagic, text);
  if (!sealed) fail("The sign-in cannot be sealed");
  writePrivately(file_, *sealed);
}

void SignInFile::remove() const {
  if (platform::removeFile(file_) && std::filesystem::exists(file_)) fail("The sign-in file cannot be removed");
}

}  // namespace yorl
