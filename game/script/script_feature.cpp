// The script group's menus and the interaction operations the core calls.
#include "game/script/script_feature.h"

#include "script/environment/script_environment.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kScriptMenus[] = {menuNamed("scriptitemtarget"), menuPrefix("itemaction:"),
                                          menuPrefix("script:")};

}  // namespace

ScriptFeature::ScriptFeature(FeatureContext& context)
    : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {}

// Out of line, where the environment it owns is a complete type.
ScriptFeature::~ScriptFeature() = default;

std::span<const MenuIdPattern> ScriptFeature::menuIds() const { return kScriptMenus; }

bool ScriptFeature::choose(const std::string& menuId, int row) {
  if (menuId.starts_with("script:")) return chooseScriptMenuOption(menuId, row);
  return chooseScriptItemTarget(menuId, row);
}

void ScriptFeature::reset() {
  itemInUse_.clear();
  itemTargets_.clear();
  personalViews_.clear();
}

// The trade checkpoint is checked by the save reader.
void ScriptFeature::checkTradeCheckpoint(const State&) const {}
bool ScriptFeature::back(const std::string& menuId) { return menuId.starts_with("script:") && scriptMenuBack(); }
bool ScriptFeature::help(const std::string& menuId, int) {
  return menuId.starts_with("script:") && describeScriptMenuOption();
}

}  // namespace yorl
