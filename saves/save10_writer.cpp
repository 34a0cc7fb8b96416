// Writing a State as the Save10 document, with everything its document metadata kept.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/database.h"
#include "saves/action_receipt.h"
#include "saves/save10_document.h"
#include "saves/save10_fields.h"
#include "saves/save10_keys.h"
#include "saves/save_names.h"
#include "saves/save_skim.h"
#include "saves/trade_checkpoint.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

SaveSectionEnvelope sectionEnvelopeFromMetadata(const SaveDocumentMetadata& metadata, std::string_view name) {
  SaveSectionEnvelope section;
  if (const auto found = metadata.knownSections.find(name); found != metadata.knownSections.end()) {
    section.version = found->second.version;
    section.requirements = found->second.requirements;
    section.extensionFields = found->second.extensionFields;
  }
  return section;
}

void addCapability(SaveRequirements& requirements, std::string_view capability) {
  requirements.read.emplace(capability);
  requirements.write.emplace(capability);
}

void writeSave10Section(Json& sections, SaveSectionEnvelope section, Json data, std::string_view name) {
  section.data = std::move(data);
  sections[std::string(name)] = writeSectionEnvelope(std::move(section));
}

Json writeSave10ZevuduzList(const Database& database, const std::vector<Zevuduz>& list) {
  Json array = Json::array();
  array.get_ref<Json::array_t&>().reserve(list.size());
  for (const Zevuduz& zevuduz : list) array.push_back(writeZevuduzJson(database, zevuduz));
  return array;
}

Json playerData(const State& state, const SaveDocumentMetadata& metadata) {
  Json data = checkExtensionFields(metadata.playerExtensionFields.get(), kPlayerKeys).get();
  data["trainerId"] = state.trainerId;
  data["playerName"] = state.playerName;
  data["multiplayerName"] = state.multiplayerName;
  data["money"] = state.money;
  if (state.saveName) data["saveName"] = *state.saveName;
  return data;
}

Json journeyData(const State& state, const SaveDocumentMetadata& metadata) {
  Json data = checkExtensionFields(metadata.journeyExtensionFields.get(), kJourneyKeys).get();
  data["map"] = state.map;
  data["x"] = state.x;
  data["y"] = state.y;
  data["steps"] = state.steps;
  data["repel"] = state.repel;
  data["dailyZone"] = state.dailyZone;
  data["flags"] = state.flags;
  data["defeated"] = state.defeated;
  data["caught"] = state.caught;
  return data;
}

// The collection's record lists as text, written beside the document tree instead of into it: a stored record is
// some thirty members, and building, writing and freeing them as tree nodes was most of what a save's text cost
// (and, after a wait for the disk, most of what it cost again with cold caches). Nothing when a record keeps
// extension members; the tree writes those lists as before.
using RecordLists = std::array<std::string, 4>;
constexpr std::array<const char*, 4> kRecordListNames = {"party", "storage", "daycare", "nursery"};

// The state's record lists in the order of their names above.
std::array<const std::vector<Zevuduz>*, 4> recordLists(const State& state) {
  return {&state.party, &state.storage, &state.daycare, &state.nursery};
}

std::optional<RecordLists> recordListsAsText(const Database& database, const State& state) {
  thread_local std::array<std::size_t, 4> lastSizes{};
  const auto lists = recordLists(state);
  RecordLists texts;
  for (std::size_t list = 0; list < lists.size(); ++list) {
    std::string& text = texts[list];
    text.reserve(lastSizes[list] + lastSizes[list] / 16 + 64);
    text += '[';
    for (const Zevuduz& zevuduz : *lists[list]) {
      if (text.size() > 1) text += ',';
      if (!appendZevuduzText(text, database, zevuduz)) return std::nullopt;
    }
    text += ']';
    lastSizes[list] = text.size();
  }
  return texts;
}

// The stand-in a list's text takes in the tree: a string no record or check would write (it holds NUL
// characters), looked for in the written text as the library writes it.
std::string recordListStandIn(std::size_t list) {
  return std::string(1, '\0') + "orvane-record-list-" + std::to_string(list) + std::string(1, '\0');
}

