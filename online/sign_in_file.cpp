// Sealing the sign-in with OpenSSL's AES-256-GCM; every file reaches the disk through the durable-replace layer.
#include "online/sign_in_file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <system_error>

#include "core/secure_random.h"
#include "platform/file_replace.h"

namespace yorl {

namespace {

constexpr std::string_view kMagic = "ORVSIGN1";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// A sign-in is a few hundred bytes; anything much larger is not one of ours.
constexpr std::uintmax_t kFileLimit = 4096;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

[[noreturn]] void fail(const char* what) { throw std::runtime_error(what); }

// Closes a descriptor when it leaves scope.
struct Descriptor {
  int handle = -1;
  ~Descriptor() {
    if (handle >= 0) ::close(handle);
  }
};

// What stands at a path, seen without following a link: nothing, our kind of file, or something else.
enum class Standing { missing, file, other };

Standing standingOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Standing::missing;
    fail("The sign-in file cannot be read");
  }
  return S_ISREG(info.st_mode) ? Standing::file : Standing::other;
}

// The bytes of a regular file, read through one descriptor that never follows a link and never waits on a device;
// with the descriptor's own status, so that the checks and the read concern the same file.
std::optional<std::string> readFile(const std::filesystem::path& path, struct stat* status = nullptr) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (file.handle < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    fail("The sign-in file cannot be read");
  }
  struct stat info {};
  if (::fstat(file.handle, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) > kFileLimit) {
    fail("The sign-in file cannot be read");
  }
  std::string bytes;
  std::array<char, 1024> chunk{};
  for (;;) {
    const ssize_t got = ::read(file.handle, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail("The sign-in file cannot be read");
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
    if (bytes.size() > kFileLimit) fail("The sign-in file cannot be read");
  }
  if (status != nullptr) *status = info;
  return bytes;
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

// The folder of the sign-in, made (with its parents) when missing; only its owner may enter it, whatever the umask.
void makePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  struct stat info {};
  if (error || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    fail("The sign-in folder cannot be made");
  }
  if ((info.st_mode & 07777) != S_IRWXU && ::chmod(folder.c_str(), S_IRWXU) != 0) {
    fail("The sign-in folder cannot be made");
  }
}

// Clears what stands where a fresh key goes: a damaged file, a folder, a link (never its target).
void clearKeyPlace(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  if (error || standingOf(path) != Standing::missing) fail("The sign-in key cannot be replaced");
}

}  // namespace

SignInFile::SignInFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SignInFile::keyFile() const { return file_.parent_path() / "account.key"; }

std::string SignInFile::key(bool create) const {
  const std::filesystem::path path = keyFile();
  const Standing standing = standingOf(path);
  if (standing != Standing::missing) {
    try {
      if (standing != Standing::file) fail("Damaged sign-in key");
      struct stat info {};
      std::optional<std::string> stored = readFile(path, &info);
      if (!stored) fail("Damaged sign-in key");
      // A key others could read, or another user's, protects nothing: refuse it rather than trust it.
      if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid()) fail("Unsafe sign-in key");
      if (stored->size() != kKeySize) fail("Damaged sign-in key");
      return *stored;
    } catch (const std::runtime_error&) {
      // Loading says what is wrong; saving replaces the key, and the sign-in sealed under the old one is gone with it.
      if (!create) throw;
      clearKeyPlace(path);
    }
  }
  if (!create) fail("The sign-in key is missing");
  std::string fresh(kKeySize, '\0');
  fillSecureRandom(std::span(reinterpret_cast<std::uint8_t*>(fresh.data()), fresh.size()));
  writePrivately(path, fresh);
  return fresh;
}

std::optional<std::string> SignInFile::load() const {
  const std::optional<std::string> sealed = readFile(file_);
  if (!sealed) return std::nullopt;
  if (sealed->size() < kMagic.size() + kNonceSize + kTagSize || !sealed->starts_with(kMagic)) {
    fail("Damaged sign-in file");
  }
  const std::string secret = key(false);
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed->data());
  const unsigned char* nonce = bytes + kMagic.size();
  const unsigned char* body = nonce + kNonceSize;
  const std::size_t bodySize = sealed->size() - kMagic.size() - kNonceSize - kTagSize;
  std::string tag(sealed->end() - kTagSize, sealed->end());

  Cipher context(EVP_CIPHER_CTX_new());
  std::string plain(bodySize, '\0');
  int length = 0;
  int tail = 0;
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_DecryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(secret.data()),
                         nonce) != 1 ||
      EVP_DecryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(kMagic.size())) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, body,
                        static_cast<int>(bodySize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length, &tail) != 1) {
    fail("The sign-in file does not open");
  }
  plain.resize(static_cast<std::size_t>(length + tail));
  return plain;
}

void SignInFile::save(const std::string& text) const {
  makePrivateFolder(file_.parent_path());
  const std::string secret = key(true);
  std::array<unsigned char, kNonceSize> nonce{};
  fillSecureRandom(std::span(nonce.data(), nonce.size()));
  std::string sealed(kMagic);
  sealed.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
  const std::size_t bodyStart = sealed.size();
  sealed.resize(bodyStart + text.size() + kTagSize);
  auto* out = reinterpret_cast<unsigned char*>(sealed.data());

  Cipher context(EVP_CIPHER_CTX_new());
  int length = 0;
  int tail = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_EncryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(secret.data()),
                         nonce.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(kMagic.data()),
                        static_cast<int>(kMagic.size())) != 1 ||
      EVP_EncryptUpdate(context.get(), out + bodyStart, &length, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out + bodyStart + length, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out + bodyStart + text.size()) != 1) {
    fail("The sign-in cannot be sealed");
  }
  writePrivately(file_, sealed);
}

void SignInFile::remove() const {
  if (platform::removeFile(file_) && std::filesystem::exists(file_)) fail("The sign-in file cannot be removed");
}

}  // namespace yorl
