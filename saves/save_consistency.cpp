// The consistency checks every save of a game state runs before anything is written, in their one order.
#include "saves/save_consistency.h"

#include "content/database.h"
#include "game/state.h"
#include "saves/state_checks.h"
#include "saves/trade_checkpoint.h"

namespace yorl {

// The one list of the checks; a check joins it at its place in the order:
// trade checkpoint, water trip, waypoints, league progress, daily rewards, approach paths,
// festival and glyphet tags.
void runSaveConsistencyChecks(const Database& database, const State& state) {
  checkTradeCheckpoint(database, state);
  validateApproachPaths(database, state);
}

void prepareStateForSave(const Database& database, State& state) { runSaveConsistencyChecks(database, state); }

}  // namespace yorl
