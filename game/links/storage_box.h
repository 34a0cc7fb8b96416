// The storage Box model: the limits of team and Box, the fully restored copy, moving a Zevuduz between team and Box,
// releasing one, and the view state the storage menus work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;
class State;

// The team never grows beyond this many Zevuduz through the storage.
inline constexpr std::size_t kPartyLimit = 6;
// The Box never holds more than this many Zevuduz.
inline constexpr std::size_t kStorageLimit = 10000;

// A copy with its stats caught up, HP at the maximum (an Egg keeps 0), status and battle state cleared and every
// move's PP refilled. Every Zevuduz that enters the team or the Box through the storage, a catch or a gift arrives
// like this. std::invalid_argument for a record that fails the Zevuduz checks or a level outside 1 to 100; the
// Zevuduz passed in is not changed.
Zevuduz fullyRestoredZevuduz(const Database& database, const Zevuduz& zevuduz);

// What a transfer or release came to. Every word but Moved and Released is a refusal that changed nothing.
enum class StorageOutcome {
  Moved,
  Released,
  // A battle or a challenge is running ("storage.battle"); for a release also an online screen
  // ("storage.release.busy").
  Busy,
  // The position is not in the source list ("storage.unavailable"; "storage.release.select" for a release).
  Unavailable,
  // The team would keep no Zevuduz that can battle ("storage.capable").
  KeepOneAble,
  // The Box holds kStorageLimit ("storage.full").
  BoxFull,
  // The team holds kPartyLimit ("storage.team_full").
  TeamFull,
  // Eggs are never released ("storage.egg.release").
  Egg,
};

// The catalog key and English text of an outcome for a transfer (release false) or a release; empty for Moved,
// whose text names the direction.
struct StorageOutcomeText {
  const char* key;
  const char* english;
};
StorageOutcomeText storageOutcomeText(StorageOutcome outcome, bool release);

// The result of a transfer or release: what happened and, when it happened, the Zevuduz as it now is (the restored
// copy for a transfer, the one that left for a release).
struct StorageMove {
  StorageOutcome outcome = StorageOutcome::Unavailable;
  std::optional<Zevuduz> zevuduz;
};

// Moves the team Zevuduz at index into the Box (deposit) or the Box Zevuduz at index into the team, as a fully
// restored copy appended at the end, the later entries of the source moving up. `busy` is true while a battle or a
// challenge runs. Refusals leave the state unchanged; a record that cannot be restored throws before either list
// changes.
StorageMove moveStorageZevuduz(State& state, const Database& database, bool deposit, int index, bool busy);

// Releases the Box Zevuduz at index for good, with its held item. `busy` is true while a battle, a challenge or an
// online screen is open.
StorageMove releaseStorageZevuduz(State& state, int index, bool busy);

// What the storage menus list and filter; kept by the party feature, never saved, reset at every visit, new game and
// load.
struct StorageView {
  // National number the Box list is limited to; 0 for every species.
  std::int32_t storageSpeciesFilter = 0;
  // Type index 0..16 the Box list is limited to; -1 for every type.
  std::int32_t storageTypeFilter = -1;
  // 0 Box order, 1 name, 2 Zariviv number, 3 level (highest first).
  std::int32_t storageSort = 0;
  // Box position chosen in the Box browser; -1 for none.
  std::int32_t selectedBoxIndex = -1;
  // Positions (team for "deposit", Box otherwise) behind the Zevuduz rows of the last storage list, in row order.
  std::vector<std::int32_t> storageVisible;
  // National numbers behind the rows of the species filter; entry 0 is 0 ("All species").
  std::vector<std::int32_t> storageSpeciesChoices;
  // The last storage list: "deposit", "withdraw" or "storagebrowse".
  std::string storageListId = "withdraw";
};

}  // namespace yorl
