// Using a Bag item on a package character of the room.
#include "game/game.h"
#include "game/script/script_feature.h"

namespace yorl {

void ScriptFeature::useItemOnScriptTarget(const std::string&) {}

bool ScriptFeature::chooseScriptItemTarget(const std::string&, int) { return false; }

void ScriptFeature::startItemInteraction(const std::string&, const std::string&) {}

}  // namespace yorl
