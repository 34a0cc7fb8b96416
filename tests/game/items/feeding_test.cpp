// Food among the healing items: the portions a party member counts per calendar day, the friendship they give,
// the sentence that opens the healing in both languages, battles, plain medicine and a calendar that cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/zevuduz.h"
#include "core/calendar/calendar_day.h"
#include "core/localized_text.h"
#include "game/base/state.h"
#include "game/calendar/calendar_unavailable.h"
#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/party/party_bench.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyBench;

// Meadow Crunch heals 20 HP; the package set makes it food worth 3 friendship a portion.
constexpr const char* kFood = "food_meadow_crunch";
constexpr std::int32_t kGain = 3;

// A party of one Seedlet (40 HP) at 10 HP, a Bag of Meadow Crunch and Potions, and the food declared by the
// installed package set.
struct Feeding {
  explicit Feeding(const std::string& language = "en") : harness(language) {
    auto registry =
        scriptPackages::PackageRegistry::underConstruction(scriptPackages::PackageRepresentation::executable);
    scriptPackages::PackageRegistryWriter write(*registry);
    write.add(scriptPackages::FeedingEffectDeclaration{write.text(kFood), kGain});
    harness.database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(registry));
    party.installOfflinePackageView();
    party.state.party = {PartyBench::member(kPartyForty, 10)};
    party.state.inventory = {{kFood, 5}, {"potion", 5}};
    setDay({2024, 5, 17, 4});
  }

  void setDay(CalendarDay day) { harness.bench.setToday(day); }
  Zevuduz& seedlet() { return party.state.party[0]; }
  // Uses the item on the Seedlet, wounded again first, and returns what was said.
  std::vector<std::string> use(const std::string& item) {
    seedlet().hp = 10;
    harness.takeTexts();
    harness.items().useItem(item, 0);
    return harness.takeTexts();
  }

  PartyBench harness;
  PartyBench& party = harness;
};

// Stands for the battle flow: commits the opponent's action and notes the Seedlet's record at that moment.
struct Rounds final : ItemBattleRounds {
  explicit Rounds(PartyBench& party) : party(party) {}
  void beginEnemyOnlyRound() override {
    recordAtCommit = party.state.party[0].feedingDay;
    ++committed;
    party.battle.committedEnemy = CommittedEnemySelection{};
  }
  void runEnemyOnlyRound() override {}
  void throwBallFromBag(const std::string&, bool) override {}
  void escapeWithItem() override {}
  PartyBench& party;
  std::optional<FeedingDay> recordAtCommit;
  int committed = 0;
};

TEST(Feeding, PortionsCountPerDayUpToThreeAndFriendshipUpTo255) {
  struct Case {
    const char* name;
    std::int32_t friendship;
    std::optional<FeedingDay> record;
    CalendarDay today;
    std::optional<FeedingDay> recordAfter;
    std::int32_t friendshipAfter;
  };
  const FeedingDay may17{"20240517", 1, {}};
  const std::vector<Case> cases = {
      {"first portion starts a record", 70, std::nullopt, {2024, 5, 17, 4}, may17, 73},
      {"second portion of the day", 70, may17, {2024, 5, 17, 4}, FeedingDay{"20240517", 2, {}}, 73},
      {"third portion of the day",
       70,
       FeedingDay{"20240517", 2, {}},
       {2024, 5, 17, 4},
       FeedingDay{"20240517", 3, {}},
       73},
      {"fourth portion counts nothing",
       70,
       FeedingDay{"20240517", 3, {}},
       {2024, 5, 17, 4},
       FeedingDay{"20240517", 3, {}},
       70},
      {"a new day starts a new count", 70, FeedingDay{"20240516", 3, {}}, {2024, 5, 17, 4}, may17, 73},
      {"a new year starts a new count",
       70,
       FeedingDay{"20231231", 3, {}},
       {2024, 1, 1, 0},
       FeedingDay{"20240101", 1, {}},
       73},
      {"clock set back before the recorded day",
       70,
       FeedingDay{"20240518", 1, {}},
       {2024, 5, 17, 4},
       FeedingDay{"20240518", 1, {}},
       70},
      {"the recorded day reached again",
       70,
       FeedingDay{"20240518", 1, {}},
       {2024, 5, 18, 5},
       FeedingDay{"20240518", 2, {}},
       73},
      {"full friendship makes no record", 255, std::nullopt, {2024, 5, 17, 4}, std::nullopt, 255},
      {"full friendship keeps the old record",
       255,
       FeedingDay{"20240510", 2, {}},
       {2024, 5, 17, 4},
       FeedingDay{"20240510", 2, {}},
       255},
      {"the gain is clamped at 255", 254, std::nullopt, {2024, 5, 17, 4}, may17, 255},
      {"the same gain at low friendship", 0, std::nullopt, {2024, 5, 17, 4}, may17, 3},
      {"an impossible day from the clock counts nothing", 70, may17, {2024, 2, 30, 0}, may17, 70},
      {"an impossible day makes no record", 70, std::nullopt, {2024, 13, 1, 0}, std::nullopt, 70},
  };
  for (const Case& c : cases) {
    Feeding feeding;
    feeding.setDay(c.today);
    feeding.seedlet().friendship = c.friendship;
    feeding.seedlet().feedingDay = c.record;
    const std::vector<std::string> said = feeding.use(kFood);
    // Counted or not, the food heals, leaves the Bag and speaks its food text.
    ASSERT_EQ(said.size(), 1u) << c.name;
    EXPECT_EQ(said[0],
              "Seedlet eats Meadow Crunch, then searches for the very last crumb. Gained 20 HP. HP: 30 out "
              "of 40.")
        << c.name;
    EXPECT_EQ(feeding.seedlet().hp, 30) << c.name;
    EXPECT_EQ(feeding.party.state.inventory[kFood], 4) << c.name;
    EXPECT_EQ(feeding.seedlet().feedingDay, c.recordAfter) << c.name;
    EXPECT_EQ(feeding.seedlet().friendship, c.friendshipAfter) << c.name;
    // Whatever the food writes, a save takes it.
    EXPECT_NO_THROW(feeding.party.state.checkFeedingRecords()) << c.name;
  }
}

