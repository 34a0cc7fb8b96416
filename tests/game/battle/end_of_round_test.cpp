// The status damage and the round counters that close a round, over a whole battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_flow_support.h"
#include "content/zevuduz_rules.h"

namespace yorl::testing {

namespace {

// Plays the end of a round inside a whole game and checks HP, counters and the spoken lines. The
// fixture starts a wild battle, Lefty with tackle against Righty with swift, and each test then
// writes the condition it needs straight into the live battlers or the battle state. Residual
// damage is run for one side at a time, while the round counters run for the whole battle. Reading
// the texts also empties the output queue, so every check sees only the lines since the last read.
struct EndOfRoundFixture {
  BattleFlowHarness harness;
  std::vector<std::string> said;

  EndOfRoundFixture() {
    BattleBuilder().start(harness);
    // Throws away the lines spoken at the start of the battle; otherwise the first check of a test
    // would count them too.
    harness.texts();
  }
  // Returns a reference to the battler in play, so what a test assigns takes effect in the battle
  // itself.
  Zevuduz& player() { return harness.flow().activeBattler(true); }
  Zevuduz& foe() { return harness.flow().activeBattler(false); }
  std::int32_t maxHpOf(const Zevuduz& battler) {
    return zevuduzStat(harness.database.species.at(battler.species), battler, 0);
  }
  // `said` is replaced on every call, so it holds the lines of the latest run only. True stands
  // for the player's side.
  void residual(bool side) {
    harness.flow().applyResidualStatusDamage(side);
    said = harness.texts();
  }
};

// Both fields are needed: the builder's battlers carry an override of 0, and this puts a real
// ability in its place.
void giveAbility(Zevuduz& battler, std::int32_t ability) {
  battler.abilityOverride = ability;
  battler.abilityOverridden = true;
}

}  // namespace

// Plain poison and burn take an eighth of the maximum, bad poison its counter times a sixteenth,
// and Heatproof halves the burn. With a maximum of 120, poison takes 15, bad poison at 1 takes 7
// and at 15 takes 105, and the halved burn takes 7.
TEST(ResidualStatusDamage, PoisonBurnAndBadPoisonFollowTheirFractions) {
  struct ResidualCase {
    const char* label;
    std::int32_t status;
    // Above 0 the poison is bad poison; 0 is plain poison, which never starts counting.
    std::int32_t counter;
    std::int32_t ability;
    // The counter rises by one after the damage and stops at 15.
    std::int32_t expectedCounter;
  };
  const std::vector<ResidualCase> cases = {
      {"poison", 1, 0, 0, 0}, {"bad poison at 1", 1, 1, 0, 2},      {"bad poison at 15", 1, 15, 0, 15},
      {"burn", 2, 0, 0, 0},   {"burn with Heatproof", 2, 0, 85, 0},
  };
  for (const ResidualCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    // A new battle for each case, so that HP and counters start fresh.
    EndOfRoundFixture fixture;
    Zevuduz& battler = fixture.player();
    battler.status = entry.status;
    battler.toxicCounter = entry.counter;
    if (entry.ability != 0) giveAbility(battler, entry.ability);
    const std::int32_t maxHp = fixture.maxHpOf(battler);
    std::int32_t expected = maxHp / 8;
    // The sixteenth is rounded down before it is multiplied: 120 / 16 gives 7, so a counter of 15
    // costs 105 and not 112.
    if (entry.counter > 0) expected = entry.counter * std::max(1, maxHp / 16);
    if (entry.ability == 85) expected /= 2;
    expected = std::min(std::max(expected, 1), maxHp);
    fixture.residual(true);
    EXPECT_EQ(battler.hp, maxHp - expected);
    EXPECT_EQ(battler.toxicCounter, entry.expectedCounter);
    // Ends the test before the indexing below could read a line that is not there.
    ASSERT_EQ(fixture.said.size(), 1U);
    const std::string line = entry.status == 1 ? "Your Lefty is hurt by poison! " : "Your Lefty is hurt by its burn! ";
    // Searching backwards from position 0 can match only at the start, so this tests the opening
    // of the line.
    EXPECT_EQ(fixture.said[0].rfind(line, 0), 0U) << fixture.said[0];
    EXPECT_NE(fixture.said[0].find(std::to_string(expected)), std::string::npos) << fixture.said[0];
  }
}

TEST(ResidualStatusDamage, ATinyMaximumStillLosesOnePointAndTheFoeHearsPercentagePoints) {
  EndOfRoundFixture fixture;
  Zevuduz& foe = fixture.foe();
  foe.level = 1;
  const std::int32_t maxHp = fixture.maxHpOf(foe);
  ASSERT_LT(maxHp, 16);
  // The battler was built with level 50 HP, which has to be brought down to the new maximum.
  foe.hp = maxHp;
  foe.status = 1;
  fixture.residual(false);
  // Below 16 an eighth rounds down to 0 or 1, and either way one point is lost.
  EXPECT_EQ(foe.hp, maxHp - std::max(1, maxHp / 8));
  ASSERT_EQ(fixture.said.size(), 1U);
  EXPECT_NE(fixture.said[0].find("percentage points"), std::string::npos) << fixture.said[0];
}

// Ability 98 blocks the damage and 90 turns it into healing, yet the counter goes from 3 to 4 and
// then to 5. At full HP Poison Heal has nothing to restore and stays silent.
TEST(ResidualStatusDamage, MagicGuardAndPoisonHealKeepHpButTheCounterStillClimbs) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.player();
  const std::int32_t maxHp = fixture.maxHpOf(battler);
  battler.status = 1;
  battler.toxicCounter = 3;
  giveAbility(battler, 98);
  fixture.residual(true);
  EXPECT_EQ(battler.hp, maxHp);
  EXPECT_EQ(battler.toxicCounter, 4);
  EXPECT_TRUE(fixture.said.empty());

