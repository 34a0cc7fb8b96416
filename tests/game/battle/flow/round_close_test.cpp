// The round close: side conditions running out, Wish, the weather's count and damage, and a broken step that is
// logged while the player still reaches the turn menu.
#include <gtest/gtest.h>

#include "content/zevuduz_rules.h"
#include "game/battle/battle_flow_support.h"
#include "game/battle/flow/end_of_round.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::orderWordDraws;

std::int32_t roundTestMaxHp(BattleFlowHarness& harness, const Zevuduz& battler) {
  return zevuduzStat(harness.database.species.at(battler.species), battler, 0);
}

// The round close refreshes the turn order once: it draws no words of its own.
void closeTestRound(BattleFlowHarness& harness) {
  harness.withDraws({}, [&] { applyRoundClose(harness.game->featureContext(), harness.flow()); });
}

TEST(RoundClose, SideConditionsEndInSideIndexOrderAndOnlyOnTheirLastTurn) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  harness.texts();
  BattleState& battle = harness.game->battle;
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
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  harness.texts();
  Zevuduz& lefty = harness.game->state.party[0];
  const std::int32_t maxHp = roundTestMaxHp(harness, lefty);
  lefty.hp = 1;
  ASSERT_TRUE(makeWish(harness.game->featureContext(), true));
  EXPECT_FALSE(makeWish(harness.game->featureContext(), true));
  closeTestRound(harness);
  EXPECT_TRUE(harness.texts().empty());
  EXPECT_EQ(lefty.hp, 1);
  closeTestRound(harness);
  EXPECT_EQ(lefty.hp, std::min(maxHp, 1 + maxHp / 2));
  const std::vector<std::string> texts = harness.texts();
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_TRUE(texts[0].starts_with("The wish made by")) << texts[0];
  EXPECT_EQ(harness.game->battle.wishSlot[0], -1);
  EXPECT_EQ(harness.game->battle.wishTurns[0], 0);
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
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    harness.texts();
    harness.game->battle.weatherName = weather.weather;
    harness.game->battle.weatherTurns = weather.turns;
    Zevuduz& lefty = harness.game->state.party[0];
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
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  std::vector<std::string> logged;
  harness.flow().attackErrorLog = [&](const std::string& line) { logged.push_back(line); };
  harness.game->battle.wishTurns[0] = 1;
  harness.game->battle.wishSlot[0] = 9;
  harness.game->menus().close();
  // Driven through the round's own close step, the error must not escape and the menu must open.
  harness.game->battle.stepIndex = 0;
  harness.game->battle.stepCount = 0;
  harness.game->battle.roundInProgress = true;
  harness.withDraws({}, [&] {
    harness.flow().advanceCommittedRound();
    for (int guard = 0; guard < 5 && !harness.game->outputQueue().deferredSteps().empty(); ++guard) {
      auto step = harness.game->outputQueue().takeStep();
      step();
    }
  });
  ASSERT_EQ(logged.size(), 1U);
  EXPECT_NE(logged[0].find("Invalid Wish state"), std::string::npos);
  EXPECT_TRUE(harness.game->battle.running);
  EXPECT_EQ(harness.game->menus().current(), "battle");
}

TEST(RoundClose, AClosedRoundRunsThePerBattlerStepsAndCountsTheRound) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  Zevuduz& lead = harness.game->state.party[0];
  lead.status = 1;  // poisoned: the per-battler steps take an eighth
  const std::int32_t before = lead.hp;
  harness.game->battle.stepIndex = 0;
  harness.game->battle.stepCount = 0;
  harness.game->battle.roundInProgress = true;
  std::vector<std::string> logged;
  harness.flow().attackErrorLog = [&](const std::string& line) { logged.push_back(line); };
  harness.withDraws({}, [&] {
    harness.flow().advanceCommittedRound();
    for (int guard = 0; guard < 5 && !harness.game->outputQueue().deferredSteps().empty(); ++guard) {
      auto step = harness.game->outputQueue().takeStep();
      step();
    }
  });
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_LT(lead.hp, before);
  EXPECT_EQ(harness.game->battle.roundNumber, 1);
  EXPECT_EQ(harness.game->menus().current(), "battle");
}

}  // namespace
}  // namespace yorl
