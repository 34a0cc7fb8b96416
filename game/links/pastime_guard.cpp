// The one check of the town's pastimes, asked of the core and the battle's session.
#include "game/links/pastime_guard.h"

#include "game/base/core_requests.h"
#include "game/base/feature_links.h"
#include "game/links/battle_links.h"

namespace yorl {

bool pastimeBlocked(const CoreFlow& core, const Links& links) {
  if (core.playerHeld()) return true;
  BattleSessions* sessions = links.find<BattleSessions>();
  return sessions != nullptr && sessions->battleSession().practiceSavedState.has_value();
}

}  // namespace yorl