  giveAbility(battler, 90);
  fixture.residual(true);
  EXPECT_EQ(battler.hp, maxHp);
  EXPECT_EQ(battler.toxicCounter, 5);
  EXPECT_TRUE(fixture.said.empty());

  // Half the maximum leaves room for the full eighth: with 120, HP goes from 60 to 75.
  battler.hp = maxHp / 2;
  fixture.residual(true);
  EXPECT_EQ(battler.hp, maxHp / 2 + maxHp / 8);
  ASSERT_EQ(fixture.said.size(), 1U);
  EXPECT_EQ(fixture.said[0].rfind("Your Lefty recovers thanks to Poison Heal. ", 0), 0U) << fixture.said[0];
}

TEST(ResidualStatusDamage, NightmareAndCurseTakeQuartersUntilTheBattlerFaints) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.player();
  const std::int32_t maxHp = fixture.maxHpOf(battler);
  // Nightmare holds only while the battler sleeps, which this status stands for; status 0 further
  // down ends it.
  battler.status = 4;
  battler.nightmare = true;
  battler.cursed = true;
  fixture.residual(true);
  // Each quarter is rounded down by itself: a maximum of 123 loses 30 twice, not 61.
  EXPECT_EQ(battler.hp, maxHp - 2 * (maxHp / 4));
  ASSERT_EQ(fixture.said.size(), 2U);
  EXPECT_EQ(fixture.said[0].rfind("Your Lefty is locked in a nightmare! ", 0), 0U);
  EXPECT_EQ(fixture.said[1].rfind("Your Lefty is afflicted by the curse! ", 0), 0U);

  // The nightmare fells it; the curse then finds nothing to hurt.
  battler.hp = 1;
  fixture.residual(true);
  EXPECT_EQ(battler.hp, 0);
  EXPECT_EQ(fixture.said.size(), 1U);

  // Awake again: the nightmare is gone without a word.
  battler.hp = maxHp;
  battler.status = 0;
  // Lifted as well, since the curse does not depend on sleep and would still hurt and speak.
  battler.cursed = false;
  fixture.residual(true);
  EXPECT_FALSE(battler.nightmare);
  EXPECT_TRUE(fixture.said.empty());
}

TEST(RoundCounters, PerishSongCountsThreeToZeroAndFaintsWithTheLastLine) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.foe();
  battler.perishSong = true;
  battler.perishCount = 3;
  const std::int32_t round = fixture.harness.game->battle.roundNumber;
  std::vector<std::string> counts;
  // Four runs for a count of 3, because each run speaks the count it finds before lowering it: 3,
  // 2, 1, 0.
  for (int end = 0; end < 4; ++end) {
    fixture.harness.flow().startRoundCounters(true);
    for (const std::string& text : fixture.harness.texts()) counts.push_back(text);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"The wild Righty: the Perish Song count fell to 3.",
                                              "The wild Righty: the Perish Song count fell to 2.",
                                              "The wild Righty: the Perish Song count fell to 1.",
                                              "The wild Righty: the Perish Song count fell to 0."}));
  EXPECT_EQ(battler.hp, 0);
  EXPECT_FALSE(battler.perishSong);
  // Each completed run moves the battle on by one round.
  EXPECT_EQ(fixture.harness.game->battle.roundNumber, round + 4);
  EXPECT_FALSE(fixture.harness.game->battle.countersActive);
}

