// Healing moves, Leech Seed and Pain Split; two-turn moves and Stockpile.
#include <gtest/gtest.h>

#include <functional>

#include "effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::firstEventKey;
using testing::messageKeys;
using testing::sureHit;

// Runs healing, two-turn and Stockpile moves one at a time on an EffectBench and checks the
// message keys, the failed flag and the state they leave behind. A test sets fields of the user or
// target, calls use with a move record and a list of scripted draws, then reads both the returned
// AttackResult and the bench. Changes stay on the bench between calls, so a second use sees what
// the first one left; cases that must not affect one another get a bench of their own. An empty
// list supplies no random numbers to the move.
TEST(HealingMoves, RecoverAndItsFamilyHealHalfAndRefuseAtFullHp) {
  for (const char* move : {"recover", "roost", "moonlight"}) {
    SCOPED_TRACE(move);
    EffectBench bench;
    const std::int32_t maximum = bench.maxHp(bench.user);
    // Starting at 1 keeps the healed total under the maximum, so no cap can hide the amount. With
    // a maximum of 35 the division drops the half: 1 + 17 = 18.
    bench.user.hp = 1;
    const AttackResult healed = bench.use(benchMove(move, 0, 0, 2, "heal"), {});
    EXPECT_EQ(firstEventKey(healed), "battle.effect.recover");
    EXPECT_EQ(bench.user.hp, 1 + maximum / 2);
    EXPECT_EQ(bench.user.roosted, std::string(move) == "roost");
    bench.user.hp = maximum;
    const AttackResult full = bench.use(benchMove(move, 0, 0, 2, "heal"), {});
    EXPECT_EQ(firstEventKey(full), "battle.effect.user_hp_full");
    EXPECT_TRUE(full.failed);
  }
}

TEST(HealingMoves, AquaRingIngrainAndLeechSeedCannotBeDoubled) {
  struct Case {
    const char* move;
    std::function<void(EffectBench&)> setUp;
    std::vector<std::string> keys;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"aqua_ring", [](EffectBench&) {}, {"battle.effect.aqua_ring"}, false},
      {"aqua_ring", [](EffectBench& bench) { bench.user.aquaRing = true; }, {"battle.effect.aqua_ring_present"}, true},
      {"ingrain", [](EffectBench&) {}, {"battle.effect.ingrain"}, false},
      {"ingrain", [](EffectBench& bench) { bench.user.ingrain = true; }, {"battle.effect.ingrain_present"}, true},
      {"leech_seed", [](EffectBench&) {}, {"battle.effect.leech_seed"}, false},
      {"leech_seed",
       [](EffectBench& bench) { bench.target.leechSeedSource = 0; },
       {"battle.effect.leech_seed_present"},
       true},
      {"leech_seed",
       [](EffectBench& bench) { bench.database.species.at(4).firstType = 4; },
       {"battle.effect.leech_seed_grass"},
       true},
      {"leech_seed",
       [](EffectBench& bench) {
         // The target meets two grounds for refusal at once. The expected key shows that the
         // substitute is reported ahead of the Grass type.
         bench.database.species.at(4).firstType = 4;
         bench.target.substituteHp = 3;
       },
       {"battle.effect.leech_seed_substitute"},
       true},
  };
  for (const Case& c : cases) {
    // front() needs at least one key; a case with an empty key list would be undefined behaviour
    // here.
    SCOPED_TRACE(c.keys.front());
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(benchMove(c.move, 4, 0, 2, ""), {});
    EXPECT_EQ(messageKeys(result), c.keys);
    EXPECT_EQ(result.failed, c.failed);
  }
  EffectBench seeded;
  seeded.use(benchMove("leech_seed", 4, 0, 2, ""), {});
  // 0 is a real source, the same value the leech_seed_present case uses for a target already
  // seeded. Do not read it as no seed.
  EXPECT_EQ(seeded.target.leechSeedSource, 0);
}

