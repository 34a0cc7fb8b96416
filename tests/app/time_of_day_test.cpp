// The hour that counts (online period, clock mode, hour source, local clock), day periods and the clock text.
#include "app/time_of_day.h"

#include <gtest/gtest.h>

#include "core/localization.h"

namespace yorl {
namespace {

// An empty online or source leaves that function unset, so its rule has nothing to call. The local
// clock is set in every case and may itself answer nothing, which is how the "no local time" row
// reaches the default hour 12.
HourSources sources(std::optional<std::int64_t> online, std::int32_t mode, std::optional<std::int32_t> source,
                    std::optional<std::int32_t> local) {
  HourSources result;
  if (online) result.onlinePeriod = [online] { return online; };
  result.clockMode = mode;
  if (source) result.hourSource = [source] { return *source; };
  result.localHour = [local] { return local; };
  return result;
}

TEST(TimeOfDay, HourRulesInOrder) {
  struct Case {
    const char* name;
    HourSources sources;
    std::int32_t hour;
  };
  // Hours 7, 12 and 22 stand for morning, day and night. The online rows fit the remainder by
  // three: 0 gives 7, 4 leaves 1 and gives 12, 5 leaves 2 and gives 22. Rows also set lower-ranked
  // inputs to other hours, so a wrong order shows up as a wrong number.
  const Case cases[] = {
      {"online period 0", sources(0, 3, 5, 9), 7},
      {"online period 4 is the second phase", sources(4, 0, std::nullopt, 9), 12},
      {"online period 5", sources(5, 1, std::nullopt, 9), 22},
      {"fixed morning", sources(std::nullopt, 1, 5, 9), 7},
      {"fixed day", sources(std::nullopt, 2, std::nullopt, 23), 12},
      {"fixed night", sources(std::nullopt, 3, std::nullopt, 9), 22},
      {"hour source", sources(std::nullopt, 0, 5, 9), 5},
      {"local clock", sources(std::nullopt, 0, std::nullopt, 19), 19},
      {"no local time", sources(std::nullopt, 0, std::nullopt, std::nullopt), 12},
  };
  for (const auto& c : cases) EXPECT_EQ(currentHour(c.sources), c.hour) << c.name;
  // An online period that answers nothing leaves the clock mode in charge.
  HourSources silent = sources(std::nullopt, 2, std::nullopt, 3);
  // Here the function is set but returns an empty optional, a state sources() cannot build because
  // it leaves the function unset instead.
  silent.onlinePeriod = [] { return std::optional<std::int64_t>(); };
  EXPECT_EQ(currentHour(silent), 12);
}

TEST(TimeOfDay, DayPeriodBoundaries) {
  struct Case {
    std::int32_t hour;
    DayPeriod period;
  };
  // Both sides of each boundary are listed: morning is 4 to 9, day 10 to 19, and night runs from
  // 20 across midnight to 3.
  const Case cases[] = {{3, DayPeriod::Night},  {4, DayPeriod::Morning}, {9, DayPeriod::Morning},
                        {10, DayPeriod::Day},   {19, DayPeriod::Day},    {20, DayPeriod::Night},
                        {23, DayPeriod::Night}, {0, DayPeriod::Night}};
  for (const auto& c : cases) EXPECT_EQ(dayPeriodOfHour(c.hour), c.period) << c.hour;
  // The nearest values outside 0 to 23 must throw. ADD_FAILURE is reached when nothing was thrown.
  for (const std::int32_t bad : {-1, 24}) {
    try {
      dayPeriodOfHour(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid battle hour");
    }
  }
}

TEST(TimeOfDay, ClockTextNamesTheSourceAndPeriod) {
  const Localization english;
  struct Case {
    HourSources sources;
    std::string text;
  };
  // Local hour 3 alone would read as night, so the online and fixed rows also prove that the clock
  // is ignored there.
  const Case cases[] = {
      {sources(1, 0, std::nullopt, 3), "Time of day: day, synchronized online. Each phase lasts three hours."},
      {sources(std::nullopt, 2, std::nullopt, 3), "Time of day: day, fixed."},
      {sources(std::nullopt, 1, std::nullopt, 3), "Time of day: morning, fixed."},
      {sources(std::nullopt, 0, std::nullopt, 21), "Time of day: night, using the local clock."},
      // Evening hours are called day.
      {sources(std::nullopt, 0, std::nullopt, 18), "Time of day: day, using the local clock."},
  };
  for (const auto& c : cases) EXPECT_EQ(english.format(clockModeText(c.sources)), c.text);
}

}  // namespace
}  // namespace yorl
