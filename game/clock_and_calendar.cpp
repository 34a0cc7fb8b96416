// The hour that counts in the world, its day period, today's calendar day and today's swarm room.
#include <array>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "content/battle_time.h"
#include "content/database.h"
#include "core/calendar/calendar_days.h"
#include "game/calendar/calendar_unavailable.h"
#include "game/feature_groups.h"
#include "game/game.h"

namespace yorl {

namespace {

constexpr std::int32_t kMorningHour = 7;
constexpr std::int32_t kDayHour = 12;
constexpr std::int32_t kNightHour = 22;

}  // namespace

std::int32_t Game::currentHour() const {
  // A multiplayer room shares its phase so that every player in it sees the same time of day.
  if (const std::optional<std::int64_t> period = onlinePeriodSource ? onlinePeriodSource() : std::nullopt) {
    const std::int64_t phase = (*period % 3 + 3) % 3;
    return phase == 0 ? kMorningHour : phase == 1 ? kDayHour : kNightHour;
  }
  if (state.clockMode != 0) {
    return state.clockMode == 1 ? kMorningHour : state.clockMode == 2 ? kDayHour : kNightHour;
  }
  if (hourClock) return hourClock();
  const std::time_t now = std::time(nullptr);
  // The game object lives on one thread, so the shared result of localtime is safe here.
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  return local == nullptr ? kDayHour : local->tm_hour;
}

std::int32_t Game::dayPeriod() const {
  // Morning, day, evening, night and late night fold into morning, day and night.
  static constexpr std::array<std::int32_t, 5> kPeriodOfClass{0, 1, 1, 2, 2};
  const gen4::TimeOfDay timeOfDay = battleTimeOfDay(static_cast<std::uint32_t>(currentHour()));
  return kPeriodOfClass[static_cast<std::size_t>(timeOfDay)];
}

CalendarDay Game::today() const {
  if (const auto* save10 = std::get_if<Save10GameServices>(&services)) {
    const CalendarDay day = save10->calendarDay(state.dailyZone);
    return makeCalendarDay(day.year, day.month, day.day);
  }
  if (dayClock) return dayClock();
  const std::time_t now = std::time(nullptr);
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  if (local == nullptr) throw calendarUnavailable();
  return CalendarDay{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, (local->tm_wday + 6) % 7};
}

std::string Game::todaysSwarm() const { return findFeature<EventCalendar>()->todaysSwarm(); }

}  // namespace yorl
