// The calendar day of an instant in a named time zone, from the system's ICU calendar.
#pragma once

#include <string_view>

namespace yorl::platform {

struct CalendarFields {
  // 1 for the common era, 0 before it.
  int era = 1;
  int year = 1;
  // 0-based, as ICU counts months.
  int month = 0;
  int day = 1;
};

enum class CalendarLookup {
  Ok,
  // An ICU call reported an error.
  IcuError,
  // ICU does not know the zone as one of its system zones.
  UnknownZone,
  // ICU opened no calendar.
  NoCalendar,
};

// The era, year, month and day at `millis` (milliseconds since 1970-01-01 00:00 UTC) in the zone
// `zone` (ASCII), with the Gregorian rules for every date (no Julian calendar before 1582).
// ICU is linked on Linux, so it is always present. Safe to call from any thread.
CalendarLookup gregorianCalendarFields(std::string_view zone, double millis, CalendarFields& out);

}  // namespace yorl::platform
