// Refresh, Belly Drum, Acupressure, Psycho Shift and Yawn.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::ScriptedDraw;

// Belly Drum needs more HP than half the maximum and an Attack stage below 6. Rows sit on both
// sides of each limit, and a refusal must leave HP and stage as they were.
TEST(BellyDrumMove, NeedsMoreThanHalfItsHp) {
  struct Case {
    const char* name;
    // Doubles as the HP left after a success, because the move costs exactly the half that is
    // added to it.
    std::int32_t hpAboveHalf;
    std::int32_t attackStage;
    bool failed;
  };
  const Case cases[] = {
      {"exactly half", 0, 0, true},
      {"one above half", 1, 0, false},
      {"attack already maximal", 5, 6, true},
      {"attack at +5", 5, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    // Taken from the bench's own maximum, so the rows hold for any stats. The division rounds
    // down: a maximum of 45 gives 22, and 23 HP is then enough.
    const std::int32_t half = bench.maxHp(bench.user) / 2;
    bench.user.hp = half + c.hpAboveHalf;
    bench.user.stages[0] = c.attackStage;
    const AttackResult result = bench.use(benchMove("belly_drum", 0, 0, 2, ""), {});
    EXPECT_EQ(result.failed, c.failed);
    // The stage is set to 6 and not raised by a fixed step: both 0 and 5 end at 6.
    EXPECT_EQ(bench.user.stages[0], c.failed ? c.attackStage : 6);
    // On success half + hpAboveHalf loses half, so 1 above half leaves 1 HP and the user does not
    // faint.
    EXPECT_EQ(bench.user.hp, c.failed ? half + c.hpAboveHalf : c.hpAboveHalf);
    EXPECT_EQ(messageKeys(result),
              std::vector<std::string>{c.failed ? "battle.effect.belly_drum_failed" : "battle.effect.belly_drum"});
  }
}

// Goes through every status code used in these tests: 1 to 3 are cured, while none (0), sleep (4)
// and freeze (5) make the move fail and stay as they are.
TEST(RefreshMove, CuresPoisonBurnAndParalysisOnly) {
  for (const std::int32_t status : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(status);
    EffectBench bench;
    bench.user.status = status;
    // Only poison gets a counter, turning it into bad poison. The cure has to reset it along with
    // the status, or a later poisoning could start from an old count.
    bench.user.toxicCounter = status == 1 ? 3 : 0;
    const AttackResult result = bench.use(benchMove("refresh", 0, 0, 2, ""), {});
    const bool cured = status >= 1 && status <= 3;
    EXPECT_EQ(result.failed, !cured);
    EXPECT_EQ(bench.user.status, cured ? 0 : status);
    EXPECT_EQ(bench.user.toxicCounter, 0);
  }
}

// The draw is an index into the list of stats that can still rise, not a stat number. With two
// candidates the range is 0 to 1, and 0 picks Speed, stage index 4, which goes from 0 to 2.
TEST(AcupressureMove, RaisesTheDrawnStatByTwo) {
  EffectBench bench;
  bench.user.stages = {6, 6, 0, 6, 0, 6, 6};
  // Only Speed and Sp. Atk can rise; the list puts Speed first.
  const AttackResult result = bench.use(benchMove("acupressure", 0, 0, 2, ""), {{0, 1, 0}});
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(bench.user.stages[4], 2);
  EXPECT_EQ(bench.user.stages[2], 0);
}

// Two separate reasons share one key: the user's own substitute, or every stage at 6. Neither may
// draw, since an empty list offers no valid index.
TEST(AcupressureMove, FailsWithoutADrawWhenNothingCanRise) {
  for (const bool substitute : {false, true}) {
    SCOPED_TRACE(substitute);
    EffectBench bench;
    if (substitute) {
      bench.user.substituteHp = 5;
    } else {
      bench.user.stages = {6, 6, 6, 6, 6, 6, 6};
    }
    const AttackResult result = bench.use(benchMove("acupressure", 0, 0, 2, ""), {});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.acupressure_failed"});
  }
}

// Poison, burn and paralysis can be handed over; freeze and no status cannot. The target also
// refuses when it has a status or a substitute.
TEST(PsychoShiftMove, HandsTheStatusOverOrFails) {
  struct Case {
    const char* name;
    std::int32_t userStatus;
    std::int32_t toxicCounter;
    std::function<void(Zevuduz&)> target;
    bool failed;
    // The target's status after the move. On a refusal this is what it had before, such as the
    // burn (2) that keeps the user's paralysis away.
    std::int32_t targetStatus;
  };
  const auto none = [](Zevuduz&) {};
  const std::vector<Case> cases = {
      {"burn", 2, 0, none, false, 2},
      {"bad poison", 1, 2, none, false, 1},
      {"frozen user", 5, 0, none, true, 0},
      {"healthy user", 0, 0, none, true, 0},
      {"target has a status", 3, 0, [](Zevuduz& target) { target.status = 2; }, true, 2},
      {"onto a substitute", 3, 0, [](Zevuduz& target) { target.substituteHp = 9; }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.user.status = c.userStatus;
    bench.user.toxicCounter = c.toxicCounter;
    c.target(bench.target);
    const AttackResult result = bench.use(benchMove("psycho_shift", 10, 0, 2, ""), {});
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(bench.target.status, c.targetStatus);
    // The status moves rather than being copied: the user is cured when it works and keeps its
    // status when it fails.
    EXPECT_EQ(bench.user.status, c.failed ? c.userStatus : 0);
    // Poison and bad poison share code 1, so the counter alone shows that the bad kind was passed
    // on. The test asks for any value above 0, not for the user's own count.
    if (c.toxicCounter > 0 && !c.failed) {
      EXPECT_GT(bench.target.toxicCounter, 0);
    }
  }
}

// All refusals inside a battle share one key, whether they come from the target's state, its
// ability, its side's Safeguard or an uproar made by the user. Only the missing battle has its
// own.
TEST(YawnMove, MakesTheTargetDrowsyOnce) {
  struct Case {
    const char* name;
    std::function<void(EffectBench&)> setUp;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"drowsy", [](EffectBench&) {}, "battle.effect.yawn"},
      {"already drowsy", [](EffectBench& bench) { bench.target.yawnTurns = 1; }, "battle.effect.yawn_failed"},
      {"asleep", [](EffectBench& bench) { bench.target.status = 4; }, "battle.effect.yawn_failed"},
      {"substitute", [](EffectBench& bench) { bench.target.substituteHp = 4; }, "battle.effect.yawn_failed"},
      {"safeguard", [](EffectBench& bench) { bench.state.safeguardTurns[1] = 2; }, "battle.effect.yawn_failed"},
      {"insomnia", [](EffectBench& bench) { bench.target.abilityOverride = 15; }, "battle.effect.yawn_failed"},
      {"uproar", [](EffectBench& bench) { bench.user.uproarTurns = 2; }, "battle.effect.yawn_failed"},
      {"no battle", [](EffectBench& bench) { bench.withBattle = false; }, "battle.effect.move_no_effect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    // Read after setUp, so the "already drowsy" row expects its 1 turn to stay and not go back to
    // 2.
    const std::int32_t before = bench.target.yawnTurns;
    const AttackResult result = bench.use(benchMove("yawn", 0, 0, 2, ""), {});
    // The key is a C string, so it is turned into a std::string first; == on the bare pointers
    // would compare addresses.
    const bool works = std::string(c.key) == "battle.effect.yawn";
    EXPECT_EQ(result.failed, !works);
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
    EXPECT_EQ(bench.target.yawnTurns, works ? 2 : before);
  }
}

}  // namespace
}  // namespace yorl
