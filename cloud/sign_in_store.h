// The protected sign-in file: one secret sealed for the current user together with the registration it belongs to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace yorl::onedrive {

// The OneDrive refresh token lives in "auth.bin" with the client identifier as registration. The sealing key lives
// beside the file ("auth.key" for "auth.bin"); a save holds "auth.bin.lock" and writes through "auth.bin.tmp".
class SignInStore {
 public:
  // Both must be non-empty.
  SignInStore(std::filesystem::path file, std::string clientId);

  // Nothing when no file exists, else the stored secret.
  std::optional<std::string> load() const;
  // Replaces the file durably. A temporary folder left by an interrupted save is cleared first; a save running
  // elsewhere makes this one fail as busy.
  void save(const std::string& secret) const;
  // Deletes the file; a missing file is no failure.
  void remove() const;
  // No part of the path may be a link, and what stands at it must be a regular file.
  void checkPath() const;

  std::filesystem::path file;
  std::string clientId;
};

}  // namespace yorl::onedrive
