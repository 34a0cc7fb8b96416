// The Save10 game-state document: the whole State in six sections, and what it keeps of the document read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/state.h"
#include "saves/save_envelope.h"

namespace yorl {

class Database;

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

// Checks the State, writes it compactly with sorted members, and reads the text back before returning it.
std::string writeSave10Document(const Database& database, const State& state, std::string_view writer,
                                std::int64_t worldRevision);
// Reads a whole document into a new State; nothing is returned unless every check passed.
State readSave10Document(const Database& database, std::string_view text);
// The checks both directions run on a State.
void validateSaveState(const Database& database, const State& state);

}  // namespace yorl
