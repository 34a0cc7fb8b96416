// Calendar fields from ICU: zones, the Gregorian rules before 1582, eras and unknown zones.
#include "platform/gregorian_calendar.h"

#include <gtest/gtest.h>

namespace yorl::platform {
namespace {

constexpr double kDayMs = 86400000.0;

TEST(GregorianCalendar, FieldsOfKnownInstants) {
  struct Case {
    const char* zone;
    double millis;
    CalendarFields expected;
  };
  const Case cases[] = {
      {"Europe/Berlin", 0, {1, 1970, 0, 1}},
      // Still the last day of 1969 in New York.
      {"America/New_York", 0, {1, 1969, 11, 31}},
      {"Etc/UTC", 951782400000.0, {1, 2000, 1, 29}},
      // Aliases are system zones too.
      {"UTC", 0, {1, 1970, 0, 1}},
      // 1582-10-05 exists in the proleptic Gregorian calendar (the Julian switch skipped it).
      {"Etc/UTC", -12219292800000.0, {1, 1582, 9, 15}},
      {"Etc/UTC", -12219292800000.0 - 10 * kDayMs, {1, 1582, 9, 5}},
      // Year 1 BC is era 0.
      {"Etc/UTC", -62135596800000.0 - kDayMs, {0, 1, 11, 31}},
  };
  for (const auto& c : cases) {
    CalendarFields fields;
    ASSERT_EQ(gregorianCalendarFields(c.zone, c.millis, fields), CalendarLookup::Ok) << c.zone;
    EXPECT_EQ(fields.era, c.expected.era) << c.zone << " " << c.millis;
    EXPECT_EQ(fields.year, c.expected.year) << c.zone << " " << c.millis;
    EXPECT_EQ(fields.month, c.expected.month) << c.zone << " " << c.millis;
    EXPECT_EQ(fields.day, c.expected.day) << c.zone << " " << c.millis;
  }
}

TEST(GregorianCalendar, ZonesIcuDoesNotKnowAsSystemZones) {
  for (const char* zone : {"europe/berlin", "Nowhere/City", "GMT+5"}) {
    CalendarFields fields;
    EXPECT_EQ(gregorianCalendarFields(zone, 0, fields), CalendarLookup::UnknownZone) << zone;
  }
}

}  // namespace
}  // namespace yorl::platform
