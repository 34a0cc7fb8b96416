// The menus the exploration services and the Travel Radio own, and how their handlers are asked.
#include "game/exploration/exploration_feature.h"

#include <utility>

#include "content/database.h"
#include "game/exploration/excavation_context.h"

namespace yorl {

namespace {

// Connects the generic menu, main-menu and excavation interfaces to the exploration and radio
// handlers. Choice, help and back are offered to the exploration handler first and reach the radio
// handler only when the first returns false. Each handler must therefore return true for a menu it
// owns, even when it has nothing to do there. The excavation calls are forwarded to free functions
// together with the feature's own tools and links.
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

// Both handlers read the menu and row from the menu stack, which is why the arguments are ignored.
bool ExplorationFeature::help(const std::string&, int) { return explorationHelp() || radioHelp(); }

bool ExplorationFeature::back(const std::string&) { return explorationBack() || radioBack(); }

std::vector<MainMenuEntry> ExplorationFeature::mainMenuEntries() const {
  return {{"radio", tools_.localize("menu.radio", "Travel radio"), "status", true}};
}

bool ExplorationFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "radio") return false;
  openTravelRadio();
  return true;
}

ScriptContext ExplorationFeature::excavationValues(const Actor& actor, std::int64_t viewStep) const {
  return excavationContext(tools_, links_, actor, viewStep);
}

std::optional<std::string> ExplorationFeature::excavationSignature(const std::string& actor) const {
  const auto site = tools_.database.excavations.find(actor);
  // A character without an excavation record gives nullopt, which keeps "no site" distinct from
  // any signature text.
  if (site == tools_.database.excavations.end()) return std::nullopt;
  return excavationProgress(tools_.state, actor, site->second).signature;
}

ExcavationAnswer ExplorationFeature::carryOutExcavation(const Actor& actor, const RequestExcavation& request,
                                                        const ScriptInteractionToken& token,
                                                        const std::optional<ExcavationView>& recorded,
                                                        AudioEvent callerCue) {
  ExcavationRequestResult result =
      carryOutExcavationRequest(tools_, links_, actor, request, token, recorded, callerCue);
  // The context is moved out, so result.context must not be read after this.
  return ExcavationAnswer{static_cast<std::uint32_t>(result.outcome), std::move(result.context), result.cue};
}

}  // namespace yorl
