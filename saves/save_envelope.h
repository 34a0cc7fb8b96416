// The envelope of a save document: identity, provenance, capabilities and named sections.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/extension_fields.h"
#include "game/base/save_metadata.h"
#include "saves/slot_files.h"

namespace yorl {

// The known sections in their fixed order; each is supported at version 1.
inline constexpr std::string_view kKnownSaveSections[] = {"player",   "journey", "collection",
                                                          "settings", "scripts", "transactions"};

// Bounds the work any save text can cause before a single field is read.
inline constexpr JsonInputPolicy kSaveInputPolicy{.inputByteLimit = kSaveByteLimit,
                                                  .decodedTokenByteLimit = 65536,
                                                  .containerDepthLimit = 32,
                                                  .valueNodeLimit = 1500000,
                                                  .structureCostLimit = 218103808,
                                                  .objectCost = 512,
                                                  .arrayCost = 128,
                                                  .keyCost = 256,
                                                  .scalarCost = 32,
                                                  .decodedByteCost = 1,
                                                  .rejectDuplicateKeys = true,
                                                  .requireObjectRoot = true,
                                                  .rejectByteOrderMark = true,
                                                  .rejectRawNul = true,
                                                  .canonicalIntegers = true,
                                                  .integerMagnitudeLimit = 9007199254740991};

// A checked document; unknown capabilities and section versions are reported, not refused.
struct SaveEnvelope {
  std::string writer;
  std::int64_t worldRevision = 0;
  SaveRequirements requirements;
  ExtensionFields extensionFields;
  std::map<std::string, SaveSectionEnvelope, std::less<>> sections;
  std::set<std::string> unknownReadCapabilities;
  std::set<std::string> unknownWriteCapabilities;
  std::vector<std::pair<std::string, std::int64_t>> unsupportedSections;
};

// Parses a whole document under the save input policy and checks its envelope.
SaveEnvelope parseSaveJson(std::string_view text);
SaveEnvelope readSaveEnvelope(nlohmann::json value);
SaveSectionEnvelope readSectionEnvelope(nlohmann::json value, const SaveRequirements& enclosing);
SaveRequirements readSaveRequirements(nlohmann::json value);
std::set<std::string> readCapabilitySet(const nlohmann::json& value);
nlohmann::json writeSaveRequirements(const SaveRequirements& requirements);
nlohmann::json writeSectionEnvelope(const SaveSectionEnvelope& section);
// The same, taking the data over instead of copying it.
nlohmann::json writeSectionEnvelope(SaveSectionEnvelope&& section);
bool isKnownSaveSection(std::string_view name);
bool isValidCapability(std::string_view capability);

// Throws std::invalid_argument "Invalid save document envelope: " followed by the reason.
[[noreturn]] void throwInvalidSaveEnvelope(std::string_view reason);

}  // namespace yorl
