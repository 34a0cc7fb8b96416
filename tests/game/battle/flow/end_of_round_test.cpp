// The status damage and the round counters that close a round, over a whole battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_rules.h"
#include "game/battle/battle_bench.h"

namespace yorl::testing {

namespace {

// Runs the closing steps of a round on a started battle. The tests write statuses, counters and
// queues straight into the active battlers or the battle state, run residual damage, the round
// counters or the end-of-round effects, and then compare HP, counters and spoken lines. The
// battlers are reached by reference, so those writes act on the battle itself. Reading the texts
// also takes them, which is why each read shows just the lines spoken since the one before.
struct EndOfRoundFixture {
  BattleBench harness;
  std::vector<std::string> said;

  // The opening lines of the battle are read and dropped here, so the first count in a test covers
  // its own lines alone.
  EndOfRoundFixture() {
    BattleBuilder().start(harness);
    harness.texts();
  }
  Zevuduz& player() { return harness.flow().activeBattler(true); }
  Zevuduz& foe() { return harness.flow().activeBattler(false); }
  // Stat 0 is maximum HP. It is worked out afresh from the battler on each call, so a test that
  // changes the level must ask again.
  std::int32_t maxHpOf(const Zevuduz& battler) {
    return zevuduzStat(harness.database.species.at(battler.species), battler, 0);
  }
  // True picks the player's battler and false the foe's. said is replaced by each call, not added
  // to.
  void residual(bool side) {
    harness.flow().applyResidualStatusDamage(side);
    said = harness.texts();
  }
};

// Writes the ability number and its flag together. A second call replaces the first, as when the
// Magic Guard test goes on to Poison Heal.
void giveAbility(Zevuduz& battler, std::int32_t ability) {
  battler.abilityOverride = ability;
  battler.abilityOverridden = true;
}

}  // namespace

TEST(ResidualStatusDamage, PoisonBurnAndBadPoisonFollowTheirFractions) {
  // A counter of 0 means ordinary poison or a burn; from 1 up it is bad poison and gives the
  // number of sixteenths taken.
  struct ResidualCase {
    const char* label;
    std::int32_t status;
    std::int32_t counter;
    std::int32_t ability;
    std::int32_t expectedCounter;
  };
  // The counter is used before it climbs: at 1 it costs one sixteenth and becomes 2. At 15 it
  // stays at 15.
  const std::vector<ResidualCase> cases = {
      {"poison", 1, 0, 0, 0}, {"bad poison at 1", 1, 1, 0, 2},      {"bad poison at 15", 1, 15, 0, 15},
      {"burn", 2, 0, 0, 0},   {"burn with Heatproof", 2, 0, 85, 0},
  };
  for (const ResidualCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    EndOfRoundFixture fixture;
    Zevuduz& battler = fixture.player();
    battler.status = entry.status;
    battler.toxicCounter = entry.counter;
    if (entry.ability != 0) giveAbility(battler, entry.ability);
    const std::int32_t maxHp = fixture.maxHpOf(battler);
    std::int32_t expected = maxHp / 8;
    // The sixteenth is rounded down before it is multiplied. With 40 maximum HP and a counter of
    // 15 the loss is 15 * 2 = 30, not 15 * 40 / 16 = 37.
    if (entry.counter > 0) expected = entry.counter * std::max(1, maxHp / 16);
    if (entry.ability == 85) expected /= 2;
    // Rounding and halving may bring the loss to 0, and a high counter may pass the maximum, so it
    // is held between 1 and the full HP.
    expected = std::min(std::max(expected, 1), maxHp);
    fixture.residual(true);
    EXPECT_EQ(battler.hp, maxHp - expected);
    EXPECT_EQ(battler.toxicCounter, entry.expectedCounter);
    // Stops this test here if no line was spoken, since the checks below read said[0].
    ASSERT_EQ(fixture.said.size(), 1U);
    const std::string line = entry.status == 1 ? "Your Lefty is hurt by poison! " : "Your Lefty is hurt by its burn! ";
    // rfind with position 0 looks at the start of the text only, so this checks the opening words;
    // the HP figures behind them may vary.
    EXPECT_EQ(fixture.said[0].rfind(line, 0), 0U) << fixture.said[0];
    EXPECT_NE(fixture.said[0].find(std::to_string(expected)), std::string::npos) << fixture.said[0];
  }
}

TEST(ResidualStatusDamage, ATinyMaximumStillLosesOnePointAndTheFoeHearsPercentagePoints) {
  EndOfRoundFixture fixture;
  Zevuduz& foe = fixture.foe();
  // Level 1 brings the maximum below 16, where an eighth is 0 or 1: 7 / 8 gives 0, which the rule
  // raises to 1. HP is set again below because the old value belongs to the higher level.
  foe.level = 1;
  const std::int32_t maxHp = fixture.maxHpOf(foe);
  ASSERT_LT(maxHp, 16);
  foe.hp = maxHp;
  foe.status = 1;
  fixture.residual(false);
  EXPECT_EQ(foe.hp, maxHp - std::max(1, maxHp / 8));
  ASSERT_EQ(fixture.said.size(), 1U);
  EXPECT_NE(fixture.said[0].find("percentage points"), std::string::npos) << fixture.said[0];
}

TEST(ResidualStatusDamage, MagicGuardAndPoisonHealKeepHpButTheCounterStillClimbs) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.player();
  const std::int32_t maxHp = fixture.maxHpOf(battler);
  battler.status = 1;
  battler.toxicCounter = 3;
  // Ability 98 prevents the loss and its line, but the counter still goes from 3 to 4.
  giveAbility(battler, 98);
  fixture.residual(true);
  EXPECT_EQ(battler.hp, maxHp);
  EXPECT_EQ(battler.toxicCounter, 4);
  EXPECT_TRUE(fixture.said.empty());

