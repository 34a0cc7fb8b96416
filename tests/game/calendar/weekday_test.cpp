// The calendar day's weekday and date text, the test weekday kept in "weekday_test:" flags, weekday schedules and
// the festivals used today.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "core/calendar/calendar_days.h"
#include "game/base/feature_groups.h"
#include "game/calendar/weekday_flags.h"
#include "game/played_harness.h"

namespace yorl {
namespace {

// Collects the test weekday flags alone, so a comparison is not disturbed by other flags the game
// sets. The set makes the order of insertion irrelevant.
std::set<std::string> weekdayFlags(const State& state) {
  std::set<std::string> found;
  for (const std::string& flag : state.flags) {
    if (flag.starts_with("weekday_test:")) found.insert(flag);
  }
  return found;
}

// A game whose day clock answers `day`.
struct DayGame {
  test::PlayedHarness harness;
  // A Tuesday, written with its weekday by hand: 1, counted from Monday as 0. Tests that change
  // the date use makeCalendarDay, which works out a matching weekday.
  CalendarDay day{2024, 3, 5, 1};

  DayGame() {
    // The clock reads the member at each call, so assigning `day` later moves the running game to
    // another date. The lambda holds `this`, so the fixture must stay at one address while the
    // game can ask for the day.
    harness.game->clockFeeds().dayClock = [this] { return day; };
    // Drops what was said during creation, so that a test that counts outputs sees only those of
    // its own action.
    harness.takeTexts();
  }
  test::PlayedGame& game() { return *harness.game; }
};

TEST(CalendarDay, WeekdaysAndRefusals) {
  struct Case {
    std::int32_t year, month, day, weekday;
  };
  for (const Case& c : std::vector<Case>{{2000, 2, 29, 1}, {1, 1, 1, 0}, {1970, 1, 1, 3}, {9999, 12, 31, 4}}) {
    EXPECT_EQ(makeCalendarDay(c.year, c.month, c.day), (CalendarDay{c.year, c.month, c.day, c.weekday})) << c.year;
  }
  // The weekday in these rows is a placeholder that is not read, since the call must throw before
  // there is a day to compare.
  for (const Case& c : std::vector<Case>{{1900, 2, 29, 0}, {2023, 2, 29, 0}, {0, 1, 1, 0}, {2024, 1, 32, 0}}) {
    try {
      makeCalendarDay(c.year, c.month, c.day);
      // Reached only when nothing was thrown. ADD_FAILURE records the failure without ending the
      // test, so the remaining dates are still tried.
      ADD_FAILURE() << c.year << "-" << c.month << "-" << c.day << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Calendar date out of range");
    }
  }
}

TEST(CalendarDay, DateTextsHaveEightDigits) {
  EXPECT_EQ(calendarDateText({2024, 3, 5, 1}), "20240305");
  // Each part is padded with zeros: year 1 becomes 0001, month and day become 01. The fixed width
  // keeps dates in calendar order even when compared as text.
  EXPECT_EQ(calendarDateText({1, 1, 1, 0}), "00010101");
  DayGame fixture;
  EXPECT_EQ(fixture.game().clock().todayText(), "20240305");
}

TEST(TestWeekday, TheLowestFlagCountsAndTheRealDayIsNotAsked) {
  DayGame fixture;
  test::PlayedGame& game = fixture.game();
  // The override counts from 1 for Monday to 7 for Sunday, leaving 0 for "none". The current
  // weekday counts from 0, so without an override the fixture's Tuesday gives 1.
  EXPECT_EQ(game.clock().weekdayOverride(), 0);
  EXPECT_EQ(game.clock().currentWeekday(), 1);
  game.state.flags.insert("weekday_test:5");
  game.state.flags.insert("weekday_test:2");
  // From here on a question for the real day would throw and fail the test, which shows that the
  // flag is consulted first and is enough by itself.
  game.clockFeeds().dayClock = []() -> CalendarDay { throw std::runtime_error("Kalender nicht verfügbar."); };
  // Flags store the weekday counted from 0. Of 5 and 2 the lower one wins, so the weekday is 2
  // (Wednesday) and the override, counted from 1, is 3.
  EXPECT_EQ(game.clock().weekdayOverride(), 3);
  EXPECT_EQ(game.clock().currentWeekday(), 2);
  EXPECT_TRUE(game.clock().scheduledToday("2"));
}

// A list of days reads as each language lists: one day alone, two joined by "and", more with commas before it, also
// after "on" and "am" in the texts that name them.
TEST(WeekdayNames, AListOfDaysIsJoinedAsTheLanguageJoinsAList) {
  Localization shipped;
  shipped.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  struct Case {
    const char* language;
    const char* digits;
    const char* names;
    const char* held;
  };
  const Case cases[] = {
      {"en", "1", "Tuesday", "There is no contest today. It is held on Tuesday."},
      {"en", "13", "Tuesday and Thursday", "There is no contest today. It is held on Tuesday and Thursday."},
      {"en", "0246", "Monday, Wednesday, Friday, and Sunday",
       "There is no contest today. It is held on Monday, Wednesday, Friday, and Sunday."},
      {"de", "1", "Dienstag", "Heute ist kein Wettbewerb. Er findet am Dienstag statt."},
      {"de", "13", "Dienstag und Donnerstag", "Heute ist kein Wettbewerb. Er findet am Dienstag und Donnerstag statt."},
      {"de", "0246", "Montag, Mittwoch, Freitag und Sonntag",
       "Heute ist kein Wettbewerb. Er findet am Montag, Mittwoch, Freitag und Sonntag statt."},
      // A digit that names no weekday is passed over.
      {"de", "1x3", "Dienstag und Donnerstag",
       "Heute ist kein Wettbewerb. Er findet am Dienstag und Donnerstag statt."},
  };
  for (const Case& c : cases) {
    // The catalogs are loaded once, and each case takes a view fixed to its own language.
    const Localization localization = shipped.fixedLanguage(c.language);
    // The function walks the digits and gets each name through the callback, so the joining words
    // and the day names both come from the same localization.
    const std::string names = weekdayDigitNames(
        localization, c.digits, [&localization](std::int32_t day) { return weekdayName(localization, day); });
    EXPECT_EQ(names, c.names) << c.language << " " << c.digits;
    // The English sentence passed here is the fallback text. The German cases can therefore pass
    // only if the German catalog has an entry for this key.
    EXPECT_EQ(localization.text("events.contest.other_day", "There is no contest today. It is held on {days}.",
                                {{"days", names}}),
              c.held);
  }
}

TEST(TestWeekday, SettingItKeepsOneFlagAndConfirmsIt) {
  struct Case {
    std::int32_t value;
    std::set<std::string> flags;
    const char* text;
  };
  const std::vector<Case> cases = {
      {7, {"weekday_test:6"}, "Weekday: Sunday, fixed."},
      {1, {"weekday_test:0"}, "Weekday: Monday, fixed."},
      {0, {}, "Weekday: Tuesday, following the local calendar."},
  };
  for (const Case& c : cases) {
    DayGame fixture;
    test::PlayedGame& game = fixture.game();
    // Two flags are present beforehand, so a setter that removed just one of them, or only added
    // its own, would leave a wrong set behind.
    game.state.flags.insert("weekday_test:3");
    game.state.flags.insert("weekday_test:4");
    // The value is shifted by one on its way into the flag: 7 is stored as "weekday_test:6" and 1
    // as "weekday_test:0". With 0 both old flags go and none is added, so the text names the
    // fixture's Tuesday again.
    game.featureContext().coreSettings.setWeekdayOverride(c.value);
    EXPECT_EQ(weekdayFlags(game.state), c.flags) << c.value;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    // Stops the test here on a wrong count, because the next lines index the first output.
    ASSERT_EQ(outputs.size(), 1u) << c.value;
    EXPECT_EQ(outputs[0].text, c.text);
    EXPECT_TRUE(outputs[0].cues.empty()) << "a confirmation without sound";
  }
}

TEST(TestWeekday, AValueAboveSevenChangesNothing) {
  // The values just outside the accepted range of 0 to 7, one on each side.
  for (const std::int32_t value : {8, -1}) {
    DayGame fixture;
    test::PlayedGame& game = fixture.game();
    game.state.flags.insert("weekday_test:4");
    // A copy of the whole set, not only of the weekday flags, so a refused value must leave every
    // flag as it was and must be checked before the old flag is removed.
    const std::set<std::string> before = game.state.flags;
    try {
      game.featureContext().coreSettings.setWeekdayOverride(value);
      ADD_FAILURE() << value << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Ungültiger Wochentag.");
    }
    EXPECT_EQ(game.state.flags, before);
    EXPECT_TRUE(game.takeOutputs().empty());
  }
}

TEST(TestWeekday, SchedulesFollowTheCurrentWeekday) {
  struct Case {
    const char* days;
    std::int32_t todayWeekday;
    std::int32_t testWeekday;
    bool scheduled;
  };
  // The schedule lists weekdays from 0, the test weekday counts from 1. With "06" on a Thursday
  // (3), a test weekday of 7 means Sunday (6) and matches; on a Monday (0), a test weekday of 4
  // means Thursday (3) and hides the match. An empty schedule matches no day.
  const std::vector<Case> cases = {
      {"06", 0, 0, true},  {"06", 6, 0, true}, {"06", 3, 0, false}, {"06", 3, 7, true},
      {"06", 0, 4, false}, {"", 0, 0, false},  {"", 0, 1, false},
  };
  for (const Case& c : cases) {
    DayGame fixture;
    test::PlayedGame& game = fixture.game();
    // March 4, 2024 is a Monday, so adding the weekday number gives the date in that week: 3 gives
    // March 7, a Thursday.
    fixture.day = makeCalendarDay(2024, 3, 4 + c.todayWeekday);
    game.featureContext().coreSettings.setWeekdayOverride(c.testWeekday);
    EXPECT_EQ(game.clock().scheduledToday(c.days), c.scheduled)
        << c.days << " " << c.todayWeekday << " " << c.testWeekday;
  }
}

TEST(Festivals, UsedTodayUntilTheNextDayAndAfterALaterStoredDay) {
  DayGame fixture;
  test::PlayedGame& game = fixture.game();
  EXPECT_FALSE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("x"));
  // An older use of the same festival. Marking it today must replace this flag rather than add a
  // second one beside it.
  game.state.flags.insert("festival:x:20240101");
  game.featureContext().links.get<EventCalendar>().markFestivalToday("x");
  EXPECT_TRUE(game.state.flags.contains("festival:x:20240305"));
  EXPECT_FALSE(game.state.flags.contains("festival:x:20240101"));
  EXPECT_TRUE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("x"));
  // Another festival whose id merely begins the same way is not taken for it.
  EXPECT_FALSE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("xy"));
  // Marking "xy" clears old days of "xy" only. The flag of "x" has to survive although both ids
  // begin alike.
  game.featureContext().links.get<EventCalendar>().markFestivalToday("xy");
  EXPECT_TRUE(game.state.flags.contains("festival:x:20240305"));

  // The stored day, 20240305, now lies before today, so the festival is free again without its
  // flag being removed.
  fixture.day = makeCalendarDay(2024, 3, 6);
  EXPECT_FALSE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("x"));

  game.state.flags.erase("festival:x:20240305");
  // A stored day later than today still counts as used: with 20240310 stored and today at
  // 20240305, turning the calendar back does not free the festival.
  game.state.flags.insert("festival:x:20240310");
  fixture.day = makeCalendarDay(2024, 3, 5);
  EXPECT_TRUE(game.featureContext().links.get<EventCalendar>().festivalUsedToday("x"));
}

}  // namespace
}  // namespace yorl
