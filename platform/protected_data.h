// Secrets sealed for the current user, standing for the system's data protection: AES-256-GCM under a key file that
// only the user may read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace yorl::platform {

// The blob that holds `plain` with its description, sealed under the key in `keyFile`; the key (and its folder) is
// made on first use, readable by its owner only. Nothing when sealing fails.
std::optional<std::string> protectData(std::string_view plain, std::string_view description,
                                       const std::filesystem::path& keyFile) noexcept;
// The same blob sealed under a key at hand (32 bytes); nothing when it is no key or sealing fails.
std::optional<std::string> protectDataWithKey(std::string_view plain, std::string_view description,
                                              std::string_view key) noexcept;
// The plain bytes of a blob sealed under that key. Nothing when the key is missing, readable by others or not ours,
// or the blob is empty, damaged or sealed under another key.
std::optional<std::string> unprotectData(std::string_view blob, const std::filesystem::path& keyFile) noexcept;
// Overwrites the bytes, and the room the text holds for more, with zeros in a way the compiler keeps, then empties
// the text.
void wipeBytes(std::string& bytes) noexcept;
// Overwrites the bytes with zeros in a way the compiler keeps.
void wipeBytes(std::span<std::byte> bytes) noexcept;

// What stands where a per-user key file belongs.
enum class UserKeyState {
  ready,       // a regular file of this user, hidden from others, of exactly a key's size
  missing,     // nothing there (or its folder is missing)
  unsafe,      // a regular file that others may reach or another user owns: it protects nothing
  damaged,     // the wrong size, or not a regular file (a folder, a link, a device)
  unreadable,  // the system refused to read it
  unwritable,  // a fresh key could not be made there
};

// A per-user key read from (or made in) its file; the bytes are wiped when it goes.
struct UserKey {
  // Exactly 32 bytes when the state is ready, else empty.
  std::string bytes;
  UserKeyState state = UserKeyState::missing;

  UserKey() = default;
  UserKey(UserKey&& other) noexcept = default;
  UserKey& operator=(UserKey&& other) noexcept = default;
  UserKey(const UserKey&) = delete;
  UserKey& operator=(const UserKey&) = delete;
  ~UserKey() { wipeBytes(bytes); }
};

// How much of a fault in the key file a sealer puts right.
enum class UserKeyRepair {
  none,        // only a missing key is made
  replaceBad,  // a damaged or unsafe key, or whatever stands in its place, is removed first (never a link's target)
};

// Makes the folder (with its parents) when missing and closes it to everyone but its owner, whatever the umask.
// False when it cannot be made or closed, or when what stands there is no folder (a link is none).
bool makePrivateFolder(const std::filesystem::path& folder) noexcept;

// What readying the place of a sealed file found in its way.
enum class SealedPlaceState {
  ready,
  folderUnusable,  // the folder could not be made private
  fileBlocked,     // a folder stands where the file belongs and could not be cleared
  keyUnwritable,   // no key could be made
  keyUnusable,     // the key could not be read or replaced; it is left as it is
};

// The key a sealed file is written under, once its place is ready.
struct SealedPlace {
  SealedPlaceState state = SealedPlaceState::keyUnwritable;
  UserKey key;
};

// The one rule for the place of every stored sign-in before it is written: its folder made private, a folder
// standing where the file belongs cleared away, and the key beside it read, made when missing, or replaced when
// damaged or unsafe (never what a link points at). What was sealed under a replaced key is lost with it.
SealedPlace readySealedPlace(const std::filesystem::path& file, const std::filesystem::path& keyFile) noexcept;

// The key in the file, read without following a link and without waiting on a device.
UserKey readUserKey(const std::filesystem::path& keyFile) noexcept;
// The key in the file, made (with its folder) when missing: written beside its place with mode 0600 and linked in
// only once complete, so two first uses never seal under different keys (the loser takes the winner's key).
UserKey userKeyForSealing(const std::filesystem::path& keyFile, UserKeyRepair repair) noexcept;

// Bytes sealed with AES-256-GCM under a 32-byte key: the header, a fresh nonce, the cipher text and the tag, the
// header authenticated with the text. Nothing when the key is not a key or sealing fails.
std::optional<std::string> sealWithKey(std::string_view key, std::string_view header, std::string_view plain) noexcept;
// The plain bytes of what sealWithKey made with that key and a header of `headerSize` bytes; nothing when it is too
// short, changed in any byte or sealed under another key.
std::optional<std::string> openWithKey(std::string_view key, std::string_view sealed, std::size_t headerSize) noexcept;

}  // namespace yorl::platform