  // With ability 90 at full HP there is nothing to heal, so no line is spoken, yet the counter
  // climbs to 5.
  giveAbility(battler, 90);
  fixture.residual(true);
  EXPECT_EQ(battler.hp, maxHp);
  EXPECT_EQ(battler.toxicCounter, 5);
  EXPECT_TRUE(fixture.said.empty());

  // Half HP leaves room for the heal. It is a fixed eighth whatever the counter says: with 40
  // maximum HP, 20 becomes 25.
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
  // Status 4 is sleep, which the nightmare needs in order to last.
  battler.status = 4;
  battler.nightmare = true;
  battler.cursed = true;
  fixture.residual(true);
  // Each quarter is rounded down by itself: with 42 maximum HP the loss is 2 * 10 = 20, not 21.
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
  // The curse is lifted as well, or it would hurt the battler and add a line of its own.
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
  const std::int32_t round = fixture.harness.battle().roundNumber;
  std::vector<std::string> counts;
  // Four round ends are needed for a count of 3, because the line for 0 is spoken too and the
  // faint comes with it.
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
  // The faint in the last run doesn't cut it short: the round number still rises once per run and
  // countersActive is off afterwards.
  EXPECT_EQ(fixture.harness.battle().roundNumber, round + 4);
  EXPECT_FALSE(fixture.harness.battle().countersActive);
}

