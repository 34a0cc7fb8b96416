// The saved state's defaults, the calendar zone table, the compact date form and the feeding records.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/database.h"
#include "core/calendar/calendar_zone.h"
#include "game/base/state.h"

namespace yorl {
namespace {

// Checks the saved state and the date and zone helpers that stand beside it. The State tests fill
// a State by hand, call one method and compare its public members afterwards; the zone and date
// tests call free functions with literal text. Feeding data has two forms here: flags of the form
// cheese:day:date:portions on the State, and a feedingDay on a single Zevuduz. latestCheeseDay
// picks the winning flag, checkFeedingRecords refuses bad data in either form, and
// migrateCheeseDays moves the flag form into the Zevuduz form.
TEST(StateDefaults, NewStateHoldsTheDefaultsOfANewGame) {
  const State state;
  EXPECT_EQ(state.trainerId, 65535u);
  EXPECT_EQ(state.map, "home");
  EXPECT_EQ(state.x, 3);
  EXPECT_EQ(state.y, 2);
  EXPECT_EQ(state.money, 300);
  ASSERT_EQ(state.inventory.size(), 2u);
  EXPECT_EQ(state.inventory.at("ball"), 5);
  EXPECT_EQ(state.inventory.at("potion"), 3);
  EXPECT_TRUE(state.audio && state.vibration && state.stereo && state.music);
  EXPECT_EQ(state.volume, 80);
  EXPECT_EQ(state.vibrationStrength, 70);
  EXPECT_EQ(state.clockMode, 0);
  // The parentheses around the braced value keep its commas from splitting the macro's arguments.
  EXPECT_EQ(state.mix, (AudioMix{100, 100, 100, 72}));
  EXPECT_EQ(state.breedingSteps, 256);
  EXPECT_TRUE(state.dailyZone.empty());
  EXPECT_FALSE(state.trade.has_value());
  EXPECT_FALSE(state.personalAction.has_value());
  EXPECT_FALSE(state.saveName.has_value());
  EXPECT_TRUE(state.flags.empty() && state.party.empty() && state.caught.empty());
}

TEST(StateDefaults, MoveAssignmentReplacesTheWholeState) {
  State source;
  source.map = "route_1";
  source.flags.insert("visited:route_1");
  source.party.emplace_back();
  State target;
  target.money = 1;
  target = std::move(source);
  EXPECT_EQ(target.map, "route_1");
  // The target had 1 and the source was never given an amount, so 300 shows that untouched members
  // are carried over too and the two states are not merged.
  EXPECT_EQ(target.money, 300);
  EXPECT_EQ(target.flags.count("visited:route_1"), 1u);
  EXPECT_EQ(target.party.size(), 1u);
}

TEST(StateDefaults, AnOlderWaterPositionMovesToItsShoreUnlessATripIsStored) {
  Database database;
  // Maps an old water map to the shore that replaces it. A moved player lands on 3, 2, the same
  // spot where a new State starts.
  database.legacyWaterShores = {{"old_lake", "lake_shore"}};
  struct Case {
    std::string map;
    std::string flag;
    std::string expectedMap;
    std::int32_t expectedX;
  };
  const Case cases[] = {
      {"old_lake", "", "lake_shore", 3},
      {"old_lake", "watertrip:v1:surf", "old_lake", 9},
      // Only the "watertrip:" prefix names a stored trip.
      {"old_lake", "watertrips", "lake_shore", 3},
      {"lake_shore", "", "lake_shore", 9},
  };
  for (const Case& c : cases) {
    State state;
    state.map = c.map;
    state.x = 9;
    state.y = 8;
    // An empty flag in the table stands for a state without any flag, so nothing is inserted for
    // it.
    if (!c.flag.empty()) state.flags.insert(c.flag);
    state.migrateLegacyWaterPosition(database);
    EXPECT_EQ(state.map, c.expectedMap) << c.map << " " << c.flag;
    EXPECT_EQ(state.x, c.expectedX) << c.map << " " << c.flag;
    // The expected y follows from the expected x: a moved player stands at 3, 2, and one left
    // alone keeps the 9, 8 set above.
    EXPECT_EQ(state.y, c.expectedX == 3 ? 2 : 8) << c.map << " " << c.flag;
  }
}

TEST(CalendarZone, TableAcceptsExactlyItsEntries) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // Names must match as a whole and in case: one letter more (Pacific/Wallisx), one less
  // (Africa/Abidja) or lower case (etc/utc) is refused. Aliases such as UTC, Zulu and Europe/Kiev
  // are refused as well; translating them is the job of calendarZoneForSystemName.
  const Case cases[] = {
      {"Etc/GMT+10", true},     {"Etc/GMT-14", true}, {"Europe/Kyiv", true},  {"Africa/Abidjan", true},
      {"Pacific/Wallis", true}, {"Etc/UTC", true},    {"Etc/GMT+13", false},  {"UTC", false},
      {"etc/utc", false},       {"", false},          {"Europe/Kiev", false}, {"Pacific/Wallisx", false},
      {"Africa/Abidja", false}, {"Zulu", false},
  };
  for (const Case& c : cases) {
    if (c.accepted) {
      EXPECT_NO_THROW(calendarZoneIndex(c.name)) << c.name;
      continue;
    }
    // Caught by hand because the exact message is compared as well as the exception's type.
    try {
      calendarZoneIndex(c.name);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Unsupported calendar zone") << c.name;
    }
  }
  // The indices are fixed numbers, so a change to the table that shifts either name fails here.
  EXPECT_EQ(calendarZoneIndex("Africa/Abidjan"), 0u);
  EXPECT_EQ(calendarZoneIndex("Pacific/Wallis"), 444u);
}

TEST(CalendarZone, SystemZonesMapOntoTableEntries) {
  struct Case {
    const char* system;
    const char* calendar;
  };
  // Names the table already has pass through, aliases become their table entry, and whatever
  // cannot be matched, including empty text and a path, falls back to Etc/UTC instead of throwing.
  // GMT has an entry of its own and does not become Etc/UTC.
  const Case cases[] = {
      {"Europe/Berlin", "Europe/Berlin"},
      {"UTC", "Etc/UTC"},
      {"Etc/UTC", "Etc/UTC"},
      {"Etc/Universal", "Etc/UTC"},
      {"Zulu", "Etc/UTC"},
      {"Etc/UCT", "Etc/UTC"},
      {"GMT", "Etc/GMT"},
      {"Asia/Calcutta", "Asia/Kolkata"},
      {"Europe/Kiev", "Europe/Kyiv"},
      {"US/Eastern", "America/New_York"},
      {"Nowhere/Land", "Etc/UTC"},
      {"", "Etc/UTC"},
      {"../../etc/passwd", "Etc/UTC"},
  };
  for (const Case& c : cases) {
    const std::string zone = calendarZoneForSystemName(c.system);
    EXPECT_EQ(zone, c.calendar) << c.system;
    // Whatever comes out must itself be a table entry, since calendarZoneIndex throws for other
    // names.
    EXPECT_NO_THROW(calendarZoneIndex(zone)) << c.system;
  }
}

// The result depends on the machine that runs the test, so no name can be expected, only that the
// table knows it.
TEST(CalendarZone, TheMachinesOwnZoneIsAlwaysAccepted) { EXPECT_NO_THROW(calendarZoneIndex(systemCalendarZone())); }

TEST(CompactDate, ValidatesTheEightDigitForm) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Leap years follow the full rule: 1900 divides by 100 but not by 400 and has no 29 February,
  // while 2000 has one. Year 0001 is valid and 0000 is not, and seven or nine digits are refused
  // as firmly as dashes or letters.
  const Case cases[] = {
      {"20240229", true},  {"20230229", false}, {"19000229", false},   {"20000229", true},  {"00010101", true},
      {"00000101", false}, {"2024013", false},  {"2024-01-31", false}, {"20241301", false}, {"20240100", false},
      {"20240431", false}, {"20241231", true},  {"2024013a", false},   {"", false},         {"202401311", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parseCompactDate(c.text), c.valid) << c.text;
}

// Stores the date and portions unchecked, so tests can also build records that checkFeedingRecords
// must refuse, such as 4 portions or 30 February.
Zevuduz fedZevuduz(const std::string& date, std::int32_t portions) {
  Zevuduz zevuduz;
  zevuduz.feedingDay = FeedingDay{date, portions, std::nullopt};
  return zevuduz;
}

TEST(FeedingRecords, LatestCheeseDayPrefersTheNewerDateThenMorePortions) {
  State state;
  EXPECT_FALSE(state.latestCheeseDay().has_value());
  // The date counts first: 20240102 with 1 portion wins over 20240101 with 3.
  state.flags = {"cheese:day:20240101:3", "cheese:day:20240102:1", "visited:home"};
  auto latest = state.latestCheeseDay();
  ASSERT_TRUE(latest.has_value());
  EXPECT_EQ(latest->date, "20240102");
  EXPECT_EQ(latest->portions, 1);

  state.flags = {"cheese:day:20240102:1", "cheese:day:20240102:2"};
  EXPECT_EQ(state.latestCheeseDay()->portions, 2);
}

TEST(FeedingRecords, MalformedFlagsAreRefused) {
  struct Case {
    const char* flag;
    const char* message;
  };
  // Portions run from 1 to 3, so 0 and 4 fail, and a flag without portions gives the same message.
  // With valid portions, month 13 gives the message about the date instead.
  const Case cases[] = {
      {"cheese:day:20240101:4", "Ungültiger Käsefütterungseintrag"},
      {"cheese:day:20240101:0", "Ungültiger Käsefütterungseintrag"},
      {"cheese:day:20240101", "Ungültiger Käsefütterungseintrag"},
      {"cheese:day:20241301:1", "Ungültiges Käsefütterungsdatum"},
  };
  for (const Case& c : cases) {
    State state;
    state.flags = {c.flag};
    try {
      state.checkFeedingRecords();
      ADD_FAILURE() << c.flag;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message) << c.flag;
    }
  }
}

