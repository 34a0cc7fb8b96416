// What a game state keeps of the save document it was read from: requirements, section envelopes and metadata.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/extension_fields.h"

namespace yorl {

class State;

// The capabilities every document needs, and the two the "transactions" section may add.
inline constexpr std::string_view kCoreCapability = "save.core/1";
inline constexpr std::string_view kTradeCheckpointCapability = "save.trade-checkpoint/3";
inline constexpr std::string_view kPersonalActionCapability = "save.personal-action/1";
inline constexpr std::int64_t kSupportedSectionVersion = 1;

// One "requires" object: what a reader and a writer must understand.
struct SaveRequirements {
  std::set<std::string> read;
  std::set<std::string> write;
  ExtensionFields extensionFields;

  bool operator==(const SaveRequirements&) const = default;
};

// One section, or one package entry of the "scripts" section.
struct SaveSectionEnvelope {
  std::int64_t version = kSupportedSectionVersion;
  SaveRequirements requirements;
  ExtensionFields extensionFields;
  nlohmann::json data;

  bool operator==(const SaveSectionEnvelope&) const = default;
};

// What the State keeps of a known section besides its data.
struct SaveSectionMetadata {
  std::int64_t version = kSupportedSectionVersion;
  SaveRequirements requirements;
  ExtensionFields extensionFields;

  bool operator==(const SaveSectionMetadata&) const = default;
};

// Everything of a read document that the State's typed fields do not carry, written back unchanged.
struct SaveDocumentMetadata {
  std::string writer;
  std::int64_t worldRevision = 0;
  SaveRequirements requirements;
  ExtensionFields extensionFields;
  // Empty, or exactly the six known sections.
  std::map<std::string, SaveSectionMetadata, std::less<>> knownSections;
  std::map<std::string, SaveSectionEnvelope, std::less<>> unknownSections;
  ExtensionFields playerExtensionFields;
  ExtensionFields journeyExtensionFields;
  ExtensionFields collectionExtensionFields;
  ExtensionFields transactionsExtensionFields;
  // Package identifier to its entry of the "scripts" section.
  std::map<std::string, SaveSectionEnvelope, std::less<>> personalScripts;

  bool operator==(const SaveDocumentMetadata&) const = default;
};

// The State's document metadata, or a shared empty record when it holds none.
const SaveDocumentMetadata& saveDocumentMetadata(const State& state);

}  // namespace yorl
