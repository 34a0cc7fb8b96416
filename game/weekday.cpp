// The test weekday, the weekday every schedule follows, weekday names and the festivals used today.
#include <array>
#include <stdexcept>

#include "core/localization.h"
#include "game/calendar/weekday_flags.h"
#include "game/game.h"

namespace yorl {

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
  return fixed > 0 ? fixed - 1 : today().weekday;
}

std::string Game::weekdayName(const Localization& localization, std::int32_t weekday) {
  struct Name {
    std::string_view key;
    std::string_view english;
  };
  static constexpr std::array<Name, 7> kNames = {{{"events.weekday.0", "Monday"},
                                                  {"events.weekday.1", "Tuesday"},
                                                  {"events.weekday.2", "Wednesday"},
                                                  {"events.weekday.3", "Thursday"},
                                                  {"events.weekday.4", "Friday"},
                                                  {"events.weekday.5", "Saturday"},
                                                  {"events.weekday.6", "Sunday"}}};
  const Name& name = kNames.at(static_cast<std::size_t>(weekday));
  return localization.text(std::string(name.key), std::string(name.english));
}

bool Game::scheduledToday(std::string_view days) const {
  if (days.empty()) return false;
  return days.find(static_cast<char>('0' + currentWeekday())) != std::string_view::npos;
}

bool Game::festivalUsedToday(const std::string& festival) const { return festivalUsedOn(state, festival, todayText()); }

void Game::markFestivalToday(const std::string& festival) { markFestivalOn(state, festival, todayText()); }

}  // namespace yorl
