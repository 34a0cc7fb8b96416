// The calendar values a package that uses the calendar reads in its context: the day, its week and its schedules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/calendar/calendar_day.h"
#include "script/script_types.h"

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
}  // namespace scriptPackages

// The day rebuilt from its date, or nothing when the date or the Monday of its week is out of range.
std::optional<CalendarDay> scriptCalendarDay(const CalendarDay& day);

// Drops every value named "calendar…" or "schedule…", then, for a package the registry lists as a calendar user,
// writes the availability, weekday and zone, the date and week key of a usable day, and the package's schedules in
// registry order. std::invalid_argument "Invalid script calendar weekday" when a usable day comes with a weekday
// outside 0..6 (the values are then incomplete).
void scriptCalendarValues(const scriptPackages::PackageRegistry& registry, ScriptContext& values,
                          const std::string& package, const std::optional<CalendarDay>& day, std::int32_t weekday,
                          const std::string& zone);

}  // namespace yorl
