#include "game/town/pastime_guard.h"

#include "game/battle/battle_links.h"
#include "game/game.h"
#include "game/tower/tower_run.h"

namespace yorl {

bool pastimeBlocked(Game& game) {
  return game.battleRunning() || game.towerRun().active || game.battleSession().practiceSavedState.has_value();
}

}  // namespace yorl
