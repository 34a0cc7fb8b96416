// Claiming a package character's daily prize: the record's states, the Bag's room and a failing calendar.
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/state.h"
#include "game/links/daily_prize.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

// Runs `claimDailyReward` against a small registry, database and state, and reads the outcome back
// as flags of the form namespace:key:date:digit. The closing digit is 0 once a claim is settled, 1
// while a full Bag keeps the prize owed and 2 while the date could not be read. Each test builds
// its own fixture, changes `today`, `calendarFails` or the state between claims, and then checks
// the outcome, the record and the potion count together. Claims build on the flags that earlier
// claims left, so their order within a test matters.
struct DailyPrizeFixture {
  scriptPackages::testing::RegistryUnderConstruction registry;
  Database database;
  State state;
  std::string today = "20240305";
  bool calendarFails = false;

  // The baker's reward of `quantity` potions, given only while the baker is present; a stranger's without presence.
  explicit DailyPrizeFixture(std::int32_t quantity = 3, bool bakerPresent = true) {
    // One declaration serves twice: the stranger's reward keeps the baker's key, namespace and
    // item, and only the source and quantity are set again.
    scriptPackages::DailyRewardDeclaration reward;
    reward.source = registry.text("baker");
    reward.key = registry.text("r");
    reward.namespace_ = registry.text("n");
    reward.item = registry.text("potion");
    reward.quantity = quantity;
    registry.write.add(reward);
    reward.source = registry.text("stranger");
    // Set back to 3 so that a fixture built with quantity 0 spoils the baker's reward alone.
    reward.quantity = 3;
    registry.write.add(reward);
    if (bakerPresent) {
      scriptPackages::PresenceDeclaration presence;
      presence.actor = registry.text("baker");
      registry.write.add(presence);
    }
    database.items["potion"].identifier = "potion";
    // One potion to start with, so a first award of three gives 4 and a second gives 7.
    state.inventory = {{"potion", 1}};
  }

  DailyPrizeOutcome claim(bool earned, const std::string& source = "baker") {
    // The day is read through the callback at each claim, so setting `today` or `calendarFails`
    // between two claims is enough to move or break the calendar.
    return claimDailyReward(database, *registry.registry, state, source, earned, [this]() -> std::string {
      if (calendarFails) throw std::runtime_error("no calendar");
      return today;
    });
  }

  // Collects by the namespace alone, so a stale record left beside the new one would fail the
  // exact set comparisons.
  std::set<std::string> records() const {
    std::set<std::string> found;
    for (const std::string& flag : state.flags) {
      if (flag.starts_with("n:")) found.insert(flag);
    }
    return found;
  }
};

TEST(DailyPrize, EarnedOnceADay) {
  DailyPrizeFixture f;
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::Awarded);
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:0"});
  EXPECT_EQ(f.state.inventory["potion"], 4);
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::AlreadyClaimed);
  EXPECT_EQ(f.state.inventory["potion"], 4);
  f.today = "20240306";
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::Awarded);
  // The new day's record replaces the old one; the flags do not pile up day by day.
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240306:0"});
  EXPECT_EQ(f.state.inventory["potion"], 7);
}

TEST(DailyPrize, FullBagKeepsThePrizeOwed) {
  DailyPrizeFixture f;
  // 9999 potions leave no room for three more, so the claim is recorded as owed.
  f.state.inventory["potion"] = 9999;
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::BagFull);
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:1"});
  // An owed prize is tried again even when nothing new was earned.
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::BagFull);
  f.state.inventory["potion"] = 9000;
  // Four days later the owed prize is paid under its first date, 20240305, and 9000 becomes 9003.
  f.today = "20240309";
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::Awarded);
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:0"}) << "the date of the grant stays";
  EXPECT_EQ(f.state.inventory["potion"], 9003);
}

TEST(DailyPrize, FailingCalendarWaits) {
  DailyPrizeFixture f;
  f.calendarFails = true;
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::DateError);
  // Without a readable day the record carries the word undated in place of a date.
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:undated:2"});
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::DateError);
  f.calendarFails = false;
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::Awarded) << "a waiting claim is handed over, earned or not";
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:0"});
  EXPECT_EQ(f.state.inventory["potion"], 4);

  // A waiting record of the same day settles without a second prize.
  f.state.flags = {"n:r:20240305:2"};
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::AlreadyClaimed);
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:0"});
  EXPECT_EQ(f.state.inventory["potion"], 4);
  // A settled record keeps its date while the calendar fails.
  f.calendarFails = true;
  // The digit goes from 0 to 2 but 20240305 stays, which lets a later claim on that day settle
  // without paying twice.
  EXPECT_EQ(f.claim(true), DailyPrizeOutcome::DateError);
  EXPECT_EQ(f.records(), std::set<std::string>{"n:r:20240305:2"});
}

TEST(DailyPrize, NothingEarnedAndRefusals) {
  DailyPrizeFixture f;
  EXPECT_EQ(f.claim(false), DailyPrizeOutcome::Nothing);
  EXPECT_TRUE(f.state.flags.empty());

  const auto flagsBefore = f.state.flags;
  const auto bagBefore = f.state.inventory;
  // Hands back the error's text, or "no error" when the claim goes through, so a missing refusal
  // shows up as a plain text mismatch.
  const auto refusal = [](DailyPrizeFixture& fixture) {
    try {
      fixture.claim(true);
      return std::string("no error");
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
  };
  const auto refused = [&refusal](auto change) {
    // A fresh fixture for each change keeps one broken state from causing the next refusal.
    DailyPrizeFixture copy;
    change(copy);
    return refusal(copy);
  };
  // An undated record cannot be a settled one: undated goes with the digit 2, as in the failing
  // calendar test.
  EXPECT_EQ(refused([](DailyPrizeFixture& c) { c.state.flags = {"n:r:undated:0"}; }), "Invalid daily reward");
  EXPECT_EQ(refused([](DailyPrizeFixture& c) { c.database.items.clear(); }), "Invalid daily reward");
  DailyPrizeFixture absentBaker(3, false);
  EXPECT_EQ(refusal(absentBaker), "Invalid daily reward");
  DailyPrizeFixture noPotions(0);
  EXPECT_EQ(refusal(noPotions), "Invalid daily reward");
  try {
    f.claim(true, "stranger");
    ADD_FAILURE() << "a source without its presence";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid daily reward");
  }
  // The refused claim for the stranger must throw before it touches the flags or the Bag.
  EXPECT_EQ(f.state.flags, flagsBefore);
  EXPECT_EQ(f.state.inventory, bagBefore);

  // Storing a record removes every flag of its key, malformed ones included.
  f.state.flags = {"n:r:junk", "n:r:20240101:0", "n:rx:20240101:0"};
  // The flag n:rx:20240101:0 survives because the key is matched up to its closing colon, not as a
  // bare prefix.
  storeDailyRewardRecord(f.state, f.registry.registry->dailyRewards()[0], DailyRewardRecord{"20240302", true, false});
  EXPECT_EQ(f.state.flags, (std::set<std::string>{"n:r:20240302:1", "n:rx:20240101:0"}));
}

}  // namespace
}  // namespace yorl
