// The menus the exploration services and the Travel Radio own, and how their handlers are asked.
#include "game/exploration/exploration_feature.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kMenus[] = {
    menuPrefix("explore:"),
    menuNamed("radio", MenuRole::Root),
    menuNamed("radio_swarm"),
};

}  // namespace

std::span<const MenuIdPattern> ExplorationFeature::menuIds() const { return kMenus; }

bool ExplorationFeature::interact(const Actor& actor) { return explorationInteraction(actor); }

bool ExplorationFeature::choose(const std::string& menuId, int row) {
  return explorationChoice(menuId, row) || radioChoice(menuId, row);
}

bool ExplorationFeature::help(const std::string&, int) { return explorationHelp() || radioHelp(); }

bool ExplorationFeature::back(const std::string&) { return explorationBack() || radioBack(); }

bool ExplorationFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "radio") return false;
  openTravelRadio();
  return true;
}

}  // namespace yorl
