// The test weekday, the weekday every schedule follows, and weekday names.
#include <array>
#include <stdexcept>

#include "core/localization.h"
#include "game/calendar/weekday_flags.h"
#include "game/game.h"

namespace yorl {

// The flag is stored before the name is looked up, because currentWeekday reads it back; in the
// other order the message would name the previous day.
void Game::setWeekdayOverride(std::int32_t day) {
  setWeekdayTestFlag(state, day);
  const std::string name = weekdayName(localization, currentWeekday());
  present(day > 0 ? localize("events.weekday.fixed", "Weekday: {day}, fixed.", {{"day", name}})
                  : localize("events.weekday.local", "Weekday: {day}, following the local calendar.", {{"day", name}}),
          AudioEvent::MenuMove, false);
}

std::int32_t Game::weekdayOverride() const { return weekdayTestFlag(state); }

std::int32_t Game::currentWeekday() const {
  const std::int32_t fixed = weekdayOverride();
  // The override counts from 1 so that 0 can mean none: 3 gives weekday 2.
  return fixed > 0 ? fixed - 1 : today().weekday;
}

std::string Game::weekdayName(const Localization& localization, std::int32_t weekday) {
  return yorl::weekdayName(localization, weekday);
}

bool Game::scheduledToday(std::string_view days) const {
  if (days.empty()) return false;
  // Each weekday is one digit: on weekday 2, "024" matches and "135" does not.
  return days.find(static_cast<char>('0' + currentWeekday())) != std::string_view::npos;
}

}  // namespace yorl
