// What script packages see of the world beyond their characters: the calendar and the excavation sites.
#include "game/game.h"
#include "game/script/script_calendar.h"
#include "game/script/script_excavation.h"

namespace yorl {

void Game::scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                                const std::string& package, const std::optional<CalendarDay>& day,
                                std::int32_t weekday, const std::string& zone) const {
  yorl::scriptCalendarValues(registry, values, package, day, weekday, zone);
}

bool Game::excavationActorSite(const Actor& actor) const { return yorl::excavationActorSite(*this, actor); }

}  // namespace yorl
