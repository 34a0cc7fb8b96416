// Whether a character's exploration quest is ready, what it says while it is not, and whether it is present.
#include "content/database.h"
#include "content/world_text.h"
#include "game/exploration/exploration_feature.h"
#include "game/exploration/exploration_sites.h"
#include "game/game.h"
#include "game/world/world_links.h"

namespace yorl {

namespace {

bool conditionHolds(const Game& game, const std::string& condition) {
  return game.findFeature<ContentConditions>()->conditionHolds(condition);
}

}  // namespace

bool actorQuestDone(const State& state, const Actor& actor) {
  return state.flags.contains((actor.role == "story" ? "story:" : "quest:") + actor.id);
}

bool explorationQuestReady(const Game& game, const Actor& actor) {
  if (actorQuestDone(game.state, actor)) return true;
  const auto quest = game.database->explorationQuests.find(actor.id);
  if (quest == game.database->explorationQuests.end()) return true;
  if (game.state.flags.contains("explore:" + actor.id + ":ready")) return true;
  return conditionHolds(game, quest->second.condition);
}

std::string explorationQuestBlockedText(const Game& game, const Actor& actor) {
  if (!game.database->explorationQuests.contains(actor.id) || explorationQuestReady(game, actor)) return {};
  return localizeKey(checkWorldTextContext("world.exploration_quests." + actor.id + ".blocked"), game.localization);
}

bool explorationPresenceHolds(const Game& game, const Actor& actor) {
  const auto presence = game.database->explorationPresence.find(actor.id);
  if (presence == game.database->explorationPresence.end()) return true;
  if (!conditionHolds(game, presence->second.appearCondition)) return false;
  return presence->second.leaveCondition.empty() || !conditionHolds(game, presence->second.leaveCondition);
}

bool ExplorationFeature::questReadyFor(const Actor& actor) const { return yorl::explorationQuestReady(game_, actor); }

std::string ExplorationFeature::questBlockedTextFor(const Actor& actor) const {
  return yorl::explorationQuestBlockedText(game_, actor);
}

}  // namespace yorl
