// Deterministic conversion of text saves: fresh identifiers from the source digest, then the Save10 writer.
#include "saves/legacy_conversion.h"

#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/calendar/calendar_zone.h"
#include "core/instance_ids.h"
#include "saves/display_names.h"
#include "saves/legacy_save.h"
#include "saves/save10_document.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/stored_save_fields.h"
#include "saves/trade_checkpoint.h"
#include "saves/trade_transitions.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Converts text saves of generation 9 into Save10 documents so that the same source and inputs
// give the same bytes again. convertLegacySave does the work; prepareMigration records its inputs
// and both digests as an intent, which is stored as a small JSON record. replayMigration runs the
// conversion again from that intent, and confirmMigratedSave from the converted save's own fields;
// both refuse a result that differs. Saves already in JSON are checked and passed through
// unchanged. Any change to the conversion's output therefore makes intents recorded earlier fail
// their replay.
constexpr std::string_view kIntentFormat = "orvane-save-migration";
constexpr std::size_t kIntentByteLimit = 8192;
// This is 2^53 - 1: up to here a double holds every whole number exactly, so the revision survives
// JSON readers that keep numbers as doubles.
constexpr std::int64_t kMaxWorldRevision = 9007199254740991;
constexpr std::size_t kMaxWriterBytes = 256;

// An identifier follows from the source digest, the list's number (party 0, storage 1, daycare 2,
// nursery 3) and the place in the list: the third entry of storage gets container 1, index 2.
// Reordering the lists would change the identifiers and with them the candidate's digest. The set
// spans all four lists, so a repeat between two lists is refused too.
void assignInstanceIds(State& state, const Sha256Digest& digest) {
  std::set<std::string> seen;
  std::uint8_t container = 0;
  for (auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (std::size_t index = 0; index < list->size(); ++index) {
      std::string id = legacyZevuduzInstanceId(digest, container, index);
      if (!seen.insert(id).second) throw std::invalid_argument("Duplicate migrated Zevuduz identity");
      (*list)[index].instanceId = std::move(id);
    }
    ++container;
  }
}

}  // namespace

MigrationSource migrationSource(std::string bytes) {
  if (bytes.empty() || bytes.size() > kSaveByteLimit) throw std::invalid_argument("Invalid original save size");
  MigrationSource source;
  // The digest is taken before the bytes are moved away.
  source.digest = sha256Digest(bytes);
  source.bytes = std::move(bytes);
  return source;
}

SaveConversion convertLegacySave(const Database& database, MigrationSource source, const std::string& dailyZone,
                                 std::string_view writer, std::int64_t worldRevision,
                                 const std::optional<std::string>& legacyName, const TradePayloads* tradePayloads) {
  // Called only so that an unknown zone is refused before any work; the index is not needed.
  calendarZoneIndex(dailyZone);
  SaveConversion conversion{std::move(source.bytes), source.digest, dailyZone, {}};
  // Reading serves as the check here. Candidate and source are then equal, which prepareMigration
  // refuses as needing no intent, and the writer, revision and name passed in go unused.
  if (isJsonSaveBytes(conversion.sourceBytes)) {
    readSave10Document(database, conversion.sourceBytes);
    conversion.candidateBytes = conversion.sourceBytes;
    return conversion;
  }
  std::istringstream in(conversion.sourceBytes);
  std::string word;
  int generation = 0;
  in >> word >> generation;
  // Only a text starting with "YORL_SAVE 9" goes on; "YORL_SAVE 8" or a missing number is refused.
  // The stream now stands behind these two words, where readLegacySaveBody picks up.
  if (in.fail() || word != "YORL_SAVE" || generation != 9) {
    throw std::invalid_argument("Unsupported original save generation");
  }
  State state;
  readLegacySaveBody(database, in, state);
  std::optional<TradeCheckpoint> trade;
  if (state.trade) {
    // Without the payload formats the record cannot be proven, so it is not carried over unchecked.
    requireTradeCheckpointMatch(tradePayloads != nullptr);
    // Copied while the state is still as it was read, before the identifiers and migrations below
    // change it.
    trade = copyLegacyTradeCheckpoint(database, *tradePayloads, state);
  }
  assignInstanceIds(state, conversion.sourceDigest);
  state.migrateLegacyWaterPosition(database);
  state.dropStaleApproachPaths();
  state.migrateCheeseDays();
  state.dailyZone = dailyZone;
  // The save's own name wins; the name passed in only fills a gap and is validated only then.
  if (!state.saveName && legacyName) {
    validateSaveName(*legacyName);
    state.saveName = legacyName;
  }
  // Runs after the other changes, so it works on the state with its new identifiers, zone and
  // name, just before that state is written.
  if (trade) upgradeTradeCheckpoint(database, *tradePayloads, state, *trade);
  conversion.candidateBytes = writeSave10Document(database, state, writer, worldRevision);
  return conversion;
}

MigrationIntent prepareMigration(const SaveConversion& conversion, const std::optional<std::string>& legacyName) {
  if (conversion.candidateBytes == conversion.sourceBytes) {
    throw std::invalid_argument("Unchanged save needs no migration intent");
  }
  if (legacyName) validateSaveName(*legacyName);
  // Writer and revision are read back from the candidate, so the intent names what the document
  // really holds.
  const Json candidate =
      parseBoundedJson(conversion.candidateBytes.begin(), conversion.candidateBytes.end(), kSaveInputPolicy);
  MigrationIntent intent;
  intent.sourceDigest = conversion.sourceDigest;
  intent.candidateDigest = sha256Digest(conversion.candidateBytes);
  intent.dailyZone = conversion.dailyZone;
  intent.writer = candidate.at("writer").get<std::string>();
  intent.worldRevision = candidate.at("worldRevision").get<std::int64_t>();
  // Must be the name that was given to convertLegacySave, even if the save's own name won there:
  // the replay passes it in again, and another name could lead to other bytes.
  intent.legacyName = legacyName;
  return intent;
}

