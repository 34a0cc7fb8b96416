// Leaving a wild battle and what a decided battle hands out beside the prize: the escape through the turn menu,
// the leaving texts, the practice restore, Pay Day coins within the money limit and Pickup finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/zevuduz_rules.h"
#include "game/battle/battle_feature.h"
#include "game/battle/battle_flow_support.h"
#include "game/battle/flow/battle_ending.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::ScriptedDraw;
using testing::swiftHit;

// A species whose only ability is Pickup.
constexpr std::int32_t kLeavingPickupSpecies = 231;

// The row is selected explicitly, so the result does not depend on where the cursor was left. Rows
// count from 0, which makes Run, the fourth entry of the turn menu, row 3.
void leavingConfirmRow(test::PlayedGame& game, int row) {
  game.menus().select(row);
  game.action(Action::Confirm);
}

// Lets every waiting text and queued step of the round run.
void leavingSettle(test::PlayedGame& game) {
  // Both conditions are needed: a text may be waiting with no step queued, and a step may be
  // queued with no text waiting. The limit of 40 stops a round that never settles.
  for (int guard = 0; guard < 40 && (game.outputQueue().waiting() || !game.outputQueue().deferredSteps().empty());
       ++guard) {
    game.action(Action::Confirm);
  }
}

// The speed is calculated from the species and the battler instead of being written down as a
// number, so the odds in the test follow the content database.
std::int32_t leavingSpeed(const BattleFlowHarness& harness, const Zevuduz& battler) {
  return zevuduzStat(harness.database.species.at(battler.species), battler, 5);
}

// Scenario: a slower player runs from a wild battle twice through the turn menu. Actions: Run (the draw equals
// the odds, so it fails and the opponent attacks), then Run again with the same draw, which the earlier try now
// beats. End state: the battle is closed with "You got away safely.", nothing queued, two steps of grace.
TEST(LeavingScenario, AFailedThenASuccessfulEscapeThroughTheTurnMenu) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  test::PlayedGame& game = *harness.played;
  const std::int32_t runner = leavingSpeed(harness, game.state.party[0]);
  const std::int32_t foe = leavingSpeed(harness, game.battle.opponents[0]);
  // A slower runner is required: the odds then stay at 127 or less and a draw can still fail.
  ASSERT_LT(runner, foe);
  // For example, speeds of 60 and 90 give 60 * 128 / 90 = 85. A draw of 85 fails because it must
  // be below the odds; after one failed try the odds are 115, and the same 85 succeeds.
  const std::int32_t odds = runner * 128 / foe;
  // The raised odds have to stay within the draw's range of 0 to 255. Above it the second escape
  // would succeed whatever was drawn and would prove nothing.
  ASSERT_LT(odds + 30, 256);
  harness.texts();

  // Both attempts begin with the same five draws, the opponent's choice and four order words,
  // because the opponent commits before the escape is decided.
  const std::vector<ScriptedDraw> commit = joinedDraws({{0, 0, 0}}, orderWordDraws(4));
  harness.withDraws(joinedDraws(joinedDraws(commit, {{0, 255, odds}}), swiftHit()), [&] {
    leavingConfirmRow(game, 3);
    // The texts are read before the round is settled, so the list holds the failure alone and not
    // the attack that follows it.
    const std::vector<std::string> said = harness.texts();
    ASSERT_EQ(said, std::vector<std::string>{"Couldn't get away!"});
    EXPECT_EQ(game.battle.escapeAttempts, 1);
    leavingSettle(game);
  });
  EXPECT_TRUE(game.battle.running);
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_EQ(harness.narrated.size(), 1U);
  EXPECT_FALSE(harness.narrated[0].first);
  harness.texts();

  // No hit is scripted this time. The opponent has committed again, but a successful escape ends
  // the battle before it can attack, and the narrated count stays at 1.
  harness.withDraws(joinedDraws(commit, {{0, 255, odds}}), [&] {
    // Grace is set to 0 first, so the 2 checked below must come from this escape.
    game.feature<WorldFeature>().encounterGrace = 0;
    leavingConfirmRow(game, 3);
  });
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.front().text, "You got away safely.");
  EXPECT_EQ(outputs.front().sounds, std::vector<std::string>{"battle.flee"});
  EXPECT_EQ(outputs.front().cues, std::vector<AudioEvent>{AudioEvent::MenuCancel});
  EXPECT_FALSE(game.battle.running);
  // The counter goes back to 0 with the closed battle, so an earlier failure does not raise the
  // odds in the next one.
  EXPECT_EQ(game.battle.escapeAttempts, 0);
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.feature<WorldFeature>().encounterGrace, 2);
  EXPECT_EQ(harness.narrated.size(), 1U);
}

