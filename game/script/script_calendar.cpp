// The calendar values of a package's context: the day, the Monday of its week and the package's schedules.
#include "game/script/script_calendar.h"

#include <chrono>
#include <stdexcept>

#include "core/calendar/calendar_days.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Packs the date into one decimal number whose order follows the calendar for years from 0 on: 9
// March 2024 becomes 20240309. The year is widened first so that the multiplication runs in 64
// bits.
std::int64_t compactDate(const CalendarDay& day) {
  return std::int64_t{day.year} * 10000 + std::int64_t{day.month} * 100 + day.day;
}

// The Monday of the day's week; the weekday of the date itself decides, never a test override.
CalendarDay mondayOf(const CalendarDay& day) {
  using namespace std::chrono;
  const sys_days date{year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)},
                                     std::chrono::day{static_cast<unsigned>(day.day)}}};
  // The subtraction runs on a day count, so it crosses month and year ends. Weekday 0 is Monday:
  // Wednesday 1 January 2025 has weekday 2 and gives 30 December 2024, week key 20241230.
  const year_month_day monday{date - days{day.weekday}};
  return makeCalendarDay(static_cast<int>(monday.year()), static_cast<std::int32_t>(unsigned{monday.month()}),
                         static_cast<std::int32_t>(unsigned{monday.day()}));
}

bool beginsWith(const std::string& name, std::string_view prefix) { return name.starts_with(prefix); }

}  // namespace

std::optional<CalendarDay> scriptCalendarDay(const CalendarDay& day) {
  try {
    const CalendarDay rebuilt = makeCalendarDay(day.year, day.month, day.day);
    // Called for its exceptions alone: a date can be accepted while the Monday before it is not,
    // and such a day counts as unusable too.
    mondayOf(rebuilt);
    return rebuilt;
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

void scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                          const std::string& package, const std::optional<CalendarDay>& day, std::int32_t weekday,
                          const std::string& zone) {
  // Runs before the registry check, so a package without the calendar keeps no such value from an
  // earlier fill.
  std::erase_if(values, [](const auto& value) {
    return beginsWith(value.first, "calendar") || beginsWith(value.first, "schedule");
  });
  if (!registry.usesCalendar(package)) return;
  const std::optional<CalendarDay> usable = day ? scriptCalendarDay(*day) : std::nullopt;
  if (usable && (weekday < 0 || weekday > 6)) throw std::invalid_argument("Invalid script calendar weekday");
  values["calendarAvailable"] = usable.has_value();
  values["calendarWeekday"] = std::int64_t{usable ? weekday : -1};
  values["calendarZone"] = zone;
  if (usable) {
    values["calendarDate"] = compactDate(*usable);
    values["calendarWeekKey"] = compactDate(mondayOf(*usable));
  }
  // Numbers run from 1 over this package's schedules only, without gaps, so scripts can loop from
  // scheduleActor1 up to scheduleCount.
  std::int64_t count = 0;
  for (const scriptPackages::ScheduleDeclaration& schedule : registry.schedules()) {
    if (schedule.package != package) continue;
    ++count;
    values["scheduleActor" + std::to_string(count)] = std::string(schedule.actor);
    values["scheduleDays" + std::to_string(count)] = std::string(schedule.weekdays);
  }
  values["scheduleCount"] = count;
}

}  // namespace yorl
