// Whether bytes are an acceptable save, and storing the running game or checked bytes into a slot.
#include "saves/save_validation.h"

#include <random>
#include <sstream>
#include <stdexcept>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "saves/display_names.h"
#include "saves/save10_document.h"
#include "saves/slot_files.h"
#include "saves/slot_write.h"
#include "saves/stored_save_fields.h"

namespace yorl {

namespace {

// Stores bytes in save files, with writeSlotSave as the last step of each way in. Bytes from
// outside pass validateSaveBytes, which picks a reader by format and reads the whole save once as
// a trial. A running game is written to memory instead, once the safe point test has passed.
// Refusals travel as exceptions, so a failed check ends the call before the slot is written.
void refuseUnsafeSaveMoment(const Game& game) {
  if (!game.isSafePoint()) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "persistence.save.unavailable",
        "Saving is available after starting the game, outside battles, dialogues, and a Vodara Zozuv challenge.", {}));
  }
}

}  // namespace

void checkSaveBytesForm(std::string_view bytes) {
  // A save of exactly kSaveByteLimit bytes still passes. Size is tested first, so an oversized
  // text is never scanned for UTF-8.
  if (bytes.empty() || bytes.size() > kSaveByteLimit) {
    throw LocalizedError<std::runtime_error>(localizedText("persistence.save.size", "Invalid save size.", {}));
  }
  if (!isValidUtf8(bytes)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.utf8", "The save contains invalid UTF-8 text.", {}));
  }
}

void validateSaveBytes(std::string_view bytes, const Database& database) {
  checkSaveBytesForm(bytes);
  if (isJsonSaveBytes(bytes)) {
    readSave10Document(database, bytes);
    return;
  }
  // A game without the current save services reads the older text save, with every check of a load.
  std::random_device device;
  // The trial game draws from its own random source, so reading a save does not advance the
  // running game's numbers.
  MersenneRandom random(static_cast<std::uint32_t>(device()));
  Game scratch(database, random, Game::HourClock{}, Game::DayClock{}, Game::SecondsClock{}, nullptr, GameServices{});
  std::istringstream in{std::string(bytes)};
  scratch.readSave(in);
}

std::string readValidatedSave(const std::filesystem::path& file, const Database& database) {
  std::string bytes = readSaveBytes(file);
  validateSaveBytes(bytes, database);
  return bytes;
}

void saveGameToSlot(const std::filesystem::path& slotFile, const Game& game, const SaveFileVersion& expected) {
  refuseUnsafeSaveMoment(game);
  std::ostringstream memory;
  // Written to memory first: if writeSave throws, the slot file has not been touched.
  game.writeSave(memory);
  writeSlotSave(slotFile, memory.str(), expected);
}

void saveGameToFile(const std::filesystem::path& file, const Game& game) {
  // Asked here as well as in saveGameToSlot, so an unsafe moment is reported before the file is
  // read.
  refuseUnsafeSaveMoment(game);
  saveGameToSlot(file, game, readSaveFileIfPresent(file));
}

SaveFileVersion installSaveBytes(const std::filesystem::path& slotFile, std::string bytes, const Database& database,
                                 const SaveFileVersion& expected) {
  validateSaveBytes(bytes, database);
  writeSlotSave(slotFile, bytes, expected);
  // The bytes are moved out only after they have been written.
  return SaveFileVersion{true, std::move(bytes)};
}

}  // namespace yorl
