// What script packages see of the world beyond their characters: the calendar and the context values of their
// scripts.
#include "game/game.h"
#include "game/script/script_calendar.h"
#include "game/script/script_context.h"

namespace yorl {

void Game::scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                                const std::string& package, const std::optional<CalendarDay>& day, std::int32_t weekday,
                                const std::string& zone) const {
  yorl::scriptCalendarValues(registry, values, package, day, weekday, zone);
}

ScriptContext Game::personalScriptSnapshot(const std::string& package) const {
  return yorl::personalScriptSnapshot(featureContext_->tools, featureContext_->links, featureContext_->core, package);
}

ScriptContext Game::personalViewValues(const std::string& package) const {
  return yorl::personalViewValues(featureContext_->tools, featureContext_->links, featureContext_->core, package);
}

}  // namespace yorl
