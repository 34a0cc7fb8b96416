// Whether a character's exploration quest is ready, what it says while it is not, and whether it is present.
#include "content/database.h"
#include "content/world_text.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/exploration/exploration_feature.h"
#include "game/exploration/exploration_sites.h"
#include "game/links/world_links.h"

namespace yorl {

// Decides from saved flags, database records and content conditions whether a character's step is
// done, whether its quest holds the step back and whether the character appears. questReadyFor
// stops at the first reason that lets the step go ahead, and questBlockedTextFor asks it, so the
// text and the check cannot disagree. A character without a record passes both the quest and the
// presence check.
bool actorQuestDone(const State& state, const Actor& actor) {
  return state.flags.contains((actor.role == "story" ? "story:" : "quest:") + actor.id);
}

bool ExplorationFeature::conditionHolds(const std::string& condition) const {
  return links_.get<ContentConditions>().conditionHolds(condition);
}

bool ExplorationFeature::questReadyFor(const Actor& actor) const {
  if (actorQuestDone(tools_.state, actor)) return true;
  const auto quest = tools_.database.explorationQuests.find(actor.id);
  if (quest == tools_.database.explorationQuests.end()) return true;
  // Asked before the condition: while this flag is set, the quest counts as ready even if its
  // condition no longer holds.
  if (tools_.state.flags.contains("explore:" + actor.id + ":ready")) return true;
  return conditionHolds(quest->second.condition);
}

std::string ExplorationFeature::questBlockedTextFor(const Actor& actor) const {
  if (!tools_.database.explorationQuests.contains(actor.id) || questReadyFor(actor)) return {};
  return localizeKey(checkWorldTextContext("world.exploration_quests." + actor.id + ".blocked"), tools_.localization);
}

bool ExplorationFeature::presenceHoldsFor(const Actor& actor) const {
  const auto presence = tools_.database.explorationPresence.find(actor.id);
  if (presence == tools_.database.explorationPresence.end()) return true;
  if (!conditionHolds(presence->second.appearCondition)) return false;
  // An empty leave condition means nothing makes the character vanish; testing it first keeps the
  // empty text from being evaluated.
  return presence->second.leaveCondition.empty() || !conditionHolds(presence->second.leaveCondition);
}

}  // namespace yorl
