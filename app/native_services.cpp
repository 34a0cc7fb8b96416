// Calendar day through the system's ICU calendar, the system zone, and the entropy source of the game.
#include "app/native_services.h"

#include <chrono>
#include <stdexcept>

#include "core/secure_random.h"
#include "game/calendar_zone.h"
#include "platform/gregorian_calendar.h"

namespace yorl {

namespace {

constexpr std::int64_t kEpochLimitSeconds = 8640000000000;
constexpr std::size_t kLongestZone = 128;

bool isZoneCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.' || c == '/' || c == '_';
}

bool isLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int32_t daysInMonth(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

CalendarDay makeCalendarDay(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
    throw std::invalid_argument("Calendar date out of range");
  }
  // 1970-01-01 was a Thursday (3 when Monday is 0).
  const std::int64_t days = daysFromCivil(year, month, day);
  const auto weekday = static_cast<std::int32_t>(((days + 3) % 7 + 7) % 7);
  return CalendarDay{year, month, day, weekday};
}

CalendarDay systemCalendarDay(std::string_view zone, std::int64_t seconds) {
  if (seconds < -kEpochLimitSeconds || seconds > kEpochLimitSeconds) {
    throw std::invalid_argument("Calendar epoch out of range");
  }
  if (zone.empty() || zone.size() > kLongestZone) throw std::invalid_argument("Invalid saved calendar zone");
  for (const char c : zone) {
    if (!isZoneCharacter(c)) throw std::invalid_argument("Invalid saved calendar zone");
  }
  platform::CalendarFields fields;
  switch (platform::gregorianCalendarFields(zone, static_cast<double>(seconds) * 1000.0, fields)) {
    case platform::CalendarLookup::Ok:
      break;
    case platform::CalendarLookup::UnknownZone:
      throw std::invalid_argument("Unknown saved calendar zone");
    case platform::CalendarLookup::NoCalendar:
      throw std::runtime_error("System ICU calendar unavailable");
    case platform::CalendarLookup::IcuError:
      throw std::runtime_error("Saved calendar zone unavailable in system ICU");
  }
  if (fields.era != 1) throw std::invalid_argument("Calendar date out of range");
  return makeCalendarDay(fields.year, fields.month + 1, fields.day);
}

std::string systemTimeZone() {
  try {
    return systemCalendarZone();
  } catch (...) {
    return "Etc/UTC";
  }
}

Save10GameServices nativeGameServices() {
  Save10GameServices services;
  services.entropy = [] {
    InstanceEntropy bytes{};
    fillSecureRandom(std::span<std::uint8_t>(bytes));
    return bytes;
  };
  services.calendarZone = [] { return systemTimeZone(); };
  services.calendarDay = [](std::string_view zone) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return systemCalendarDay(zone, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  };
  services.writer = kSaveWriter;
  services.worldRevision = kWorldRevision;
  return services;
}

}  // namespace yorl
