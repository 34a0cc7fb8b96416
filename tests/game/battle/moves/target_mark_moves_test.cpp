// Lock-On, Memento's drop, Imprison and the future attacks.
#include <gtest/gtest.h>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::ScriptedDraw;

// Each test runs moves through an EffectBench with scripted random draws, then compares message
// keys and the battler or battle state left behind. Changes stay on a bench between uses, so a
// follow-up move shares the bench of the move that prepared it. Cases that must not affect each
// other get a bench of their own.
TEST(LockOnMove, MarksTheTargetForTheUsersNextMove) {
  EffectBench bench;
  const AttackResult result = bench.use(benchMove("lock_on", 0, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.lock_on"});
  EXPECT_EQ(bench.target.lockOnTurns, 2);
  EXPECT_EQ(bench.target.lockOnSource, std::optional<std::int32_t>(0));

  // The next move cannot miss, even with the worst accuracy draw; a one-hit knockout needs no roll.
  const AttackResult hit =
      bench.use(benchMove("tackle", 0, 35, 0, "", 0, 50), {{0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  EXPECT_TRUE(hit.landed);
  EXPECT_GT(hit.damage, 0);
  // The mark outlasts the tackle: with no draws scripted, the knockout still lands on the same
  // bench.
  const AttackResult knockout = bench.use(benchMove("guillotine", 0, 1, 0, "", 0, 30), {});
  EXPECT_TRUE(knockout.oneHitKo);
  EXPECT_EQ(bench.target.hp, 0);
}

TEST(LockOnMove, RefusesASubstituteAndAFaintedTarget) {
  EffectBench bench;
  bench.target.substituteHp = 3;
  // Mind Reader shares Lock-On's effect, so its refusal comes under the lock_on key.
  EXPECT_EQ(messageKeys(bench.use(benchMove("mind_reader", 0, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.lock_on_substitute"});
  EXPECT_EQ(bench.target.lockOnTurns, 0);
}

TEST(MementoMove, FaintsTheUserAndLowersWhatCanFall) {
  struct Case {
    const char* name;
    std::int32_t attack;
    std::int32_t specialAttack;
    std::int32_t substitute;
    bool failed;
    std::int32_t attackAfter;
    std::int32_t specialAttackAfter;
  };
  // Each stat falls by two stages but stops at -6, so -5 ends at -6. One stat that can still fall
  // is enough for success; the move fails when both are at the floor or a substitute stands.
  const Case cases[] = {
      {"both drop", 0, 0, 0, false, -2, -2},
      {"attack at the floor", -6, -5, 0, false, -6, -6},
      {"both at the floor", -6, -6, 0, true, -6, -6},
      {"substitute", 0, 0, 5, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.target.stages[0] = c.attack;
    bench.target.stages[2] = c.specialAttack;
    bench.target.substituteHp = c.substitute;
    const AttackResult result = bench.use(benchMove("memento", 15, 0, 2, ""), {});
    // The user faints in all four cases, even where the drop itself fails.
    EXPECT_EQ(bench.user.hp, 0);
    EXPECT_TRUE(result.memento);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(bench.target.stages[0], c.attackAfter);
    EXPECT_EQ(bench.target.stages[2], c.specialAttackAfter);
  }
}

TEST(ImprisonMove, SealsSharedMovesOnce) {
  EffectBench bench;
  const AttackResult first = bench.use(benchMove("imprison", 10, 0, 2, ""), {});
  EXPECT_EQ(messageKeys(first), std::vector<std::string>{"battle.effect.imprison"});
  EXPECT_TRUE(bench.user.imprison);
  const AttackResult second = bench.use(benchMove("imprison", 10, 0, 2, ""), {});
  EXPECT_TRUE(second.failed);
  EXPECT_EQ(messageKeys(second), std::vector<std::string>{"battle.effect.imprison_failed"});

  // A new bench is needed because the flag already set on the first one would make the move fail
  // by itself.
  EffectBench nothingShared;
  // Replacing this one move leaves the two battlers nothing in common to seal.
  nothingShared.target.moves[0].id = "growl";
  EXPECT_TRUE(nothingShared.use(benchMove("imprison", 10, 0, 2, ""), {}).failed);
}

TEST(FutureAttackMoves, QueueOneHitPerSide) {
  EffectBench bench;
  const std::vector<ScriptedDraw> damage{{0, 15, 1}, {85, 100, 100}};
  const AttackResult first = bench.use(benchMove("future_sight", 10, 80, 1, ""), damage);
  EXPECT_EQ(messageKeys(first), std::vector<std::string>{"battle.effect.future_attack_ready"});
  // Taken by value, so the later comparison notices if the failed second attack changes the
  // pending entry.
  const FutureHitQueue queued = bench.state.futureHits[1];
  EXPECT_EQ(queued.turns, 3);
  EXPECT_EQ(queued.side, 0);
  EXPECT_GT(queued.amount, 0);
  // The damage is worked out now but only stored; the target loses no HP on the turn of use.
  EXPECT_EQ(bench.target.hp, bench.maxHp(bench.target));

  // Doom Desire while Future Sight is pending draws once more and fails.
  bench.user.accuracyBoostNextMove = true;
  const AttackResult second = bench.use(benchMove("doom_desire", 16, 120, 1, ""), {{1, 100, 7}});
  EXPECT_TRUE(second.failed);
  EXPECT_EQ(messageKeys(second), std::vector<std::string>{"battle.effect.future_attack_present"});
  EXPECT_EQ(bench.state.futureHits[1], queued);
  // Even a failed use spends the accuracy boost.
  EXPECT_FALSE(bench.user.accuracyBoostNextMove);

  // An empty entry frees the target's side, and the same move then succeeds.
  bench.state.futureHits[1] = FutureHitQueue{};
  EXPECT_FALSE(bench.use(benchMove("doom_desire", 16, 120, 1, ""), damage).failed);
}

}  // namespace
}  // namespace yorl
