// The field services of the game object: the hour and day period, today and its swarm room, sightings, the
// League flag and the help of a field move on the water.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "game/base/feature_groups.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "water_fixture.h"

namespace yorl::test {
namespace {

// Runs the call and hands back the message of the Error it throws, so a test can compare type and
// text in one EXPECT_EQ. An exception of another type is not caught here and fails the test. A
// call that throws nothing yields "no error", which then shows up in the failed comparison.
template <typename Error, typename Call>
std::string errorText(Call&& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

using ClockTest = WaterWorld;

// The hours stand on both sides of each change of period: 3 and 4, 9 and 10, 19 and 20. Period 2
// runs over midnight, so 23 and 0 share it.
TEST_F(ClockTest, DayPeriodOfTheHour) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 2},  {3, 2},  {4, 0},  {9, 0},  {10, 1},
                                                                    {16, 1}, {17, 1}, {19, 1}, {20, 2}, {23, 2}};
  for (const auto& [h, period] : cases) {
    hour = h;
    EXPECT_EQ(game->clock().hour(), h);
    EXPECT_EQ(game->clock().dayPeriod(), period) << "hour " << h;
  }
  // 24 is the first hour past the end of the day; the period must be refused with an error, not
  // wrapped round to hour 0.
  hour = 24;
  EXPECT_EQ(errorText<std::invalid_argument>([&] { game->clock().dayPeriod(); }), "Invalid battle hour");
}

TEST_F(ClockTest, FixedClockModesOverrideTheHourSource) {
  // The source stays at 23 throughout. None of the fixed hours equals it, so a mode that still
  // read the source would fail the hour check, even mode 3, whose period is the same.
  hour = 23;
  const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> modes = {{1, 7, 0}, {2, 12, 1}, {3, 22, 2}};
  for (const auto& [mode, fixedHour, period] : modes) {
    game->state.clockMode = mode;
    EXPECT_EQ(game->clock().hour(), fixedHour) << mode;
    EXPECT_EQ(game->clock().dayPeriod(), period) << mode;
  }
}

// Three swarm rooms a, b and c, in that byte order.
class SwarmTest : public WaterWorld {
 protected:
  // The rooms go in as c, a, b while the tests expect a, b, c, so the rotation must not depend on
  // the order of insertion.
  SwarmTest() {
    database.broadcasts.clear();
    for (const char* room : {"c", "a", "b"}) database.broadcasts[room] = HabitatBroadcast{kFinfancy, ""};
  }
};

// The room is the day number modulo the three rooms. 1970-01-04 is day 3 and gives 0, room a
// again; 2000-03-01 is day 11017 and gives 1, room b. 1969-12-31 is day -1 and must wrap to 2,
// room c, although the C++ remainder of -1 by 3 is -1.
TEST_F(SwarmTest, OneRoomAfterTheOtherByDaysSince1970) {
  const std::vector<std::pair<CalendarDay, std::string>> cases = {{{1970, 1, 1, 3}, "a"},   {{1970, 1, 2, 4}, "b"},
                                                                  {{1970, 1, 3, 5}, "c"},   {{1970, 1, 4, 6}, "a"},
                                                                  {{1969, 12, 31, 2}, "c"}, {{2000, 3, 1, 2}, "b"}};
  for (const auto& [today, room] : cases) {
    day = today;
    EXPECT_EQ(game->featureContext().links.get<EventCalendar>().todaysSwarm(), room)
        << today.year << "-" << today.month << "-" << today.day;
  }
}

TEST_F(SwarmTest, NoSwarmWithoutRoomsOrForAnImpossibleDay) {
  // 2023 is no leap year, so this date does not exist. From the plain day source that means no
  // swarm, not an exception.
  day = CalendarDay{2023, 2, 29, 2};
  EXPECT_EQ(game->featureContext().links.get<EventCalendar>().todaysSwarm(), "");
  // A possible day again, so the empty answer below can come only from the missing rooms.
  day = CalendarDay{1970, 1, 1, 3};
  database.broadcasts.clear();
  EXPECT_EQ(game->featureContext().links.get<EventCalendar>().todaysSwarm(), "");
}