// Being trapped is checked before anything is committed. No value is drawn, no attempt is counted,
// and the turn menu stays open for another choice.
TEST(LeavingScenario, ATrappedPlayerCannotRunAndUsesNoTurn) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  test::PlayedGame& game = *harness.played;
  // The trap comes from the opponent's ability. The flag and the number are set together on this
  // one battler, which leaves the species record and other battlers of that species as they are.
  game.battle.opponents[0].abilityOverridden = true;
  game.battle.opponents[0].abilityOverride = 23;
  harness.texts();
  harness.withDraws({}, [&] { leavingConfirmRow(game, 3); });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"Your Dizirud is trapped and can't escape."});
  EXPECT_EQ(game.menus().current(), "battle");
  // The Enter that closes the refusal says the row the turn menu is back on, and no round follows.
  harness.withDraws({}, [&] { game.action(Action::Confirm); });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"Run. 4 of 4"});
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  EXPECT_EQ(game.battle.escapeAttempts, 0);
}

// Leaving drops whatever the round still had queued and clears passing conditions such as
// confusion. The texts are compared as whole lists, so each kind says its one line and nothing
// else.
TEST(LeaveBattle, EachKindSpeaksItsTextAndDropsTheRoundsSteps) {
  struct Case {
    std::int32_t kind;
    bool side;
    const char* said;
  };
  // The side matters for Teleport, kind 3, where it decides whether the opponent or the player's
  // battler is named. It is true when the player's side leaves.
  const Case cases[] = {
      {0, true, "You got away safely."},
      {1, true, "You distract the wild Dizirud with the Zire Doll and escape."},
      {2, false, "The wild Dizirud disappears."},
      {3, false, "The wild Righty escapes with Teleport."},
      {3, true, "Your Lefty escapes with Teleport."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    test::PlayedGame& game = *harness.played;
    game.state.party[0].confusionTurns = 2;
    // An empty queue would look the same whether the step had been dropped or run; this flag tells
    // the two apart.
    bool stepRan = false;
    game.outputQueue().queueStep([&stepRan] { stepRan = true; });
    harness.texts();
    harness.flow().leaveBattle(c.kind, c.side);
    EXPECT_EQ(harness.texts(), std::vector<std::string>{c.said});
    EXPECT_FALSE(game.battle.running);
    EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
    EXPECT_FALSE(stepRan);
    EXPECT_EQ(game.state.party[0].confusionTurns, 0);
    EXPECT_EQ(game.feature<WorldFeature>().encounterGrace, 2);
  }
}

// An event's contest and the park's own (which carries no event) both say that the entry ended without a catch.
TEST(LeaveBattle, AContestEntryEndsUnscoredWhenTheBattleCloses) {
  struct Case {
    const char* name;
    const char* entry;
    bool parkBalls;
    // False: the battle is won instead of left.
    bool escaped;
    // The starting stock is 20. Contests played with park balls take the remainder away and leave
    // 0, while the other contest leaves all 20 untouched.
    std::int32_t ballsAfter;
    std::vector<std::string> said;
  };
  // Either a contest id or the park ball flag is enough to bring up the contest line. It comes
  // before the line that closes the battle, whether the player escaped or won.
  const Case cases[] = {
      {"escaping a park ball contest",
       "contest_test",
       true,
       true,
       0,
       {"The contest entry ends without a catch score.", "You got away safely."}},
      {"escaping another contest",
       "contest_test",
       false,
       true,
       20,
       {"The contest entry ends without a catch score.", "You got away safely."}},
      {"winning a park ball contest battle",
       "contest_test",
       true,
       false,
       0,
       {"The contest entry ends without a catch score.", "The battle is over."}},
      {"knocking out the target of the park's own contest",
       "",
       true,
       false,
       0,
       {"The contest entry ends without a catch score.", "The battle is over."}},
      {"escaping the park's own contest",
       "",
       true,
       true,
       0,
       {"The contest entry ends without a catch score.", "You got away safely."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    test::PlayedGame& game = *harness.played;
    game.state.inventory["park_ball"] = 20;
    game.battle.contestEntry = c.entry;
    game.battle.parkBallContest = c.parkBalls;
    harness.texts();
    harness.withDraws({}, [&] {
      if (c.escaped) {
        harness.flow().leaveBattle(0, true);
      } else {
        harness.flow().endBattle(true);
      }
    });
    EXPECT_EQ(harness.texts(), c.said);
    // The index operator yields 0 for a key that is not there, so this holds both for an emptied
    // entry and for a removed one.
    EXPECT_EQ(game.state.inventory["park_ball"], c.ballsAfter);
    EXPECT_TRUE(game.battle.contestEntry.empty());
    EXPECT_FALSE(game.battle.parkBallContest);
  }
}

// The refusal must come before any change: the trainer battle keeps running and nothing is spoken.
TEST(LeaveBattle, RefusedOutsideARunningWildBattle) {
  BattleFlowHarness harness;
  BattleBuilder().trainer().start(harness);
  test::PlayedGame& game = *harness.played;
  harness.texts();
  // The exception is caught by hand because its message is checked too. The line after the call is
  // reached only if nothing was thrown.
  try {
    harness.flow().leaveBattle(0, true);
    ADD_FAILURE() << "left a trainer battle";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Neutral leave requires an active wild battle");
  }
  EXPECT_TRUE(game.battle.running);
  EXPECT_TRUE(harness.texts().empty());
  // A default state has no battle running, which tests the second half of the condition: the
  // battle must be wild and also active.
  game.battle = BattleState();
  EXPECT_THROW(harness.flow().leaveBattle(0, true), std::logic_error);
}

TEST(PayDayPayout, WonBattlesPayWithinTheMoneyLimit) {
  struct Case {
    const char* name;
    std::uint32_t coins;
    bool doubled;
    std::int32_t money;
    bool won;
    std::int32_t kind;
    std::int32_t moneyAfter;
    const char* said;
  };
  // Doubling comes first and the caps follow. 40000 coins double to 80000 and are cut to 65535,
  // and a player 200 short of the money limit gets 200 of 500. A null text means that no coin line
  // may be spoken, which includes a payout cut down to nothing.
  const Case cases[] = {
      {"scattered coins", 500, false, 1000, true, 0, 1500, "You pick up 500 Riredorided."},
      {"a doubled prize doubles the coins", 500, true, 1000, true, 0, 2000, "You pick up 1000 Riredorided."},
      {"at most 65535", 40000, true, 0, true, 0, 65535, "You pick up 65535 Riredorided."},
      {"clamped below the limit", 500, false, kMoneyLimit - 200, true, 0, kMoneyLimit, "You pick up 200 Riredorided."},
      {"nothing at the limit", 500, false, kMoneyLimit, true, 0, kMoneyLimit, nullptr},
      {"no coins", 0, false, 1000, true, 0, 1000, nullptr},
      {"a lost battle", 500, false, 1000, false, 0, 1000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    test::PlayedGame& game = *harness.played;
    game.state.money = c.money;
    game.battle.payDayTotal = c.coins;
    game.battle.doubledPrize = c.doubled;
    game.battle.kind = c.kind;
    harness.texts();
    harness.withDraws({}, [&] { harness.flow().endBattle(c.won); });
    const std::vector<std::string> said = harness.texts();
    // The search looks for the opening words only, so in the cases without a payout a coin line
    // with any amount would be noticed.
    const bool payDaySaid = std::any_of(said.begin(), said.end(),
                                        [](const std::string& text) { return text.rfind("You pick up ", 0) == 0; });
    if (c.said != nullptr) {
      // The coin line is looked up among all the texts, since the end of the battle says other
      // things as well.
      EXPECT_NE(std::find(said.begin(), said.end(), std::string(c.said)), said.end());
    } else {
      EXPECT_FALSE(payDaySaid);
    }
    // A lost battle's money belongs to the party's defeat.
    if (c.won) {
      EXPECT_EQ(game.state.money, c.moneyAfter);
    }
    EXPECT_FALSE(game.battle.running);
  }
}

TEST(PayDayPayout, AWonTrainerBattlePaysThePrizeAndTheCoinsBothDoubled) {
  BattleFlowHarness harness;
  BattleBuilder().trainer().start(harness);
  test::PlayedGame& game = *harness.played;
  // The prize is read from the reward of this actor, so it has to be on a map under the trainer's
  // id before endBattle is called.
  Actor trainer;
  trainer.id = "trainer_test";
  trainer.reward = 300;
  harness.database.maps["home"].actors.push_back(trainer);
  game.state.money = 0;
  game.battle.payDayTotal = 40;
  game.battle.doubledPrize = true;
  harness.texts();
  harness.withDraws({}, [&] { harness.flow().endBattle(true); });
  const std::vector<std::string> said = harness.texts();
  EXPECT_NE(std::find(said.begin(), said.end(), "You won! You receive 600 Riredorided."), said.end());
  EXPECT_NE(std::find(said.begin(), said.end(), "You pick up 80 Riredorided."), said.end());
  // The doubling applies to each part: 300 becomes 600 and 40 becomes 80, so a player starting
  // from 0 ends with 680.
  EXPECT_EQ(game.state.money, 680);
}

TEST(PracticeRestore, ClosingAPracticeBattleBringsTheSavedStateBack) {
  struct Case {
    const char* name;
    // 0 won, 1 lost, 2 escaped.
    int ending;
    std::vector<std::string> said;
  };
  // Winning and losing both explain the restore, while an escape says only its usual line. The
  // saved state comes back in all three endings.
  const Case cases[] = {
      {"won",
       0,
       {"Davu: You won! Facing your own strengths is quite an experience.",
        "Your party and Bag are back to how they were before the practice battle. No experience points or prize "
        "money are awarded."}},
      {"lost",
       1,
       {"Davu: This round goes to me. Now you know what it is like to face your own team.",
        "Your party and Bag are back to how they were before the practice battle. No experience points or prize "
        "money are awarded."}},
      {"escaped", 2, {"You got away safely."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    test::PlayedGame& game = *harness.played;
    game.state.money = 100;
    game.state.inventory["potion"] = 2;
    // The copy has to be made after the values to be restored are set and before they are
    // overwritten below. It holds 100 money, 2 potions and the battler's starting HP.
    game.feature<BattleFeature>().session().practiceSavedState = game.state;
    const std::int32_t savedHp = game.state.party[0].hp;
    game.battle.kind = 2;
    // The scattered coins test the payout: the money must still end at exactly 100, and the list
    // of texts for a win has no coin line.
    game.battle.payDayTotal = 50;
    game.state.money = 9000;
    game.state.inventory["potion"] = 0;
    game.state.party[0].hp = 1;
    game.state.party[0].experience += 500;
    harness.texts();
    harness.withDraws({}, [&] {
      if (c.ending == 2) {
        harness.flow().leaveBattle(0, true);
      } else {
        harness.flow().endBattle(c.ending == 0);
      }
    });
    EXPECT_EQ(harness.texts(), c.said);
    // The saved state is used up by the restore, so a later battle cannot bring the same old state
    // back.
    EXPECT_FALSE(game.feature<BattleFeature>().session().practiceSavedState.has_value());
    EXPECT_FALSE(game.battle.running);
    EXPECT_EQ(game.state.money, 100);
    EXPECT_EQ(game.state.inventory["potion"], 2);
    EXPECT_EQ(game.state.party[0].hp, savedHp);
    // The grace steps are still there after the restore, so putting the saved state back does not
    // undo them.
    EXPECT_EQ(game.feature<WorldFeature>().encounterGrace, 2);
    EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  }
}

}  // namespace
}  // namespace yorl