TEST(HealingMoves, PainSplitMeetsInTheMiddle) {
  EffectBench bench;
  bench.user.hp = 10;
  // An odd total shows the rounding: 10 + 31 = 41, halved to 20 for both, and the odd point is
  // lost.
  bench.target.hp = 31;
  EXPECT_EQ(firstEventKey(bench.use(benchMove("pain_split", 0, 0, 2, ""), {})), "battle.effect.pain_split");
  EXPECT_EQ(bench.user.hp, 20);
  EXPECT_EQ(bench.target.hp, 20);

  EffectBench substitute;
  substitute.target.substituteHp = 4;
  EXPECT_TRUE(substitute.use(benchMove("pain_split", 0, 0, 2, ""), {}).failed);
}

TEST(HealingMoves, HealBellAsksThePartyCure) {
  EffectBench bench;
  bench.use(benchMove("heal_bell", 0, 0, 2, ""), {});
  EXPECT_EQ(bench.recorder.calls, std::vector<std::string>{"cure"});
}

TEST(TwoTurnMoves, ChargeWithoutAnAnnouncementThenStrike) {
  EffectBench bench;
  const Move solarBeam = benchMove("solarbeam", 4, 120, 1, "solarbeam");
  const AttackResult charge = bench.use(solarBeam, {});
  EXPECT_FALSE(charge.announced);
  EXPECT_TRUE(charge.multiTurnStep);
  EXPECT_EQ(messageKeys(charge), std::vector<std::string>{"battle.effect.solar_beam_charge"});
  // This stored name carries the move into its second turn: the next use finds it, strikes and
  // clears it.
  EXPECT_EQ(bench.user.chargingMove, "solarbeam");
  const AttackResult strike = bench.use(solarBeam, sureHit());
  EXPECT_TRUE(strike.announced);
  EXPECT_EQ(strike.hitKind, 1);
  EXPECT_TRUE(bench.user.chargingMove.empty());
}

TEST(TwoTurnMoves, SkullBashTucksInItsHeadFirst) {
  EffectBench top;
  top.user.stages[1] = 6;
  // A draw is a low bound, a high bound and the scripted answer. The chance of 100 still takes its
  // 1 to 100 draw.
  const AttackResult limited = top.use(benchMove("skull_bash", 0, 100, 0, "", 100), {{1, 100, 1}});
  EXPECT_EQ(messageKeys(limited),
            (std::vector<std::string>{"battle.effect.skull_bash_charge", "battle.effect.defense_limit"}));
  EffectBench bench;
  const AttackResult raised = bench.use(benchMove("skull_bash", 0, 100, 0, "", 100), {{1, 100, 1}});
  EXPECT_EQ(messageKeys(raised), (std::vector<std::string>{"battle.effect.skull_bash_charge", "battle.stage.raise"}));
  EXPECT_EQ(bench.user.stages[1], 1);
}

TEST(Stockpile, StoresUpToThreeAndRaisesBothDefenses) {
  EffectBench bench;
  bench.user.stockpileCount = 2;
  // Defense is already at the limit, so one stat rises and one raise message appears. The two
  // stockpile fields count stages really gained, here 0 and 1, not uses of the move.
  bench.user.stages[1] = 6;
  const AttackResult third = bench.use(benchMove("stockpile", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(third), (std::vector<std::string>{"battle.effect.stockpile", "battle.stage.raise"}));
  EXPECT_EQ(bench.user.stockpileCount, 3);
  EXPECT_EQ(bench.user.stockpileDefense, 0);
  EXPECT_EQ(bench.user.stockpileSpecialDefense, 1);
  const AttackResult full = bench.use(benchMove("stockpile", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(full), std::vector<std::string>{"battle.effect.stockpile_full"});
  EXPECT_TRUE(full.failed);
  EXPECT_EQ(bench.user.stockpileCount, 3);
}

}  // namespace
}  // namespace yorl