TEST(Feeding, ADayOfFoodVariesTheTextAndStopsCountingAfterThree) {
  Feeding feeding;
  feeding.seedlet().personality = 1;
  struct Step {
    std::string text;
    std::int32_t portions;
    std::int32_t friendship;
  };
  // The Bag count before each use (5, 4, 3, 2) plus the personality picks the sentence.
  const std::vector<Step> steps = {
      {"Seedlet takes its time enjoying Meadow Crunch.", 1, 73},
      {"Seedlet eats Meadow Crunch, then searches for the very last crumb.", 2, 76},
      {"Seedlet eats Meadow Crunch and makes a contented little sound.", 3, 79},
      {"Seedlet takes its time enjoying Meadow Crunch.", 3, 79},
  };
  std::int32_t count = 5;
  for (const Step& step : steps) {
    const std::vector<std::string> said = feeding.use(kFood);
    ASSERT_EQ(said.size(), 1u) << count;
    EXPECT_EQ(said[0], step.text + " Gained 20 HP. HP: 30 out of 40.") << count;
    EXPECT_EQ(feeding.party.state.inventory[kFood], --count);
    ASSERT_TRUE(feeding.seedlet().feedingDay.has_value());
    EXPECT_EQ(feeding.seedlet().feedingDay->date, "20240517");
    EXPECT_EQ(feeding.seedlet().feedingDay->portions, step.portions) << count;
    EXPECT_EQ(feeding.seedlet().friendship, step.friendship) << count;
  }
  // The next day counts again.
  feeding.setDay({2024, 5, 18, 5});
  feeding.use(kFood);
  EXPECT_EQ(feeding.seedlet().feedingDay, (FeedingDay{"20240518", 1, {}}));
  EXPECT_EQ(feeding.seedlet().friendship, 82);
}

TEST(Feeding, FoodTextsInBothLanguages) {
  struct Case {
    const char* language;
    std::uint32_t personality;
    std::string text;
  };
  // The personality plus the Bag count of 5 leaves remainders 0, 1 and 2; the unsigned sum wraps around.
  const std::vector<Case> cases = {
      {"en", 1, "Seedlet takes its time enjoying Meadow Crunch. Gained 20 HP. HP: 30 out of 40."},
      {"en", 2, "Seedlet eats Meadow Crunch and makes a contented little sound. Gained 20 HP. HP: 30 out of 40."},
      {"en", 0, "Seedlet eats Meadow Crunch, then searches for the very last crumb. Gained 20 HP. HP: 30 out of 40."},
      {"en", 0xFFFFFFFFu,
       "Seedlet eats Meadow Crunch and makes a contented little sound. Gained 20 HP. HP: 30 out of 40."},
      {"de", 1, "Keimling lässt sich Zeit und genießt Wiesenknusper. 20 KP gewonnen. KP: 30 von 40."},
      {"de", 2,
       "Keimling isst Wiesenknusper und gibt einen zufriedenen kleinen Laut von sich. 20 KP gewonnen. KP: 30 von 40."},
      {"de", 0,
       "Keimling isst Wiesenknusper und sucht danach nach dem allerletzten Krümel. 20 KP gewonnen. KP: 30 von 40."},
  };
  for (const Case& c : cases) {
    Feeding feeding(c.language);
    feeding.seedlet().personality = c.personality;
    EXPECT_EQ(feeding.use(kFood), std::vector<std::string>{c.text}) << c.language << " " << c.personality;
  }
  // Without a feeding effect the opening is the plain healing in either language.
  for (const auto& [language, text] : std::vector<std::pair<std::string, std::string>>{
           {"en", "Seedlet was healed."}, {"de", "Keimling wurde geheilt."}}) {
    Feeding feeding(language);
    EXPECT_EQ(feeding.harness.items().feedZevuduz("potion", feeding.seedlet()).render(feeding.party.localization),
              text);
  }
}

