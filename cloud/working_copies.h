// Where the cloud saves of each OneDrive account are kept on this device: one folder per account, named by its ids.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "saves/slot_transaction.h"

namespace yorl {

// The name of an account's working-copies folder: the SHA-256 of its length-prefixed client, drive and folder ids.
std::string workingCopiesKey(const std::string& clientId, const std::string& driveId, const std::string& appFolderId);

// The folder of that account's working copies under the OneDrive data folder; its slots are laid out like the local
// ones.
std::filesystem::path workingCopiesFolder(const std::filesystem::path& cloudFolder, const std::string& clientId,
                                          const std::string& driveId, const std::string& appFolderId);

// One working copy kept on this device: its account folder, slot and file, and its content when it could be read.
struct DeviceCopy {
  std::filesystem::path account;
  int slot = 0;
  std::filesystem::path file;
  std::optional<SaveFileVersion> version;
};

// The working copies under "working-copies" of the OneDrive data folder: account folders named by 64 lower-case
// hexadecimal digits in listing order, slot order within each; nothing when the folder is missing. A slot file that
// cannot be read is listed without content; a folder that cannot be walked throws.
std::vector<DeviceCopy> listDeviceCopies(const std::filesystem::path& cloudFolder);

}  // namespace yorl
