// The per-account cloud metadata document and its revision record cache: strict reading, canonical compact writing,
// a lock that never waits, a compare-and-swap on the change counter and a durable replace.
#include "cloud/cloud_metadata.h"

#include <array>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "core/bounded_json.h"
#include "core/localized_text.h"
#include "platform/bounded_file.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/path_links.h"

namespace yorl {

namespace {

// Upper bounds for what is read and written: the first four after this one count bytes or entries,
// and every comparison against them is a strict "greater than", so a value exactly at its limit is
// still accepted.
constexpr std::size_t kMetadataNamespaceLimit = 8192;
constexpr std::size_t kMetadataSaveLimit = 16777216;
// The Base64 length of the largest save: 16777216 bytes fill 5592406 groups of three, the last one
// partly, and each group takes four characters, which makes 22369624. Change it together with
// kMetadataSaveLimit.
constexpr std::size_t kBase64Limit = 22369624;
constexpr std::size_t kRecordEntryLimit = 10000;
constexpr std::size_t kRecordTextLimit = 8192;
constexpr std::size_t kRecordTotalLimit = 16777216;
// The documents written here nest three levels (object, array, entry) and the records cache two,
// so both depth bounds leave room and stop a hostile or broken file early in the parse.
constexpr int kDocumentDepthLimit = 16;
constexpr int kRecordsDepthLimit = 8;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every refusal in this file's own words ends here. The checks below use a value right after
// testing it, for example an iterator compared with end(), and so depend on this never returning.
[[noreturn]] void fail(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

// The metadata errors that the player sees in German word for word carry their own keys.
[[noreturn]] void formatDamaged() {
  fail("final_visible.metadata.format_damaged", "The cloud metadata format is damaged.");
}
// Told when the JSON could be parsed but its top-level members are absent, of the wrong type or
// out of range. formatDamaged stands for the JSON library's own exceptions instead, such as a
// missing member inside an outbox entry.
[[noreturn]] void formatInvalid() {
  fail("final_visible.metadata.format_invalid", "The cloud metadata format is invalid.");
}
[[noreturn]] void outboxSlotInvalid() {
  fail("final_visible.metadata.outbox_slot", "The cloud outbox slot is invalid.");
}
[[noreturn]] void outboxSizeInvalid() {
  fail("final_visible.metadata.outbox_size", "The cloud outbox size is invalid.");
}
[[noreturn]] void outboxDataInvalid() {
  fail("final_visible.metadata.outbox_data", "The cloud outbox data is invalid.");
}
[[noreturn]] void outboxEntryInvalid() {
  fail("final_visible.metadata.outbox_entry", "The cloud outbox entry is invalid.");
}
[[noreturn]] void installInvalid() {
  fail("final_visible.metadata.install_invalid", "The cloud installation order is invalid.");
}
[[noreturn]] void recordsDamaged() {
  fail("final_visible.metadata.records_damaged", "The cloud revision cache is damaged.");
}
[[noreturn]] void recordsTooLarge() {
  fail("final_visible.metadata.records_too_large", "The cloud revision cache is too large.");
}

// Exactly 64 lower-case hexadecimal digits. An upper-case digest is refused rather than folded,
// because digests are compared as plain text.
bool isMetadataDigest(const std::string& text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The digest form check the revision model makes: a malformed digest is a revision error.
void checkDigests(const std::optional<std::string>& first, const std::optional<std::string>& second) {
  // The classification itself is dropped; the call is made for the exception it throws.
  classifyCloudSlot(first, second, {});
}

// Appends to the file name itself: "k.json" with ".lock" becomes "k.json.lock". The operator /
// would make a child path, and replacing the extension would lose the ".json".
std::filesystem::path besideFile(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// The whole file through the bounded reader, each fault told in the metadata's own words.
std::string readBounded(const std::filesystem::path& file, std::uint64_t limit, void (*tooLarge)(),
                        void (*unreadable)(), void (*incomplete)()) {
  // The three handlers must throw. One that returned would let the code fall through to the next
  // test and in the end report the wrong fault.
  platform::FileRead read = platform::readBoundedFile(file, platform::FileKind::cloudMetadata, limit);
  if (read.fault == platform::FileFault::tooLarge) tooLarge();
  if (read.fault == platform::FileFault::changed || read.fault == platform::FileFault::quit) incomplete();
  // Each of those throws; what is left is a file that could not be opened or read.
  if (!read) unreadable();
  return std::move(read.bytes);
}

// The guard runs during parsing, so a text nested too deeply is given up at the first level beyond
// the limit instead of after the whole tree was built. It returns true throughout, which keeps
// every parsed value.
nlohmann::json parseWithDepth(const std::string& text, int depthLimit, void (*tooDeep)()) {
  const BoundedJsonParser::Callback guard = [depthLimit, tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                  nlohmann::json&) {
    if (depth > depthLimit) tooDeep();
    return true;
  };
  return parseBoundedJson(std::string_view(text), guard, true, false);
}

// Compact, members in ascending byte order, UTF-8 unescaped; a text that is not UTF-8 fails.
std::string canonical(const nlohmann::json& value) { return value.dump(-1, ' ', false); }

// JSON null is the absent value. Anything else must be a string; a number or an object makes get
// throw, which readCloudMetadataText turns into the "damaged" message.
std::optional<std::string> readOptionalText(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

// The JSON library stores a non-negative integer as unsigned, a negative one as signed and one
// beyond 64 bits as floating point, so this one test refuses both -1 and 18446744073709551616.
bool isUnsignedInteger(const nlohmann::json& value) { return value.is_number_unsigned(); }

// Turns the parsed document into a row, checking types and ranges only; digests, duplicate slots
// and the match between an entry and its record are left to CloudMetadataRow::validate. Missing or
// mistyped members inside entries are not tested one by one: at() and get() throw, and the caller
// translates that.
CloudMetadataRow rowFromDocument(const nlohmann::json& document, const std::string& accountNamespace) {
  if (!document.is_object()) formatInvalid();
  const auto version = document.find("version");
  const auto name = document.find("namespace");
  const auto revision = document.find("revision");
  const auto baselines = document.find("baselines");
  const auto outbox = document.find("outbox");
  const auto end = document.end();
  if (version == end || !version->is_number_integer() || *version != 1) formatInvalid();
  // The file name is just a hash of the namespace, so the full text is compared here: a file
  // copied or renamed from another account is refused instead of lending its baselines to this
  // one.
  if (name == end || !name->is_string() || name->get_ref<const std::string&>() != accountNamespace) formatInvalid();
  if (revision == end || !isUnsignedInteger(*revision)) formatInvalid();
  if (baselines == end || !baselines->is_array() || baselines->size() != 5) formatInvalid();
  if (outbox == end || !outbox->is_array() || outbox->size() > 5) formatInvalid();

  CloudMetadataRow row;
  row.revision = revision->get<std::uint64_t>();
  for (std::size_t slot = 0; slot < 5; ++slot) row.baselines[slot] = readOptionalText((*baselines)[slot]);
  for (const nlohmann::json& object : *outbox) {
    const nlohmann::json& slot = object.at("slot");
    // The range is tested on the 64-bit value before the narrowing cast below. A slot of
    // 4294967296 would otherwise become 0 and pass.
    if (!slot.is_number_integer() || !slot.is_number_unsigned() || slot.get<std::uint64_t>() > 4) outboxSlotInvalid();
    CloudOutboxEntry entry;
    entry.slot = static_cast<std::int32_t>(slot.get<std::uint64_t>());
    entry.baselineAfterPublish = readOptionalText(object.at("baselineAfterPublish"));
    entry.id = object.at("id").get<std::string>();
    // get_ref hands over the parsed string without copying it, which matters for a text of up to
    // 22 million characters.
    entry.bytes = decodeCloudBase64(object.at("bytes64").get_ref<const std::string&>());
    entry.record = object.at("record").get<std::string>();
    row.outbox.push_back(std::move(entry));
  }
  const auto installs = document.find("installs");
  // A document without "installs" is accepted and leaves the list empty, unlike "outbox", which
  // must be present. The writer puts the member in even when there are no orders.
  if (installs != end) {
    if (!installs->is_array() || installs->size() > 5) {
      fail("final_visible.metadata.installs_invalid", "The cloud installation orders are invalid.");
    }
    for (const nlohmann::json& object : *installs) {
      const nlohmann::json& slot = object.at("slot");
      // A wrong type gives the general installation message; an integer outside 0 to 4 gets the
      // slot message two lines on.
      if (!slot.is_number_integer() || !object.at("expectedExists").is_boolean()) installInvalid();
      if (!slot.is_number_unsigned() || slot.get<std::uint64_t>() > 4) {
        fail("final_visible.metadata.install_slot", "The cloud installation slot is invalid.");
      }
      CloudInstallIntent install;
      install.slot = static_cast<std::int32_t>(slot.get<std::uint64_t>());
      install.expectedDigest = readOptionalText(object.at("expectedDigest"));
      install.expectedExists = object.at("expectedExists").get<bool>();
      install.bytes = decodeCloudBase64(object.at("bytes64").get_ref<const std::string&>());
      install.digest = object.at("digest").get<std::string>();
      install.baseline = object.at("baseline").get<std::string>();
      install.expectedBaseline = readOptionalText(object.at("expectedBaseline"));
      row.installs.push_back(std::move(install));
    }
  }
  return row;
}

void requireRegularWithin(const std::filesystem::path& file, std::uint64_t limit, void (*refuse)()) {
  // Refuses by size before anything is read into memory. The bounded reader applies the same limit
  // again, since the file may grow between this look and the read. Call it after the existence
  // test: file_size throws for a file that is not there.
  if (!std::filesystem::is_regular_file(file) || std::filesystem::file_size(file) > limit) refuse();
}

}  // namespace

// Written by hand in the canonical form (members in ascending key order, compact): the Base64 texts of up to ten
// 16 MiB saves need no escaping and go in as they are; every other text is escaped by the JSON writer.
std::string cloudMetadataText(const std::string& accountNamespace, const CloudMetadataRow& row) {
  // Escaping goes through the JSON writer, which throws a JSON exception for text that is not
  // UTF-8; update turns that into its write error.
  const auto quoted = [](const std::string& text) { return canonical(nlohmann::json(text)); };
  const auto optionalQuoted = [&](const std::optional<std::string>& text) {
    return text ? quoted(*text) : std::string("null");
  };
  // The members must be written in ascending order by hand: baselines, installs, namespace,
  // outbox, revision, version, and likewise inside each entry. A new member belongs at its sorted
  // place, or the text no longer equals what canonical would give for the same document. An
  // account without any saves gives
  // {"baselines":[null,null,null,null,null],"installs":[],"namespace":"...","outbox":[],"revision":1,"version":1}.
  std::string text = "{\"baselines\":[";
  for (std::size_t slot = 0; slot < row.baselines.size(); ++slot) {
    if (slot > 0) text += ',';
    text += optionalQuoted(row.baselines[slot]);
  }
  text += "],\"installs\":[";
  for (std::size_t i = 0; i < row.installs.size(); ++i) {
    const CloudInstallIntent& install = row.installs[i];
    if (i > 0) text += ',';
    text += "{\"baseline\":" + quoted(install.baseline) + ",\"bytes64\":\"";
    text += encodeCloudBase64(install.bytes);
    text += "\",\"digest\":" + quoted(install.digest) +
            ",\"expectedBaseline\":" + optionalQuoted(install.expectedBaseline) +
            ",\"expectedDigest\":" + optionalQuoted(install.expectedDigest) +
            ",\"expectedExists\":" + (install.expectedExists ? "true" : "false") +
            ",\"slot\":" + std::to_string(install.slot) + "}";
  }
  text += "],\"namespace\":" + quoted(accountNamespace) + ",\"outbox\":[";
  for (std::size_t i = 0; i < row.outbox.size(); ++i) {
    const CloudOutboxEntry& entry = row.outbox[i];
    if (i > 0) text += ',';
    text += "{\"baselineAfterPublish\":" + optionalQuoted(entry.baselineAfterPublish) + ",\"bytes64\":\"";
    text += encodeCloudBase64(entry.bytes);
    text += "\",\"id\":" + quoted(entry.id) + ",\"record\":" + quoted(entry.record) +
            ",\"slot\":" + std::to_string(entry.slot) + "}";
  }
  text += "],\"revision\":" + std::to_string(row.revision) + ",\"version\":1}";
  return text;
}

// The rules that need more than one member at once. It runs after every read and before every
// write, so a row that breaks them is neither accepted from disk nor stored. It changes nothing
// and reports by throwing at the first broken rule.
void CloudMetadataRow::validate() const {
  if (installs.size() > 5)
    fail("final_visible.metadata.installs_count", "There are too many cloud installation orders.");
  std::set<std::int32_t> installSlots;
  for (const CloudInstallIntent& install : installs) {
    // The cast folds both bounds into one test: -1 becomes 4294967295 and fails "greater than 4".
    // insert reports false for a slot seen before, so each slot has at most one installation
    // order.
    if (static_cast<std::uint32_t>(install.slot) > 4 || !installSlots.insert(install.slot).second) installInvalid();
    // An order that expects an existing working copy must name its digest, and one that expects
    // none must not.
    if (install.expectedExists != install.expectedDigest.has_value()) installInvalid();
    if (install.bytes.empty() || install.bytes.size() > kMetadataSaveLimit) installInvalid();
    // The bytes are hashed again on each validation, so a save altered inside the metadata file is
    // noticed before it can be installed.
    if (onedrive::sha256(install.bytes) != install.digest) installInvalid();
    checkDigests(install.digest, install.baseline);
    checkDigests(install.expectedDigest, install.expectedBaseline);
  }
  if (outbox.size() > 5) fail("final_visible.metadata.outbox_count", "There are too many cloud outbox entries.");
  for (const std::optional<std::string>& baseline : baselines) checkDigests(baseline, std::nullopt);
  std::set<std::int32_t> outboxSlots;
  for (const CloudOutboxEntry& entry : outbox) {
    checkDigests(entry.baselineAfterPublish, std::nullopt);
    // The stored record is parsed again and must describe this very entry: same slot, same id and
    // the size of the bytes held beside it. The insert stands last in the condition, so a slot is
    // noted only once the other comparisons have passed.
    const CloudRevision record = readCloudManifest(entry.record);
    if (record.slot != entry.slot || record.id != entry.id || record.size != entry.bytes.size() ||
        !outboxSlots.insert(entry.slot).second) {
      outboxEntryInvalid();
    }
  }
}

std::string encodeCloudBase64(std::string_view bytes) {
  // Rounds up to whole groups and fills the text with '=', so the padding is in place before any
  // character is written: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. Empty input gives an empty
  // text.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  char* out = text.data();
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3, out += 4) {
    const std::uint32_t group = (in[at] << 16) | (in[at + 1] << 8) | in[at + 2];
    out[0] = kAlphabet[(group >> 18) & 63];
    out[1] = kAlphabet[(group >> 12) & 63];
    out[2] = kAlphabet[(group >> 6) & 63];
    out[3] = kAlphabet[group & 63];
  }
  const std::size_t rest = bytes.size() - at;
  if (rest > 0) {
    // One or two bytes are left over. The byte 0x4D gives the group 0x4D0000, whose top two
    // six-bit parts are 19 and 16: "TQ", followed by the two '=' already there.
    std::uint32_t group = in[at] << 16;
    if (rest == 2) group |= in[at + 1] << 8;
    out[0] = kAlphabet[(group >> 18) & 63];
    out[1] = kAlphabet[(group >> 12) & 63];
    if (rest == 2) out[2] = kAlphabet[(group >> 6) & 63];
  }
  return text;
}

// The strict inverse of encodeCloudBase64, used for outbox and installation bytes alike. It skips
// no white space and demands full padding; an empty text decodes to no bytes.
std::string decodeCloudBase64(std::string_view text) {
  if (text.size() > kBase64Limit || text.size() % 4 != 0) outboxSizeInvalid();
  // Saves of 16 MiB pass through here on every read: one table look-up per character.
  static const std::array<int, 256> table = [] {
    std::array<int, 256> made;
    // -1 marks every character outside the alphabet, '=' included, so padding in the first two
    // places of a group is refused by the sign test.
    made.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
      made[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return made;
  }();
  // The cast keeps a character above 127 from becoming a negative index where char is signed.
  const auto value = [](char c) { return table[static_cast<unsigned char>(c)]; };
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const int a = value(text[at]);
    const int b = value(text[at + 1]);
    const bool thirdPad = text[at + 2] == '=';
    const bool fourthPad = text[at + 3] == '=';
    const int c = thirdPad ? 0 : value(text[at + 2]);
    const int d = fourthPad ? 0 : value(text[at + 3]);
    // A padded third place requires a padded fourth: "TQ==" and "TWE=" pass, "TQ=A" does not.
    if (a < 0 || b < 0 || c < 0 || d < 0 || (thirdPad && !fourthPad)) outboxDataInvalid();
    // Padding may stand in the last group only; otherwise two joined texts such as "TQ==TQ=="
    // would decode as one.
    if (fourthPad && at + 4 != text.size()) outboxDataInvalid();
    const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
    bytes += static_cast<char>((group >> 16) & 0xff);
    if (!thirdPad) bytes += static_cast<char>((group >> 8) & 0xff);
    if (!fourthPad) bytes += static_cast<char>(group & 0xff);
  }
  // The length test at the top is not exact: a full 22369624 characters without padding decode to
  // 16777218 bytes, two over the limit.
  if (bytes.size() > kMetadataSaveLimit) outboxDataInvalid();
  // Only one text stands for a byte string: unused bits must be zero.
  if (encodeCloudBase64(bytes) != text) outboxDataInvalid();
  return bytes;
}

// Run on the map both after reading and before writing, so what writeRecords stores is within the
// limits the reader applies.
void validateRecordMap(const CloudRecordMap& records) {
  if (records.size() > kRecordEntryLimit) recordsTooLarge();
  std::size_t total = 0;
  for (const auto& [key, value] : records) {
    if (key.empty() || key.size() > kRecordTextLimit || value.empty() || value.size() > kRecordTextLimit) {
      fail("final_visible.metadata.records_invalid", "The cloud revision cache is invalid.");
    }
    // The sum is tested after every entry, and an entry adds at most 16384 bytes, so it cannot
    // overflow. With entries of full size the total is what ends the map: 1024 of them reach
    // exactly 16777216 and pass, the next one is refused, long before the entry limit.
    total += key.size() + value.size();
    if (total > kRecordTotalLimit) recordsTooLarge();
  }
}

// Each part is preceded by its length, so different triples never give the same text: ("ab", "c",
// "") becomes "2:ab1:c0:" and ("a", "bc", "") becomes "1:a2:bc0:". The result is stored in the
// documents and hashed into their file names, so changing the format would cut every account off
// from its existing files.
std::string cloudAccountNamespace(const std::string& client, const std::string& drive, const std::string& folder) {
  std::string result;
  for (const std::string* part : {&client, &drive, &folder}) {
    result += std::to_string(part->size());
    result += ':';
    result += *part;
  }
  return result;
}

std::filesystem::path FileCloudMetadataStore::configPath(const std::string& accountNamespace) const {
  if (directory.empty() || accountNamespace.empty() || accountNamespace.size() > kMetadataNamespaceLimit) {
    fail("final_visible.metadata.config_invalid", "The cloud metadata configuration is invalid.");
  }
  // Hashing gives a name of fixed length whatever characters the namespace holds. The lock,
  // staging and records files all take their names from this path.
  return directory / (onedrive::sha256(accountNamespace) + ".json");
}

// Throws for a link and also when the path could not be examined, so doubt counts as a refusal.
// Callers repeat it just before they use a path, since the path may have changed since the last
// look.
void FileCloudMetadataStore::checkLocalPath(const std::filesystem::path& path) {
  const platform::PathLinkState state = platform::pathLinkState(path);
  if (state == platform::PathLinkState::link) {
    fail("final_visible.metadata.local_path", "Cloud metadata needs a local path without links.");
  }
  if (state == platform::PathLinkState::unexamined) {
    fail("final_visible.metadata.path_check", "The cloud metadata path could not be checked.");
  }
}

// Takes no lock. The revision of the row returned is what the caller passes to update as
// expectedRevision.
CloudMetadataRow FileCloudMetadataStore::load(const std::string& accountNamespace) {
  return readFile(accountNamespace);
}

CloudMetadataRow FileCloudMetadataStore::readFile(const std::string& accountNamespace) const {
  const std::filesystem::path file = configPath(accountNamespace);
  checkLocalPath(file);
  // An account that has no file yet is no error: it reads as a default row, and update compares
  // against that row's revision for the first write. symlink_status looks at the entry itself
  // without following a link.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file))) return {};
  requireRegularWithin(file, kCloudMetadataFileLimit, [] {
    fail("final_visible.metadata.file_invalid", "The cloud metadata file is invalid or too large.");
  });
  const std::string text = readBounded(
      file, kCloudMetadataFileLimit,
      [] { fail("final_visible.metadata.too_large", "The cloud metadata is too large."); },
      [] { fail("final_visible.metadata.read", "Cloud metadata could not be read."); },
      [] { fail("final_visible.metadata.read_complete", "Cloud metadata could not be read completely."); });
  return readCloudMetadataText(text, accountNamespace);
}

CloudMetadataRow readCloudMetadataText(const std::string& text, const std::string& accountNamespace) {
  CloudMetadataRow row;
  try {
    // The depth error is no JSON exception and passes the catch below with its own message.
    const nlohmann::json document = parseWithDepth(text, kDocumentDepthLimit, [] {
      fail("final_visible.metadata.too_deep", "The cloud metadata is nested too deeply.");
    });
    row = rowFromDocument(document, accountNamespace);
  } catch (const nlohmann::json::exception&) {
    formatDamaged();
  }
  // Outside the try block on purpose of the messages: what validate throws reaches the caller
  // unchanged instead of being reported as a damaged format.
  row.validate();
  return row;
}

// A compare-and-swap on the whole row: with expectedRevision 7 the file must still hold 7, and it
// is written as 8; a second writer that also read 7 is then told that the metadata has changed and
// must load again. The revision inside the given row is ignored. Bad rows and an exhausted counter
// are refused before the disk is touched.
CloudMetadataRow FileCloudMetadataStore::update(const std::string& accountNamespace, std::uint64_t expectedRevision,
                                                const CloudMetadataRow& row) {
  row.validate();
  // Adding one to the largest value would wrap to 0, and an old expected revision could then match
  // again.
  if (expectedRevision == std::numeric_limits<std::uint64_t>::max()) {
    fail("final_visible.metadata.counter_exhausted", "The cloud metadata counter is exhausted.");
  }
  const std::filesystem::path file = configPath(accountNamespace);
  checkLocalPath(file);
  // The lock file lies in this directory, so the directory has to exist before the lock is taken.
  std::filesystem::create_directories(directory);
  // The lock is a file of its own because the metadata file is replaced by the move below; a lock
  // on that file would stay with the one replaced.
  const std::filesystem::path lockPath = besideFile(file, ".lock");
  checkLocalPath(lockPath);
  platform::FileLock lock;
  if (lock.acquire(lockPath) != platform::FileLock::Outcome::locked) {
    fail("final_visible.metadata.busy", "Cloud metadata is being written. Please try again.");
  }
  // Must be read while the lock is held. Read earlier, two writers could both find the expected
  // revision and the later one would overwrite the other's change.
  if (readFile(accountNamespace).revision != expectedRevision) {
    fail("final_visible.metadata.changed", "Cloud metadata has changed.");
  }
  CloudMetadataRow written = row;
  written.revision = expectedRevision + 1;
  std::string text;
  try {
    text = cloudMetadataText(accountNamespace, written);
  } catch (const nlohmann::json::exception&) {
    fail("final_visible.metadata.write", "Cloud metadata could not be written.");
  }
  // The limit the reader applies, tested before writing, so a file that could not be loaded again
  // never replaces a good one.
  if (text.size() > kCloudMetadataFileLimit)
    fail("final_visible.metadata.too_large", "The cloud metadata is too large.");

  // A fixed name is enough because writers of this account reach it one at a time under the lock.
  // A regular file left there by an interrupted write is overwritten; anything else, such as a
  // directory, is refused.
  const std::filesystem::path staging = besideFile(file, ".pending");
  try {
    checkLocalPath(staging);
    const std::filesystem::file_status status = std::filesystem::symlink_status(staging);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      fail("final_visible.metadata.staging_invalid", "The cloud metadata staging path is invalid.");
    }
    // The platform calls give back an error, so a true condition means failure here and in the
    // steps below.
    if (platform::writeWholeFile(staging, text)) {
      fail("final_visible.metadata.write", "Cloud metadata could not be written.");
    }
    checkLocalPath(file);
    // The content must be on the disk before the name changes over to it. With the order reversed,
    // a power loss could leave the metadata name on an incomplete file and the old content gone.
    if (platform::flushFile(staging)) {
      fail("final_visible.metadata.durable", "Cloud metadata could not be saved durably.");
    }
    if (platform::moveFlushedFile(staging, file)) {
      fail("final_visible.metadata.replace", "Cloud metadata could not be safely replaced.");
    }
  } catch (...) {
    // Whichever step failed, the staged text is dropped and the error goes on to the caller.
    platform::removeFile(staging);
    throw;
  }
  // Carries the new revision, so the caller can use it for its next update without loading again.
  return written;
}

// Goes from the hash used in a file name back to the namespace it was made from. The digest test
// comes first because the key becomes part of a path: it lets no separator or ".." through.
std::optional<std::string> FileCloudMetadataStore::namespaceForWorkingKey(const std::string& key) const {
  if (!isMetadataDigest(key)) fail("final_visible.metadata.account_key", "Invalid cloud account association.");
  const std::filesystem::path file = directory / (key + ".json");
  checkLocalPath(file);
  if (!std::filesystem::exists(std::filesystem::symlink_status(file))) return std::nullopt;
  requireRegularWithin(file, kCloudMetadataFileLimit,
                       [] { fail("final_visible.metadata.account_file", "The cloud metadata is invalid."); });
  const std::string text = readBounded(
      file, kCloudMetadataFileLimit,
      [] { fail("final_visible.metadata.too_large", "The cloud metadata is too large."); },
      [] { fail("final_visible.metadata.read", "Cloud metadata could not be read."); },
      [] { fail("final_visible.metadata.read_complete", "Cloud metadata could not be read completely."); });
  const nlohmann::json document = parseWithDepth(text, kDocumentDepthLimit, [] {
    fail("final_visible.metadata.too_deep", "The cloud metadata is nested too deeply.");
  });
  const std::string found = document.at("namespace").get<std::string>();
  // The key is the hash of the namespace, so the file has to prove its own name. A document stored
  // under another account's key is refused here.
  if (onedrive::sha256(found) != key) {
    fail("final_visible.metadata.account_mismatch", "The cloud account association does not match.");
  }
  // Called for its checks, with the row dropped. The hash just matched, so configPath leads to the
  // same file, and a namespace is returned only when the rest of its document is valid too.
  readFile(found);
  return found;
}

// A missing cache is an empty map, while a damaged one throws.
CloudRecordMap FileCloudMetadataStore::readRecords(const std::string& accountNamespace) {
  const std::filesystem::path file = besideFile(configPath(accountNamespace), ".records");
  checkLocalPath(file);
  if (!std::filesystem::exists(std::filesystem::symlink_status(file))) return {};
  requireRegularWithin(file, kCloudRecordsFileLimit, [] { recordsTooLarge(); });
  const std::string text = readBounded(
      file, kCloudRecordsFileLimit, [] { recordsTooLarge(); },
      [] { fail("final_visible.metadata.records_unreadable", "The cloud revision cache cannot be read."); },
      [] { fail("final_visible.metadata.records_incomplete", "The cloud revision cache is incomplete."); });
  return readCloudRecordsText(text, accountNamespace);
}

CloudRecordMap readCloudRecordsText(const std::string& text, const std::string& accountNamespace) {
  const nlohmann::json document = parseWithDepth(text, kRecordsDepthLimit, [] {
    fail("final_visible.metadata.records_too_deep", "The cloud revision cache is nested too deeply.");
  });
  if (!document.is_object()) recordsDamaged();
  const auto version = document.find("version");
  const auto name = document.find("namespace");
  const auto records = document.find("records");
  const auto checksum = document.find("checksum");
  const auto end = document.end();
  if (version == end || !version->is_number_integer() || *version != 1) recordsDamaged();
  if (name == end || !name->is_string() || name->get_ref<const std::string&>() != accountNamespace) recordsDamaged();
  if (records == end || !records->is_object()) recordsDamaged();
  // The checksum covers the canonical form of the records, not the bytes in the file, so white
  // space and member order do not affect it, but a changed key or value does.
  if (checksum == end || !checksum->is_string() ||
      checksum->get_ref<const std::string&>() != onedrive::sha256(canonical(*records))) {
    recordsDamaged();
  }
  CloudRecordMap map;
  for (const auto& [key, value] : records->items()) map.emplace(key, value.get<std::string>());
  // A matching checksum says nothing about sizes, so the limits are applied to the map as well.
  validateRecordMap(map);
  return map;
}

std::string cloudRecordsText(const std::string& accountNamespace, const CloudRecordMap& records) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : records) object[key] = value;
  // Has to be computed before the object is moved into the document below.
  const std::string checksum = onedrive::sha256(canonical(object));
  const nlohmann::json document = {
      {"version", 1}, {"namespace", accountNamespace}, {"records", std::move(object)}, {"checksum", checksum}};
  return canonical(document);
}

// Unlike update, this takes no lock and compares no revision: the map replaces the whole cache,
// and of two writers the one that renames last wins.
void FileCloudMetadataStore::writeRecords(const std::string& accountNamespace, const CloudRecordMap& records) {
  validateRecordMap(records);
  const std::filesystem::path file = besideFile(configPath(accountNamespace), ".records");
  checkLocalPath(file);
  std::filesystem::create_directories(directory);
  const std::string text = cloudRecordsText(accountNamespace, records);
  if (text.size() > kCloudRecordsFileLimit) recordsTooLarge();
  // The cache is rebuilt from OneDrive when lost, so it takes no flush; each write stages under its own name.
  const std::filesystem::path staging = besideFile(file, "." + newRevisionId() + ".pending");
  try {
    checkLocalPath(staging);
    if (platform::writeWholeFile(staging, text)) {
      fail("final_visible.metadata.records_write", "The cloud revision cache could not be written.");
    }
    checkLocalPath(file);
    // A plain rename in place of the flushed move used for the metadata. Until it succeeds the
    // earlier cache stays as it was.
    if (platform::fileOperations().rename(staging, file)) {
      fail("final_visible.metadata.records_replace", "The cloud revision cache could not be replaced.");
    }
  } catch (...) {
    platform::removeFile(staging);
    throw;
  }
}

}  // namespace yorl
