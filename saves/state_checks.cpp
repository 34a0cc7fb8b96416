// The whole-state checks at load, in the order the game relies on.
#include "saves/state_checks.h"

#include <cstdint>
#include <stdexcept>

#include "content/database.h"
#include "content/table_files.h"
#include "saves/display_names.h"
#include "saves/save_limits.h"
#include "saves/save_names.h"
#include "saves/trade_checkpoint.h"
#include "saves/zevuduz_checks.h"

namespace yorl {
namespace {

// Comparisons "without sign" make a negative value fail as too large.
bool above(std::int32_t value, std::uint32_t limit) { return static_cast<std::uint32_t>(value) > limit; }

// Runs for each entry of all four held lists. An empty trainer or preferred move counts as not set
// and passes; the text rules apply only to a value that is there.
void checkStoredZevuduz(const Database& database, const Zevuduz& zevuduz) {
  checkZevuduzValues(database, zevuduz);
  checkOriginMetadata(zevuduz);
  validateLearningMetadata(database, zevuduz);
  if (!zevuduz.originalTrainer.empty() && !isValidDisplayName(zevuduz.originalTrainer)) {
    throw std::runtime_error("Invalid original trainer");
  }
  // Only the form of the text is checked here; a move name the content does not know is not
  // refused by this line.
  if (!zevuduz.preferredMove.empty() && !isValidUtf8Text(zevuduz.preferredMove, 64, false)) {
    throw std::runtime_error("Invalid preferred move");
  }
}

}  // namespace

void checkWalkingCounters(const State& state) {
  // Both ends are covered by one comparison: steps of -1 turn into 4294967295 and fail like 256
  // does. Steps may be 0 to 255, repel 0 to 250.
  if (above(state.steps, 255) || above(state.repel, 250)) throw std::runtime_error("Invalid walking counters");
}

void checkAudioLevels(const State& state) {
  for (const std::int32_t level :
       {state.volume, state.mix.music, state.mix.effects, state.mix.ambience, state.mix.ducking}) {
    if (above(level, 100)) throw std::runtime_error("Invalid audio level");
  }
}

// The returned reference points into the database's own map table, so it is usable only as long as
// the database is.
const Map& checkPosition(const Database& database, const State& state) {
  const auto found = database.maps.find(state.map);
  if (found == database.maps.end()) throw std::runtime_error("Unknown saved map");
  const Map& map = found->second;
  // Cells count from zero: on a map 20 wide, x = 19 passes and x = 20 is refused.
  if (state.x < 0 || state.x >= map.width || state.y < 0 || state.y >= map.height) {
    throw std::runtime_error("Invalid position");
  }
  return map;
}

void checkDaycare(const State& state) {
  if (state.daycare.size() > 2 || state.nursery.size() > 1 || state.breedingSteps < 1 || state.breedingSteps > 256) {
    throw std::runtime_error("Invalid daycare");
  }
  for (const Zevuduz& zevuduz : state.daycare) {
    // No eggs belong here, and a Zevuduz never falls below its daycare level: daycareLevel 12 with
    // level 15 passes, with level 11 it is refused.
    if (zevuduz.eggSteps > 0 || zevuduz.daycareLevel <= 0 || zevuduz.level < zevuduz.daycareLevel) {
      throw std::runtime_error("Invalid daycare Zevuduz");
    }
  }
  for (const Zevuduz& zevuduz : state.nursery) {
    if (zevuduz.eggSteps == 0) throw std::runtime_error("Invalid nursery egg");
  }
}

// The state is only read, never repaired. The order decides which error a save with several faults
// reports.
void validateState(const Database& database, const State& state) {
  checkWalkingCounters(state);
  checkPosition(database, state);
  checkAudioLevels(state);
  if (above(state.hatchSteps, 254)) throw std::runtime_error("Invalid hatch phase");
  if (above(state.clockMode, 3)) throw std::runtime_error("Invalid clock mode");
  if (above(state.vibrationStrength, 100)) throw std::runtime_error("Invalid vibration strength");
  if (state.saveName) validateSaveName(*state.saveName);
  if (!state.playerName.empty() && !isValidDisplayName(state.playerName)) {
    throw std::runtime_error("Invalid player name");
  }
  if (!isValidUtf8(state.multiplayerName)) throw std::runtime_error("Invalid multiplayer name");
  // The sizes are bounded before the loops below look up each entry.
  if (state.flags.size() > kSaveMaxProgressFlags || state.defeated.size() > kSaveMaxDefeatedTrainers ||
      state.party.size() > kSaveMaxParty || state.storage.size() > kSaveMaxStorage ||
      state.inventory.size() > kSaveMaxBagEntries) {
    throw std::runtime_error("Invalid save count");
  }
  for (const std::int32_t species : state.caught) {
    if (!database.species.contains(species)) throw std::runtime_error("Invalid caught species");
  }
  for (const auto& [item, count] : state.inventory) {
    // A count of zero is accepted; only a negative one or an item the database lacks is refused.
    if (!database.items.contains(item) || count < 0) throw std::runtime_error("Invalid inventory item");
  }
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (const Zevuduz& zevuduz : *list) checkStoredZevuduz(database, zevuduz);
  }
  checkDaycare(state);
  validateApproachPaths(database, state);
  // Comes after the per-Zevuduz checks, because a version-3 trade writes the party's Zevuduz out
  // as JSON to compare it.
  checkTradeCheckpoint(database, state);
  validateLeagueProgress(state);
}

}  // namespace yorl