TEST(RoundCounters, TrickRoomEndsAfterThePerishLinesAndAnInterruptedRunContinues) {
  EndOfRoundFixture fixture;
  BattleState& battle = fixture.harness.battle();
  fixture.player().perishSong = true;
  fixture.player().perishCount = 2;
  battle.trickRoomTurns = 1;
  // Both counters are due in this run, which fixes the order of their lines: Perish Song first,
  // then Trick Room.
  fixture.harness.flow().startRoundCounters(false);
  EXPECT_EQ(fixture.harness.texts(), (std::vector<std::string>{"Your Lefty: the Perish Song count fell to 2.",
                                                               "The twisted dimensions returned to normal."}));
  EXPECT_EQ(battle.trickRoomTurns, 0);

  // A run stopped at Trick Room goes on from there: no Perish Song line again.
  fixture.player().perishCount = 2;
  battle.trickRoomTurns = 3;
  // An active run with phase 2 stands for one that was stopped at Trick Room. advanceRoundCounters
  // picks up from the stored phase, whereas startRoundCounters above began with Perish Song.
  battle.countersActive = true;
  battle.countersPhase = 2;
  const std::int32_t round = battle.roundNumber;
  fixture.harness.flow().advanceRoundCounters();
  EXPECT_TRUE(fixture.harness.texts().empty());
  // Trick Room goes from 3 to 2 without a line, since only its end is announced. The round number
  // shows that the run reached its end, and the unchanged perishCount that the earlier phase was
  // not repeated.
  EXPECT_EQ(battle.trickRoomTurns, 2);
  EXPECT_EQ(battle.roundNumber, round + 1);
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
  // The strike looks the move up here when it lands, so the entry must exist before the counters
  // run.
  fixture.harness.database.moves["future_sight"] = move;
  BattleState& battle = fixture.harness.battle();
  Zevuduz& foe = fixture.foe();
  const std::int32_t maxHp = fixture.maxHpOf(foe);

  // Index 1 is the side being hit, here the foe; the 0 inside is the source slot. With one turn
  // left the hit falls due in the next run, which empties the queue, so each part below fills it
  // again.
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  foe.chargingMove = "dig";
  // One draw from 1 to 100 is expected, and it gives 1. That is well within accuracy 90, so the
  // miss comes from the foe being underground.
  fixture.harness.withDraws({{1, 100, 1}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  EXPECT_EQ(fixture.harness.texts(),
            (std::vector<std::string>{"The wild Righty took the Future Sight attack!", "But the attack missed!"}));
  EXPECT_EQ(foe.hp, maxHp);

  // Out of the ground, the next one strikes for its stored damage.
  foe.chargingMove.clear();
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  fixture.harness.withDraws({{1, 100, 50}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  // The loss is exactly the stored 30; the move's power of 80 is not worked in again.
  EXPECT_EQ(foe.hp, maxHp - 30);
  EXPECT_EQ(fixture.harness.texts().size(), 2U);

  // A substitute takes it instead and fades.
  foe.substituteHp = 10;
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 25};
  fixture.harness.withDraws({{1, 100, 50}}, [&] { fixture.harness.flow().startRoundCounters(true); });
  // The stored 25 exceeds the substitute's 10 HP, but the remaining 15 does not carry over to the
  // foe.
  EXPECT_EQ(foe.hp, maxHp - 30);
  EXPECT_EQ(foe.substituteHp, 0);
  EXPECT_EQ(fixture.harness.texts().back(), "The substitute faded!");

  // At 0 HP the hit is lost without a draw.
  foe.hp = 0;
  battle.futureHits[1] = FutureHitQueue{1, 248, 0, 30};
  fixture.harness.withDraws({}, [&] { fixture.harness.flow().startRoundCounters(true); });
  // The queue is emptied even though nothing was struck, so the lost hit can't come back for a
  // later battler.
  EXPECT_EQ(battle.futureHits[1], FutureHitQueue{});
  EXPECT_TRUE(fixture.harness.texts().empty());
}

}  // namespace yorl::testing

namespace yorl::testing {

TEST(EndOfRoundEffects, LeechSeedDrainsAnEighthAndBigRootOrLiquidOozeChangeTheSeedersShare) {
  // The seeded battler is the foe and the seeder the player's. An ability of 0 means none is set
  // by the test.
  struct SeedCase {
    const char* label;
    std::string seederItem;
    std::int32_t seededAbility;
    std::int32_t seederAbility;
    // 1 healed by the drain, 2 healed by 130 % of it, -2 hurt by 130 % of it, 0 unchanged.
    std::int32_t seederEffect;
  };
  const std::vector<SeedCase> cases = {
      {"plain", "", 0, 0, 1},
      {"Big Root", "big_root", 0, 0, 2},
      {"Liquid Ooze with Big Root", "big_root", 64, 0, -2},
      {"Liquid Ooze against Magic Guard", "", 64, 98, 0},
  };
  for (const SeedCase& entry : cases) {
    SCOPED_TRACE(entry.label);
    EndOfRoundFixture fixture;
    Zevuduz& seeded = fixture.foe();
    Zevuduz& seeder = fixture.player();
    // Clears the item ledger and the seeder's links into it, so no record from the start of the
    // battle stands beside the item written into heldItem.
    fixture.harness.battle().itemLedger = ItemLedger();
    seeder.battleItem.reset();
    seeder.itemLedgerSide.reset();
    seeder.itemLedgerSlot.reset();
    seeder.heldItem = entry.seederItem;
    if (entry.seededAbility != 0) giveAbility(seeded, entry.seededAbility);
    if (entry.seederAbility != 0) giveAbility(seeder, entry.seederAbility);
    // The source is the slot that receives the drain; 0 is the player's battler.
    seeded.leechSeedSource = 0;
    const std::int32_t seederMax = fixture.maxHpOf(seeder);
    // Half HP leaves room both ways: at full HP a heal would be cut off and go unseen.
    seeder.hp = seederMax / 2;
    const std::int32_t drained = fixture.maxHpOf(seeded) / 8;
    ASSERT_TRUE(fixture.harness.flow().applyEndOfRoundEffects(false));
    EXPECT_EQ(seeded.hp, fixture.maxHpOf(seeded) - drained);
    // Multiplying comes first, since 130 / 100 in whole numbers is 1 and would lose the bonus. A
    // drain of 5 gives 650 / 100 = 6.
    const std::int32_t boosted = drained * 130 / 100;
    const std::int32_t change = entry.seederEffect == 1    ? drained
                                : entry.seederEffect == 2  ? boosted
                                : entry.seederEffect == -2 ? -boosted
                                                           : 0;
    EXPECT_EQ(seeder.hp, seederMax / 2 + change);
  }
}

TEST(EndOfRoundEffects, BindingForFourTurnsHurtsThreeTimesAndFreesAtTheFourth) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.player();
  const std::int32_t maxHp = fixture.maxHpOf(battler);
  // The counter drops before the bite, and reaching 0 frees the battler without one. With 40
  // maximum HP the readings are 38, 36, 34 and 34.
  battler.bindTurns = 4;
  std::vector<std::int32_t> hp;
  for (int end = 0; end < 4; ++end) {
    ASSERT_TRUE(fixture.harness.flow().applyEndOfRoundEffects(true));
    hp.push_back(battler.hp);
  }
  const std::int32_t bite = std::max(1, maxHp / 16);
  EXPECT_EQ(hp, (std::vector<std::int32_t>{maxHp - bite, maxHp - 2 * bite, maxHp - 3 * bite, maxHp - 3 * bite}));
  EXPECT_EQ(fixture.harness.texts().back(), "Your Lefty was freed from the binding attack.");
}

TEST(EndOfRoundEffects, CountersEndWithTheirLinesAndAFaintedPartyStopsTheRound) {
  EndOfRoundFixture fixture;
  Zevuduz& battler = fixture.player();
  battler.disabledMove = "tackle";
  battler.disableTurns = 1;
  battler.tauntTurns = 1;
  battler.embargoTurns = 2;
  battler.uproarTurns = 1;
  battler.status = 0;
  // The foe has three turns of sleep left, so only the player's uproar can wake it. The uproar is
  // on its last turn and still wakes the foe before it calms down.
  fixture.foe().status = 4;
  fixture.foe().statusTurns = 3;
  ASSERT_TRUE(fixture.harness.flow().applyEndOfRoundEffects(true));
  EXPECT_EQ(fixture.harness.texts(),
            (std::vector<std::string>{"The wild Righty woke up in the uproar.", "Your Lefty calmed down.",
                                      "Your Lefty can use status moves again."}));
  EXPECT_EQ(fixture.foe().status, 0);
  // Disable is already at 0 after the first call, but its line comes with the second. Embargo, set
  // to 2, also ends there.
  EXPECT_EQ(battler.disableTurns, 0);
  ASSERT_TRUE(fixture.harness.flow().applyEndOfRoundEffects(true));
  EXPECT_EQ(fixture.harness.texts(), (std::vector<std::string>{"Your Lefty is no longer affected by Disable.",
                                                               "Your Lefty can use items again."}));

  // Leech Seed fells the foe's only battler: the sequence reports the stop.
  fixture.foe().hp = 1;
  fixture.foe().leechSeedSource = 0;
  // False tells the caller that the round must not go on, because the foe has no battler left; the
  // calls above returned true.
  EXPECT_FALSE(fixture.harness.flow().applyEndOfRoundEffects(false));
}

}  // namespace yorl::testing
