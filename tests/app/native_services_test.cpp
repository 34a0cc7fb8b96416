// Native game services: calendar days through ICU, the date checks, the system zone and the service bundle.
#include "app/native_services.h"

#include <gtest/gtest.h>

#include "core/calendar/calendar_zone.h"
#include "game/game_services.h"

namespace yorl {
namespace {

TEST(NativeServices, CalendarDaysOfKnownInstants) {
  struct Case {
    const char* zone;
    std::int64_t seconds;
    // The fourth number is the weekday counted from Monday as 0: 1 January 1970 was a Thursday and
    // gives 3.
    CalendarDay day;
  };
  // The same instant 0 is Thursday 1 January in Berlin but still Wednesday 31 December in Los
  // Angeles. 1704067200 is midnight UTC on 1 January 2024, so 14 hours earlier it is midnight in
  // Kiritimati (UTC+14) while UTC is still on 31 December.
  const Case cases[] = {
      {"Europe/Berlin", 0, {1970, 1, 1, 3}},
      {"America/Los_Angeles", 0, {1969, 12, 31, 2}},
      {"Pacific/Kiritimati", 1704067200 - 14 * 3600, {2024, 1, 1, 0}},
      {"Etc/UTC", 951782400, {2000, 2, 29, 1}},
      // The Gregorian rules hold before 1582 too.
      {"Etc/UTC", -12219292800 - 86400, {1582, 10, 14, 3}},
      {"Etc/UTC", -62135596800, {1, 1, 1, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(systemCalendarDay(c.zone, c.seconds), c.day) << c.zone << " " << c.seconds;
}

TEST(NativeServices, CalendarRefusals) {
  struct Case {
    std::string zone;
    std::int64_t seconds;
    std::string message;
    bool invalidArgument;
  };
  // The epoch limit is 8640000000000 seconds either way, and the first two rows lie one second
  // past it. A malformed zone name (empty, 129 characters, a trailing space, a backslash) gets a
  // different message from a well-formed unknown one; the lookup is case-sensitive, so
  // "europe/berlin" is unknown.
  const Case cases[] = {
      {"Etc/UTC", 8640000000001, "Calendar epoch out of range", true},
      {"Etc/UTC", -8640000000001, "Calendar epoch out of range", true},
      {"", 0, "Invalid saved calendar zone", true},
      {std::string(129, 'A'), 0, "Invalid saved calendar zone", true},
      {"Europe/Berlin ", 0, "Invalid saved calendar zone", true},
      {"Europe\\Berlin", 0, "Invalid saved calendar zone", true},
      {"europe/berlin", 0, "Unknown saved calendar zone", true},
      {"Nowhere/City", 0, "Unknown saved calendar zone", true},
      // Before the common era and after 9999.
      {"Etc/UTC", -62135596800 - 1, "Calendar date out of range", true},
      {"Etc/UTC", 253402300800, "Calendar date out of range", true},
  };
  for (const auto& c : cases) {
    try {
      systemCalendarDay(c.zone, c.seconds);
      ADD_FAILURE() << "accepted " << c.zone << " " << c.seconds;
    } catch (const std::invalid_argument& error) {
      EXPECT_TRUE(c.invalidArgument);
      EXPECT_EQ(std::string(error.what()), c.message) << c.zone;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "wrong kind: " << error.what();
    }
  }
  // The limits themselves are inside the range of the epoch check.
  EXPECT_THROW(systemCalendarDay("Etc/UTC", 8640000000000), std::invalid_argument);
}

TEST(NativeServices, TheBundleTheWindowHandsToTheGame) {
  const Save10GameServices services = nativeGameServices();
  // An assertion that stops the test, because the three functions are called below and calling an
  // empty std::function throws.
  ASSERT_TRUE(services.entropy && services.calendarZone && services.calendarDay);
  EXPECT_EQ(services.writer, "orvane");
  EXPECT_EQ(services.worldRevision, 31u);
  // Two calls in a row must differ, so a constant source fails here.
  EXPECT_NE(services.entropy(), services.entropy());
  const std::string zone = services.calendarZone();
  EXPECT_NO_THROW(calendarZoneIndex(zone)) << zone;
  EXPECT_EQ(zone, systemTimeZone());
  // The bundle's function takes only a zone and no instant, so the result depends on the machine's
  // clock and only a lower bound can be checked.
  const CalendarDay today = services.calendarDay("Etc/UTC");
  EXPECT_GE(today.year, 2024);
}

}  // namespace
}  // namespace yorl
