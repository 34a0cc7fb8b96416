// Whether bytes are an acceptable save, and storing the running game or checked bytes into a slot.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "saves/slot_transaction.h"

namespace yorl {

class Database;
class Game;

// 1 byte to 16 MiB ("persistence.save.size"), valid UTF-8 ("persistence.save.utf8"), and readable by
// the reader of its format: a JSON document when the first non-blank character is "{", else a text
// save. The readers' errors pass through; nothing of the trial read is kept.
// The size and UTF-8 checks of validateSaveBytes alone.
void checkSaveBytesForm(std::string_view bytes);
void validateSaveBytes(std::string_view bytes, const Database& database);
// readSaveBytes, then validateSaveBytes; returns the bytes.
std::string readValidatedSave(const std::filesystem::path& file, const Database& database);
// Writes the running game into the slot, which must still hold `expected`; refuses outside a safe point
// ("persistence.save.unavailable").
void saveGameToSlot(const std::filesystem::path& slotFile, const Game& game, const SaveFileVersion& expected);
// The same for any file, expecting what it holds now.
void saveGameToFile(const std::filesystem::path& file, const Game& game);
// validateSaveBytes, then writeSlotSave; returns the slot's new version (present, the bytes).
SaveFileVersion installSaveBytes(const std::filesystem::path& slotFile, std::string bytes, const Database& database,
                                 const SaveFileVersion& expected);

}  // namespace yorl
