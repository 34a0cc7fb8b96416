// Writing the running game as one save and reading one save into it, in the format of the game's save services.
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/game_parts.h"
#include "platform/file_operations.h"
#include "saves/display_names.h"
#include "saves/legacy_save.h"
#include "saves/recovery_backups.h"
#include "saves/save10_document.h"
#include "saves/save_consistency.h"
#include "saves/save_limits.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"

namespace yorl {

namespace {

// Writes the running game as a save and reads one back, in Save10 or the older text format,
// depending on which alternative `services` holds. writeSave makes its checks before the first
// byte goes out, and each refusal is an exception. Reading parses into a separate State and
// installs it only once the whole save was accepted. writeSaveFile and readSaveFromFile wrap these
// two for paths, and the GameParts methods forward to the game or to the slot and backup
// functions.
constexpr std::size_t kSaveReadChunk = 8192;

// The refusals of an unsaveable game state carry catalog keys so that every language hears them.
[[noreturn]] void refuseGameSave(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

// A count equal to its limit still passes. Progress entries and collections are refused in
// different sentences.
void checkSaveLimits(const State& state) {
  if (state.flags.size() > kSaveMaxProgressFlags || state.defeated.size() > kSaveMaxDefeatedTrainers) {
    refuseGameSave("persistence.save.progress_limit", "Too many progress entries to save.");
  }
  if (state.party.size() > kSaveMaxParty || state.storage.size() > kSaveMaxStorage ||
      state.daycare.size() > kSaveMaxDaycare || state.nursery.size() > kSaveMaxNursery ||
      state.inventory.size() > kSaveMaxBagEntries) {
    refuseGameSave("persistence.save.collection_limit",
                   "The collection exceeds the save limit. The previous save is kept.");
  }
}

}  // namespace

void Game::writeSave(std::ostream& out) const {
  if (std::optional<LocalizedMessage> refusal = featureSaveRefusal()) {
    throw LocalizedError<std::runtime_error>(LocalizedText(std::move(*refusal)));
  }
  runSaveConsistencyChecks(*database, state);
  if (const Activity held = activity(); !held.maySave) {
    // An activity that forbids saving may bring its own sentence; the general one is reached only
    // when its key is empty, since refuseGameSave does not return.
    const LocalizedMessage& refusal = held.saveRefusal;
    if (!refusal.key.empty()) refuseGameSave(refusal.key.c_str(), refusal.fallback.c_str());
    refuseGameSave("persistence.save.busy", "Please finish the battle or dialogue before saving.");
  }
  if (screen_.atStartScreen) refuseGameSave("persistence.save.no_game", "Please load or start a game first.");
  // An activity that allows saving is not enough: a running battle, or output and steps still
  // queued, also refuse the save.
  if (battleRunning() || outputQueue_.waiting() || !outputQueue_.deferredSteps().empty() ||
      !outputQueue_.pendingOutputs().empty()) {
    refuseGameSave("persistence.save.busy", "Please finish the battle or dialogue before saving.");
  }
  checkSaveLimits(state);
  const auto* save10 = std::get_if<Save10GameServices>(&services);
  if (save10 == nullptr) {
    writeLegacySave(*database, state, out);
    return;
  }
  // The document is composed whole before the stream is touched, so an exception from the writer
  // leaves no partial output.
  const std::string text =
      writeSave10Document(*database, state, save10->writer, static_cast<std::int64_t>(save10->worldRevision));
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The flush comes before the test so that a failure to pass on buffered bytes also shows in the
  // stream's state.
  out.flush();
  if (!out) throw std::runtime_error("Save write failed");
}

// Returns 0 on success; failures leave as exceptions.
int Game::readSave(std::istream& in) {
  if (std::holds_alternative<Save10GameServices>(services)) {
    std::string bytes;
    char chunk[kSaveReadChunk];
    while (in) {
      in.read(chunk, sizeof chunk);
      const auto got = static_cast<std::size_t>(in.gcount());
      // The size is tested before the bytes are added, so the buffer never grows past the limit. A
      // save of 10000 bytes arrives as 8192 and then 1808: the second read hits the end and sets
      // the fail state, but gcount still reports its 1808 bytes.
      if (bytes.size() + got > kSaveByteLimit) throw std::runtime_error("Save exceeds input limit");
      bytes.append(chunk, got);
    }
    // The loop also ends on a stream error; only a real end of input means that the bytes are
    // complete.
    if (!in.eof()) throw std::runtime_error("Save read failed");
    // The save is parsed into its own State first, so a refused one throws before the running
    // state is replaced. The text format below keeps the same order.
    State loaded = readSave10Document(*database, bytes);
    applyState(std::move(loaded));
  } else {
    const State loaded = readLegacySave(*database, in);
    restoreState(loaded);
  }
  // Runs for both formats once the new state is in place; an exception above skips it.
  world().releaseSealedReferences();
  return 0;
}

void Game::writeSaveFile(const std::filesystem::path& file) const {
  std::ostringstream memory;
  // The save is built in memory before the file is opened: opening truncates, so a game that
  // refuses to save must throw while the old file is still whole.
  writeSave(memory);
  const std::string bytes = memory.str();
  platform::FileOperations& files = platform::fileOperations();
  platform::FileHandle handle = platform::kNoFileHandle;
  if (files.open(file, platform::FileOperations::OpenMode::createTruncate, handle)) {
    throw std::runtime_error("Save could not be opened");
  }
  const std::error_code written = files.write(handle, bytes);
  files.close(handle);
  if (written) throw std::runtime_error("Save write or close failed");
}

// A file that cannot be opened is reported as such, not as a save in the wrong format; a FIFO, a device or a file
// past the save limit is refused in the save's own words before the format is looked at.
void Game::readSaveFromFile(const std::filesystem::path& file) {
  std::istringstream in(readCheckedSaveBytes(file));
  readSave(in);
}

// The check comes before the assignment, so a refused name leaves the old one in place.
// setSaveName keeps the same order.
void Game::setPlayerName(const std::string& name) {
  if (!isValidDisplayName(name)) {
    throw LocalizedError<std::invalid_argument>(
        localizedText("intro.name.invalid", "Please enter a name with 1 to 24 visible characters.", {}));
  }
  state.playerName = name;
}

void Game::setSaveName(const std::string& name) {
  validateSaveName(name);
  state.saveName = name;
}

// The same through the running game's parts.
void GameParts::writeSave(std::ostream& out) const { game_.writeSave(out); }
int GameParts::readSave(std::istream& in) { return game_.readSave(in); }
void GameParts::writeSaveFile(const std::filesystem::path& file) const { game_.writeSaveFile(file); }
void GameParts::readSaveFile(const std::filesystem::path& file) { game_.readSaveFromFile(file); }
void GameParts::setPlayerName(const std::string& name) { game_.setPlayerName(name); }
void GameParts::setSaveName(const std::string& name) { game_.setSaveName(name); }
// Slot saves go to saveGameToSlot along with the file version the caller expects, not through
// writeSaveFile, which truncates its target.
void GameParts::saveToSlot(const std::filesystem::path& slotFile, const SaveFileVersion& expected) const {
  saveGameToSlot(slotFile, game_, expected);
}
void GameParts::backUpBeside(const std::filesystem::path& saveFile) const { makeAutomaticBackup(saveFile, game_); }

}  // namespace yorl
