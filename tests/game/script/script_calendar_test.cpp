// The calendar values a package reads in its context and whether a digging character offers its site: a registry
// with the calendar package "almanac" (two schedules), the plain package "quarry" and a schedule of another package;
// for the sites a room with a digging character whose site, reward item and condition each test breaks in turn.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "game/script/script_calendar.h"
#include "game/script/script_feature.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "script/packages/package_test_support.h"

namespace yorl::test {
namespace {

using scriptPackages::testing::RegistryUnderConstruction;

// The calendar is granted to `almanac` in both variants; the flag only decides whether there are
// schedules to list. That lets a test tell an empty schedule list from a package without the
// calendar.
std::shared_ptr<const scriptPackages::PackageRegistry> calendarRegistry(bool withSchedules) {
  RegistryUnderConstruction registry;
  registry.write.useCalendar("almanac");
  if (withSchedules) {
    const auto schedule = [&registry](std::string_view actor, std::string_view package, std::string_view days) {
      scriptPackages::ScheduleDeclaration declared;
      declared.actor = registry.text(actor);
      declared.package = registry.text(package);
      declared.weekdays = registry.text(days);
      registry.write.add(declared);
    };
    schedule("baker", "almanac", "024");
    // This foreign schedule sits between the two of `almanac` on purpose. The numbering must count
    // only the package's own entries, so `gardener` becomes number 2 and not 3.
    schedule("ferryman", "quarry", "6");
    schedule("gardener", "almanac", "51");
  }
  // The returned object is a member and not a local variable, so it is moved only because
  // std::move says so.
  return std::move(registry.registry);
}

// A context that already carries values of an earlier call and of other services.
ScriptContext earlierValues() {
  // `calendarOld` and `scheduleActor7` are names that no call in these tests writes anew. They
  // disappear only if old values are removed by prefix, since overwriting the current names would
  // leave them behind.
  return {{"calendarAvailable", true},        {"calendarDate", std::int64_t{20240101}},
          {"calendarOld", std::string("x")},  {"scheduleActor7", std::string("old")},
          {"scheduleCount", std::int64_t{7}}, {"itemId", std::string("moon")},
          {"zone", std::string("square")}};
}

// What remains once the calendar and schedule names are gone. The values of other services must
// survive each call.
const ScriptContext kUntouched = {{"itemId", std::string("moon")}, {"zone", std::string("square")}};

TEST(ScriptCalendar, APackageWithoutTheCalendarLosesEveryCalendarAndScheduleValue) {
  const auto registry = calendarRegistry(true);
  ScriptContext values = earlierValues();
  // `quarry` has a schedule in this registry and still receives nothing, not even
  // `calendarAvailable` as false, because only the grant from `useCalendar` counts.
  scriptCalendarValues(*registry, values, "quarry", CalendarDay{2024, 5, 19, 6}, 6, "Europe/Berlin");
  EXPECT_EQ(values, kUntouched);
}

TEST(ScriptCalendar, ACalendarPackageSeesItsDayWeekAndSchedulesInRegistryOrder) {
  const auto registry = calendarRegistry(true);
  ScriptContext values = earlierValues();
  // Weekdays count from Monday as 0, so Friday 17 May 2024 is 4, and going back four days gives
  // the week key 20240513. The date is packed as year * 10000 + month * 100 + day. The day lists
  // are passed on as declared, so "51" is not sorted.
  scriptCalendarValues(*registry, values, "almanac", CalendarDay{2024, 5, 17, 4}, 4, "Europe/Berlin");
  ScriptContext expected = kUntouched;
  expected.insert({{"calendarAvailable", true},
                   {"calendarWeekday", std::int64_t{4}},
                   {"calendarZone", std::string("Europe/Berlin")},
                   {"calendarDate", std::int64_t{20240517}},
                   {"calendarWeekKey", std::int64_t{20240513}},
                   {"scheduleActor1", std::string("baker")},
                   {"scheduleDays1", std::string("024")},
                   {"scheduleActor2", std::string("gardener")},
                   {"scheduleDays2", std::string("51")},
                   {"scheduleCount", std::int64_t{2}}});
  EXPECT_EQ(values, expected);
}

TEST(ScriptCalendar, TheWeekKeyIsTheMondayOfTheDatesOwnWeek) {
  const auto registry = calendarRegistry(false);
  struct Case {
    CalendarDay day;
    std::int32_t weekday;
    std::int64_t date;
    std::int64_t weekKey;
  };
  // The key follows from the date alone. 1 January 2025 is a Wednesday, two days after Monday 30
  // December 2024, although the record says 0 and the weekday argument says 5. The last case is
  // the smallest date, whose packed form 10101 has no leading zeros.
  const Case cases[] = {
      // A Sunday: six days earlier, across the month.
      {{2024, 6, 2, 6}, 6, 20240602, 20240527},
      // A Monday is its own week key.
      {{2024, 5, 13, 0}, 0, 20240513, 20240513},
      // Across the year; a test weekday override plays no part, nor does a wrong weekday in the record.
      {{2025, 1, 1, 0}, 5, 20250101, 20241230},
      // Across a leap day.
      {{2024, 3, 2, 5}, 5, 20240302, 20240226},
      {{1, 1, 1, 0}, 0, 10101, 10101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    ScriptContext values;
    scriptCalendarValues(*registry, values, "almanac", c.day, c.weekday, "UTC");
    EXPECT_EQ(values.at("calendarDate"), ScriptContextValue(c.date));
    EXPECT_EQ(values.at("calendarWeekKey"), ScriptContextValue(c.weekKey));
    // Unlike the week key, this is the weekday argument as given, even where it disagrees with the
    // date.
    EXPECT_EQ(values.at("calendarWeekday"), ScriptContextValue(std::int64_t{c.weekday}));
    EXPECT_EQ(values.at("scheduleCount"), ScriptContextValue(std::int64_t{0}));
    EXPECT_FALSE(values.contains("scheduleActor1"));
  }
}

TEST(ScriptCalendar, AnUnusableDayIsNoFailureButAWeekdayOutsideTheWeekIs) {
  const auto registry = calendarRegistry(true);
  // No day at all, a 29 February outside a leap year, year 0 and month 13. Each is treated like a
  // missing calendar day and not as an error.
  const std::optional<CalendarDay> unusable[] = {std::nullopt, CalendarDay{2023, 2, 29, 2}, CalendarDay{0, 1, 1, 0},
                                                 CalendarDay{2024, 13, 1, 0}};
  for (const std::optional<CalendarDay>& day : unusable) {
    ScriptContext values = earlierValues();
    // Without a usable day the weekday given is not looked at.
    scriptCalendarValues(*registry, values, "almanac", day, 9, "Asia/Tokyo");
    EXPECT_EQ(values.at("calendarAvailable"), ScriptContextValue(false));
    // -1 marks the missing day for the package, but it is not valid as an argument together with a
    // usable day, as the loop at the end shows.
    EXPECT_EQ(values.at("calendarWeekday"), ScriptContextValue(std::int64_t{-1}));
    EXPECT_EQ(values.at("calendarZone"), ScriptContextValue(std::string("Asia/Tokyo")));
    EXPECT_FALSE(values.contains("calendarDate"));
    EXPECT_FALSE(values.contains("calendarWeekKey"));
    // Schedules do not depend on the date, so they are listed even when no day is available.
    EXPECT_EQ(values.at("scheduleCount"), ScriptContextValue(std::int64_t{2}));
  }
  EXPECT_FALSE(scriptCalendarDay(CalendarDay{2023, 2, 29, 2}).has_value());
  // The weekday is worked out from the date and replaces the one in the record: 29 February 2024
  // is a Thursday, so 0 becomes 3.
  EXPECT_EQ(scriptCalendarDay(CalendarDay{2024, 2, 29, 0}), (CalendarDay{2024, 2, 29, 3}));

  for (const std::int32_t weekday : {-1, 7}) {
    ScriptContext values;
    try {
      scriptCalendarValues(*registry, values, "almanac", CalendarDay{2024, 5, 17, 4}, weekday, "UTC");
      // Reached only if no exception was thrown. Without it an accepted weekday would pass
      // unnoticed.
      ADD_FAILURE() << "accepted weekday " << weekday;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid script calendar weekday");
    }
  }
}

TEST(ScriptCalendar, TheGameHandsItsPackagesTheSameValues) {
  const auto registry = calendarRegistry(true);
  ScriptContext values = earlierValues();
  // 19 May 2024 is a Sunday, so the week key lies six days back, at 20240513.
  scriptCalendarValues(*registry, values, "almanac", CalendarDay{2024, 5, 19, 6}, 6, "UTC");
  EXPECT_EQ(values.at("calendarWeekKey"), ScriptContextValue(std::int64_t{20240513}));
  EXPECT_EQ(values.at("scheduleActor2"), ScriptContextValue(std::string("gardener")));
}

// ---- excavation sites ----

ExcavationSite diggableSite() {
  // A site that meets each rule, with some values right at their limit. `layers` holds one digit
  // for each of the 2 by 2 cells, and the table below expects "1124" to be refused. With `strikes`
  // lowered from 4 to 3 the site is expected to count as unrecoverable.
  ExcavationSite site;
  site.width = 2;
  site.height = 2;
  site.strikes = 4;
  site.layers = "1123";
  site.name = "Pit";
  site.cells = {0, 3};
  site.rewardItem = "nugget";
  site.rewardCount = 1;
  site.condition = "flag:dig_open";
  return site;
}

struct ExcavationCase {
  const char* name;
  // A plain function pointer, so the cases can use only lambdas without captures. Whatever they
  // change has to be reached through the database argument.
  void (*arrange)(Database&);
  bool offered;
};

TEST(ScriptExcavation, ADiggingCharacterOffersItsSiteOnlyWhenEveryRuleHolds) {
  // Each refused case breaks a single rule of a site that is otherwise accepted, so the result can
  // be traced to that rule. An empty condition and a site with neither reward item nor count are
  // allowed, while a reward item missing from the database is not.
  const ExcavationCase cases[] = {
      {"all hold", [](Database&) {}, true},
      {"not a digging character", [](Database& d) { d.maps["home"].actors[0].role = "npc"; }, false},
      {"elsewhere", [](Database& d) { d.explorationPresence["digger"].appearCondition = "flag:never"; }, false},
      {"no site", [](Database& d) { d.excavations.clear(); }, false},
      {"malformed site", [](Database& d) { d.excavations["digger"].layers = "1124"; }, false},
      {"unrecoverable site", [](Database& d) { d.excavations["digger"].strikes = 3; }, false},
      {"unknown reward", [](Database& d) { d.items.erase("nugget"); }, false},
      {"no reward at all",
       [](Database& d) {
         d.excavations["digger"].rewardItem.clear();
         d.excavations["digger"].rewardCount = 0;
       },
       true},
      {"condition fails", [](Database& d) { d.excavations["digger"].condition = "flag:dig_closed"; }, false},
      {"no condition", [](Database& d) { d.excavations["digger"].condition.clear(); }, true},
  };
  for (const ExcavationCase& c : cases) {
    SCOPED_TRACE(c.name);
    Database database;
    fillDatabase(database);
    Actor digger;
    digger.id = "digger";
    digger.role = "excavation";
    digger.name = LocalizedText("Digger");
    database.maps["home"].actors.push_back(digger);
    database.items["nugget"].identifier = "nugget";
    database.excavations["digger"] = diggableSite();
    // The change is made after the valid setup and before the bench is built on the database, so
    // the features start from the altered content.
    c.arrange(database);
    FeatureBench bench(database);
    addGameFeatures(bench);
    // Makes the site's own condition hold. `dig_closed` and `never` are not set, which is what the
    // two failing conditions rely on.
    bench.setFlag("dig_open");
    // The character is read as `actors[0]`, so the digger must be the first actor in `home`. If
    // the shared setup ever put someone there, the test would ask about the wrong character.
    EXPECT_EQ(bench.feature<ScriptFeature>().excavationActorSite(database.maps.at("home").actors[0]), c.offered);
  }
}

TEST(ScriptExcavation, TheCharacterMustStandInThePlayersRoom) {
  Database database;
  fillDatabase(database);
  Actor digger;
  digger.id = "digger";
  digger.role = "excavation";
  database.maps["home"].actors.push_back(digger);
  database.maps["quarry"].id = "quarry";
  database.excavations["digger"] = diggableSite();
  // Reward and condition are removed so that neither an item nor a flag is needed, and only the
  // place can decide the answer.
  database.excavations["digger"].rewardItem.clear();
  database.excavations["digger"].rewardCount = 0;
  database.excavations["digger"].condition.clear();
  FeatureBench bench(database);
  addGameFeatures(bench);
  EXPECT_TRUE(bench.feature<ScriptFeature>().excavationActorSite(database.maps.at("home").actors[0]));
  bench.setRoom("quarry");
  EXPECT_FALSE(bench.feature<ScriptFeature>().excavationActorSite(database.maps.at("home").actors[0]));
  // A character of the same name that the world does not know stands nowhere.
  bench.setRoom("home");
  Actor stranger = digger;
  stranger.id = "stranger";
  // The stranger gets a valid site of its own, so a missing site cannot explain the refusal. Its
  // id is simply not placed in any room.
  database.excavations["stranger"] = database.excavations["digger"];
  EXPECT_FALSE(bench.feature<ScriptFeature>().excavationActorSite(stranger));
}

}  // namespace
}  // namespace yorl::test
