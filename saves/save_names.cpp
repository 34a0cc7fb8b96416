// Save names and player names: their rule, and reading and rewriting them in stored save bytes of either format.
#include "saves/save_names.h"

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "core/utf8.h"
#include "saves/display_names.h"
#include "saves/save_envelope.h"
#include "saves/slot_files.h"
#include "saves/stored_save_fields.h"

namespace yorl {
namespace {

constexpr std::size_t kSaveNameByteLimit = 192;
// One entry fewer than a text save may hold, so the name's entry still fits.
constexpr std::size_t kEntriesBesideName = 260058;

enum class Decoded { character, invalid, incomplete };

// Decodes the character at `at` strictly; a sequence that fits so far but is cut off by the end of
// the name is incomplete rather than invalid.
Decoded decodeCharacter(std::string_view text, std::size_t& at, std::uint32_t& character) {
  if (const auto sequence = decodeUtf8(text, at)) {
    character = sequence->codePoint;
    at += sequence->length;
    return Decoded::character;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || text.size() - at >= length) return Decoded::invalid;
  for (std::size_t index = at + 1; index < text.size(); ++index) {
    if ((static_cast<unsigned char>(text[index]) & 0xC0u) != 0x80u) return Decoded::invalid;
  }
  return Decoded::incomplete;
}

bool isControl(std::uint32_t character) { return character < 32 || (character >= 127 && character <= 159); }

const char* fieldKey(SaveNameField field) { return field == SaveNameField::saveName ? "saveName" : "playerName"; }

std::string_view fieldPrefix(SaveNameField field) {
  return field == SaveNameField::saveName ? "metadata:save-name:" : "metadata:player-name:";
}

void checkStoredName(SaveNameField field, std::string_view name) {
  if (field == SaveNameField::saveName) {
    validateSaveName(name);
  } else if (!name.empty() && !isValidDisplayName(name)) {
    throw std::invalid_argument("Invalid stored player name");
  }
}

void refuseNamedLarge(std::size_t size) {
  if (size > kSaveByteLimit) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.named_large", "The named save exceeds 16 MiB.", {}));
  }
}

}  // namespace

void validateSaveName(std::string_view name) {
  const auto refuse = [](const char* key, const char* english) {
    throw LocalizedError<std::invalid_argument>(localizedText(key, english, {}));
  };
  if (name.size() > kSaveNameByteLimit)
    refuse("persistence.name.long", "The save name is longer than 192 UTF-8 bytes.");
  std::size_t at = 0;
  while (at < name.size()) {
    std::uint32_t character = 0;
    switch (decodeCharacter(name, at, character)) {
      case Decoded::invalid:
        refuse("persistence.name.utf8", "The save name contains invalid UTF-8 text.");
        break;
      case Decoded::incomplete:
        refuse("persistence.name.utf8_incomplete", "The save name contains incomplete UTF-8 text.");
        break;
      case Decoded::character:
        if (isControl(character)) refuse("persistence.name.controls", "The save name contains control characters.");
        break;
    }
  }
}

std::optional<std::string> readDocumentSaveName(const SaveEnvelope& document, SaveNameField field) {
  std::optional<std::string> name;
  const auto player = document.sections.find("player");
  if (player == document.sections.end() || !player->second.data.is_object()) return name;
  const nlohmann::json& data = player->second.data;
  const auto member = data.find(fieldKey(field));
  if (member == data.end()) return name;
  name = member->get<std::string>();
  checkStoredName(field, *name);
  return name;
}

std::optional<std::string> readSaveNameField(std::string_view bytes, SaveNameField field) {
  std::optional<std::string> name;
  if (isJsonSaveBytes(bytes)) {
    return readDocumentSaveName(storedSave::parseKnownDocument(bytes), field);
  } else {
    const LegacySaveHeader header = scanLegacySaveHeader(bytes);
    const std::string_view prefix = fieldPrefix(field);
    for (const auto& entry : header.entries) {
      if (!entry.text.starts_with(prefix)) continue;
      if (name) {
        throw LocalizedError<std::runtime_error>(
            localizedText("persistence.name.multiple", "The save contains more than one name.", {}));
      }
      name = entry.text.substr(prefix.size());
    }
    if (!name) return name;
  }
  checkStoredName(field, *name);
  return name;
}

std::optional<std::string> readSaveName(std::string_view bytes) {
  return readSaveNameField(bytes, SaveNameField::saveName);
}

std::string writeSaveNameField(std::string_view bytes, SaveNameField field, std::string_view name) {
  if (field == SaveNameField::playerName) {
    if (!isValidDisplayName(name)) {
      throw LocalizedError<std::invalid_argument>(
          localizedText("intro.name.invalid", "Please enter a name with 1 to 24 visible characters.", {}));
    }
  } else {
    validateSaveName(name);
  }
  if (isJsonSaveBytes(bytes)) {
    readSaveNameField(bytes, field);
    nlohmann::json document = storedSave::parseDocument(bytes);
    document["sections"]["player"]["data"][fieldKey(field)] = std::string(name);
    std::string written = document.dump();
    refuseNamedLarge(written.size());
    storedSave::parseDocument(written);
    return written;
  }
  const LegacySaveHeader header = scanLegacySaveHeader(bytes);
  const std::string_view prefix = fieldPrefix(field);
  std::size_t kept = 0;
  for (const auto& entry : header.entries) kept += entry.text.starts_with(prefix) ? 0 : 1;
  if (kept > kEntriesBesideName) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.name.flags_full", "There are too many progress entries to add the save name.", {}));
  }
  std::ostringstream out;
  out << bytes.substr(0, header.countOffset) << kept + 1 << '\n';
  for (const auto& entry : header.entries) {
    if (!entry.text.starts_with(prefix)) out << entry.raw << '\n';
  }
  out << std::quoted(std::string(prefix) + std::string(name)) << bytes.substr(header.endOffset);
  std::string written = std::move(out).str();
  refuseNamedLarge(written.size());
  return written;
}

std::string writeSaveName(std::string_view bytes, std::string_view name) {
  return writeSaveNameField(bytes, SaveNameField::saveName, name);
}

}  // namespace yorl
