// Linux calendar day: ICU's C calendar API, linked with the program.
#include "platform/gregorian_calendar.h"

#include <unicode/ucal.h>

#include <vector>

namespace yorl::platform {

namespace {

// Far enough back that every representable date follows the Gregorian rules.
constexpr double kAlwaysGregorian = -8.64e15;

struct CalendarCloser {
  UCalendar* calendar;
  ~CalendarCloser() {
    if (calendar != nullptr) ucal_close(calendar);
  }
};

}  // namespace

CalendarLookup gregorianCalendarFields(std::string_view zone, double millis, CalendarFields& out) {
  std::vector<UChar> id(zone.begin(), zone.end());
  const auto idLength = static_cast<int32_t>(id.size());

  UChar canonical[256];
  UBool isSystemZone = false;
  UErrorCode status = U_ZERO_ERROR;
  ucal_getCanonicalTimeZoneID(id.data(), idLength, canonical, 256, &isSystemZone, &status);
  // ICU reports a name it does not know at all as an illegal argument: that is an unknown zone,
  // not a failure of ICU.
  if (status == U_ILLEGAL_ARGUMENT_ERROR) return CalendarLookup::UnknownZone;
  if (U_FAILURE(status)) return CalendarLookup::IcuError;
  if (!isSystemZone) return CalendarLookup::UnknownZone;

  status = U_ZERO_ERROR;
  // The zone as given, not its canonical form.
  CalendarCloser calendar{ucal_open(id.data(), idLength, "en_US_POSIX", UCAL_GREGORIAN, &status)};
  if (U_FAILURE(status)) return CalendarLookup::IcuError;
  if (calendar.calendar == nullptr) return CalendarLookup::NoCalendar;

  ucal_setGregorianChange(calendar.calendar, kAlwaysGregorian, &status);
  ucal_setMillis(calendar.calendar, millis, &status);
  const int era = ucal_get(calendar.calendar, UCAL_ERA, &status);
  const int year = ucal_get(calendar.calendar, UCAL_YEAR, &status);
  const int month = ucal_get(calendar.calendar, UCAL_MONTH, &status);
  const int day = ucal_get(calendar.calendar, UCAL_DATE, &status);
  if (U_FAILURE(status)) return CalendarLookup::IcuError;
  out = CalendarFields{era, year, month, day};
  return CalendarLookup::Ok;
}

}  // namespace yorl::platform
