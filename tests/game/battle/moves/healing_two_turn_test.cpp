// Healing moves, Leech Seed and Pain Split; two-turn moves, Stockpile, Spit Up and Swallow; the weather they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::firstEventKey;
using testing::messageKeys;
using testing::sureHit;

// Each move is used at 1 HP and again at full HP on the same bench. Starting from 1 leaves room
// for the whole half, so the cap at the maximum cannot hide a wrong amount. The half is rounded
// down: a maximum of 51 heals 25 and ends at 26.
TEST(HealingMoves, RecoverAndItsFamilyHealHalfAndRefuseAtFullHp) {
  for (const char* move : {"recover", "roost", "moonlight"}) {
    SCOPED_TRACE(move);
    EffectBench bench;
    const std::int32_t maximum = bench.maxHp(bench.user);
    bench.user.hp = 1;
    const AttackResult healed = bench.use(benchMove(move, 0, 0, 2, "heal"), {});
    EXPECT_EQ(firstEventKey(healed), "battle.effect.recover");
    EXPECT_EQ(bench.user.hp, 1 + maximum / 2);
    // Only Roost sets this flag; the other two heal by the same amount but must leave it unset.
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
         // The target is of type 4 and also has a substitute. The expected key shows that the
         // substitute is checked before the type.
         bench.database.species.at(4).firstType = 4;
         bench.target.substituteHp = 3;
       },
       {"battle.effect.leech_seed_substitute"},
       true},
  };
  for (const Case& c : cases) {
    // Several rows share a move, so the expected key is the better label for a failing row.
    SCOPED_TRACE(c.keys.front());
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(benchMove(c.move, 4, 0, 2, ""), {});
    EXPECT_EQ(messageKeys(result), c.keys);
    EXPECT_EQ(result.failed, c.failed);
  }
  EffectBench seeded;
  seeded.use(benchMove("leech_seed", 4, 0, 2, ""), {});
  // The seed remembers who planted it: 0 stands for the user's side.
  EXPECT_EQ(seeded.target.leechSeedSource, 0);
}

TEST(HealingMoves, PainSplitMeetsInTheMiddle) {
  EffectBench bench;
  bench.user.hp = 10;
  bench.target.hp = 31;
  EXPECT_EQ(firstEventKey(bench.use(benchMove("pain_split", 0, 0, 2, ""), {})), "battle.effect.pain_split");
  // The sum of 10 and 31 is 41, and half of it rounded down is 20. Both battlers get the same
  // value, so the odd point is lost.
  EXPECT_EQ(bench.user.hp, 20);
  EXPECT_EQ(bench.target.hp, 20);

  EffectBench substitute;
  substitute.target.substituteHp = 4;
  EXPECT_TRUE(substitute.use(benchMove("pain_split", 0, 0, 2, ""), {}).failed);
}

TEST(HealingMoves, HealBellAsksThePartyCure) {
  EffectBench bench;
  bench.use(benchMove("heal_bell", 0, 0, 2, ""), {});
  // The move itself hands the work to the cure callback. Comparing the full list proves that it is
  // called once and that no other recorded callback runs.
  EXPECT_EQ(bench.recorder.calls, std::vector<std::string>{"cure"});
}

TEST(TwoTurnMoves, ChargeWithoutAnAnnouncementThenStrike) {
  EffectBench bench;
  const Move solarBeam = benchMove("solarbeam", 4, 120, 1, "solarbeam");
  // The first use only charges, so it gets an empty script. It stores the move's name in
  // chargingMove, and that is what turns the second use into the strike.
  const AttackResult charge = bench.use(solarBeam, {});
  EXPECT_FALSE(charge.announced);
  EXPECT_TRUE(charge.multiTurnStep);
  EXPECT_EQ(messageKeys(charge), std::vector<std::string>{"battle.effect.solar_beam_charge"});
  EXPECT_EQ(bench.user.chargingMove, "solarbeam");
  const AttackResult strike = bench.use(solarBeam, sureHit());
  EXPECT_TRUE(strike.announced);
  EXPECT_EQ(strike.hitKind, 1);
  // The strike has to clear the name, or a further use would strike again without charging.
  EXPECT_TRUE(bench.user.chargingMove.empty());
}