TEST(SwarmServicesTest, CalendarServiceDayInTheSavedZone) {
  Database database;
  for (const char* room : {"a", "b", "c"}) database.broadcasts[room] = HabitatBroadcast{129, ""};
  std::string askedZone;
  CalendarDay serviceDay{2024, 5, 18, 0};
  Save10GameServices services = fakeSave10Services("Europe/Berlin");
  // The lambda holds serviceDay and askedZone by reference: changing serviceDay later changes the
  // day the same game sees. Both are declared before the game and so outlive it.
  services.calendarDay = [&](std::string_view zone) {
    askedZone = zone;
    return serviceDay;
  };
  ScriptedRandom random;
  Game game(
      database, random, nullptr,
      [] {
        // Day 0 would choose room a; the "b" expected below shows that the calendar service takes
        // precedence over this source.
        return CalendarDay{1970, 1, 1, 3};
      },
      nullptr, nullptr, services);
  // 2024-05-18 is day 19861 since 1970; the service's weekday is replaced by the real one (Saturday).
  EXPECT_EQ(game.featureContext().links.get<EventCalendar>().todaysSwarm(), "b");
  EXPECT_EQ(askedZone, "Europe/Berlin");
  EXPECT_EQ(game.clock().today(), (CalendarDay{2024, 5, 18, 5}));
  // Only a wrong weekday is put right. An impossible date from the service throws, unlike one from
  // the plain day source, which gives an empty room.
  serviceDay = CalendarDay{2023, 2, 29, 0};
  EXPECT_EQ(errorText<std::invalid_argument>([&] { game.featureContext().links.get<EventCalendar>().todaysSwarm(); }),
            "Calendar date out of range");
}

using SightingTest = WaterWorld;

TEST_F(SightingTest, WildSightingWritesItsPlaceAndTheSeenMarks) {
  Zevuduz wild = partyMember(kFlopfish, 11);
  game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(wild, "lake", "fishing", 1);
  EXPECT_TRUE(game->state.flags.contains("dexplace:129:fishing:1:lake"));
  EXPECT_TRUE(game->state.flags.contains("seen:129"));
  EXPECT_FALSE(game->state.flags.contains("seen_shiny:129"));

  // Personality equal to the trainer id in both halves: shiny.
  Zevuduz shiny = partyMember(kFinfancy, 30);
  // All four 16-bit halves of the two numbers are 5, so their exclusive or is 0.
  shiny.personality = 0x00050005;
  shiny.trainerId = 0x00050005;
  game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(shiny, "bay", "surfing", 2);
  EXPECT_TRUE(game->state.flags.contains("dexplace:118:surfing:2:bay"));
  EXPECT_TRUE(game->state.flags.contains("seen_shiny:118"));
}

TEST_F(SightingTest, NothingForAnEggOrUnknownSpeciesRoomOrMethod) {
  struct Case {
    const char* name;
    std::int32_t species;
    std::int32_t eggSteps;
    const char* room;
    const char* method;
  };
  // Each case spoils one part of a sighting that is otherwise recorded, so a written flag points
  // to the one check that let it through.
  const std::vector<Case> cases = {
      {"egg", kFlopfish, 5, "lake", "fishing"},
      {"unknown species", 130, 0, "lake", "fishing"},
      {"unknown room", kFlopfish, 0, "sea", "fishing"},
      {"unknown method", kFlopfish, 0, "lake", "diving"},
  };
  for (const Case& c : cases) {
    game->newGame();
    // Taken after the restart and compared as a whole set, which covers the place and the seen
    // marks alike. Without the restart, a flag wrongly written by an earlier case would already be
    // in the set and hide the same mistake here.
    const auto before = game->state.flags;
    Zevuduz wild = partyMember(c.species, 10);
    wild.eggSteps = c.eggSteps;
    game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(wild, c.room, c.method, 1);
    EXPECT_EQ(game->state.flags, before) << c.name;
  }
}

