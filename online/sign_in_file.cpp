// Sealing the sign-in with OpenSSL's AES-256-GCM; every file reaches the disk through the durable-replace layer.
#include "online/sign_in_file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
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

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    if (error) fail("The sign-in file cannot be read");
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, error) > kFileLimit || error) fail("The sign-in file cannot be read");
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("The sign-in file cannot be read");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fail("The sign-in file cannot be read");
  return bytes;
}

// Writes the bytes into a new file that only the owner may read, then moves it over the target durably.
void writePrivately(const std::filesystem::path& target, std::string_view bytes) {
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  ::unlink(temporary.c_str());
  const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (handle < 0) fail("The sign-in cannot be written");
  ::close(handle);
  if (platform::writeWholeFile(temporary, bytes) || !platform::replaceFileDurably(temporary, target)) {
    ::unlink(temporary.c_str());
    fail("The sign-in cannot be written");
  }
}

}  // namespace

SignInFile::SignInFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SignInFile::keyFile() const { return file_.parent_path() / "account.key"; }

std::string SignInFile::key(bool create) const {
  const std::filesystem::path path = keyFile();
  if (std::optional<std::string> stored = readFile(path)) {
    struct stat info {};
    // A key others could read protects nothing: refuse it rather than trust it.
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) fail("Unsafe sign-in key");
    if (stored->size() != kKeySize) fail("Damaged sign-in key");
    return *stored;
  }
  if (!create) fail("The sign-in key is missing");
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (error) fail("The sign-in folder cannot be made");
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
