// The text save's layout: header, position, settings and identity lines, records, collections and Zevuduz lists.
#include "saves/legacy_save.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/database.h"
#include "core/localized_text.h"
#include "saves/display_names.h"
#include "saves/file_refusals.h"
#include "saves/item_key_renames.h"
#include "saves/legacy_metadata.h"
#include "saves/legacy_zevuduz_list.h"
#include "saves/save10_document.h"
#include "saves/save_limits.h"
#include "saves/save_names.h"
#include "saves/state_checks.h"
#include "saves/trade_checkpoint.h"

namespace yorl {
namespace {

// Writes a whole State as lines of text and reads it back. The fields carry no labels, only counts
// before each collection, so the writer and the body reader must keep exactly the same order.
// Plain flags, names and metadata entries travel together as one sorted set of records. On
// reading, the names are picked out at once and the rest goes into state.flags, from which the
// metadata readers take their entries once the Zevuduz lists are loaded.
constexpr std::string_view kHeaderWord = "YORL_SAVE";
constexpr int kGeneration = 9;
// Bounds the records as stored, metadata entries included. The flags that remain after those are
// taken out have their own limit, kSaveMaxProgressFlags.
constexpr std::size_t kMaxRecords = 260059;
constexpr std::string_view kPlayerName = "metadata:player-name:";
constexpr std::string_view kMultiplayerName = "metadata:multiplayer-name:";
constexpr std::string_view kSaveName = "metadata:save-name:";
// Records that may appear once only, although ordinary repeated flags merge silently.
constexpr std::string_view kSingleRecords[] = {
    "metadata:audio-mix:", "metadata:trade:", "metadata:origin:", "metadata:feeding:", "metadata:preferred-move:"};

bool startsWithAny(const std::set<std::string>& records, std::string_view prefix) {
  const auto found = records.lower_bound(std::string(prefix));
  return found != records.end() && found->starts_with(prefix);
}

std::set<std::string> buildRecords(const Database& database, const State& state) {
  // Starts from a copy of the flags, so each writer below can see a plain flag that occupies its
  // reserved prefix before it adds its own entries. The state itself is not changed.
  std::set<std::string> records = state.flags;
  checkAudioLevels(state);
  writeAudioMixMetadata(state, records);
  writeLearningMetadata(state, database, records);
  writeLegacyZevuduzMetadata(state, records);
  writeTradeCheckpointLine(state, records);
  const std::string saveName = state.saveName.value_or("");
  validateSaveName(saveName);
  // Must come before the insert, or it would find the record added by this very function. The
  // multiplayer name follows the same order.
  if (startsWithAny(records, kSaveName))
    throw FixedMessageError<std::runtime_error>(
        "Ungültige Spielstand-Metadaten.",
        localizedText("persistence.legacy.metadata_invalid", "Invalid save metadata.", {}));
  // Unlike the two other names, the save name gets its record even when it is empty.
  records.insert(std::string(kSaveName) + saveName);
  if (!isValidOptionalDisplayName(state.multiplayerName)) throw std::runtime_error("Invalid multiplayer name");
  if (startsWithAny(records, kMultiplayerName)) throw std::runtime_error("Reserved multiplayer metadata");
  if (!state.multiplayerName.empty()) records.insert(std::string(kMultiplayerName) + state.multiplayerName);
  if (!state.playerName.empty()) {
    if (!isValidDisplayName(state.playerName)) throw std::runtime_error("Invalid player name");
    records.insert(std::string(kPlayerName) + state.playerName);
  }
  // Looks at state.flags and not at records, because records may already hold the player name
  // inserted just above.
  if (startsWithAny(state.flags, kPlayerName)) throw std::runtime_error("Reserved player metadata");
  return records;
}

// Names go straight to their fields and never reach state.flags. The two seen marks belong to the
// caller because an empty name field does not prove that no record was read; the save name needs
// none, since its optional shows it.
void readRecord(State& state, std::string record, bool& playerNameSeen, bool& multiplayerNameSeen) {
  if (record.starts_with(kPlayerName)) {
    if (playerNameSeen) throw std::runtime_error("Duplicate player name");
    playerNameSeen = true;
    state.playerName = record.substr(kPlayerName.size());
    if (!isValidDisplayName(state.playerName)) throw std::runtime_error("Invalid player name");
    return;
  }
  if (record.starts_with(kMultiplayerName)) {
    if (multiplayerNameSeen) throw std::runtime_error("Duplicate multiplayer name");
    multiplayerNameSeen = true;
    state.multiplayerName = record.substr(kMultiplayerName.size());
    if (!isValidOptionalDisplayName(state.multiplayerName)) throw std::runtime_error("Invalid multiplayer name");
    return;
  }
  if (record.starts_with(kSaveName)) {
    if (state.saveName) throw std::runtime_error("Mehrere Spielstandnamen in einer Datei.");
    std::string name = record.substr(kSaveName.size());
    validateSaveName(name);
    state.saveName = std::move(name);
    return;
  }
  for (const std::string_view prefix : kSingleRecords) {
    // Finds exact repeats only, which the set would otherwise merge without a trace. Entries for
    // the same Zevuduz with different values pass here and are refused later by the metadata
    // readers.
    if (record.starts_with(prefix) && state.flags.contains(record)) {
      throw FixedMessageError<std::runtime_error>(
          "Doppelte Spielstand-Metadaten.",
          localizedText("persistence.legacy.metadata_duplicate", "Duplicate save metadata.", {}));
    }
  }
  state.flags.insert(std::move(record));
}

// Whether a text whose first word is this is a save of this game, of whatever version: its header word in any
// letter case, or a document (what this reader cannot read is a save of a later version). Any other text is not one.
bool beginsAsASave(std::string_view word) {
  if (word.starts_with('{')) return true;
  // The form of std::equal with both ends also compares lengths, so "yorl_save" matches but
  // "YORL_SAVE2" does not. The casts are needed because toupper is undefined for negative char
  // values.
  return std::equal(word.begin(), word.end(), kHeaderWord.begin(), kHeaderWord.end(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

}  // namespace

void writeLegacySave(const Database& database, const State& state, std::ostream& out) {
  // These parts of a State have no place in the text layout, so the state is refused before the
  // first byte is written instead of losing them.
  if (!state.dailyZone.empty() || state.personalAction || !saveDocumentMetadata(state).personalScripts.empty()) {
    throw std::runtime_error("Save10 state cannot use the legacy writer");
  }
  out << kHeaderWord << ' ' << kGeneration << '\n';
  // The fixed 1 fills the direction field, which the reader checks for 0 to 3 and then drops.
  out << quoteLegacyText(state.map) << ' ' << state.x << ' ' << state.y << " 1 " << state.money << ' ' << state.steps
      << ' ' << state.repel << '\n';
  out << state.audio << ' ' << state.vibration << ' ' << state.stereo << ' ' << state.volume << ' ' << state.music
      << ' ' << state.vibrationStrength << ' ' << state.clockMode << '\n';
  out << state.trainerId << ' ' << state.hatchSteps << '\n';
  // This can throw after the first lines are already in the stream, so output is complete only if
  // the function returns normally.
  const std::set<std::string> records = buildRecords(database, state);
  out << records.size() << '\n';
  for (const std::string& record : records) out << quoteLegacyText(record) << '\n';
  out << state.defeated.size() << '\n';
  for (const std::string& trainer : state.defeated) out << quoteLegacyText(trainer) << '\n';
  out << state.caught.size() << '\n';
  for (const std::int32_t species : state.caught) out << species << '\n';
  out << state.inventory.size() << '\n';
  for (const auto& [item, count] : state.inventory) out << quoteLegacyText(item) << ' ' << count << '\n';
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    writeLegacyZevuduzList(out, *list);
  }
  out << state.breedingSteps << '\n';
  // Flushing first brings out errors of buffered output, so the test below covers them too.
  out.flush();
  if (out.fail()) throw std::runtime_error("Save write failed");
}

State readLegacySave(const Database& database, std::istream& in) {
  std::string word;
  int generation = 0;
  in >> word >> generation;
  // Separates text that is no save at all from a save that cannot be read here. A document
  // starting with '{' passes this test and gets the version message below.
  if (!beginsAsASave(word)) throw NotASaveError();
  // The stream must still be good, so a text that ends right after the generation number is
  // refused as well.
  if (!in.good() || word != kHeaderWord || generation != kGeneration) {
    throw FixedMessageError<std::runtime_error>(
        "Nicht unterstützte Spielstandversion. Lesbar ist Version 9.",
        localizedText("persistence.legacy.version", "Unsupported save version. Version 9 can be read.", {}));
  }
  State state;
  readLegacySaveBody(database, in, state);
  // The body reader does not do this step, so a caller that uses it directly gets the position
  // without it.
  state.migrateLegacyWaterPosition(database);
  return state;
}

void readLegacySaveBody(const Database& database, std::istream& in, State& state) {
  // Discards whatever the caller's state held. The stream must stand just behind the header's
  // generation number.
  state = State{};
  std::int32_t direction = 0;
  state.map = readLegacyText(in);
  in >> state.x >> state.y >> direction >> state.money >> state.steps >> state.repel;
  checkWalkingCounters(state);
  if (direction < 0 || direction > 3) throw std::runtime_error("Invalid map or direction");
  in >> state.audio >> state.vibration >> state.stereo >> state.volume >> state.music >> state.vibrationStrength >>
      state.clockMode;
  state.trainerId = readLegacyZevuduzIdentity(in);
  in >> state.hatchSteps;
  if (state.hatchSteps < 0 || state.hatchSteps > 254) throw std::runtime_error("Invalid hatch phase");
  if (state.clockMode < 0 || state.clockMode > 3) throw std::runtime_error("Invalid clock mode");
  if (state.vibrationStrength < 0 || state.vibrationStrength > 100) {
    throw std::runtime_error("Invalid vibration strength");
  }

  std::size_t count = 0;
  in >> count;
  // A word that is no number leaves the count at 0, and the failed stream is refused at the latest
  // by the fail test after the lists. A number too large for the type becomes its maximum and is
  // refused here.
  if (count > kMaxRecords) throw std::runtime_error("Invalid save count");
  bool playerNameSeen = false;
  bool multiplayerNameSeen = false;
  for (std::size_t at = 0; at < count; ++at) readRecord(state, readLegacyText(in), playerNameSeen, multiplayerNameSeen);

  // Extraction from a stream that has already failed leaves the variable untouched, so without
  // this reset the previous count would drive the next loop.
  count = 0;
  in >> count;
  if (count > kSaveMaxDefeatedTrainers) throw std::runtime_error("Invalid save count");
  for (std::size_t at = 0; at < count; ++at) state.defeated.insert(readLegacyText(in));

  count = 0;
  in >> count;
  if (count > database.species.size()) throw std::runtime_error("Invalid caught count");
  for (std::size_t at = 0; at < count; ++at) {
    std::int32_t species = 0;
    in >> species;
    if (!database.species.contains(species)) throw std::runtime_error("Invalid caught species");
    state.caught.insert(species);
  }

  count = 0;
  in >> count;
  if (count > kSaveMaxBagEntries) throw std::runtime_error("Invalid inventory count");
  state.inventory.clear();
  for (std::size_t at = 0; at < count; ++at) {
    // The key is brought up to date before it is looked up, since the database is asked for the
    // current key. If two lines lead to the same key, the later amount replaces the earlier one.
    std::string item = currentItemKey(readLegacyText(in));
    std::int32_t amount = 0;
    in >> amount;
    if (!database.items.contains(item) || amount < 0) throw std::runtime_error("Invalid inventory item");
    state.inventory[item] = amount;
  }

  // Same order as in the writer, and the same numbering that the metadata entries use for their
  // list field.
  for (auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    readLegacyZevuduzList(in, database, *list);
  }
  in >> state.breedingSteps;
  checkDaycare(state);
  // The fail bit stays set once an extraction fails, so this one test covers the numbers read
  // above. It has to precede the skipping of white space, which may set the bit at a proper end. A
  // party may hold at most six.
  if (in.fail() || state.party.size() >= 7) throw std::runtime_error("Truncated or invalid save");
  restoreSavedPosition(database, state);
  checkPosition(database, state);
  in >> std::ws;
  if (!in.eof())
    throw FixedMessageError<std::runtime_error>(
        "Unerwartete Daten nach dem Spielstand.",
        localizedText("persistence.legacy.trailing", "Unexpected data after the save.", {}));

  // Metadata entries name a Zevuduz by list and position, and the learning reader also looks at
  // its pendingMove and eggSteps, so these calls must follow the lists.
  readAudioMixMetadata(state);
  readLearningMetadata(state, database);
  readLegacyZevuduzMetadata(state);
  readTradeCheckpointLine(state);
  // Counted only now, so that metadata entries already moved into their fields do not use up the
  // limit for progress flags.
  if (state.flags.size() > kSaveMaxProgressFlags) throw std::runtime_error("Invalid save count");
  validateFestivalAndGlyphetTags(state);
}

}  // namespace yorl
