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
#include <system_error>

#include "platform/file_replace.h"
#include "platform/secure_random.h"

namespace yorl::platform {

namespace {

// Keeps one key per key file on disk and uses it to encrypt and authenticate texts. Sealing
// obtains the key, creating it if missing, builds a header of marker, description length and
// description, then appends nonce, ciphertext and tag. Opening parses that header, reads the key
// without ever creating one, and gives back text only when the tag matches. A caller can also
// prepare folders and key first and pass the key bytes in itself. Failures come back as a state,
// false or an empty optional rather than as exceptions.
constexpr std::string_view kMagic{"ORVPROT1", 8};
// Both the AES-256 key length and the exact size a key file must have.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kLengthSize = 4;
// Larger texts do not fit the cipher's int lengths with room to spare.
constexpr std::size_t kSealLimit = INT_MAX / 2;

// Lets the unique_ptr release the OpenSSL context on each way out, including a failed step halfway
// through a cipher chain.
struct CipherFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Owns one open file and closes it at scope end. It can still be copied, and a copy would close
// the same handle twice, so build it in place as the uses below do.
struct Descriptor {
  int handle = -1;
  ~Descriptor() {
    if (handle >= 0) ::close(handle);
  }
};

// A key that carries a state but no bytes; callers must check for ready before using the bytes.
UserKey keyIn(UserKeyState state) {
  UserKey key;
  key.state = state;
  return key;
}

// Writes a fresh key beside its place and links it in; when another first use won, its key is taken instead.
UserKey makeKey(const std::filesystem::path& keyFile) {
  std::error_code error;
  // Creates missing parents with default permissions; narrowing a folder to its owner is done by
  // makePrivateFolder, not here.
  std::filesystem::create_directories(keyFile.parent_path(), error);
  if (error) return keyIn(UserKeyState::unwritable);
  UserKey fresh = keyIn(UserKeyState::unwritable);
  fresh.bytes.assign(kKeySize, '\0');
  std::array<std::byte, 8> tag{};
  if (!systemSecureRandom(std::as_writable_bytes(std::span(fresh.bytes.data(), fresh.bytes.size()))) ||
      !systemSecureRandom(tag)) {
    return keyIn(UserKeyState::unwritable);
  }
  std::string suffix = ".new-";
  // Takes the low four bits of each random byte, so eight bytes give eight hex digits: 0x3C adds
  // 'c'.
  for (const std::byte b : tag) suffix += "0123456789abcdef"[static_cast<unsigned>(b) & 15];
  std::filesystem::path staging = keyFile;
  staging += suffix;
  bool written = false;
  {
    // O_EXCL refuses a name that already exists, so two writers never share a staging file. The
    // inner scope closes the file before it is linked.
    Descriptor file{::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (file.handle < 0) return keyIn(UserKeyState::unwritable);
    std::size_t done = 0;
    while (done < kKeySize) {
      const ssize_t put = ::write(file.handle, fresh.bytes.data() + done, kKeySize - done);
      // A signal may interrupt the write before any byte is taken; that is retried, while other
      // errors leave the loop with the key incomplete.
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    // The bytes are flushed before the final name exists, so a crash cannot leave that name
    // pointing at a key whose contents never reached the disk.
    written = done == kKeySize && ::fsync(file.handle) == 0;
  }
  // link fails when the target exists, where rename would replace it. The first key in place
  // therefore wins and is never overwritten by a later one.
  const bool linked = written && ::link(staging.c_str(), keyFile.c_str()) == 0;
  // errno must be read here, before the unlink below can change it. EEXIST means another writer
  // got there first.
  const bool lost = written && !linked && errno == EEXIST;
  ::unlink(staging.c_str());
  if (linked) {
    flushFolder(keyFile.parent_path());
    fresh.state = UserKeyState::ready;
    return fresh;
  }
  if (!lost) return keyIn(UserKeyState::unwritable);
  return readUserKey(keyFile);
}

// Clears what stands where a fresh key goes: a damaged file, a folder, a link (never its target).
bool clearKeyPlace(const std::filesystem::path& keyFile) {
  std::error_code error;
  // Removing something already absent is no error, so the lstat below decides: only ENOENT proves
  // that the name is free.
  std::filesystem::remove_all(keyFile, error);
  struct stat info {};
  return !error && ::lstat(keyFile.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace

// Growing to capacity() does not reallocate, so the wipe reaches the very buffer that held the
// text. OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not
// read again.
void wipeBytes(std::string& bytes) noexcept {
  // The room beyond the text still holds what a longer text, or one cleared before, left there.
  bytes.resize(bytes.capacity());
  OPENSSL_cleanse(bytes.data(), bytes.size());
  bytes.clear();
}

void wipeBytes(std::span<std::byte> bytes) noexcept {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

// Opens the file once and runs the checks on that handle, so the file examined is the file read
// even if the name is changed meanwhile. O_NONBLOCK keeps a FIFO at that path from blocking the
// open.
UserKey readUserKey(const std::filesystem::path& keyFile) noexcept {
  try {
    Descriptor file{::open(keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (file.handle < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return keyIn(UserKeyState::missing);
      // A link stands there: a key elsewhere is not this user's key file.
      return keyIn(errno == ELOOP ? UserKeyState::damaged : UserKeyState::unreadable);
    }
    struct stat info {};
    if (::fstat(file.handle, &info) != 0) return keyIn(UserKeyState::unreadable);
    if (!S_ISREG(info.st_mode)) return keyIn(UserKeyState::damaged);
    // A key others could read, or another user's, protects nothing: refuse it rather than trust it.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid()) return keyIn(UserKeyState::unsafe);
    // The size must match exactly: 31 or 33 bytes both count as damaged.
    if (static_cast<std::size_t>(info.st_size) != kKeySize) return keyIn(UserKeyState::damaged);
    UserKey key = keyIn(UserKeyState::unreadable);
    key.bytes.assign(kKeySize, '\0');
    std::size_t done = 0;
    while (done < kKeySize) {
      const ssize_t got = ::read(file.handle, key.bytes.data() + done, kKeySize - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return keyIn(UserKeyState::damaged);
      done += static_cast<std::size_t>(got);
    }
    // Set only after all 32 bytes have arrived, so ready always comes with a full key.
    key.state = UserKeyState::ready;
    return key;
  } catch (...) {
    return keyIn(UserKeyState::unreadable);
  }
}

// Returns a ready key as it is and makes one when the file is missing, whatever the repair choice.
// A damaged or unsafe key is replaced only under replaceBad; if its place cannot be cleared, the
// caller gets the original state back.
UserKey userKeyForSealing(const std::filesystem::path& keyFile, UserKeyRepair repair) noexcept {
  try {
    UserKey key = readUserKey(keyFile);
    if (key.state == UserKeyState::ready) return key;
    if (key.state != UserKeyState::missing) {
      // A key that could not be read this time (a passing open or read error) is kept: only a damaged or unsafe one
      // is replaced, or a stored sign-in would be lost for good.
      const bool bad = key.state == UserKeyState::damaged || key.state == UserKeyState::unsafe;
      if (repair != UserKeyRepair::replaceBad || !bad || !clearKeyPlace(keyFile)) return key;
    }
    return makeKey(keyFile);
  } catch (...) {
    return keyIn(UserKeyState::unwritable);
  }
}

// Creates the folder if needed and narrows it to owner-only access. lstat makes a link fail the
// check even when it leads to a folder. Parents created on the way keep their default mode.
bool makePrivateFolder(const std::filesystem::path& folder) noexcept {
  try {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct stat info {};
    if (error || ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // The mask includes the setuid, setgid and sticky bits, so 02700 is also reset to 0700.
    return (info.st_mode & 07777) == S_IRWXU || ::chmod(folder.c_str(), S_IRWXU) == 0;
  } catch (...) {
    return false;
  }
}

// Works in order: private folders, then a free place for the sealed file, then the key. An earlier
// failure returns before any key is made or replaced. The key bytes are usable only when the state
// is ready.
SealedPlace readySealedPlace(const std::filesystem::path& file, const std::filesystem::path& keyFile) noexcept {
  SealedPlace place;
  try {
    if (!makePrivateFolder(file.parent_path()) ||
        (keyFile.parent_path() != file.parent_path() && !makePrivateFolder(keyFile.parent_path()))) {
      place.state = SealedPlaceState::folderUnusable;
      return place;
    }
    // A folder where the file belongs holds no sign-in; a link there is left to the caller's own rules.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      std::error_code error;
      std::filesystem::remove_all(file, error);
      // The second lstat confirms that the name is really gone before the place is reported as
      // usable.
      if (error || ::lstat(file.c_str(), &info) == 0) {
        place.state = SealedPlaceState::fileBlocked;
        return place;
      }
    }
    place.key = userKeyForSealing(keyFile, UserKeyRepair::replaceBad);
    switch (place.key.state) {
      case UserKeyState::ready:
        place.state = SealedPlaceState::ready;
        break;
      case UserKeyState::unwritable:
      // Still possible after an attempt to create: the key that won the race may have vanished
      // before it was read back.
      case UserKeyState::missing:
        place.state = SealedPlaceState::keyUnwritable;
        break;
      case UserKeyState::unsafe:
      case UserKeyState::damaged:
      case UserKeyState::unreadable:
        place.state = SealedPlaceState::keyUnusable;
        break;
    }
    return place;
  } catch (...) {
    place.state = SealedPlaceState::keyUnwritable;
    return place;
  }
}

// Output is header, nonce, ciphertext, tag. A 20-byte header with 5 bytes of text puts the nonce
// at 20, the body at 32 and the tag at 37, 53 bytes in all. The header stays readable but is
// covered by the tag.
std::optional<std::string> sealWithKey(std::string_view key, std::string_view header, std::string_view plain) noexcept {
  try {
    if (key.size() != kKeySize || header.size() > kSealLimit || plain.size() > kSealLimit) return std::nullopt;
    std::string sealed(header);
    const std::size_t nonceStart = sealed.size();
    sealed.resize(nonceStart + kNonceSize);
    // Each seal draws a new nonce, since GCM loses its protection when one repeats under the same
    // key.
    if (!systemSecureRandom(std::as_writable_bytes(std::span(sealed.data() + nonceStart, kNonceSize)))) {
      return std::nullopt;
    }
    const std::size_t bodyStart = sealed.size();
    sealed.resize(bodyStart + plain.size() + kTagSize);
    // Taken after the last resize, because growing the string may move its buffer.
    auto* bytes = reinterpret_cast<unsigned char*>(sealed.data());
    Cipher context(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    // The cipher is chosen first, then the nonce length, then key and nonce, as the length must be
    // set before the nonce is read. The update without an output buffer feeds the header in as
    // authenticated data only.
    const bool done =
        context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_EncryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           bytes + nonceStart) == 1 &&
        EVP_EncryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(nonceStart)) == 1 &&
        EVP_EncryptUpdate(context.get(), bytes + bodyStart, &length,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), bytes + bodyStart + length, &tail) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes + bodyStart + plain.size()) == 1;
    if (!done) return std::nullopt;
    return sealed;
  } catch (...) {
    return std::nullopt;
  }
}

// Reverses sealWithKey; headerSize must be the length of the header used then, or the tag will not
// match. For the 53-byte example with a 20-byte header, the body starts at 32 and is 53 - 32 - 16
// = 5 bytes long.
std::optional<std::string> openWithKey(std::string_view key, std::string_view sealed, std::size_t headerSize) noexcept {
  try {
    // headerSize is compared with the total before the subtraction, which would otherwise wrap
    // around.
    if (key.size() != kKeySize || sealed.size() > kSealLimit || headerSize > sealed.size() ||
        sealed.size() - headerSize < kNonceSize + kTagSize) {
      return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
    const std::size_t bodyStart = headerSize + kNonceSize;
    const std::size_t bodySize = sealed.size() - bodyStart - kTagSize;
    std::string plain(bodySize, '\0');
    std::array<unsigned char, kTagSize> tag{};
    std::copy(bytes + sealed.size() - kTagSize, bytes + sealed.size(), tag.begin());
    Cipher context(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // The final step checks the tag and fails if key, nonce, header or body differ from what was
    // sealed. Until then the decrypted bytes are unverified.
    const bool opened =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           bytes + headerSize) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, bytes, static_cast<int>(headerSize)) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &length, bytes + bodyStart, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &tail) == 1;
    if (!opened) {
      // Decrypted bytes that failed the check are erased, not handed out.
      wipeBytes(plain);
      return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(length + tail));
    return plain;
  } catch (...) {
    return std::nullopt;
  }
}

// Creates the key on first use but never replaces a bad one; that is left to readySealedPlace.
std::optional<std::string> protectData(std::string_view plain, std::string_view description,
                                       const std::filesystem::path& keyFile) noexcept {
  try {
    const UserKey key = userKeyForSealing(keyFile, UserKeyRepair::none);
    if (key.state != UserKeyState::ready) return std::nullopt;
    return protectDataWithKey(plain, description, key.bytes);
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<std::string> protectDataWithKey(std::string_view plain, std::string_view description,
                                              std::string_view key) noexcept {
  try {
    // With this limit the header is at most 8 + 4 + 65535 bytes.
    if (plain.size() > kSealLimit || description.size() > 0xFFFF) return std::nullopt;
    std::string header(kMagic);
    // Writes the length high byte first: 300 becomes 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8)
      header.push_back(static_cast<char>((description.size() >> shift) & 255));
    header.append(description);
    return sealWithKey(key, header, plain);
  } catch (...) {
    return std::nullopt;
  }
}

// Checks the blob's shape before touching the key file. The description is neither returned nor
// compared, but changing it makes opening fail.
std::optional<std::string> unprotectData(std::string_view blob, const std::filesystem::path& keyFile) noexcept {
  if (blob.size() < kMagic.size() + kLengthSize || !blob.starts_with(kMagic)) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(blob.data());
  std::size_t descriptionSize = 0;
  // Reads through unsigned bytes so that values above 127 are not sign-extended: 0, 0, 1, 44 gives
  // 1 * 256 + 44 = 300, hence a header of 312 bytes.
  for (std::size_t i = 0; i < kLengthSize; ++i) descriptionSize = (descriptionSize << 8) | bytes[kMagic.size() + i];
  const std::size_t headerSize = kMagic.size() + kLengthSize + descriptionSize;
  if (blob.size() < headerSize + kNonceSize + kTagSize) return std::nullopt;
  const UserKey key = readUserKey(keyFile);
  if (key.state != UserKeyState::ready) return std::nullopt;
  return openWithKey(key.bytes, blob, headerSize);
}

}  // namespace yorl::platform
