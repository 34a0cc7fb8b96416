// What the game writes on a Zevuduz the player obtains: caught, handed over by the day care, or hatched.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/links/party_links.h"
#include "game/support/feature_bench.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {
namespace {

// Hands bare Zevuduz objects to the three stamp methods, which change them in place, and checks
// the fields afterwards. Player, room and date come from the bench, where SetUp fixes them before
// each test. An obtained Zevuduz keeps its trainer id, while a day care Egg and a hatched one are
// made the player's own.
constexpr std::uint32_t kPlayer = 12345;
constexpr std::uint32_t kStranger = 777;

class ZevuduzStamps : public ::testing::Test {
 protected:
  // Filled inside its initializer because members are built in order of declaration: the bench
  // below takes the database, and the feature is then built on the bench.
  Database database = [] {
    Database filled;
    test::fillDatabase(filled);
    return filled;
  }();
  test::FeatureBench bench{database};
  ZevuduzTexts& stamps = bench.build<ZevuduzFeature>();

  void SetUp() override {
    bench.setTrainerId(kPlayer);
    bench.setPlayerName("Mira");
    bench.setRoom("route1");
    bench.setToday(CalendarDay{2026, 12, 13, 6});
  }
};

TEST_F(ZevuduzStamps, TodayIsCompactOrEmptyWhenTheCalendarFails) {
  EXPECT_EQ(bench.tools().clock.todayText(), "20261213");
  EXPECT_EQ(bench.tools().clock.todayCompactDate(), "20261213");
  // February has no 30th, so the date is refused although the calendar itself still answers.
  bench.setToday(CalendarDay{2026, 2, 30, 0});
  EXPECT_EQ(bench.tools().clock.todayCompactDate(), "");
  bench.failCalendar();
  EXPECT_EQ(bench.tools().clock.todayCompactDate(), "");
}

TEST_F(ZevuduzStamps, ObtainedNamesTheOriginalTrainerOnlyForTheOwnUnnamedOnes) {
  struct Case {
    std::uint32_t trainer;
    std::string originalTrainer;
    std::string expected;
  };
  // An empty name is filled in only if the trainer id is the player's; a stranger's stays empty
  // rather than getting the wrong name.
  for (const Case& c : {Case{kPlayer, "", "Mira"}, Case{kPlayer, "Old", "Old"}, Case{kStranger, "", ""}}) {
    Zevuduz zevuduz;
    zevuduz.trainerId = c.trainer;
    zevuduz.originalTrainer = c.originalTrainer;
    stamps.stampObtainedZevuduz(zevuduz, "quick_ball");
    EXPECT_EQ(zevuduz.originalTrainer, c.expected) << c.trainer << " " << c.originalTrainer;
    EXPECT_EQ(zevuduz.caughtPlace, "route1");
    EXPECT_EQ(zevuduz.caughtBall, "quick_ball");
    EXPECT_EQ(zevuduz.metDate, "20261213");
  }
}

TEST_F(ZevuduzStamps, DaycareEggIsTheOwnAndReceivedToday) {
  Zevuduz egg;
  // Trainer, place, dates and trade date start with values that differ from the expected ones, so
  // a field the stamp leaves alone is noticed.
  egg.trainerId = kStranger;
  egg.caughtPlace = "cave";
  egg.metDate = "20200101";
  egg.eggOrigin = EggOrigin{2, "20200101", std::string("20200102"), {}};
  stamps.stampDaycareEgg(egg);
  ASSERT_TRUE(egg.eggOrigin);
  EXPECT_EQ(egg.eggOrigin->receivedAt, 1);
  EXPECT_EQ(egg.eggOrigin->receivedDate, "20261213");
  EXPECT_FALSE(egg.eggOrigin->lastTradeDate);
  // Place and date of meeting stay empty for an Egg; stampHatchedZevuduz writes them when it
  // hatches.
  EXPECT_EQ(egg.caughtPlace, "");
  EXPECT_EQ(egg.metDate, "");
  EXPECT_EQ(egg.caughtBall, "ball");
  EXPECT_EQ(egg.trainerId, kPlayer);
  EXPECT_EQ(egg.originalTrainer, "Mira");
}

TEST_F(ZevuduzStamps, HatchedKeepsWhereAForeignEggCameFrom) {
  struct Case {
    std::uint32_t trainer;
    std::optional<EggOrigin> origin;
    std::int32_t receivedAt;
    std::string receivedDate;
  };
  const Case cases[] = {
      // The player's own egg keeps its origin; one without any gets the empty one.
      {kPlayer, std::nullopt, 0, ""},
      {kPlayer, EggOrigin{1, "20261201", std::nullopt, {}}, 1, "20261201"},
      // A traded egg counts as received by trade on its trade date; without one, as never received.
      {kStranger, EggOrigin{1, "20261201", std::string("20261210"), {}}, 2, "20261210"},
      {kStranger, EggOrigin{1, "20261201", std::nullopt, {}}, 0, ""},
  };
  for (const Case& c : cases) {
    Zevuduz zevuduz;
    zevuduz.trainerId = c.trainer;
    zevuduz.eggOrigin = c.origin;
    zevuduz.originalTrainer = "Someone";
    stamps.stampHatchedZevuduz(zevuduz);
    ASSERT_TRUE(zevuduz.eggOrigin);
    EXPECT_EQ(zevuduz.eggOrigin->receivedAt, c.receivedAt) << c.trainer;
    // For the traded Egg this is 20261210, its trade date, and not 20261201, the day it was first
    // received.
    EXPECT_EQ(zevuduz.eggOrigin->receivedDate, c.receivedDate) << c.trainer;
    EXPECT_FALSE(zevuduz.eggOrigin->lastTradeDate);
    // The id ends as the player's in every case, so the stamp has to tell a foreign Egg by the old
    // id before replacing it.
    EXPECT_EQ(zevuduz.trainerId, kPlayer);
    EXPECT_EQ(zevuduz.originalTrainer, "Mira");
    EXPECT_EQ(zevuduz.caughtBall, "ball");
    EXPECT_EQ(zevuduz.caughtPlace, "route1");
    EXPECT_EQ(zevuduz.metDate, "20261213");
  }
}

}  // namespace
}  // namespace yorl
