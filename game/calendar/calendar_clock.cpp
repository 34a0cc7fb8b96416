// The hour that counts in the world, its day period, today's calendar day and the weekday schedules follow.
#include "game/calendar/calendar_clock.h"

#include <array>
#include <chrono>
#include <ctime>
#include <exception>

#include "content/battle_time.h"
#include "core/calendar/calendar_days.h"
#include "game/base/state.h"
#include "game/calendar/calendar_unavailable.h"
#include "game/calendar/weekday_flags.h"

namespace yorl {

namespace {

constexpr std::int32_t kMorningHour = 7;
constexpr std::int32_t kDayHour = 12;
constexpr std::int32_t kNightHour = 22;

}  // namespace

std::int32_t CalendarClock::hour() const {
  // A multiplayer room shares its phase so that every player in it sees the same time of day.
  if (const std::optional<std::int64_t> period = sources_.onlinePeriod ? sources_.onlinePeriod() : std::nullopt) {
    const std::int64_t phase = (*period % 3 + 3) % 3;
    return phase == 0 ? kMorningHour : phase == 1 ? kDayHour : kNightHour;
  }
  const State& state = sources_.state;
  if (state.clockMode != 0) {
    return state.clockMode == 1 ? kMorningHour : state.clockMode == 2 ? kDayHour : kNightHour;
  }
  if (sources_.hourClock) return sources_.hourClock();
  const std::time_t now = std::time(nullptr);
  // The game lives on one thread, so the shared result of localtime is safe here.
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  return local == nullptr ? kDayHour : local->tm_hour;
}

std::int32_t CalendarClock::dayPeriod() const {
  // Morning, day, evening, night and late night fold into morning, day and night.
  static constexpr std::array<std::int32_t, 5> kPeriodOfClass{0, 1, 1, 2, 2};
  const gen4::TimeOfDay timeOfDay = battleTimeOfDay(static_cast<std::uint32_t>(hour()));
  return kPeriodOfClass[static_cast<std::size_t>(timeOfDay)];
}

CalendarDay CalendarClock::today() const {
  if (sources_.zoneDay) {
    if (const std::optional<CalendarDay> day = sources_.zoneDay(sources_.state.dailyZone)) {
      return makeCalendarDay(day->year, day->month, day->day);
    }
  }
  if (sources_.dayClock) return sources_.dayClock();
  const std::time_t now = std::time(nullptr);
  const std::tm* local = now == static_cast<std::time_t>(-1) ? nullptr : std::localtime(&now);
  if (local == nullptr) throw calendarUnavailable();
  return CalendarDay{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, (local->tm_wday + 6) % 7};
}

std::int64_t CalendarClock::unixTime() const {
  if (sources_.secondsClock) return sources_.secondsClock();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int32_t CalendarClock::weekdayOverride() const { return weekdayTestFlag(sources_.state); }

std::int32_t CalendarClock::currentWeekday() const {
  const std::int32_t fixed = weekdayOverride();
  return fixed > 0 ? fixed - 1 : today().weekday;
}

bool CalendarClock::scheduledToday(std::string_view days) const {
  if (days.empty()) return false;
  return days.find(static_cast<char>('0' + currentWeekday())) != std::string_view::npos;
}

std::string CalendarClock::todayText() const { return calendarDateText(today()); }

std::string CalendarClock::todayCompactDate() const {
  try {
    const std::string text = todayText();
    return parseCompactDate(text) ? text : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace yorl
