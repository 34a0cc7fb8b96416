// The journal asks the exploration sites whether a character's quest is ready through this one place.
#include "game/journal/exploration_readiness.h"

#include "content/database.h"
#include "content/world_text.h"
#include "game/game.h"

namespace yorl {

bool explorationQuestReady(const Game&, const Actor&) {
  // The exploration sites decide this once they run; until then no exploration quest holds a task back.
  return true;
}

std::string explorationQuestBlockedText(const Game& game, const Actor& actor) {
  if (explorationQuestReady(game, actor)) return {};
  return localizeKey(checkWorldTextContext("world.exploration_quests." + actor.id + ".blocked"), game.localization);
}

}  // namespace yorl
