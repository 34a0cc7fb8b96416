// Reading the Save10 document into a new State; every section is read in full before the State is checked.
#include <memory>

#include "content/database.h"
#include "saves/action_receipt.h"
#include "saves/item_key_renames.h"
#include "saves/save10_document.h"
#include "saves/save10_fields.h"
#include "saves/save10_keys.h"
#include "saves/save_limits.h"
#include "saves/state_checks.h"
#include "saves/trade_checkpoint.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

std::string readString(Json& object, std::string_view key) { return readSave10String(object, key, key); }

// The limit itself is still allowed. A repeated string fails the whole read instead of being
// merged, because insert reports that it added nothing.
std::set<std::string> readSave10StringSet(Json& object, std::string_view key, std::size_t limit) {
  Json array = save10Field(object, key);
  if (!array.is_array() || array.size() > limit) throwInvalidSave10Field(key);
  std::set<std::string> result;
  for (Json& element : array) {
    if (!element.is_string() || !result.insert(std::move(element.get_ref<std::string&>())).second) {
      throwInvalidSave10Field(key);
    }
  }
  return result;
}

// The count is checked before any record is read, so an oversized list costs no record parsing.
// Records keep their order in the document, and one that fails to read ends the whole load.
std::vector<Zevuduz> readSave10ZevuduzList(const Database& database, Json& object, std::string_view key,
                                           std::size_t limit) {
  Json array = save10Field(object, key);
  if (!array.is_array() || array.size() > limit) throwInvalidSave10Field("collection count");
  std::vector<Zevuduz> list;
  list.reserve(array.size());
  for (Json& record : array) list.push_back(readZevuduzJson(database, std::move(record)));
  return list;
}

void readPlayer(Json data, State& state, SaveDocumentMetadata& metadata) {
  state.trainerId = readUint32Member(data, "trainerId");
  // The only optional member of this section; without it state.saveName stays as the new State has
  // it, and the writer leaves the member out when it is unset.
  if (data.contains("saveName")) state.saveName = readString(data, "saveName");
  state.playerName = readString(data, "playerName");
  state.multiplayerName = readString(data, "multiplayerName");
  state.money = readSave10Int(data, "money");
  // Must stay the last step: it gives data away, and only after the reads above does data hold
  // nothing but extension members.
  metadata.playerExtensionFields = checkExtensionFields(std::move(data), kPlayerKeys);
}

void readJourney(const Database& database, Json data, State& state, SaveDocumentMetadata& metadata) {
  state.map = readString(data, "map");
  state.x = readSave10Int(data, "x");
  state.y = readSave10Int(data, "y");
  state.steps = readSave10Int(data, "steps");
  state.repel = readSave10Int(data, "repel");
  state.dailyZone = readString(data, "dailyZone");
  state.flags = readSave10StringSet(data, "flags", kSaveMaxProgressFlags);
  state.defeated = readSave10StringSet(data, "defeated", kSaveMaxDefeatedTrainers);
  const Json caught = save10Field(data, "caught");
  // Duplicates are refused below, so a valid list can't be longer than the number of species. The
  // values are only checked as int32 here, not looked up in the database.
  if (!caught.is_array() || caught.size() > database.species.size()) throwInvalidSave10Field("caught");
  for (const Json& element : caught) {
    if (!state.caught.insert(save10Int(element, "caught")).second) throwInvalidSave10Field("duplicate caught species");
  }
  metadata.journeyExtensionFields = checkExtensionFields(std::move(data), kJourneyKeys);
}

void readCollection(const Database& database, Json data, State& state, SaveDocumentMetadata& metadata) {
  state.party = readSave10ZevuduzList(database, data, "party", 6);
  state.storage = readSave10ZevuduzList(database, data, "storage", 10000);
  state.daycare = readSave10ZevuduzList(database, data, "daycare", 2);
  state.nursery = readSave10ZevuduzList(database, data, "nursery", 1);
  const Json inventory = save10Field(data, "inventory");
  if (!inventory.is_object() || inventory.size() > kSaveMaxBagEntries) throwInvalidSave10Field("inventory");
  // emplace leaves an existing entry alone, so anything a new State might start with has to go
  // before the saved counts are added.
  state.inventory.clear();
  // Counts are stored under the key currentItemKey returns, not necessarily the one in the
  // document.
  for (const auto& [item, count] : inventory.items())
    state.inventory.emplace(currentItemKey(item), save10Int(count, "inventory count"));
  state.breedingSteps = readSave10Int(data, "breedingSteps");
  state.hatchSteps = readSave10Int(data, "hatchSteps");
  metadata.collectionExtensionFields = checkExtensionFields(std::move(data), kCollectionKeys);
}

