// The one check of the town's pastimes, asked of the core and the battle's session.
#include "game/town/pastime_guard.h"

#include "game/battle/battle_links.h"
#include "game/core_requests.h"
#include "game/feature_links.h"

namespace yorl {

bool pastimeBlocked(const CoreRequests& core, const Links& links) {
  if (core.playerHeld()) return true;
  BattleSessions* sessions = links.find<BattleSessions>();
  return sessions != nullptr && sessions->battleSession().practiceSavedState.has_value();
}

}  // namespace yorl
