// Linux sealing of secrets: OpenSSL's AES-256-GCM with a 32-byte key file of mode 0600 that is linked into place
// only once complete, so that two first uses never seal under different keys.
#include "platform/protected_data.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/file_replace.h"
#include "platform/secure_random.h"

namespace yorl::platform {

namespace {

constexpr std::string_view kMagic{"ORVPROT1", 8};
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kLengthSize = 4;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

struct Descriptor {
  int handle = -1;
  ~Descriptor() {
    if (handle >= 0) ::close(handle);
  }
};

// The key, when a file of exactly a key's size stands there, is a regular file of this user and hidden from others.
std::optional<std::string> readKey(const std::filesystem::path& keyFile, bool& missing) {
  missing = false;
  Descriptor file{::open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (file.handle < 0) {
    missing = errno == ENOENT;
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(file.handle, &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0 ||
      info.st_uid != ::geteuid() || static_cast<std::size_t>(info.st_size) != kKeySize) {
    return std::nullopt;
  }
  std::string key(kKeySize, '\0');
  std::size_t done = 0;
  while (done < kKeySize) {
    const ssize_t got = ::read(file.handle, key.data() + done, kKeySize - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      wipeBytes(key);
      return std::nullopt;
    }
    done += static_cast<std::size_t>(got);
  }
  return key;
}

// Writes a fresh key beside its place and links it in; when another first use won, its key is taken instead.
std::optional<std::string> makeKey(const std::filesystem::path& keyFile) {
  std::error_code error;
  std::filesystem::create_directories(keyFile.parent_path(), error);
  if (error) return std::nullopt;
  std::string key(kKeySize, '\0');
  std::array<std::byte, 8> tag{};
  if (!systemSecureRandom(std::as_writable_bytes(std::span(key.data(), key.size()))) || !systemSecureRandom(tag)) {
    return std::nullopt;
  }
  std::string suffix = ".new-";
  for (const std::byte b : tag) suffix += "0123456789abcdef"[static_cast<unsigned>(b) & 15];
  std::filesystem::path staging = keyFile;
  staging += suffix;
  bool written = false;
  {
    Descriptor file{::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (file.handle < 0) return std::nullopt;
    written =
        ::write(file.handle, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(file.handle) == 0;
  }
  const bool linked = written && ::link(staging.c_str(), keyFile.c_str()) == 0;
  const bool lost = written && !linked && errno == EEXIST;
  ::unlink(staging.c_str());
  if (linked) {
    flushFolder(keyFile.parent_path());
    return key;
  }
  wipeBytes(key);
  if (!lost) return std::nullopt;
  bool missing = false;
  return readKey(keyFile, missing);
}

}  // namespace

void wipeBytes(std::string& bytes) noexcept {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
  bytes.clear();
}

std::optional<std::string> protectData(std::string_view plain, std::string_view description,
                                       const std::filesystem::path& keyFile) noexcept {
  try {
    if (plain.size() > INT_MAX / 2 || description.size() > 0xFFFF) return std::nullopt;
    bool missing = false;
    std::optional<std::string> key = readKey(keyFile, missing);
    if (!key && missing) key = makeKey(keyFile);
    if (!key) return std::nullopt;
    std::string blob(kMagic);
    for (int shift = 24; shift >= 0; shift -= 8) blob.push_back(static_cast<char>((description.size() >> shift) & 255));
    blob.append(description);
    const std::size_t headerSize = blob.size();
    blob.resize(headerSize + kNonceSize);
    if (!systemSecureRandom(std::as_writable_bytes(std::span(blob.data() + headerSize, kNonceSize)))) {
      wipeBytes(*key);
      return std::nullopt;
    }
    const std::size_t bodyStart = blob.size();
    blob.resize(bodyStart + plain.size() + kTagSize);
    auto* bytes = reinterpret_cast<unsigned char*>(blob.data());
    Cipher context(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    const bool sealed =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                           bytes + headerSize) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(headerSize)) == 1 &&
        EVP_EncryptUpdate(context.get(), bytes + bodyStart, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), bytes + bodyStart + length, &tail) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes + bodyStart + plain.size()) == 1;
    wipeBytes(*key);
    if (!sealed) return std::nullopt;
    return blob;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<std::string> unprotectData(std::string_view blob, const std::filesystem::path& keyFile) noexcept {
  try {
    if (blob.size() < kMagic.size() + kLengthSize || !blob.starts_with(kMagic) || blob.size() > INT_MAX / 2) {
      return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(blob.data());
    std::size_t descriptionSize = 0;
    for (std::size_t i = 0; i < kLengthSize; ++i) descriptionSize = (descriptionSize << 8) | bytes[kMagic.size() + i];
    const std::size_t headerSize = kMagic.size() + kLengthSize + descriptionSize;
    if (blob.size() < headerSize + kNonceSize + kTagSize) return std::nullopt;
    bool missing = false;
    std::optional<std::string> key = readKey(keyFile, missing);
    if (!key) return std::nullopt;
    const std::size_t bodyStart = headerSize + kNonceSize;
    const std::size_t bodySize = blob.size() - bodyStart - kTagSize;
    std::string plain(bodySize, '\0');
    std::array<unsigned char, kTagSize> tag{};
    std::copy(bytes + blob.size() - kTagSize, bytes + blob.size(), tag.begin());
    Cipher context(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    const bool opened =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                           bytes + headerSize) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(headerSize)) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &length, bytes + bodyStart, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &tail) == 1;
    wipeBytes(*key);
    if (!opened) {
      wipeBytes(plain);
      return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(length + tail));
    return plain;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace yorl::platform
