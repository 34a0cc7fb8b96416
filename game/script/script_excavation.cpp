// Whether a digging character in the player's room offers its excavation site now.
#include "game/script/script_excavation.h"

#include "content/database.h"
#include "content/tables/excavation_sites.h"
#include "game/base/feature_links.h"
#include "game/links/world_links.h"

namespace yorl {

bool excavationActorSite(const Database& database, const Links& links, const Actor& actor) {
  // The role is compared first, so other characters are turned away before any link or table is
  // consulted.
  if (actor.role != "excavation") return false;
  // find may give null where a feature is not linked; the answer is then false rather than an
  // error.
  const WorldActors* world = links.find<WorldActors>();
  const ContentConditions* conditions = links.find<ContentConditions>();
  if (world == nullptr || conditions == nullptr) return false;
  const Actor* here = world->actorHere(actor.id, false);
  // The id is compared as well, so a different character returned for this id does not count.
  if (here == nullptr || here->id != actor.id) return false;
  const auto site = database.excavations.find(actor.id);
  if (site == database.excavations.end()) return false;
  if (!excavationSiteFault(site->second).empty()) return false;
  // An empty reward id passes, as a site may give no item; a non-empty id missing from the item
  // table makes the answer false.
  if (!site->second.rewardItem.empty() && !database.items.contains(site->second.rewardItem)) return false;
  // Evaluated last, so conditionHolds is never given the condition of a site that failed the
  // checks above.
  return conditions->conditionHolds(site->second.condition);
}

}  // namespace yorl
