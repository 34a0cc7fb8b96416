// Loading, saving and removing the protected sign-in file under its limits, the path rule and the save lock.
#include "cloud/sign_in_store.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "cloud/onedrive_reply.h"
#include "platform/bounded_file.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/path_links.h"
#include "platform/protected_data.h"

namespace yorl::onedrive {

namespace {

constexpr std::uintmax_t kStoreFileLimit = platform::fileBound(platform::FileKind::cloudRecord);
constexpr std::size_t kSecretLimit = 524288;
constexpr std::string_view kDescription = "Yorls Brook OneDrive";

std::filesystem::path besideFile(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

std::filesystem::path keyFileOf(const std::filesystem::path& file) {
  return file.parent_path() / (file.stem().string() + ".key");
}

// Wipes a secret's bytes when it leaves scope, on every path.
struct Wiped {
  std::string bytes;
  ~Wiped() { platform::wipeBytes(bytes); }
};

// Wipes the texts of a parsed or built document when it leaves scope, on every path.
struct WipedDocument {
  nlohmann::json& document;
  ~WipedDocument() { wipeTexts(document); }
};

// The document as compact JSON, leaving no copy of its texts behind but the result: the result is sized at once for
// the longest text the library's writer can make of it (a byte of a text takes at most six, as in "\u001f"), so it
// never moves, and the writer, whose own buffer keeps the last bytes it wrote, is wiped once it is gone.
std::string dumpWithoutCopies(const nlohmann::json& document, std::size_t textBytes) {
  using Writer = nlohmann::detail::serializer<nlohmann::json>;
  struct Destroy {
    void operator()(Writer* writer) const { writer->~Writer(); }
  };
  Wiped text;
  text.bytes.reserve(6 * textBytes + 64);
  alignas(Writer) std::array<std::byte, sizeof(Writer)> room;
  const struct WipedRoom {
    std::span<std::byte> bytes;
    ~WipedRoom() { platform::wipeBytes(bytes); }
  } wipedRoom{room};
  {
    const std::unique_ptr<Writer, Destroy> writer(
        new (room.data()) Writer(nlohmann::detail::output_adapter<char, std::string>(text.bytes), ' '));
    writer->dump(document, false, false, 0);
  }
  return std::exchange(text.bytes, std::string());
}

}  // namespace

SignInStore::SignInStore(std::filesystem::path path, std::string registration)
    : file(std::move(path)), clientId(std::move(registration)) {
  if (file.empty() || clientId.empty()) {
    throwOneDrive("final_visible.onedrive.store_config_missing", "The OneDrive sign-in configuration is missing.");
  }
}

void SignInStore::checkLinks() const {
  const platform::PathLinkState state = platform::pathLinkState(file);
  if (state == platform::PathLinkState::link) {
    throwOneDrive("final_visible.onedrive.store_path_link", "The OneDrive sign-in needs a local path without links.");
  }
  if (state == platform::PathLinkState::unexamined) {
    throwOneDrive("final_visible.onedrive.store_path_unchecked", "The OneDrive sign-in path could not be checked.");
  }
}

void SignInStore::checkPath() const {
  checkLinks();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throwOneDrive("final_visible.onedrive.store_path_not_file", "The OneDrive sign-in path is not a file.");
  }
}

std::optional<std::string> SignInStore::load() const {
  checkPath();
  if (!std::filesystem::exists(file)) return std::nullopt;
  platform::FileRead read = platform::readBoundedFile(file, platform::FileKind::cloudRecord);
  if (read.fault == platform::FileFault::tooLarge) {
    throwOneDrive("final_visible.onedrive.store_too_large", "The saved OneDrive sign-in is too large.");
  }
  if (!read) throwOneDrive("final_visible.onedrive.read_login", "The saved OneDrive sign-in could not be read.");
  Wiped sealed{std::move(read.bytes)};
  const std::string& blob = sealed.bytes;
  std::optional<std::string> opened = platform::unprotectData(blob, keyFileOf(file));
  if (!opened) {
    throwOneDrive("final_visible.onedrive.decrypt_login",
                  "The saved OneDrive sign-in could not be decrypted. Please sign in again.");
  }
  Wiped plain{std::move(*opened)};
  platform::wipeBytes(*opened);
  return storedSecret(plain.bytes, clientId);
}

void wipeTexts(nlohmann::json& document) noexcept {
  if (document.is_string()) {
    platform::wipeBytes(document.get_ref<std::string&>());
  } else if (document.is_structured()) {
    for (nlohmann::json& inner : document) wipeTexts(inner);
  }
}

std::string storedSecret(const std::string& plain, const std::string& clientId) {
  nlohmann::json stored = secretJsonText(plain);
  // The parsed copy holds the secret too: its texts are wiped on every path, as the sealed bytes are.
  const WipedDocument wiped{stored};
  if (requireString(stored, "client_id") != clientId) {
    throwOneDrive("final_visible.onedrive.store_other_registration",
                  "The saved OneDrive sign-in belongs to another app registration.");
  }
  return requireString(stored, "refresh_token");
}

void SignInStore::save(const std::string& secret) const {
  if (secret.empty() || secret.size() > kSecretLimit) {
    throwOneDrive("final_visible.onedrive.store_secret_invalid", "The OneDrive sign-in is invalid.");
  }
  Wiped plain;
  try {
    nlohmann::json document{{"client_id", clientId}, {"refresh_token", secret}};
    const WipedDocument wiped{document};
    plain.bytes = dumpWithoutCopies(document, clientId.size() + secret.size());
  } catch (const nlohmann::json::exception&) {
    throwOneDrive("final_visible.onedrive.store_secret_invalid", "The OneDrive sign-in is invalid.");
  }
  checkLinks();
  // The same rule as the game's own sign-in: a private folder, no folder where the file belongs, and a damaged or
  // unsafe key replaced (the sign-in sealed under it is lost with it, and replaced by this one).
  const platform::SealedPlace place = platform::readySealedPlace(file, keyFileOf(file));
  if (place.state == platform::SealedPlaceState::folderUnusable) {
    throwOneDrive("final_visible.onedrive.save_login", "The OneDrive sign-in could not be saved.");
  }
  checkPath();
  std::optional<std::string> sealed;
  if (place.state == platform::SealedPlaceState::ready) {
    sealed = platform::protectDataWithKey(plain.bytes, kDescription, place.key.bytes);
  }
  platform::wipeBytes(plain.bytes);
  if (!sealed) throwOneDrive("final_visible.onedrive.encrypt_login", "The OneDrive sign-in could not be encrypted.");
  Wiped blob{std::move(*sealed)};

  // The lock tells a save in progress from the leftover of one that was interrupted: only a live holder is busy.
  platform::FileLock lock;
  const platform::FileLock::Outcome locked = lock.acquire(besideFile(file, ".lock"));
  if (locked == platform::FileLock::Outcome::busy) {
    throwOneDrive("final_visible.onedrive.login_busy", "The OneDrive sign-in store is currently in use.");
  }
  if (locked != platform::FileLock::Outcome::locked) {
    throwOneDrive("final_visible.onedrive.save_login", "The OneDrive sign-in could not be saved.");
  }
  const std::filesystem::path temporary = besideFile(file, ".tmp");
  const std::filesystem::path payload = temporary / "payload";
  std::error_code ignored;
  std::filesystem::remove_all(temporary, ignored);
  if (const std::error_code made = platform::makeFolder(temporary)) {
    if (made == std::errc::file_exists) {
      throwOneDrive("final_visible.onedrive.login_busy", "The OneDrive sign-in store is currently in use.");
    }
    throw std::filesystem::filesystem_error("sign-in store", temporary, made);
  }
  try {
    if (platform::writeWholeFile(payload, blob.bytes) || platform::flushFile(payload)) {
      throwOneDrive("final_visible.onedrive.save_login", "The OneDrive sign-in could not be saved.");
    }
    checkPath();
    if (!platform::replaceFileDurably(payload, file)) {
      throwOneDrive("final_visible.onedrive.replace_login", "The OneDrive sign-in could not be safely replaced.");
    }
  } catch (...) {
    platform::removeFile(payload);
    std::filesystem::remove_all(temporary, ignored);
    throw;
  }
  platform::removeFolder(temporary);
}

bool SignInStore::dropUnusable() const noexcept {
  try {
    if (platform::pathLinkState(file) != platform::PathLinkState::none) return false;
    if (platform::readUserKey(keyFileOf(file)).state == platform::UserKeyState::unreadable) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return false;
    return std::filesystem::remove(file, error) && !error;
  } catch (...) {
    return false;
  }
}

void SignInStore::remove() const {
  checkPath();
  std::error_code error;
  std::filesystem::remove(file, error);
  if (error) throw std::filesystem::filesystem_error("sign-in store", file, error);
}

}  // namespace yorl::onedrive
