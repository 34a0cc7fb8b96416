// The script group's menus and the interaction operations the core calls.
#include "game/script/script_feature.h"

#include "game/game.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kScriptMenus[] = {menuNamed("scriptitemtarget"), menuPrefix("itemaction:")};

}  // namespace

std::span<const MenuIdPattern> ScriptFeature::menuIds() const { return kScriptMenus; }

bool ScriptFeature::choose(const std::string& menuId, int row) { return chooseScriptItemTarget(menuId, row); }

void ScriptFeature::reset() {
  itemInUse_.clear();
  itemTargets_.clear();
  personalViews_.clear();
}

bool ScriptFeature::continueScriptAfterSave() { return false; }
bool ScriptFeature::scriptInteractionAllowsSave() const { return true; }
void ScriptFeature::notifyCurrentRoom() {}
// The trade checkpoint is checked by the save reader.
void ScriptFeature::checkTradeCheckpoint(const State&) const {}
bool ScriptFeature::scriptMenuAction(Action) { return false; }
bool ScriptFeature::back(const std::string&) { return false; }
bool ScriptFeature::help(const std::string&, int) { return false; }

}  // namespace yorl