std::string writeMigrationIntent(const MigrationIntent& intent) {
  calendarZoneIndex(intent.dailyZone);
  if (intent.legacyName) validateSaveName(*intent.legacyName);
  // The writer needs 1 to 256 bytes of well-formed UTF-8, and the revision starts at 1.
  // readMigrationIntent and replayMigration call this function too, so these rules hold on each
  // path.
  if (intent.writer.empty() || intent.writer.size() > kMaxWriterBytes || !isValidUtf8(intent.writer) ||
      intent.worldRevision < 1 || intent.worldRevision > kMaxWorldRevision) {
    throw std::invalid_argument("Invalid migration writer or world revision");
  }
  // A missing name is stored as null, so the record has eight members in either case, the number
  // the reader insists on.
  Json record = {{"candidateDigest", sha256ToHex(intent.candidateDigest)},
                 {"dailyZone", intent.dailyZone},
                 {"format", kIntentFormat},
                 {"legacyName", intent.legacyName ? Json(*intent.legacyName) : Json(nullptr)},
                 {"sourceDigest", sha256ToHex(intent.sourceDigest)},
                 {"version", 1},
                 {"worldRevision", intent.worldRevision},
                 {"writer", intent.writer}};
  return record.dump();
}

MigrationIntent readMigrationIntent(std::string_view bytes) {
  if (bytes.size() > kIntentByteLimit) throw std::invalid_argument("Migration intent too large");
  const Json record = parseBoundedJson(bytes.begin(), bytes.end(), kSaveInputPolicy);
  const auto member = [&record](const char* key) { return record.find(key); };
  // The object test comes first, and the lookups rely on it. Exactly eight members are allowed and
  // eight are fetched by name in this function, so a foreign member either makes nine or leaves a
  // needed one missing. The integer tests matter because the JSON library treats 1.0 and 1 as
  // equal.
  if (!record.is_object() || record.size() != 8 || member("format") == record.end() ||
      *member("format") != kIntentFormat || member("version") == record.end() ||
      !member("version")->is_number_integer() || *member("version") != 1 || member("worldRevision") == record.end() ||
      !member("worldRevision")->is_number_integer()) {
    throw std::invalid_argument("Invalid migration intent envelope");
  }
  MigrationIntent intent;
  intent.sourceDigest = parseSha256Digest(record.at("sourceDigest").get<std::string>());
  intent.candidateDigest = parseSha256Digest(record.at("candidateDigest").get<std::string>());
  intent.dailyZone = record.at("dailyZone").get<std::string>();
  intent.writer = record.at("writer").get<std::string>();
  intent.worldRevision = record.at("worldRevision").get<std::int64_t>();
  if (const Json& name = record.at("legacyName"); !name.is_null()) intent.legacyName = name.get<std::string>();
  // Called for its checks only, so that a record read back obeys the rules of one being written;
  // the text is dropped.
  writeMigrationIntent(intent);
  return intent;
}

SaveConversion replayMigration(const Database& database, MigrationSource source, const MigrationIntent& intent,
                               const TradePayloads* tradePayloads) {
  writeMigrationIntent(intent);
  // Compared before the source is moved into the conversion, so a changed file is refused without
  // being converted.
  if (source.digest != intent.sourceDigest) throw std::invalid_argument("Migration source changed");
  SaveConversion conversion = convertLegacySave(database, std::move(source), intent.dailyZone, intent.writer,
                                                intent.worldRevision, intent.legacyName, tradePayloads);
  // The same source can still give other bytes, for instance when the content database has changed
  // since; such a result is not handed out.
  if (sha256Digest(conversion.candidateBytes) != intent.candidateDigest) {
    throw std::invalid_argument("Migration candidate changed");
  }
  return conversion;
}

State confirmMigratedSave(const Database& database, std::string_view sourceBytes, std::string_view confirmedBytes,
                          const TradePayloads* tradePayloads) {
  State state = readSave10Document(database, confirmedBytes);
  const SaveDocumentMetadata& metadata = saveDocumentMetadata(state);
  // The inputs come from the confirmed save itself. Its name is passed as the fallback: if the
  // source has its own name, that one is used instead, and a difference shows in the byte
  // comparison below.
  const SaveConversion conversion =
      convertLegacySave(database, migrationSource(std::string(sourceBytes)), state.dailyZone, metadata.writer,
                        metadata.worldRevision, state.saveName, tradePayloads);
  if (conversion.candidateBytes != confirmedBytes) {
    throw std::invalid_argument("Confirmed save differs from prepared source");
  }
  return state;
}

// The text is parsed only so that a bad one throws; the state is dropped and the same text
// returned.
std::string reloadSaveText(const Database& database, std::string_view text) {
  std::istringstream in{std::string(text)};
  readLegacySave(database, in);
  return std::string(text);
}

// A JSON save comes back unchanged and the fallback name is ignored. A text save keeps a name it
// already has; without one it gets the fallback, say "Slot 2", or an empty name when the fallback
// is empty too.
std::string normalizeSaveText(const Database& database, std::string_view text, std::string_view fallbackName) {
  if (isJsonSaveBytes(text)) {
    readSave10Document(database, text);
    return std::string(text);
  }
  const std::string reloaded = reloadSaveText(database, text);
  if (!readSaveName(text) && !fallbackName.empty()) return writeSaveName(reloaded, fallbackName);
  if (readSaveName(reloaded)) return reloaded;
  return writeSaveName(reloaded, "");
}

}  // namespace yorl
