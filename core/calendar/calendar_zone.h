// The check of calendar zone names and the choice of a calendar zone for the system's zone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace yorl {

// The zone a new game counts its days in when the system's zone cannot be matched.
inline constexpr std::string_view kFallbackCalendarZone = "Etc/UTC";

// The position of the name in the table of calendar zones; std::invalid_argument
// "Unsupported calendar zone" for any other name. Callers use it as the check of a zone name.
std::size_t calendarZoneIndex(std::string_view name);

// The calendar zone that stands for a zone name the system reports: the name itself when the
// table holds it, else the table entry the system's zone database treats as the same zone
// (so "UTC" and "Etc/Universal" give "Etc/UTC"), else "Etc/UTC". Never a refused name.
std::string calendarZoneForSystemName(std::string_view name);

// calendarZoneForSystemName of the system's own zone: what the main window's calendar-zone
// service answers, so that a new game never fails on the machine's zone.
std::string systemCalendarZone();
// systemCalendarZone, or "Etc/UTC" when the system's calendar cannot answer.
std::string systemTimeZone();

}  // namespace yorl