void readSettings(Json data, State& state) {
  state.audio = readSave10Bool(data, "audio");
  state.vibration = readSave10Bool(data, "vibration");
  state.stereo = readSave10Bool(data, "stereo");
  state.music = readSave10Bool(data, "music");
  state.volume = readSave10Int(data, "volume");
  state.vibrationStrength = readSave10Int(data, "vibrationStrength");
  state.clockMode = readSave10Int(data, "clockMode");
  Json mix = save10Field(data, "mix");
  // Without this test a mix of the wrong type would be reported as a bad music member by the first
  // read below.
  if (!mix.is_object()) throwInvalidSave10Field("mix");
  state.mix.music = readSave10Int(mix, "music");
  state.mix.effects = readSave10Int(mix, "effects");
  state.mix.ambience = readSave10Int(mix, "ambience");
  state.mix.ducking = readSave10Int(mix, "ducking");
  // Extension members of mix and settings are kept in the State itself, unlike those of the other
  // sections, which go to the document metadata; settingsData in the writer takes them from there.
  state.mixRetained = checkExtensionFields(std::move(mix), kMixKeys);
  state.settingsRetained = checkExtensionFields(std::move(data), kSettingsKeys);
}

// The capability must stand in both lists; a section that declares it only for reading does not
// count.
bool holdsCapability(const SaveRequirements& requirements, std::string_view capability) {
  const std::string name(capability);
  return requirements.read.contains(name) && requirements.write.contains(name);
}

// Both members are optional, but one that is present must have been declared: trade in the
// section's requirements, personalAction in the section's and the root's. The writer adds these
// capabilities whenever it writes the members.
void readTransactions(const Database& database, Json data, const SaveRequirements& section,
                      const SaveRequirements& root, State& state, SaveDocumentMetadata& metadata) {
  if (data.contains("trade")) {
    if (!holdsCapability(section, kTradeCheckpointCapability)) throwInvalidSave10Field("missing checkpoint capability");
    readSave10TradeCheckpoint(database, save10Field(data, "trade"), state);
  }
  if (data.contains("personalAction")) {
    if (!holdsCapability(section, kPersonalActionCapability) || !holdsCapability(root, kPersonalActionCapability)) {
      throwInvalidSave10Field("missing personal action capability");
    }
    state.personalAction = readPersonalActionReceipt(database, save10Field(data, "personalAction"));
  }
  metadata.transactionsExtensionFields = checkExtensionFields(std::move(data), kTransactionKeys);
}

}  // namespace

State readSave10Document(const Database& database, std::string_view text) {
  return readSave10Envelope(database, parseSaveJson(text));
}

State readSave10Envelope(const Database& database, SaveEnvelope envelope) {
  // Refused before anything is taken over: one unknown capability or one section version that is
  // not supported fails the whole document.
  if (!envelope.unknownReadCapabilities.empty() || !envelope.unknownWriteCapabilities.empty() ||
      !envelope.unsupportedSections.empty()) {
    throwInvalidSave10Field("unsupported document requirements or section version");
  }
  State state;
  auto metadata = std::make_shared<SaveDocumentMetadata>();
  metadata->writer = std::move(envelope.writer);
  metadata->worldRevision = envelope.worldRevision;
  // Copied, not moved, because readTransactions still checks the root requirements further down.
  metadata->requirements = envelope.requirements;
  metadata->extensionFields = std::move(envelope.extensionFields);

  // Moves the section's data out, so each section can be asked for once. The result of find is
  // used unchecked: the envelope must hold every section named below.
  const auto data = [&](std::string_view name) -> Json { return std::move(envelope.sections.find(name)->second.data); };
  readPlayer(data("player"), state, *metadata);
  readJourney(database, data("journey"), state, *metadata);
  readCollection(database, data("collection"), state, *metadata);
  readSettings(data("settings"), state);
  const SaveRequirements& scriptsRequirements = envelope.sections.find("scripts")->second.requirements;
  Json scripts = data("scripts");
  // Each package's entry is a section envelope of its own, read against the requirements of the
  // scripts section. The entries are kept as envelopes, and the writer puts them back from the
  // metadata.
  for (auto& [package, entry] : scripts.items()) {
    metadata->personalScripts.emplace(package, readSectionEnvelope(std::move(entry), scriptsRequirements));
  }
  readTransactions(database, data("transactions"), envelope.sections.find("transactions")->second.requirements,
                   envelope.requirements, state, *metadata);

  // Runs after all section reads, since it moves away the requirements that the scripts and
  // transactions reads refer to.
  for (auto& [name, section] : envelope.sections) {
    if (isKnownSaveSection(name)) {
      // The data of a known section now lives in the State, so only its version, requirements and
      // extension members are kept for the next write.
      metadata->knownSections.emplace(name, SaveSectionMetadata{section.version, std::move(section.requirements),
                                                                std::move(section.extensionFields)});
    } else {
      // A section this code does not know is kept whole, data included, and written back under its
      // name.
      metadata->unknownSections.emplace(name, std::move(section));
    }
  }
  state.documentMetadata = std::move(metadata);
  // Content updates may remove, rename or narrow the saved room; the save still loads, at the fallback room.
  restoreSavedPosition(database, state);
  // Comes after restoreSavedPosition so that the checks see the position that is returned. A
  // failure throws and the half-built State is dropped with it.
  validateSaveState(database, state);
  return state;
}

}  // namespace yorl