std::string recordListStandInText(std::size_t list) {
  return "\"\\u0000orvane-record-list-" + std::to_string(list) + "\\u0000\"";
}

// The document's text with each stand-in replaced by its list's text; nothing when a stand-in is not found exactly
// once (some kept text of the save holds it too), and the caller then writes the lists into the tree.
std::optional<std::string> withRecordLists(const std::string& text, const RecordLists& lists) {
  // Where each stand-in lies, how long it is and which list replaces it, in the text's order.
  std::array<std::array<std::size_t, 3>, 4> places{};
  std::size_t total = text.size();
  for (std::size_t list = 0; list < lists.size(); ++list) {
    const std::string standIn = recordListStandInText(list);
    const std::size_t at = text.find(standIn);
    if (at == std::string::npos || text.find(standIn, at + 1) != std::string::npos) return std::nullopt;
    places[list] = {at, standIn.size(), list};
    total += lists[list].size();
  }
  std::sort(places.begin(), places.end());
  std::string whole;
  whole.reserve(total);
  std::size_t from = 0;
  for (const auto& [at, length, list] : places) {
    whole.append(text, from, at - from);
    whole += lists[list];
    from = at + length;
  }
  whole.append(text, from, std::string::npos);
  return whole;
}

Json collectionData(const Database& database, const State& state, const SaveDocumentMetadata& metadata,
                    const std::optional<RecordLists>& asText) {
  Json data = checkExtensionFields(metadata.collectionExtensionFields.get(), kCollectionKeys).get();
  const auto lists = recordLists(state);
  for (std::size_t list = 0; list < kRecordListNames.size(); ++list) {
    data[kRecordListNames[list]] =
        asText ? Json(recordListStandIn(list)) : writeSave10ZevuduzList(database, *lists[list]);
  }
  data["inventory"] = state.inventory;
  data["breedingSteps"] = state.breedingSteps;
  data["hatchSteps"] = state.hatchSteps;
  return data;
}

Json settingsData(const State& state) {
  Json settings = checkExtensionFields(state.settingsRetained.get(), kSettingsKeys).get();
  Json mix = checkExtensionFields(state.mixRetained.get(), kMixKeys).get();
  mix["music"] = state.mix.music;
  mix["effects"] = state.mix.effects;
  mix["ambience"] = state.mix.ambience;
  mix["ducking"] = state.mix.ducking;
  settings["audio"] = state.audio;
  settings["vibration"] = state.vibration;
  settings["stereo"] = state.stereo;
  settings["music"] = state.music;
  settings["volume"] = state.volume;
  settings["vibrationStrength"] = state.vibrationStrength;
  settings["clockMode"] = state.clockMode;
  settings["mix"] = std::move(mix);
  return settings;
}

Json scriptsData(const SaveDocumentMetadata& metadata, const SaveRequirements& scriptsRequirements) {
  Json data = Json::object();
  for (const auto& [package, entry] : metadata.personalScripts) {
    Json written = writeSectionEnvelope(entry);
    readSectionEnvelope(written, scriptsRequirements);
    data[package] = std::move(written);
  }
  return data;
}

// The compact text of the document, written into one buffer of about the last document's size: growing a string of
// a few hundred kilobytes by doubling copies it a dozen times, and each freed step makes the allocator sweep the
// small blocks the document tree left behind. Consecutive saves of one game differ by a few bytes.
std::string serializedDocument(const Json& root) {
  thread_local std::size_t lastSize = 0;
  std::string text;
  text.reserve(lastSize + lastSize / 16 + 256);
  nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                                nlohmann::json::error_handler_t::strict);
  serializer.dump(root, false, false, 0);
  lastSize = text.size();
  return text;
}

}  // namespace

