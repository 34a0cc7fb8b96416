// What script packages see of the world beyond their characters: the calendar, the excavation sites, the player's
// personal view, the context values of their scripts and the descriptions their modules give.
#include "game/game.h"
#include "game/script/script_calendar.h"
#include "game/script/script_context.h"
#include "game/script/script_links.h"

namespace yorl {

void Game::scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                                const std::string& package, const std::optional<CalendarDay>& day, std::int32_t weekday,
                                const std::string& zone) const {
  yorl::scriptCalendarValues(registry, values, package, day, weekday, zone);
}

bool Game::excavationActorSite(const Actor& actor) const { return packageAnswers().excavationActorSite(actor); }

bool Game::personalActorVisible(const std::string& actor) const { return packageAnswers().personalActorVisible(actor); }

bool Game::scriptInteractionActive() const { return scripts().scriptInteractionActive(); }

bool Game::performScriptRest(State& state) {
  return featureContext_->links.get<ScriptEnvironmentSteps>().restPartyAsHealer(state);
}

ScriptContext Game::personalScriptSnapshot(const std::string& package) const {
  return yorl::personalScriptSnapshot(featureContext_->tools, featureContext_->links, featureContext_->core, package);
}

ScriptContext Game::scriptActorContext(const std::string& actor) const {
  return packageAnswers().scriptActorContext(actor);
}

ScriptContext Game::personalViewValues(const std::string& package) const {
  return yorl::personalViewValues(featureContext_->tools, featureContext_->links, featureContext_->core, package);
}

Game::ScriptDescriptionResult Game::describeScriptTarget(const Actor& actor) {
  return featureContext_->links.get<ScriptPackages>().describeScriptTarget(actor);
}

Game::ScriptDescriptionResult Game::describeItemScript(const std::string& item) {
  return featureContext_->links.get<ScriptPackages>().describeItemScript(item);
}

}  // namespace yorl
