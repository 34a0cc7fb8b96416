// Day numbers and weekdays of proleptic Gregorian dates.
#include "core/calendar/calendar_days.h"

#include <stdexcept>

namespace yorl {

bool isCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return day <= (month == 2 && leap ? 29 : kDays[month - 1]);
}

std::int64_t daysSinceEpoch(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (!isCalendarDate(year, month, day)) throw std::invalid_argument("Calendar date out of range");
  // Years start in March so that the leap day ends the year; every year here is positive.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - 400 * era;
  const std::int64_t m = month <= 2 ? month + 9 : month - 3;
  const std::int64_t dayOfYear = (153 * m + 2) / 5 + day;
  const std::int64_t dayOfEra = 365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return 146097 * era + dayOfEra - 719469;
}

CalendarDay makeCalendarDay(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::int64_t days = daysSinceEpoch(year, month, day);
  // 1970-01-01 was a Thursday.
  const auto weekday = static_cast<std::int32_t>(((days + 3) % 7 + 7) % 7);
  return CalendarDay{year, month, day, weekday};
}

}  // namespace yorl
