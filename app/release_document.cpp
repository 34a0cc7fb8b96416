// Reading release documents under their size, depth and field rules.
#include "app/release_document.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/file_refusal_words.h"
#include "platform/bounded_file.h"

namespace yorl {

namespace {

constexpr std::size_t kDocumentLimit = platform::fileBound(platform::FileKind::releaseDocument);
constexpr int kDepthKept = 8;
constexpr std::uint64_t kInstallerLimit = 536870912;

bool isLowerHex64(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A JSON integer without sign or fraction; 1.0 counts as a fraction.
std::optional<std::uint64_t> unsignedInteger(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  }
  return std::nullopt;
}

// Looser than the rule for `publishedAt`: 1 and 1.0 both pass. An unsigned value beyond the int64
// range turns negative in the conversion and so cannot pass for 1.
bool isSchemaOne(const nlohmann::json& value) {
  if (value.is_number_integer() || value.is_number_unsigned()) return value.get<std::int64_t>() == 1;
  return value.is_number_float() && value.get<double>() == 1.0;
}

}  // namespace

std::optional<nlohmann::json> metadata(std::string_view text) {
  // Tested before parsing, so an oversized text costs no parse.
  if (text.empty() || text.size() > kDocumentLimit) return std::nullopt;
  nlohmann::json document;
  try {
    // Values nested deeper than eight levels are dropped while reading.
    BoundedJsonParser parser(
        text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= kDepthKept; }, false,
        false);
    parser.parse(true, document);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  // The lookups by key here and in the callers need an object; an array, a bare number or null
  // ends here.
  if (!document.is_object()) return std::nullopt;
  const auto schema = document.find("schema");
  const auto release = document.find("release");
  const auto published = document.find("publishedAt");
  if (schema == document.end() || !isSchemaOne(*schema)) return std::nullopt;
  if (release == document.end() || !isLowerHex64(*release)) return std::nullopt;
  if (published == document.end()) return std::nullopt;
  const std::optional<std::uint64_t> time = unsignedInteger(*published);
  if (!time || *time == 0) return std::nullopt;
  return document;
}

// An invalid document on either side gives false, so a missing local document, read as an empty
// text, reports no newer release.
bool isNewerRelease(std::string_view local, std::string_view remote) {
  const std::optional<nlohmann::json> mine = metadata(local);
  const std::optional<nlohmann::json> theirs = metadata(remote);
  if (!mine || !theirs) return false;
  if ((*mine)["release"] == (*theirs)["release"]) return false;
  // `metadata` has proved both members present and unsigned, so the lookups and dereferences hold;
  // a looser check there would make them undefined behaviour. Local 100 and remote 200 give true;
  // equal times give false even with different releases.
  return *unsignedInteger((*mine)["publishedAt"]) < *unsignedInteger((*theirs)["publishedAt"]);
}

InstallerFacts installerFacts(std::string_view text) {
  const std::optional<nlohmann::json> document = metadata(text);
  if (!document || !document->contains("installer")) throw std::runtime_error("Missing installer metadata");
  const nlohmann::json& installer = (*document)["installer"];
  // The order matters: operator[] on a const object needs the key to exist, so contains comes
  // first. This step checks types and the next one values: a size of 1.5 fails here, a size of 1
  // or an upper-case digest fails below.
  if (!installer.is_object() || !installer.contains("size") || !installer.contains("sha256") ||
      !unsignedInteger(installer["size"]) || !installer["sha256"].is_string()) {
    throw std::runtime_error("Invalid installer metadata");
  }
  const std::uint64_t size = *unsignedInteger(installer["size"]);
  if (size < 2 || size > kInstallerLimit || !isLowerHex64(installer["sha256"])) {
    throw std::runtime_error("Invalid installer size or digest");
  }
  return {size, installer["sha256"].get<std::string>()};
}

std::string readReleaseDocument(const std::filesystem::path& file, std::optional<LocalizedMessage>* refusal) {
  platform::FileRead read = platform::readBoundedFile(file, platform::FileKind::releaseDocument);
  // In any other case `refusal` keeps what the caller had in it, so a caller that tests it
  // afterwards must pass it in empty.
  if (!read && refusal != nullptr && isFileRefusal(read.fault)) {
    LocalizedMessage notice;
    notice.key = "windows.update.release_refused";
    notice.fallback = "{refusal} There is no update information.";
    // The argument's name must match the {refusal} placeholder of the fallback text, which the
    // nested message fills.
    notice.nestedArguments["refusal"] = std::make_shared<const LocalizedMessage>(fileRefusalText(file, read));
    *refusal = std::move(notice);
  }
  // A member of a local is not moved implicitly on return; without std::move the text would be
  // copied. The notice has to be built before this, while `read` is still whole.
  return std::move(read.bytes);
}

}  // namespace yorl
