// Secrets sealed for the current user, standing for the system's data protection: AES-256-GCM under a key file that
// only the user may read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace yorl::platform {

// The blob that holds `plain` with its description, sealed under the key in `keyFile`; the key (and its folder) is
// made on first use, readable by its owner only. Nothing when sealing fails.
std::optional<std::string> protectData(std::string_view plain, std::string_view description,
                                       const std::filesystem::path& keyFile) noexcept;
// The plain bytes of a blob sealed under that key. Nothing when the key is missing, readable by others or not ours,
// or the blob is empty, damaged or sealed under another key.
std::optional<std::string> unprotectData(std::string_view blob, const std::filesystem::path& keyFile) noexcept;
// Overwrites the bytes with zeros in a way the compiler keeps, then empties the text.
void wipeBytes(std::string& bytes) noexcept;

}  // namespace yorl::platform
