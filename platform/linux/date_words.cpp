// Linux long dates: ICU's C date formatter, linked with the program.
#include "platform/date_words.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <array>
#include <string>

namespace yorl::platform {

namespace {

// Far enough back that every representable date follows the Gregorian rules.
constexpr double kGregorianEveryYear = -8.64e15;

// The zone the day is written in: the day is a calendar day, not an instant, so no offset may move it.
constexpr std::array<UChar, 4> kDayZone = {u'U', u'T', u'C', 0};

struct DayCalendarCloser {
  UCalendar* calendar;
  ~DayCalendarCloser() {
    if (calendar != nullptr) ucal_close(calendar);
  }
};

struct DateFormatCloser {
  UDateFormat* format;
  ~DateFormatCloser() {
    if (format != nullptr) udat_close(format);
  }
};

}  // namespace

std::string longDateWords(std::string_view language, int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return {};
  const std::string locale(language);
  UErrorCode status = U_ZERO_ERROR;
  DayCalendarCloser calendar{ucal_open(kDayZone.data(), -1, locale.c_str(), UCAL_GREGORIAN, &status)};
  if (U_FAILURE(status) || calendar.calendar == nullptr) return {};
  ucal_setGregorianChange(calendar.calendar, kGregorianEveryYear, &status);
  ucal_setAttribute(calendar.calendar, UCAL_LENIENT, 0);
  ucal_clear(calendar.calendar);
  ucal_setDate(calendar.calendar, year, month - 1, day, &status);
  // Not lenient: a day past the month's end fails here instead of rolling into the next month.
  const UDate instant = ucal_getMillis(calendar.calendar, &status);
  if (U_FAILURE(status)) return {};

  DateFormatCloser format{udat_open(UDAT_NONE, UDAT_LONG, locale.c_str(), kDayZone.data(), -1, nullptr, 0, &status)};
  if (U_FAILURE(status) || format.format == nullptr) return {};
  udat_setCalendar(format.format, calendar.calendar);

  std::array<UChar, 128> written{};
  const int32_t length =
      udat_format(format.format, instant, written.data(), static_cast<int32_t>(written.size()), nullptr, &status);
  if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(written.size())) return {};

  std::array<char, 512> utf8{};
  int32_t bytes = 0;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &bytes, written.data(), length, &status);
  if (U_FAILURE(status) || bytes <= 0 || bytes >= static_cast<int32_t>(utf8.size())) return {};
  return std::string(utf8.data(), static_cast<std::size_t>(bytes));
}

}  // namespace yorl::platform