TEST(RoundCounters, TrickRoomEndsAfterThePerishLinesAndAnInterruptedRunContinues) {
  EndOfRoundFixture fixture;
  BattleState& battle = fixture.harness.game->battle;
  fixture.player().perishSong = true;
  fixture.player().perishCount = 2;
  battle.trickRoomTurns = 1;
  fixture.harness.flow().startRoundCounters(false);
  EXPECT_EQ(fixture.harness.texts(), (std::vector<std::string>{"Your Lefty: the Perish Song count fell to 2.",
                                                               "The twisted dimensions returned to normal."}));
  EXPECT_EQ(battle.trickRoomTurns, 0);

  // A run stopped at Trick Room goes on from there: no Perish Song line again.
  fixture.player().perishCount = 2;
  battle.trickRoomTurns = 3;
  // Together with the phase below, this puts the battle in the middle of a run, which
  // `advanceRoundCounters` then finishes.
  battle.countersActive = true;
  battle.countersPhase = 2;
  const std::int32_t round = battle.roundNumber;
  fixture.harness.flow().advanceRoundCounters();
  EXPECT_TRUE(fixture.harness.texts().empty());
  EXPECT_EQ(battle.trickRoomTurns, 2);
  EXPECT_EQ(battle.roundNumber, round + 1);
  // Still 2, which shows that the Perish Song step was not repeated.
  EXPECT_EQ(fixture.player().perishCount, 2);
}

TEST(RoundCounters, ADelayedHitMissesADiggerAndIsLostOnAFaintedTarget) {
  EndOfRoundFixture fixture;
  Move move;
  move.identifier = "future_sight";
  move.type = 10;
  move.power = 80;
  move.accuracy = 90;
  move.damageClass = 1;
  // The engine's move table has no future_sight, so its record is added here.
  fixture.harness.database.moves["future_sight"] = move;
  BattleState& battle = fixture.harness.game->battle;
  Zevuduz& foe = fixture.foe();
  const std::int32_t maxHp = fixture.maxHpOf(foe);

  // The queue at index 1 strikes the opponent's side; its last value is the stored damage.
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  foe.chargingMove = "dig";
  // A draw of 1 would pass an accuracy of 90, so the miss is due to the target being underground.
  // The draw is made all the same.
  fixture.harness.withDraws({{1, 100, 1}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  EXPECT_EQ(fixture.harness.texts(),
            (std::vector<std::string>{"The wild Righty took the Future Sight attack!", "But the attack missed!"}));
  EXPECT_EQ(foe.hp, maxHp);

  // Out of the ground, the next one strikes for its stored damage.
  foe.chargingMove.clear();
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  fixture.harness.withDraws({{1, 100, 50}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  EXPECT_EQ(foe.hp, maxHp - 30);
  EXPECT_EQ(fixture.harness.texts().size(), 2U);

  // A substitute takes it instead and fades.
  foe.substituteHp = 10;
  // The 25 points exceed the substitute's 10, and the remaining 15 do not reach the battler behind
  // it.
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 25};
  fixture.harness.withDraws({{1, 100, 50}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  EXPECT_EQ(foe.hp, maxHp - 30);
  EXPECT_EQ(foe.substituteHp, 0);
  EXPECT_EQ(fixture.harness.texts().back(), "The substitute faded!");

  // At 0 HP the hit is lost without a draw.
  foe.hp = 0;
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  // With no draws scripted, any request for a random number would fail the test.
  fixture.harness.withDraws({}, [&] { fixture.harness.flow().startRoundCounters(true); });
  // The queue is emptied even though nothing was struck, so the hit cannot come back in a later
  // round.
  EXPECT_EQ(battle.futureHits[1], FutureHitQueue{});
  EXPECT_TRUE(fixture.harness.texts().empty());
}

}  // namespace yorl::testing