TEST(Feeding, InBattleFoodHealsPlainlyButStillCountsAfterTheOpponentCommits) {
  Feeding feeding;
  Rounds rounds(feeding.party);
  feeding.harness.items().battleRounds = &rounds;
  feeding.party.battle.running = true;
  EXPECT_EQ(feeding.use(kFood), std::vector<std::string>{"Seedlet was healed. Gained 20 HP. HP: 30 out of 40."});
  EXPECT_EQ(rounds.committed, 1);
  EXPECT_FALSE(rounds.recordAtCommit.has_value());
  EXPECT_EQ(feeding.seedlet().feedingDay, (FeedingDay{"20240517", 1, {}}));
  EXPECT_EQ(feeding.seedlet().friendship, 73);
  EXPECT_EQ(feeding.party.state.inventory[kFood], 4);
}

TEST(Feeding, OnlyAHealingFoodUseFeeds) {
  const FeedingDay record{"20240517", 1, {}};
  Feeding feeding;
  feeding.seedlet().feedingDay = record;
  // An ordinary potion heals without touching the record or the friendship.
  EXPECT_EQ(feeding.use("potion"), std::vector<std::string>{"Seedlet was healed. Gained 20 HP. HP: 30 out of 40."});
  EXPECT_EQ(feeding.seedlet().feedingDay, record);
  EXPECT_EQ(feeding.seedlet().friendship, 70);
  // Food that cannot heal is not eaten: full HP, fainted.
  feeding.harness.takeTexts();
  feeding.seedlet().hp = 40;
  feeding.harness.items().useItem(kFood, 0);
  EXPECT_EQ(feeding.harness.takeTexts(), std::vector<std::string>{"HP is full."});
  feeding.seedlet().hp = 0;
  feeding.harness.items().useItem(kFood, 0);
  EXPECT_EQ(feeding.harness.takeTexts(), std::vector<std::string>{"A fainted Dizirud needs a Revive."});
  EXPECT_EQ(feeding.seedlet().feedingDay, record);
  EXPECT_EQ(feeding.seedlet().friendship, 70);
  EXPECT_EQ(feeding.party.state.inventory[kFood], 5);
}

TEST(Feeding, AnUnreadableCalendarEndsTheFoodUseBeforeAnythingChanges) {
  for (const bool battle : {false, true}) {
    Feeding feeding;
    Rounds rounds(feeding.party);
    feeding.harness.items().battleRounds = &rounds;
    feeding.party.battle.running = battle;
    feeding.seedlet().feedingDay = FeedingDay{"20240516", 2, {}};
    feeding.harness.bench.setDayClock([]() -> CalendarDay { throw calendarUnavailable(); });
    feeding.seedlet().hp = 10;
    try {
      feeding.harness.items().useItem(kFood, 0);
      ADD_FAILURE() << "the food use went on without a calendar day";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Calendar not available.");
    }
    EXPECT_EQ(feeding.seedlet().hp, 10) << battle;
    EXPECT_EQ(feeding.party.state.inventory[kFood], 5) << battle;
    EXPECT_EQ(feeding.seedlet().feedingDay, (FeedingDay{"20240516", 2, {}})) << battle;
    EXPECT_EQ(feeding.seedlet().friendship, 70) << battle;
    EXPECT_TRUE(feeding.harness.takeTexts().empty()) << battle;
    // Plain medicine does not ask the calendar.
    EXPECT_EQ(feeding.use("potion"), std::vector<std::string>{"Seedlet was healed. Gained 20 HP. HP: 30 out of 40."});
  }
}

TEST(Feeding, TheCalendarErrorSpeaksTheLanguageOfThePlayer) {
  for (const auto& [language, text] : std::vector<std::pair<std::string, std::string>>{
           {"en", "Calendar not available."}, {"de", "Kalender nicht verfügbar."}}) {
    PartyBench harness(language);
    EXPECT_EQ(exceptionText(calendarUnavailable()).render(harness.localization), text) << language;
  }
}

}  // namespace
}  // namespace yorl
