// Day numbers of proleptic Gregorian dates, counted from 1970-01-01.
#pragma once

#include <cstdint>

#include "core/calendar/calendar_day.h"

namespace yorl {

// Whether year 1..9999, month 1..12 and the day within the month's length form a date.
bool isCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day);

// Days since 1970-01-01 (negative before it); std::invalid_argument "Calendar date out of range" for a
// date that isCalendarDate refuses.
std::int64_t daysSinceEpoch(std::int32_t year, std::int32_t month, std::int32_t day);

// The date with its weekday (Monday = 0) recomputed; refuses impossible dates like daysSinceEpoch.
CalendarDay makeCalendarDay(std::int32_t year, std::int32_t month, std::int32_t day);

}  // namespace yorl
