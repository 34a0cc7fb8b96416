// The release document of the update check: its validity rules, the newer-release comparison and the installer facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace yorl {

// The JSON object of a valid release document (1 to 4096 bytes, "schema" 1, a 64-digit
// lower-case hexadecimal "release", a positive integer "publishedAt"); nothing otherwise.
std::optional<nlohmann::json> metadata(std::string_view text);

// Both texts are valid release documents with different releases, and the local one was
// published before the remote one.
bool isNewerRelease(std::string_view local, std::string_view remote);

struct InstallerFacts {
  std::uint64_t size = 0;
  std::string sha256;
};

// The "installer" member of a valid release document; throws std::runtime_error "Missing
// installer metadata", "Invalid installer metadata" or "Invalid installer size or digest".
InstallerFacts installerFacts(std::string_view text);

}  // namespace yorl
