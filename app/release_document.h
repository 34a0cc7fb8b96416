// The release document of the update check: its validity rules, the newer-release comparison and the installer facts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/localized_message.h"

namespace yorl {

// The JSON object of a valid release document (1 to 4096 bytes, "schema" 1, a 64-digit
// lower-case hexadecimal "release", a positive integer "publishedAt"); nothing otherwise.
std::optional<nlohmann::json> metadata(std::string_view text);

// Both texts are valid release documents with different releases, and the local one was
// published before the remote one.
bool isNewerRelease(std::string_view local, std::string_view remote);

// The program folder's release document read through the bounded reader: its text, or empty when the file is missing
// or refused. A refusal (not a regular file, larger than a release document can be) is logged once by the reader, and
// `refusal`, when given, receives the player's notice that names the file and says there is no update information.
std::string readReleaseDocument(const std::filesystem::path& file, std::optional<LocalizedMessage>* refusal = nullptr);

struct InstallerFacts {
  std::uint64_t size = 0;
  std::string sha256;
};

// The "installer" member of a valid release document; throws std::runtime_error "Missing
// installer metadata", "Invalid installer metadata" or "Invalid installer size or digest".
InstallerFacts installerFacts(std::string_view text);

}  // namespace yorl