namespace {

// The document's compact text, its record lists written as text when `recordsAsText` and they allow it.
std::string documentText(const Database& database, const State& state, std::string_view writer,
                         std::int64_t worldRevision, bool recordsAsText) {
  validateSaveState(database, state);
  const SaveDocumentMetadata& metadata = saveDocumentMetadata(state);
  for (const auto& [name, section] : metadata.knownSections) {
    if (!isKnownSaveSection(name)) throwInvalidSave10Field("unknown section in known metadata");
  }
  if (!metadata.knownSections.empty() && metadata.knownSections.size() != std::size(kKnownSaveSections)) {
    throwInvalidSave10Field("missing section metadata");
  }

  Json root = checkExtensionFields(metadata.extensionFields.get(), kRootKeys).get();
  root["format"] = "yorl-save";
  root["generation"] = 10;
  root["writer"] = std::string(writer);
  root["worldRevision"] = worldRevision;
  SaveRequirements requirements = metadata.requirements;
  if (metadata.knownSections.empty()) addCapability(requirements, kCoreCapability);
  if (state.trade) addCapability(requirements, kTradeCheckpointCapability);
  if (state.personalAction) addCapability(requirements, kPersonalActionCapability);
  root["requires"] = writeSaveRequirements(requirements);
  Json sections = Json::object();

  writeSave10Section(sections, sectionEnvelopeFromMetadata(metadata, "player"), playerData(state, metadata), "player");
  writeSave10Section(sections, sectionEnvelopeFromMetadata(metadata, "journey"), journeyData(state, metadata),
                     "journey");
  std::optional<RecordLists> recordLists;
  if (recordsAsText) recordLists = recordListsAsText(database, state);
  writeSave10Section(sections, sectionEnvelopeFromMetadata(metadata, "collection"),
                     collectionData(database, state, metadata, recordLists), "collection");
  writeSave10Section(sections, sectionEnvelopeFromMetadata(metadata, "settings"), settingsData(state), "settings");
  SaveSectionEnvelope scripts = sectionEnvelopeFromMetadata(metadata, "scripts");
  Json scriptEntries = scriptsData(metadata, scripts.requirements);
  writeSave10Section(sections, std::move(scripts), std::move(scriptEntries), "scripts");

  SaveSectionEnvelope transactions = sectionEnvelopeFromMetadata(metadata, "transactions");
  Json transactionData = checkExtensionFields(metadata.transactionsExtensionFields.get(), kTransactionKeys).get();
  if (state.trade) {
    transactionData["trade"] = writeSave10TradeCheckpoint(database, state);
    addCapability(transactions.requirements, kTradeCheckpointCapability);
  }
  if (state.personalAction) {
    transactionData["personalAction"] = writePersonalActionReceipt(database, *state.personalAction);
    addCapability(transactions.requirements, kPersonalActionCapability);
  }
  writeSave10Section(sections, std::move(transactions), std::move(transactionData), "transactions");

  for (const auto& [name, section] : metadata.unknownSections) {
    if (isKnownSaveSection(name)) throwInvalidSave10Field("known section in unknown preservation");
    sections[name] = writeSectionEnvelope(section);
  }
  root["sections"] = std::move(sections);

  std::string text = serializedDocument(root);
  if (!recordLists) return text;
  std::optional<std::string> whole = withRecordLists(text, *recordLists);
  if (!whole) return documentText(database, state, writer, worldRevision, false);
  return std::move(*whole);
}

}  // namespace

std::string writeSave10Document(const Database& database, const State& state, std::string_view writer,
                                std::int64_t worldRevision) {
  std::string text = documentText(database, state, writer, worldRevision, true);
  // The text is read back as a reader will meet it; the sections' data only needs to be within the input policy,
  // which the quick pass proves without building it again. The names stay, so that the name readers (a durable save
  // naming the backup of this text, later) need no pass of their own over it.
  const std::optional<std::string> envelope = storedSave::skimSaveText(text, storedSave::KeptData::names);
  const SaveEnvelope check = parseSaveJson(envelope ? *envelope : text);
  if (!check.unknownReadCapabilities.empty() || !check.unknownWriteCapabilities.empty() ||
      !check.unsupportedSections.empty()) {
    throwInvalidSave10Field("unsupported document requirements or section version");
  }
  rememberSaveNames(text, check);
  return text;
}

}  // namespace yorl
