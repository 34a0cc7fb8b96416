// Reading single fields (names, map, progress flags) from stored save bytes of either format without loading them.
#include "saves/stored_save_fields.h"

#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/localized_text.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"

namespace yorl {
namespace {

// Upper bound for the entry count a text save states: 260059 passes, 260060 is refused before any
// memory is reserved for the entries.
constexpr std::uint64_t kLegacyEntryLimit = 260059;
constexpr std::uint64_t kDefeatedLimit = 10000;
constexpr std::string_view kSaveNamePrefix = "metadata:save-name:";

[[noreturn]] void refuse(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

// The stream's position, or the end of the bytes when the stream stopped there; else none.
bool streamPosition(std::istringstream& in, std::size_t size, std::size_t& position) {
  // tellg gives -1 once the stream has failed, and asking at the end of the bytes counts as a
  // failure. That is why the end-of-file case below is looked at separately and reported as the
  // size.
  const auto at = in.tellg();
  if (at != std::istringstream::pos_type(-1)) {
    position = static_cast<std::size_t>(at);
    return true;
  }
  if (in.eof()) {
    position = size;
    return true;
  }
  return false;
}

// Accepts a decimal number that fits 32 unsigned bits, with any number of leading zeros and no
// sign. It works on the text, so a very long word cannot overflow.
bool isIdentityWord(const std::string& word) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
  const std::size_t first = word.find_first_not_of('0');
  if (first == std::string::npos) return true;
  const std::string_view digits = std::string_view(word).substr(first);
  // With equal lengths, text order is number order, so ten digits can be compared as text:
  // "4294967295" passes, "4294967296" does not, and "0004294967295" passes because its zeros were
  // cut off.
  return digits.size() < 10 || (digits.size() == 10 && digits <= "4294967295");
}

// Scans the header and leaves the stream behind the last progress entry.
LegacySaveHeader scanHeader(std::string_view bytes, std::istringstream& in) {
  if (bytes.size() > kSaveByteLimit) refuse("persistence.save.large", "The save exceeds 16 MiB.");
  std::string word;
  int generation = 0;
  if (!(in >> word >> generation) || word != "YORL_SAVE" || generation != 9) {
    refuse("persistence.name.header", "The save header cannot be read to retrieve its name.");
  }
  LegacySaveHeader header;
  in >> std::quoted(header.map);
  // These numbers are read only to move past them. A failed read makes the later ones do nothing,
  // so the single stream check after the identity covers them all.
  for (int field = 0; field < 13; ++field) {
    long long ignored = 0;
    in >> ignored;
  }
  std::string identity;
  int hatchCounter = 0;
  in >> identity >> hatchCounter;
  // A header cut short is reported as incomplete rather than as a bad identity read from nothing.
  if (!in) refuse("persistence.name.header_incomplete", "The save header is incomplete.");
  if (!isIdentityWord(identity) || hatchCounter < 0 || hatchCounter > 254) {
    throw std::runtime_error("Invalid native save identity");
  }
  in >> std::ws;
  // White space was skipped first, so countOffset is the first character of the number itself. A
  // stored -1 wraps to a huge unsigned value and fails the limit.
  unsigned long long count = 0;
  if (!streamPosition(in, bytes.size(), header.countOffset) || !(in >> count) || count > kLegacyEntryLimit) {
    refuse("persistence.name.flag_count", "The number of progress entries is invalid.");
  }
  header.entries.reserve(static_cast<std::size_t>(count));
  for (unsigned long long index = 0; index < count; ++index) {
    in >> std::ws;
    std::size_t start = 0;
    LegacySaveHeader::Entry entry;
    // When fewer entries follow than the count states, the position equals the size and the save
    // is refused as incomplete.
    const bool started = streamPosition(in, bytes.size(), start) && start < bytes.size();
    // std::quoted removes the quotes and escapes; an entry without an opening quote is read as a
    // plain word up to the next white space.
    if (!started || !(in >> std::quoted(entry.text))) {
      refuse("persistence.name.flags_incomplete", "The progress entries are incomplete.");
    }
    std::size_t end = 0;
    if (!streamPosition(in, bytes.size(), end))
      refuse("persistence.name.flag_read", "A progress entry could not be read.");
    // A bad save name inside an entry makes the whole scan throw, not just that entry.
    if (entry.text.starts_with(kSaveNamePrefix))
      validateSaveName(std::string_view(entry.text).substr(kSaveNamePrefix.size()));
    // The slice runs from the first character of the entry to just behind its last, so text of
    // three characters, a"b, has the six raw characters "a\"b".
    entry.raw = std::string(bytes.substr(start, end - start));
    header.entries.push_back(std::move(entry));
  }
  if (!streamPosition(in, bytes.size(), header.endOffset)) {
    refuse("persistence.name.flags_read", "The progress entries could not be read.");
  }
  return header;
}

// A missing key gives an empty list. A value that is not an array, or an element that is not a
// string, throws the JSON library's type error.
std::vector<std::string> stringArray(const nlohmann::json& data, const char* name) {
  std::vector<std::string> values;
  const auto found = data.find(name);
  if (found == data.end()) return values;
  for (const auto& value : found->get_ref<const nlohmann::json::array_t&>()) values.push_back(value.get<std::string>());
  return values;
}

}  // namespace

bool isJsonSaveBytes(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of("\t\n\r ");
  return first != std::string_view::npos && bytes[first] == '{';
}

// The stream reads a copy, but its offsets count from the same first byte, so they fit the
// caller's bytes too.
LegacySaveHeader scanLegacySaveHeader(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  return scanHeader(bytes, in);
}

namespace storedSave {

nlohmann::json parseDocument(std::string_view bytes) {
  return parseBoundedJson(bytes.data(), bytes.data() + bytes.size(), kSaveInputPolicy);
}

void requireKnownDocument(const SaveEnvelope& envelope) {
  bool known = envelope.unknownReadCapabilities.empty() && envelope.unknownWriteCapabilities.empty();
  // One unknown section name is enough to refuse the document.
  for (const auto& [name, section] : envelope.sections) known = known && isKnownSaveSection(name);
  if (!known) throw std::invalid_argument("Unsupported save metadata contract");
}

SaveEnvelope parseKnownDocument(std::string_view bytes) {
  SaveEnvelope envelope = parseSaveJson(bytes);
  requireKnownDocument(envelope);
  return envelope;
}

SaveEnvelope parseKnownEnvelope(std::string_view bytes, KeptData kept) {
  if (const std::optional<std::string> cut = skimSaveText(bytes, kept)) return parseKnownDocument(*cut);
  return parseKnownDocument(bytes);
}

// The journey section and its map are required, and at() throws without them; flags and defeated
// may be missing and are then empty.
Progress readDocumentProgress(const SaveEnvelope& document) {
  Progress progress;
  const nlohmann::json& journey = document.sections.at("journey").data;
  progress.map = journey.at("map").get<std::string>();
  progress.flags = stringArray(journey, "flags");
  progress.defeated = stringArray(journey, "defeated");
  return progress;
}

Progress readProgress(std::string_view bytes) {
  if (isJsonSaveBytes(bytes)) return readDocumentProgress(parseKnownDocument(bytes));
  Progress progress;
  std::istringstream in{std::string(bytes)};
  // The same stream is read on after this: scanHeader stops behind the last progress entry, where
  // the number of defeated trainers comes next.
  LegacySaveHeader header = scanHeader(bytes, in);
  progress.map = std::move(header.map);
  for (auto& entry : header.entries) progress.flags.push_back(std::move(entry.text));
  unsigned long long count = 0;
  if (!(in >> count) || count > kDefeatedLimit) throw std::runtime_error("Truncated or invalid save");
  for (unsigned long long index = 0; index < count; ++index) {
    std::string trainer;
    if (!(in >> std::quoted(trainer))) throw std::runtime_error("Truncated or invalid save");
    progress.defeated.push_back(std::move(trainer));
  }
  return progress;
}

}  // namespace storedSave
}  // namespace yorl
