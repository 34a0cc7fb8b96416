// The round close: side conditions running out, Wish, the weather's count and damage, and a broken step that is
// logged while the player still reaches the turn menu.
#include <gtest/gtest.h>

#include "content/zevuduz_rules.h"
#include "game/battle/battle_bench.h"
#include "game/battle/flow/end_of_round.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::orderWordDraws;

std::int32_t roundTestMaxHp(BattleBench& harness, const Zevuduz& battler) {
  return zevuduzStat(harness.database.species.at(battler.species), battler, 0);
}

// The round close refreshes the turn order once: it draws no words of its own.
void closeTestRound(BattleBench& harness) {
  harness.withDraws({}, [&] { applyRoundClose(harness.context(), harness.flow()); });
}

TEST(RoundClose, SideConditionsEndInSideIndexOrderAndOnlyOnTheirLastTurn) {
  BattleBench harness;
  BattleBuilder().start(harness);
  harness.texts();
  BattleState& battle = harness.battle();
  battle.reflectTurns = {2, 0};
  battle.lightScreenTurns = {2, 0};
  battle.mistTurns = {1, 1};
  battle.safeguardTurns = {1, 0};
  closeTestRound(harness);
  EXPECT_EQ(harness.texts(),
            (std::vector<std::string>{"Mist no longer protects your team.", "Safeguard no longer protects your team.",
                                      "Mist no longer protects the opposing team."}));
  EXPECT_EQ(battle.lightScreenTurns, (std::array<std::int32_t, 2>{1, 0}));
  EXPECT_EQ(battle.reflectTurns, (std::array<std::int32_t, 2>{1, 0}));
}

TEST(RoundClose, AWishHealsHalfTheMaximumAtTheEndOfTheNextRound) {
  BattleBench harness;
  BattleBuilder().start(harness);
  harness.texts();
  Zevuduz& lefty = harness.state().party[0];
  const std::int32_t maxHp = roundTestMaxHp(harness, lefty);
  lefty.hp = 1;
  ASSERT_TRUE(makeWish(harness.context(), true));
  EXPECT_FALSE(makeWish(harness.context(), true));
  closeTestRound(harness);
  EXPECT_TRUE(harness.texts().empty());
  EXPECT_EQ(lefty.hp, 1);
  closeTestRound(harness);
  EXPECT_EQ(lefty.hp, std::min(maxHp, 1 + maxHp / 2));
  const std::vector<std::string> texts = harness.texts();
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_TRUE(texts[0].starts_with("The wish made by")) << texts[0];
  EXPECT_EQ(harness.battle().wishSlot[0], -1);
  EXPECT_EQ(harness.battle().wishTurns[0], 0);

  // German says whose wish it was with "von" in the wisher's phrase, contracted with a masculine article.
  harness.bench.setLocalization(testing::shippedGerman());
  // The wild wisher takes the player's masculine species (a nickname keeps its species' gender), at a level of its
  // own so that no speed tie asks the random source.
  Zevuduz& righty = harness.flow().activeBattler(false);
  righty.species = lefty.species;
  righty.level = lefty.level + 10;
  righty.hp = 1;
  ASSERT_TRUE(makeWish(harness.context(), false));
  closeTestRound(harness);
  closeTestRound(harness);
  const std::vector<std::string> german = harness.texts();
  ASSERT_EQ(german.size(), 1U);
  EXPECT_TRUE(german[0].starts_with("Der Wunsch vom wilden Righty ging in Erfüllung! Der wilde Righty gewinnt KP "))
      << german[0];
}

TEST(RoundClose, WeatherCountsDownAndDamagesOnlyWhileItLasts) {
  struct WeatherCase {
    const char* weather;
    std::int32_t turns;
    std::string line;
    bool damage;
  };
  const std::vector<WeatherCase> cases = {
      {"hail", 0, "Hail continues to fall.", true},
      {"hail", 1, "The hail stopped.", false},
      {"sand", 3, "The sandstorm rages.", true},
      {"rain", 0, "Rain continues to fall.", false},
  };
  for (const WeatherCase& weather : cases) {
    SCOPED_TRACE(weather.weather + std::to_string(weather.turns));
    BattleBench harness;
    BattleBuilder().start(harness);
    harness.texts();
    harness.battle().weatherName = weather.weather;
    harness.battle().weatherTurns = weather.turns;
    Zevuduz& lefty = harness.state().party[0];
    const std::int32_t before = lefty.hp;
    closeTestRound(harness);
    const std::vector<std::string> texts = harness.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], weather.line);
    const std::int32_t expected = weather.damage ? before - std::max(1, roundTestMaxHp(harness, lefty) / 16) : before;
    EXPECT_EQ(lefty.hp, expected);
  }
}

TEST(RoundClose, ABrokenWishIsLoggedAndTheTurnMenuStillOpens) {
  BattleBench harness;
  BattleBuilder().start(harness);
  std::vector<std::string> logged;
  harness.flow().attackErrorLog = [&](const std::string& line) { logged.push_back(line); };
  harness.battle().wishTurns[0] = 1;
  harness.battle().wishSlot[0] = 9;
  harness.menus().close();
  // Driven through the round's own close step, the error must not escape and the menu must open.
  harness.battle().stepIndex = 0;
  harness.battle().stepCount = 0;
  harness.battle().roundInProgress = true;
  harness.withDraws({}, [&] {
    harness.flow().advanceCommittedRound();
    for (int guard = 0; guard < 5 && !harness.outputQueue().deferredSteps().empty(); ++guard) {
      auto step = harness.outputQueue().takeStep();
      step();
    }
  });
  ASSERT_EQ(logged.size(), 1U);
  EXPECT_NE(logged[0].find("Invalid Wish state"), std::string::npos);
  EXPECT_TRUE(harness.battle().running);
  EXPECT_EQ(harness.menus().current(), "battle");
}

TEST(RoundClose, AClosedRoundRunsThePerBattlerStepsAndCountsTheRound) {
  BattleBench harness;
  BattleBuilder().start(harness);
  Zevuduz& lead = harness.state().party[0];
  lead.status = 1;  // poisoned: the per-battler steps take an eighth
  const std::int32_t before = lead.hp;
  harness.battle().stepIndex = 0;
  harness.battle().stepCount = 0;
  harness.battle().roundInProgress = true;
  std::vector<std::string> logged;
  harness.flow().attackErrorLog = [&](const std::string& line) { logged.push_back(line); };
  harness.withDraws({}, [&] {
    harness.flow().advanceCommittedRound();
    for (int guard = 0; guard < 5 && !harness.outputQueue().deferredSteps().empty(); ++guard) {
      auto step = harness.outputQueue().takeStep();
      step();
    }
  });
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_LT(lead.hp, before);
  EXPECT_EQ(harness.battle().roundNumber, 1);
  EXPECT_EQ(harness.menus().current(), "battle");
}

}  // namespace
}  // namespace yorl