TEST(FeedingRecords, ZevuduzRecordsOutsideOneToThreePortionsFailWithoutAnyFlag) {
  for (const std::int32_t portions : {0, 4}) {
    State state;
    state.storage.push_back(fedZevuduz("20240101", portions));
    try {
      state.checkFeedingRecords();
      ADD_FAILURE() << portions;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid feeding record");
    }
  }
  State state;
  // The nursery is checked like the storage, and a calendar error such as 30 February is refused
  // even when the portions are fine.
  state.nursery.push_back(fedZevuduz("20240230", 1));
  EXPECT_THROW(state.checkFeedingRecords(), std::invalid_argument);
}

TEST(FeedingRecords, MigrationGivesOlderRecordsTheLatestFlagAndErasesTheFlags) {
  State state;
  // The latest flag is 20240102 with 2 portions. "cheese:dayz" lacks the colon after "day", so it
  // is no feeding flag and must survive the migration.
  state.flags = {"cheese:day:20240101:1", "cheese:day:20240102:2", "cheese:dayz", "visited:home"};
  state.party.push_back(fedZevuduz("20240101", 3));
  state.party.push_back(fedZevuduz("20240102", 3));
  state.storage.push_back(fedZevuduz("20240103", 1));
  state.daycare.emplace_back();
  state.nursery.push_back(fedZevuduz("20240102", 1));
  state.migrateCheeseDays();

  // A record gives way by date first and portions second: 20240101 with 3 is replaced by 20240102
  // with 2, while the second party member keeps its 3 portions of the same day. In the nursery, 1
  // portion of that day rises to 2, and the daycare Zevuduz without a record receives one.
  EXPECT_EQ(state.party[0].feedingDay->date, "20240102");
  EXPECT_EQ(state.party[0].feedingDay->portions, 2);
  EXPECT_EQ(state.party[1].feedingDay->portions, 3);
  EXPECT_EQ(state.storage[0].feedingDay->date, "20240103");
  ASSERT_TRUE(state.daycare[0].feedingDay.has_value());
  EXPECT_EQ(state.daycare[0].feedingDay->date, "20240102");
  EXPECT_EQ(state.nursery[0].feedingDay->portions, 2);
  EXPECT_EQ(state.flags, (std::set<std::string>{"cheese:dayz", "visited:home"}));
}

TEST(FeedingRecords, AFailedMigrationChangesNothing) {
  State state;
  state.flags = {"cheese:day:20240102:2"};
  state.party.push_back(fedZevuduz("20240101", 1));
  // The short date makes the migration throw. The party member before it has an older record that
  // a successful run would replace, so its unchanged date shows that no partial result is left
  // behind.
  state.storage.push_back(fedZevuduz("2024", 1));
  EXPECT_THROW(state.migrateCheeseDays(), std::invalid_argument);
  EXPECT_EQ(state.party[0].feedingDay->date, "20240101");
  EXPECT_EQ(state.flags.count("cheese:day:20240102:2"), 1u);
}

TEST(ApproachPaths, OnlyPathsToTheCurrentMapStay) {
  State state;
  state.map = "cave";
  // The target after ">" must equal the map's whole name, so cave2 does not pass for cave. "apple"
  // does not have the approach prefix and stays.
  state.flags = {"approach:north>cave", "approach:south>lake", "approach:x>cave2", "apple", "visited:cave"};
  state.dropStaleApproachPaths();
  EXPECT_EQ(state.flags, (std::set<std::string>{"apple", "approach:north>cave", "visited:cave"}));
}

}  // namespace
}  // namespace yorl
