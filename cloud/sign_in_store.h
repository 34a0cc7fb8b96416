// The protected sign-in file: one secret sealed for the current user together with the registration it belongs to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace yorl::onedrive {

// The OneDrive refresh token lives in "auth.bin" with the client identifier as registration. The sealing key lives
// beside the file ("auth.key" for "auth.bin"); a save holds "auth.bin.lock" and writes through "auth.bin.tmp".
class SignInStore {
 public:
  // Both must be non-empty.
  SignInStore(std::filesystem::path file, std::string clientId);

  // Nothing when no file exists, else the stored secret.
  std::optional<std::string> load() const;
  // Replaces the file durably, under the same place rule as the game's own sign-in file: the folder private
  // whatever the umask, a folder standing where the file belongs cleared, and a damaged or unsafe key replaced. A
  // temporary folder left by an interrupted save is cleared first; a save running elsewhere makes this one fail as
  // busy.
  void save(const std::string& secret) const;
  // Deletes the file; a missing file is no failure.
  void remove() const;
  // After a failed load: deletes a stored sign-in that can never be opened again, so that it fails only once. A
  // sign-in whose key could not be read this time, or whose path runs through a link, is kept. True when the file
  // was deleted.
  bool dropUnusable() const noexcept;
  // No part of the path may be a link, and what stands at it must be a regular file.
  void checkPath() const;
  // No part of the path may be a link.
  void checkLinks() const;

  std::filesystem::path file;
  std::string clientId;
};

// The refresh token in the opened plaintext of a sign-in file of that registration; the parsed copy of the
// plaintext is wiped before this returns or throws.
std::string storedSecret(const std::string& plain, const std::string& clientId);
// Overwrites every text of a parsed document with zeros, at any depth, and empties it.
void wipeTexts(nlohmann::json& document) noexcept;

}  // namespace yorl::onedrive
