// Save names and player names: their rule, and reading and rewriting them in stored save bytes of either format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/base/save_name_rule.h"

namespace yorl {

struct SaveEnvelope;

enum class SaveNameField { saveName = 0, playerName = 1 };

// The name stored in the bytes (JSON member of the player section, or the text save's header
// entry); absent when the save carries none. Throws on bytes it cannot read.
std::optional<std::string> readSaveNameField(std::string_view bytes, SaveNameField field);
std::optional<std::string> readSaveName(std::string_view bytes);
// The same from a JSON save already parsed (and its envelope checked) by the stored-save reader.
std::optional<std::string> readDocumentSaveName(const SaveEnvelope& document, SaveNameField field);

// Tells the name readers the names of a JSON text that was just read or written whole, with its envelope checked
// (`document` parsed from it, cut down no further than to the names). A later read of the same text answers from
// these without another pass over it: a durable save names its backup from the text it replaces, which is mostly
// the text the game wrote or loaded just before. Only the newest few texts are kept.
void rememberSaveNames(std::string_view text, const SaveEnvelope& document);

// The same save with that name set; the name is checked first.
std::string writeSaveNameField(std::string_view bytes, SaveNameField field, std::string_view name);
std::string writeSaveName(std::string_view bytes, std::string_view name);

}  // namespace yorl
