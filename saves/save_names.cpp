// Save names and player names: their rule, and reading and rewriting them in stored save bytes of either format.
#include "saves/save_names.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <iomanip>
#include <mutex>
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

// One entry fewer than a text save may hold, so the name's entry still fits.
constexpr std::size_t kEntriesBesideName = 260058;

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

// The names of a text the readers saw whole, by the text's length and 64-bit hash: two different texts of one
// length share a hash about once in 2^64 tries, far less often than a disk returns a wrong sector.
struct KnownNames {
  std::size_t length = 0;
  std::size_t hash = 0;
  std::array<std::optional<std::string>, 2> names;
};

// Two slots' texts before and after a save, with room to spare.
constexpr std::size_t kKnownTextsKept = 8;

// Made on first use: saves may be written while other files' statics are still being made.
struct KnownTexts {
  std::mutex mutex;
  std::deque<KnownNames> texts;
};

KnownTexts& knownTexts() {
  static KnownTexts known;
  return known;
}

std::size_t textHash(std::string_view text) { return std::hash<std::string_view>{}(text); }

// The names remembered for the text, when they are.
std::optional<KnownNames> knownNamesOf(std::string_view text, std::size_t hash) {
  KnownTexts& kept = knownTexts();
  const std::lock_guard guard(kept.mutex);
  for (const KnownNames& known : kept.texts) {
    if (known.length == text.size() && known.hash == hash) return known;
  }
  return std::nullopt;
}

void keepNames(KnownNames names) {
  KnownTexts& kept = knownTexts();
  const std::lock_guard guard(kept.mutex);
  for (auto known = kept.texts.begin(); known != kept.texts.end(); ++known) {
    if (known->length == names.length && known->hash == names.hash) {
      kept.texts.erase(known);
      break;
    }
  }
  kept.texts.push_front(std::move(names));
  if (kept.texts.size() > kKnownTextsKept) kept.texts.pop_back();
}

void refuseNamedLarge(std::size_t size) {
  if (size > kSaveByteLimit) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.named_large", "The named save exceeds 16 MiB.", {}));
  }
}

}  // namespace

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

namespace {

void keepDocumentNames(std::size_t length, std::size_t hash, const SaveEnvelope& document) {
  KnownNames names{length, hash, {}};
  try {
    storedSave::requireKnownDocument(document);
    names.names[0] = readDocumentSaveName(document, SaveNameField::saveName);
    names.names[1] = readDocumentSaveName(document, SaveNameField::playerName);
  } catch (const std::exception&) {
    // A text the readers refuse is refused again by the next read, from the text itself.
    return;
  }
  keepNames(std::move(names));
}

}  // namespace

void rememberSaveNames(std::string_view text, const SaveEnvelope& document) {
  keepDocumentNames(text.size(), textHash(text), document);
}

std::optional<std::string> readSaveNameField(std::string_view bytes, SaveNameField field) {
  std::optional<std::string> name;
  if (isJsonSaveBytes(bytes)) {
    const std::size_t hash = textHash(bytes);
    if (std::optional<KnownNames> known = knownNamesOf(bytes, hash)) {
      return std::move(known->names[static_cast<std::size_t>(field)]);
    }
    const SaveEnvelope document = storedSave::parseKnownEnvelope(bytes, storedSave::KeptData::names);
    name = readDocumentSaveName(document, field);
    keepDocumentNames(bytes.size(), hash, document);
    return name;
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
  out << bytes.substr(0, header.countOffset);
  // A count glued to the field before it ("0+10") must stay a number of its own once its sign is gone.
  if (header.countOffset > 0 &&
      std::string_view(" \t\n\r\f\v").find(bytes[header.countOffset - 1]) == std::string_view::npos)
    out << '\n';
  out << kept + 1 << '\n';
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
