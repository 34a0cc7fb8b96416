// The general path of the dispatcher: Rest, full-HP healing, stat swaps, Power Trick, Grudge, Spite, Destiny Bond.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::firstEventKey;
using testing::messageKeys;

// Rows plant one or more obstacles, use Rest at 3 HP and expect either a refusal that changes
// nothing or full HP with a new sleep. A separate bench at the end shows the refusal of an
// ordinary healing move at full HP.
TEST(GeneralPath, RestIsRefusedForItsReasonsOrSleepsAndHeals) {
  struct Case {
    const char* name;
    std::function<void(EffectBench&)> setUp;
    const char* key;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"Insomnia", [](EffectBench& bench) { bench.user.abilityOverride = 15; }, "battle.effect.rest_ability", true},
      {"Insomnia while asleep",
       [](EffectBench& bench) {
         // Two reasons hold at once here. The expected key shows that the ability is checked
         // before the existing sleep.
         bench.user.abilityOverride = 72;
         bench.user.status = 4;
       },
       "battle.effect.rest_ability", true},
      {"asleep", [](EffectBench& bench) { bench.user.status = 4; }, "battle.effect.rest_asleep", true},
      {"uproar", [](EffectBench& bench) { bench.target.uproarTurns = 2; }, "battle.effect.rest_uproar", true},
      {"uproar without a battle",
       [](EffectBench& bench) {
         // The uproar is present on the target, but without a battle attached Rest does not take
         // it into account and works.
         bench.target.uproarTurns = 2;
         bench.withBattle = false;
       },
       "battle.effect.rest", false},
      {"uproar against Soundproof",
       [](EffectBench& bench) {
         // A user with Soundproof does not hear the uproar, so it may fall asleep.
         bench.target.uproarTurns = 2;
         bench.user.abilityOverride = 43;
       },
       "battle.effect.rest", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    // The status is read after the set-up, because the sleeping rows must keep their 4 through the
    // refusal.
    const std::int32_t status = bench.user.status;
    // Low HP is set last for each row, so a full-HP refusal cannot stand in for the reason under
    // test.
    bench.user.hp = 3;
    const AttackResult result = bench.use(benchMove("rest", 10, 0, 2, ""), {});
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
    EXPECT_EQ(result.failed, c.failed);
    if (c.failed) {
      EXPECT_EQ(bench.user.hp, 3);
      EXPECT_EQ(bench.user.status, status);
    } else {
      EXPECT_EQ(bench.user.hp, bench.maxHp(bench.user));
      EXPECT_EQ(bench.user.status, 4);
      // Sleep from Rest has a fixed length of 3 and needs no draw; the script above is empty.
      EXPECT_EQ(bench.user.statusTurns, 3);
    }
  }
  EffectBench full;
  const AttackResult healing = full.use(benchMove("recover", 0, 0, 2, "heal"), {});
  EXPECT_EQ(firstEventKey(healing), "battle.effect.user_hp_full");
  EXPECT_TRUE(healing.failed);
}

TEST(GeneralPath, StatSwapsAndPowerTrick) {
  struct Case {
    const char* move;
    const char* key;
    std::array<std::int32_t, 7> userStages;
    std::int32_t userCritical;
  };
  // Power Swap exchanges indices 0 and 2, so the user's {2, 1, 0} becomes {-1, 1, 3}. Guard Swap
  // exchanges 1 and 3, giving {2, 0, 0, 4}. Heart Swap takes all seven and the critical bonus as
  // well.
  for (const Case& c : {Case{"power_swap", "battle.effect.power_swap", {-1, 1, 3, 0, 0, 0, 0}, 0},
                        Case{"guard_swap", "battle.effect.guard_swap", {2, 0, 0, 4, 0, 0, 0}, 0},
                        Case{"heart_swap", "battle.effect.heart_swap", {-1, 0, 3, 4, 5, 6, -6}, 2}}) {
    SCOPED_TRACE(c.move);
    EffectBench bench;
    bench.user.stages = {2, 1, 0, 0, 0, 0, 0};
    bench.target.stages = {-1, 0, 3, 4, 5, 6, -6};
    // The bonus is planted for every row, so the two smaller swaps also prove that they leave it
    // alone.
    bench.target.critStageBonus = 2;
    EXPECT_EQ(firstEventKey(bench.use(benchMove(c.move, 10, 0, 2, ""), {})), c.key);
    EXPECT_EQ(bench.user.stages, c.userStages);
    EXPECT_EQ(bench.user.critStageBonus, c.userCritical);
  }
  EffectBench trick;
  const Move powerTrick = benchMove("power_trick", 10, 0, 2, "");
  EXPECT_EQ(firstEventKey(trick.use(powerTrick, {})), "battle.effect.power_trick");
  EXPECT_TRUE(trick.user.powerTrick);
  // Power Trick is a toggle: the second use succeeds with the same key and switches the flag off
  // again.
  EXPECT_EQ(firstEventKey(trick.use(powerTrick, {})), "battle.effect.power_trick");
  EXPECT_FALSE(trick.user.powerTrick);
}

TEST(GeneralPath, GrudgeSpiteAndDestinyBond) {
  EffectBench grudge;
  const Move grudgeMove = benchMove("grudge", 13, 0, 2, "");
  const AttackResult first = grudge.use(grudgeMove, {});
  EXPECT_EQ(firstEventKey(first), "battle.effect.grudge_ready");
  EXPECT_TRUE(grudge.user.grudge);
  // Grudge, unlike Power Trick, does not toggle. Using it while it is active fails.
  const AttackResult second = grudge.use(grudgeMove, {});
  EXPECT_EQ(firstEventKey(second), "battle.effect.grudge_present");
  EXPECT_TRUE(second.failed);

  struct SpiteCase {
    const char* lastMove;
    std::int32_t pp;
    const char* key;
    std::int32_t ppAfter;
  };
  // Spite takes up to 4 PP: 9 becomes 5, and 3 becomes 0 instead of going negative. It fails if
  // the target has not used a move yet or if that move has no PP left.
  for (const SpiteCase& c :
       {SpiteCase{"tackle", 3, "battle.effect.spite", 0}, SpiteCase{"tackle", 9, "battle.effect.spite", 5},
        SpiteCase{"", 9, "battle.effect.spite_failed", 9}, SpiteCase{"tackle", 0, "battle.effect.spite_failed", 0}}) {
    EffectBench spite;
    spite.target.lastUsedMove = c.lastMove;
    // The rows rely on the target's first slot holding the move named as last used, since that is
    // the slot whose PP is read back.
    spite.target.moves[0].pp = c.pp;
    const AttackResult result = spite.use(benchMove("spite", 13, 0, 2, ""), {});
    EXPECT_EQ(firstEventKey(result), c.key) << c.lastMove << c.pp;
    EXPECT_EQ(spite.target.moves[0].pp, c.ppAfter);
  }

  EffectBench bond;
  EXPECT_EQ(firstEventKey(bond.use(benchMove("destiny_bond", 13, 0, 2, ""), {})), "battle.effect.destiny_bond");
  EXPECT_TRUE(bond.user.destinyBond);
}

}  // namespace
}  // namespace yorl
