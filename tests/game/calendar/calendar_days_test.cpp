// Calendar dates: the checked day with its weekday, and the dates it refuses.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/calendar/calendar_days.h"

namespace yorl {
namespace {

// One wrong field is enough for a refusal, and the values sit just past each limit: years 0 and
// 10000, months 0 and 13, day 0 and April 31.
TEST(CalendarDays, CheckedCalendarDayRefusesImpossibleDates) {
  // Weekdays count from Monday as 0, so this Thursday carries 3 and the Friday at the upper year
  // limit carries 4.
  EXPECT_EQ(makeCalendarDay(2024, 2, 29), (CalendarDay{2024, 2, 29, 3}));
  EXPECT_EQ(makeCalendarDay(9999, 12, 31), (CalendarDay{9999, 12, 31, 4}));
  for (const auto& [year, month, day] : std::vector<std::tuple<int, int, int>>{{2023, 2, 29},
                                                                               {1900, 2, 29},
                                                                               {0, 1, 1},
                                                                               {10000, 1, 1},
                                                                               {2024, 13, 1},
                                                                               {2024, 0, 1},
                                                                               {2024, 4, 31},
                                                                               {2024, 1, 0}}) {
    EXPECT_THROW(makeCalendarDay(year, month, day), std::invalid_argument) << year << "-" << month << "-" << day;
  }
  // The year 2000 divides by 400 and keeps its leap day, while 1900 in the list above divides only
  // by 100 and has none.
  EXPECT_EQ(makeCalendarDay(2000, 2, 29).weekday, 1);
}

}  // namespace
}  // namespace yorl
