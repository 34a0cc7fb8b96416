// The storage Box model: restored copies, transfers between team and Box, and releases.
#include "game/party/storage_box.h"

#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/moves/training_values.h"
#include "game/state.h"

namespace yorl {

Zevuduz fullyRestoredZevuduz(const Database& database, const Zevuduz& zevuduz) {
  Zevuduz copy = zevuduz;
  // Throws for a record that cannot be restored before anything else is touched.
  recalculateStats(database, copy, false);
  copy.hp = copy.eggSteps > 0 ? 0 : zevuduzStat(speciesAt(database, copy.species), copy, 0);
  copy.status = 0;
  copy.statusTurns = 0;
  copy.toxicCounter = 0;
  copy.clearBattleState();
  for (ZevuduzMove& move : copy.moves) move.pp = database.maxPp(move);
  return copy;
}

const char* storageOutcomeKey(StorageOutcome, bool) { throw std::logic_error("not built"); }

const char* storageOutcomeEnglish(StorageOutcome, bool) { throw std::logic_error("not built"); }

StorageMove moveStorageZevuduz(State&, const Database&, bool, int, bool) { throw std::logic_error("not built"); }

StorageMove releaseStorageZevuduz(State&, int, bool) { throw std::logic_error("not built"); }

}  // namespace yorl
