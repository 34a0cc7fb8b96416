// The storage Box model: restored copies, transfers between team and Box, and releases.
#include "game/links/storage_box.h"

#include <algorithm>
#include <iterator>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/state.h"
#include "game/links/battle_readiness.h"
#include "game/links/moves_links.h"

namespace yorl {

namespace {

// Moves Zevuduz between state.party and state.storage, releases them from storage and picks the
// text for a result. Both calls that change the state test busy first, then the index, then the
// rules of their own direction, and a refusal returns without a Zevuduz before either list is
// touched. A transfer stores the copy made by fullyRestoredZevuduz, which leans on
// recalculateStats to reject a bad record by throwing. The outcome handed back can be turned into
// a catalog key and English text with storageOutcomeText.
StorageMove storageRefusal(StorageOutcome outcome) { return StorageMove{outcome, std::nullopt}; }

// Valid positions run from 0 to size - 1, so an empty list has none. The later casts of index to
// size_t rely on this check.
bool storagePositionValid(const std::vector<Zevuduz>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Whether the team keeps a member that can battle once the one at index has left.
bool teamKeepsAbleMember(const std::vector<Zevuduz>& party, int index) {
  if (party.size() < 2) return false;
  for (std::size_t position = 0; position < party.size(); ++position) {
    // With three members and index 1, positions 0 and 2 are asked; one that can battle is enough.
    if (static_cast<int>(position) != index && ableToBattle(party[position])) return true;
  }
  return false;
}

}  // namespace

Zevuduz fullyRestoredZevuduz(const Database& database, const Zevuduz& zevuduz) {
  Zevuduz copy = zevuduz;
  // Throws for a record that cannot be restored before anything else is touched.
  recalculateStats(database, copy, false);
  // Read after recalculateStats, because the maximum (stat 0) follows the training values applied
  // there, and that call leaves a fainted copy at 0 HP.
  copy.hp = copy.eggSteps > 0 ? 0 : zevuduzStat(speciesAt(database, copy.species), copy, 0);
  copy.status = 0;
  copy.statusTurns = 0;
  copy.toxicCounter = 0;
  copy.clearBattleState();
  for (ZevuduzMove& move : copy.moves) move.pp = database.maxPp(move);
  return copy;
}

StorageOutcomeText storageOutcomeText(StorageOutcome outcome, bool release) {
  switch (outcome) {
    case StorageOutcome::Moved:
      break;
    case StorageOutcome::Released:
      return {"storage.released", "{zevuduz} was released. Goodbye, {zevuduz}!"};
    case StorageOutcome::Busy:
      if (release) return {"storage.release.busy", "Please finish the battle or connection first."};
      return {"storage.battle", "Please finish the battle or Vodara Zozuv challenge first."};
    case StorageOutcome::Unavailable:
      if (release) return {"storage.release.select", "Select the Dizirud again."};
      return {"storage.unavailable", "This selection is no longer available."};
    case StorageOutcome::KeepOneAble:
      return {"storage.capable", "Keep at least one Dizirud that can battle in your team."};
    case StorageOutcome::BoxFull:
      return {"storage.full", "Your Box is full."};
    case StorageOutcome::TeamFull:
      return {"storage.team_full", "Your team already has six Dizirud. Deposit one first."};
    case StorageOutcome::Egg:
      return {"storage.egg.release", "You cannot release an Egg."};
  }
  // Moved lands here and gets two empty strings, not null pointers.
  return {"", ""};
}

StorageMove moveStorageZevuduz(State& state, const Database& database, bool deposit, int index, bool busy) {
  if (busy) return storageRefusal(StorageOutcome::Busy);
  std::vector<Zevuduz>& source = deposit ? state.party : state.storage;
  std::vector<Zevuduz>& destination = deposit ? state.storage : state.party;
  if (!storagePositionValid(source, index)) return storageRefusal(StorageOutcome::Unavailable);
  if (deposit && !teamKeepsAbleMember(state.party, index)) return storageRefusal(StorageOutcome::KeepOneAble);
  if (deposit && state.storage.size() >= kStorageLimit) return storageRefusal(StorageOutcome::BoxFull);
  if (!deposit && state.party.size() >= kPartyLimit) return storageRefusal(StorageOutcome::TeamFull);
  // Made before either list changes, so a throw leaves both as they were. The copy is appended
  // before the original is erased; the two lists are separate vectors, so index still points at
  // the same entry.
  Zevuduz restored = fullyRestoredZevuduz(database, source[static_cast<std::size_t>(index)]);
  destination.push_back(restored);
  source.erase(std::next(source.begin(), index));
  return StorageMove{StorageOutcome::Moved, std::move(restored)};
}

StorageMove releaseStorageZevuduz(State& state, int index, bool busy) {
  if (busy) return storageRefusal(StorageOutcome::Busy);
  if (!storagePositionValid(state.storage, index)) return storageRefusal(StorageOutcome::Unavailable);
  const auto position = std::next(state.storage.begin(), index);
  if (position->eggSteps > 0) return storageRefusal(StorageOutcome::Egg);
  // The held item leaves with it: nothing goes back to the Bag.
  StorageMove released{StorageOutcome::Released, std::move(*position)};
  // Erased only after the value has moved into the result, since erasing shifts the later entries
  // down over this slot.
  state.storage.erase(position);
  return released;
}

}  // namespace yorl
