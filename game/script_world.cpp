// What script packages see of the world beyond their characters: the calendar, the excavation sites and the
// player's personal view.
#include "game/game.h"
#include "game/script/script_calendar.h"
#include "game/script/script_excavation.h"
#include "game/script/script_feature.h"

namespace yorl {

void Game::scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                                const std::string& package, const std::optional<CalendarDay>& day,
                                std::int32_t weekday, const std::string& zone) const {
  yorl::scriptCalendarValues(registry, values, package, day, weekday, zone);
}

bool Game::excavationActorSite(const Actor& actor) const { return yorl::excavationActorSite(*this, actor); }

bool Game::personalActorVisible(const std::string& actor) const { return scriptFeature().personalActorVisible(actor); }

}  // namespace yorl
