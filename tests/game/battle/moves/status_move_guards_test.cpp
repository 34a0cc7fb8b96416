// Ghost Curse, Heal Block, the trapping moves, Nightmare and Attract turned away before the status-move program.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;

// Each setUp gives the target, or the pair, one reason to refuse. The result must be a failure
// with the cue flag set and exactly one message, and no random number is scripted.
TEST(StatusMoveGuards, RefuseTargetsThatCannotTakeTheMove) {
  struct Case {
    const char* name;
    Move move;
    std::function<void(EffectBench&)> setUp;
    const char* key;
  };
  // Gives species 1, the user's, Ghost (13) as its second type. Curse takes its Ghost form only
  // for such a user; otherwise it changes stages and the target's curse would not matter.
  const auto ghostUser = [](EffectBench& bench) {
    bench.database.species.at(1).hasSecondType = true;
    bench.database.species.at(1).secondType = 13;
  };
  // In the Mean Look row trappedBy is 0, the index of a battler, so 0 already counts as trapped.
  const std::vector<Case> cases = {
      {"ghost curse on a cursed target", benchMove("curse", 13, 0, 2, "curse"),
       [&](EffectBench& bench) {
         ghostUser(bench);
         bench.target.cursed = true;
       },
       "battle.effect.named_move_failed"},
      {"heal block twice", benchMove("heal_block", 10, 0, 2, ""),
       [](EffectBench& bench) { bench.target.healBlockTurns = 2; }, "battle.effect.heal_block_failed"},
      {"mean look on a trapped target", benchMove("mean_look", 0, 0, 2, ""),
       [](EffectBench& bench) { bench.target.trappedBy = 0; }, "battle.effect.cannot_trap"},
      {"nightmare on an awake target", benchMove("nightmare", 13, 0, 2, "nightmare"), [](EffectBench&) {},
       "battle.effect.named_move_failed"},
      {"nightmare on a sleeping substitute", benchMove("nightmare", 13, 0, 2, "nightmare"),
       [](EffectBench& bench) {
         bench.target.status = 4;
         // The target is asleep, which Nightmare needs, so the substitute is the only reason left
         // for the refusal.
         bench.target.substituteHp = 4;
       },
       "battle.effect.named_move_failed"},
      {"attract on the same gender", benchMove("attract", 0, 0, 2, "attract"),
       [](EffectBench& bench) {
         // Equal personality values give both battlers the same gender here; the rows below use
         // 255 against 0 to get opposite ones.
         bench.user.personality = 255;
         bench.target.personality = 255;
       },
       "battle.effect.named_move_failed"},
      {"attract on oblivious", benchMove("attract", 0, 0, 2, "attract"),
       [](EffectBench& bench) {
         bench.user.personality = 255;
         bench.target.personality = 0;
         // The genders differ, so the gender check passes and the ability's own message is
         // reached.
         bench.target.abilityOverride = 12;
       },
       "battle.effect.attract_ability"},
      {"attract on an infatuated target", benchMove("attract", 0, 0, 2, "attract"),
       [](EffectBench& bench) {
         bench.user.personality = 255;
         bench.target.personality = 0;
         // Again with opposite genders, so that the existing infatuation is what refuses.
         bench.target.infatuated = true;
       },
       "battle.effect.attract_present"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(c.move, {});
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(result.noMoveCue);
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
  }
}

// The same Nightmare as in the refused rows, now on a sleeping target without a substitute, shows
// that the guards stop the move only for their own reasons.
TEST(StatusMoveGuards, LetTheMoveThroughOtherwise) {
  EffectBench bench;
  bench.target.status = 4;
  bench.target.statusTurns = 3;
  const AttackResult result = bench.use(benchMove("nightmare", 13, 0, 2, "nightmare"), {});
  EXPECT_FALSE(result.failed);
  EXPECT_TRUE(bench.target.nightmare);
}

}  // namespace
}  // namespace yorl
