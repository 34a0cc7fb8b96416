// Whether a digging character in the player's room offers its excavation site now.
#include "game/script/script_excavation.h"

#include "content/database.h"
#include "content/tables/excavation_sites.h"
#include "game/game.h"
#include "game/world/world_feature.h"

namespace yorl {

bool excavationActorSite(const Game& game, const Actor& actor) {
  if (actor.role != "excavation") return false;
  const WorldFeature* world = game.findFeature<WorldFeature>();
  if (world == nullptr) return false;
  const Actor* here = world->actorHere(actor.id, false);
  if (here == nullptr || here->id != actor.id) return false;
  const auto site = game.database->excavations.find(actor.id);
  if (site == game.database->excavations.end()) return false;
  if (!excavationSiteFault(site->second).empty()) return false;
  if (!site->second.rewardItem.empty() && !game.database->items.contains(site->second.rewardItem)) return false;
  return world->conditionHolds(site->second.condition);
}

}  // namespace yorl
