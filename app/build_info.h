// The embedded build record, the release document beside the program and the client metadata built from both.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace yorl {

// The most bytes of a release document that count; a longer one counts as missing.
inline constexpr std::size_t kReleaseTextLimit = 4096;
// The platform name this program reports in its client metadata.
inline constexpr const char* kClientPlatform = "linux";

// The build record's JSON text, without its markers.
std::string buildInfoText();

// "release.json" in the folder of the running program.
std::filesystem::path releaseDocumentPath();

// The client metadata document (compact, names in byte order) for a platform, the release
// document's text (empty when there is none) and a language code.
std::string clientMetadataJson(std::string_view platform, std::string_view releaseText, std::string_view language);
// The same over an explicit build record (for tools and tests).
std::string clientMetadataJson(std::string_view record, std::string_view platform, std::string_view releaseText,
                               std::string_view language);

// The compatibility numbers the room connection sends and checks.
nlohmann::json clientCapabilities();

// Whether a release identity has the accepted form: 16 or 64 lower-case hexadecimal digits.
bool isReleaseIdentity(std::string_view release);

}  // namespace yorl
