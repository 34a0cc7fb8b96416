// The consistency checks every save of a game state runs before anything is written, in their one order.
#include "saves/save_consistency.h"

#include "content/database.h"
#include "game/base/state.h"
#include "game/world/waypoints.h"
#include "saves/state_checks.h"
#include "saves/trade_checkpoint.h"

namespace yorl {

// The one list of the checks, in their fixed order.
void runSaveConsistencyChecks(const Database& database, const State& state) {
  checkTradeCheckpoint(database, state);
  validateWaterTrip(state, database, WaterTripCheckMode::full);
  validateWaypoints(state, database);
  validateLeagueProgress(state);
  validateDailyRewards(state, database);
  validateApproachPaths(database, state);
  validateFestivalAndGlyphetTags(state);
}

void prepareStateForSave(const Database& database, State& state) { runSaveConsistencyChecks(database, state); }

}  // namespace yorl
