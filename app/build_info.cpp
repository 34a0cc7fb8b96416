// The build record between its markers, and the client metadata that combines it with the release document.
#include "app/build_info.h"

#include <nlohmann/json.hpp>

#include "app/build_record_text.h"

#include "core/bounded_json.h"
#include "online/room_protocol.h"
#include "platform/program_folders.h"

namespace yorl {

namespace {

#include "build_record.inc"

// 10000-01-01 00:00 UTC: every publication date up to the end of the year 9999 is accepted.
constexpr std::uint64_t kPublishedLimit = 253402300800ULL;

// Each inner pair begins with a string, so the library builds a JSON object here, not an array.
nlohmann::json compatibility() {
  return {{"mechanics", 9}, {"network", 22}, {"roster", 6}, {"save", 10}, {"scriptApi", 8}, {"world", 31}};
}

}  // namespace

// sizeof counts the whole array, so kBuildRecord must stay an array and not become a pointer; its
// last byte is left out. Without a complete record the result is empty.
std::string buildInfoText() { return buildInfoFromBytes(std::string_view(kBuildRecord, sizeof(kBuildRecord) - 1)); }

std::filesystem::path releaseDocumentPath() { return platform::programFolder() / "release.json"; }

bool isReleaseIdentity(std::string_view release) {
  // The length test also turns away an empty text, which the loop below would accept.
  if (release.size() != 16 && release.size() != 64) return false;
  for (const char c : release) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string clientMetadataJson(std::string_view platform, std::string_view releaseText, std::string_view language) {
  return clientMetadataJson(buildInfoText(), platform, releaseText, language);
}

std::string clientMetadataJson(std::string_view record, std::string_view platform, std::string_view releaseText,
                               std::string_view language) {
  // An empty or malformed record throws here, and a record without one of the four names read
  // below throws from at(), so a broken build record never yields a partial document.
  const nlohmann::json build = nlohmann::json::parse(record);
  nlohmann::json metadata = {{"schema", 1},
                             {"platform", platform},
                             {"coreId", build.at("coreId")},
                             {"sourceRevision", build.at("sourceRevision")},
                             {"sourceModified", build.at("sourceModified")},
                             {"sourceDate", build.at("sourceDate")},
                             {"packageId", ""},
                             {"publishedAt", 0},
                             {"packageStatus", "missing"},
                             {"language", language},
                             {"compatibility", compatibility()}};
  if (!releaseText.empty() && releaseText.size() <= kReleaseTextLimit) {
    // Set before parsing, so a text that was read but does not fit reports "mismatch" with the
    // empty packageId and the zero publishedAt from above.
    metadata["packageStatus"] = "mismatch";
    const nlohmann::json release = parseBoundedJson(releaseText, nullptr, false, false);
    // The replace handler writes U+FFFD for invalid UTF-8, for instance in the language, where the
    // default one would throw.
    if (!release.is_object()) return metadata.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Indexing a const object by an absent name is undefined, hence contains() first; an absent
    // coreId is compared as null.
    const nlohmann::json core = release.contains("coreId") ? release["coreId"] : nlohmann::json();
    const auto identity = release.find("release");
    const auto published = release.find("publishedAt");
    // The type tests must precede the reads, which throw on a wrong type. A publishedAt of
    // 253402300799 passes, while 253402300800, -1, 1.5 or "1" leaves the mismatch.
    const bool matched =
        core == build.at("coreId") && identity != release.end() && identity->is_string() &&
        published != release.end() &&
        (published->is_number_unsigned() || (published->is_number_integer() && published->get<std::int64_t>() >= 0)) &&
        published->get<std::uint64_t>() < kPublishedLimit && isReleaseIdentity(identity->get_ref<const std::string&>());
    if (matched) {
      metadata["packageId"] = *identity;
      metadata["publishedAt"] = *published;
      metadata["packageStatus"] = "matched";
    }
  }
  // nlohmann's object keeps its names in byte order, so the compact dump is the document.
  return metadata.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Taken from the room protocol, so a number changed in compatibility() does not change here.
nlohmann::json clientCapabilities() { return roomCompatibilityContract(); }

}  // namespace yorl