using FieldHelpTest = WaterWorld;

TEST_F(FieldHelpTest, LeagueChallengeFollowsItsFlag) {
  EXPECT_FALSE(game->feature<LeagueOperations>().leagueChallengeActive());
  game->state.flags.insert("league:active");
  EXPECT_TRUE(game->feature<LeagueOperations>().leagueChallengeActive());
}

// Two conditions must hold together. The move counts as earned through its flag or through a
// machine in the Bag that teaches it, and it needs either a radio or a party member, not an Egg,
// that knows it.
TEST_F(FieldHelpTest, SurfNeedsTheEarnedMoveAndTheRadioOrAPartnerThatKnowsIt) {
  Item machine;
  machine.identifier = "hm03";
  machine.category = "hm";
  machine.machineMove = "surf";
  database.items["hm03"] = machine;
  // A copy that differs in its identifier and its move, so only the move taught can tell the two
  // machines apart.
  Item teachesCut = machine;
  teachesCut.identifier = "hm01";
  teachesCut.machineMove = "cut";
  database.items["hm01"] = teachesCut;

  Zevuduz surfer = partyMember(kQuakling, 30);
  ZevuduzMove surf;
  surf.id = "surf";
  surf.pp = 15;
  surfer.moves = {surf};
  // The Egg keeps the surfer's moves; its steps alone must rule it out.
  Zevuduz surfingEgg = surfer;
  surfingEgg.eggSteps = 10;

  struct Case {
    const char* name;
    std::function<void(State&)> setup;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](State&) {}, false},
      {"radio without the move earned", [](State& s) { s.inventory["travel_radio"] = 1; }, false},
      {"earned without radio or partner", [](State& s) { s.flags.insert("fieldtool:earned:surf"); }, false},
      {"earned with radio",
       [](State& s) {
         s.flags.insert("fieldtool:earned:surf");
         s.inventory["travel_radio"] = 1;
       },
       true},
      {"earned with an empty radio entry",
       [](State& s) {
         s.flags.insert("fieldtool:earned:surf");
         // The key exists with a count of 0, so looking only for the entry would wrongly find a
         // radio.
         s.inventory["travel_radio"] = 0;
       },
       false},
      {"earned with a partner that knows Surf",
       [&](State& s) {
         s.flags.insert("fieldtool:earned:surf");
         // The surfer stands second, so looking at the first partner alone would miss it.
         s.party = {partyMember(kSparrit, 5, 0), surfer};
       },
       true},
      {"earned with an Egg that knows Surf",
       [&](State& s) {
         s.flags.insert("fieldtool:earned:surf");
         s.party = {surfingEgg};
       },
       false},
      {"machine in the Bag with radio",
       [](State& s) {
         // No earned flag is set here: the machine itself stands in for it.
         s.inventory["hm03"] = 1;
         s.inventory["travel_radio"] = 1;
       },
       true},
      {"another machine in the Bag",
       [](State& s) {
         s.inventory["hm01"] = 1;
         s.inventory["travel_radio"] = 1;
       },
       false},
  };
  for (const Case& c : cases) {
    // The restart comes before the setup, or it would wipe what the case prepares; without it,
    // flags, items and partners of earlier cases would carry over.
    game->newGame();
    c.setup(game->state);
    EXPECT_EQ(world().surfHelpAvailable(), c.expected) << c.name;
    // The general question must agree with the Surf one in every case.
    EXPECT_EQ(world().waterHelpAvailable("surf", "lake"), c.expected) << c.name;
  }
  game->newGame();
  // An earned move and a radio are enough for Surf at the lake, but not for this request.
  game->state.flags.insert("fieldtool:earned:dive");
  game->state.inventory["travel_radio"] = 1;
  EXPECT_FALSE(world().waterHelpAvailable("dive", ""));
}

}  // namespace
}  // namespace yorl::test