TEST(TwoTurnMoves, SkullBashTucksInItsHeadFirst) {
  EffectBench top;
  top.user.stages[1] = 6;
  // The 1 to 100 draw is used in the charging turn, for the Defense raise. At +6 the raise becomes
  // a limit message, but the charge still happens.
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
  // Defense is already at its limit, so the third layer can raise only Special Defense. The
  // separate counters record what was really gained, 0 and 1, so that a later release takes back
  // no more than that.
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

TEST(Stockpile, SpitUpAndSwallowUseTheStockpileUp) {
  EffectBench empty;
  const AttackResult nothing = empty.use(benchMove("spit_up", 0, 0, 1, ""), {});
  EXPECT_EQ(messageKeys(nothing), std::vector<std::string>{"battle.effect.stockpile_empty"});
  EXPECT_TRUE(nothing.failed);

  EffectBench spit;
  spit.user.stockpileCount = 2;
  spit.user.stockpileDefense = 1;
  spit.user.stockpileSpecialDefense = 2;
  spit.user.stages[1] = 3;
  // Releasing two layers takes the recorded gains away again: 3 - 1 gives 2, while -5 - 2 would
  // give -7 and is held at -6.
  spit.user.stages[3] = -5;
  // The script has just one draw, from 0 to 15. There is no 85 to 100 draw like the one in the
  // Thunder rows further down.
  const AttackResult spat = spit.use(benchMove("spit_up", 0, 0, 1, ""), {{0, 15, 1}});
  EXPECT_EQ(spat.hitKind, 1);
  EXPECT_EQ(firstEventKey(spat), "battle.effect.stockpile_used");
  EXPECT_EQ(spit.user.stages[1], 2);
  EXPECT_EQ(spit.user.stages[3], -6);
  // All three counters are emptied together, because the gains must not outlive the layers they
  // belong to.
  EXPECT_EQ(spit.user.stockpileCount, 0);
  EXPECT_EQ(spit.user.stockpileDefense, 0);
  EXPECT_EQ(spit.user.stockpileSpecialDefense, 0);

  struct Case {
    const char* name;
    std::int32_t count;
    bool fullHp;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"one layer", 1, false, {"battle.effect.swallow"}},
      {"three layers", 3, false, {"battle.effect.swallow"}},
      {"full HP", 2, true, {"battle.effect.stockpile_used", "battle.effect.swallow_hp_full"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    const std::int32_t maximum = bench.maxHp(bench.user);
    bench.user.hp = c.fullHp ? maximum : 1;
    bench.user.stockpileCount = c.count;
    const AttackResult result = bench.use(benchMove("swallow", 0, 0, 2, ""), {});
    EXPECT_EQ(messageKeys(result), c.keys);
    // At full HP Swallow counts as failed, yet the stockpile is still used up and its message
    // comes first.
    EXPECT_EQ(result.failed, c.fullHp);
    // The shift gives a quarter for one layer, a half for two and everything for three. With a
    // maximum of 50 and one layer, 50 >> 2 is 12, so 1 HP becomes 13; with three layers 51 is cut
    // to 50.
    EXPECT_EQ(bench.user.hp, c.fullHp ? maximum : std::min(maximum, 1 + std::max(1, maximum >> (3 - c.count))));
    EXPECT_EQ(bench.user.stockpileCount, 0);
  }
  EffectBench broken;
  broken.user.stockpileCount = 1;
  // One layer can raise a defense by one stage at most, so a recorded gain of 2 is inconsistent
  // and makes the move throw.
  broken.user.stockpileDefense = 2;
  EXPECT_THROW(broken.use(benchMove("swallow", 0, 0, 2, ""), {}), std::invalid_argument);
}

TEST(BattleWeather, TheProgramsReadTheBattlesWeather) {
  EffectBench sunny;
  sunny.state.weatherName = "sun";
  // In sun there is no charging turn: the first use hits at once and leaves no charging move
  // behind.
  const AttackResult solarBeam = sunny.use(benchMove("solarbeam", 4, 120, 1, "solarbeam"), sureHit());
  EXPECT_EQ(solarBeam.hitKind, 1);
  EXPECT_TRUE(sunny.user.chargingMove.empty());

  struct Case {
    const char* weather;
    std::int32_t numerator;
    std::int32_t denominator;
  };
  // Moonlight heals half without weather, two thirds in sun and a quarter in rain. The
  // multiplication comes before the division: with a maximum of 50 in sun, 20 * 50 / 30 is 33, and
  // 1 HP becomes 34.
  for (const Case& c : {Case{"", 1, 2}, Case{"sun", 20, 30}, Case{"rain", 1, 4}}) {
    SCOPED_TRACE(c.weather);
    EffectBench bench;
    bench.state.weatherName = c.weather;
    const std::int32_t maximum = bench.maxHp(bench.user);
    bench.user.hp = 1;
    bench.use(benchMove("moonlight", 0, 0, 2, "heal"), {});
    EXPECT_EQ(bench.user.hp, 1 + c.numerator * maximum / c.denominator);
  }

  struct AccuracyCase {
    const char* weather;
    const char* move;
    std::int32_t draw;
    bool hits;
  };
  // Both moves have an accuracy of 70, so without weather a draw of 60 hits and 100 misses. Rain
  // lets Thunder hit even on 100, and hail does the same for Blizzard. In sun Thunder misses on
  // 60, which shows that its accuracy is lowered.
  const std::vector<AccuracyCase> accuracy = {
      {"rain", "thunder", 100, true}, {"", "thunder", 100, false},     {"sun", "thunder", 60, false},
      {"", "thunder", 60, true},      {"hail", "blizzard", 100, true}, {"rain", "blizzard", 100, false},
  };
  for (const AccuracyCase& c : accuracy) {
    SCOPED_TRACE(std::string(c.move) + " in " + c.weather);
    EffectBench bench;
    bench.state.weatherName = c.weather;
    const bool thunder = std::string(c.move) == "thunder";
    // The hit check is the last of the three draws, after the 0 to 15 draw and the 85 to 100 draw,
    // and is the only one that varies between rows.
    const std::vector<testing::ScriptedDraw> draws = {{0, 15, 1}, {85, 100, 100}, {1, 100, c.draw}};
    const AttackResult result =
        bench.use(benchMove(c.move, thunder ? 3 : 5, 120, 1, thunder ? "thunder" : "", 0, 70), draws);
    EXPECT_EQ(result.hitKind != 0, c.hits);
  }

  EffectBench rainy;
  rainy.state.weatherName = "rain";
  const AttackResult weatherBall = rainy.use(benchMove("weather_ball", 0, 50, 1, ""), sureHit());
  // Rain changes the type of Weather Ball from the 0 it was built with to 2.
  EXPECT_EQ(weatherBall.moveType, 2);
}

}  // namespace
}  // namespace yorl
