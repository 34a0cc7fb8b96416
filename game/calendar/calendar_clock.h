// The clock service of the game: the hour that counts in the world, its day period, today's calendar day, the
// weekday every schedule follows and the seconds since 1970, read from the sources the game was given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/calendar_day.h"
#include "game/base/toolbox.h"

namespace yorl {

class State;

// Where the clock reads the time. The references are the game's own fields, read at every question, so that a
// source installed later (a multiplayer room's period, a test's day clock) counts at once.
struct ClockSources {
  const State& state;
  // The period number agreed with a multiplayer room, or nothing.
  const std::function<std::optional<std::int64_t>()>& onlinePeriod;
  const std::function<int()>& hourClock;
  const std::function<CalendarDay()>& dayClock;
  const std::function<std::int64_t()>& secondsClock;
  // The save format's calendar service: today in the zone, or nothing when the game's services keep no calendar.
  std::function<std::optional<CalendarDay>(std::string_view)> zoneDay;
};

class CalendarClock final : public GameClock {
 public:
  explicit CalendarClock(ClockSources sources) : sources_(std::move(sources)) {}

  // The online period's hour (7, 12 or 22 by period modulo 3), else a fixed clock mode's hour, else the hour
  // clock's answer, else the local hour (12 when unknown).
  std::int32_t hour() const override;
  // 0 morning (hours 4 to 9), 1 day (10 to 19), 2 night (20 to 3); "Invalid battle hour" outside 0..23.
  std::int32_t dayPeriod() const override;
  // From the calendar service in the state's zone, else the day clock unchanged, else the local date.
  // The local date that cannot be read throws calendarUnavailable() (game/calendar/calendar_unavailable.h).
  CalendarDay today() const override;
  // Seconds since 1970 from the seconds clock when set, else the system clock.
  std::int64_t unixTime() const override;
  std::int32_t currentWeekday() const override;
  // 0 without a test weekday, else the fixed weekday + 1; the lowest "weekday_test:" digit counts.
  std::int32_t weekdayOverride() const override;
  bool scheduledToday(std::string_view days) const override;
  std::string todayText() const override;
  std::string todayCompactDate() const override;

 private:
  ClockSources sources_;
};

}  // namespace yorl
