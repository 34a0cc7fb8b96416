// Tickle, Captivate, Flatter, Swagger and the confusion moves.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;
using testing::ScriptedDraw;

// Each row prepares a fresh bench, uses one move on the target and compares failure, three stages,
// confusion and the first message. Moves that both change a stage and confuse fail only when
// neither part can take effect, which is what the rows with limits and existing confusion pin
// down.
TEST(FoeStatusMoves, LowerRaiseOrConfuseAsTheTargetAllows) {
  struct Case {
    const char* name;
    const char* move;
    std::function<void(EffectBench&)> setUp;
    std::vector<ScriptedDraw> draws;
    bool failed;
    std::array<std::int32_t, 3> stages;  // Attack, Defense, Sp. Atk afterwards
    std::int32_t confusionTurns;
    // An empty string means that no particular key is expected, only that some message was
    // produced.
    const char* firstKey;
  };
  const auto none = [](EffectBench&) {};
  // Confusion length is one draw from 2 to 5 and is stored as drawn, so {2, 5, 3} leaves 3 turns.
  // Rows whose target is already confused script no draw and expect the old count to stay.
  const std::vector<Case> cases = {
      {"tickle", "tickle", none, {}, false, {-1, -1, 0}, 0, ""},
      {"tickle at the floor",
       "tickle",
       [](EffectBench& bench) {
         // Both stats have to be at -6 for Tickle to fail. The next row leaves Attack free and
         // Defense at -5, and there both drops go through.
         bench.target.stages[0] = -6;
         bench.target.stages[1] = -6;
       },
       {},
       true,
       {-6, -6, 0},
       0,
       "battle.effect.memento_limit"},
      {"tickle with attack at the floor",
       "tickle",
       [](EffectBench& bench) { bench.target.stages[1] = -5; },
       {},
       false,
       {-1, -6, 0},
       0,
       ""},
      {"swagger", "swagger", none, {{2, 5, 3}}, false, {2, 0, 0}, 3, ""},
      {"swagger on a confused target at +6",
       "swagger",
       [](EffectBench& bench) {
         // At +6 and already confused, Swagger has nothing left to do and fails. The row after
         // this keeps the confusion but leaves room for Attack, so the raise by 2 succeeds and the
         // 2 turns of confusion are not renewed.
         bench.target.stages[0] = 6;
         bench.target.confusionTurns = 2;
       },
       {},
       true,
       {6, 0, 0},
       2,
       "battle.effect.swagger_limit"},
      {"swagger on a confused target below +6",
       "swagger",
       [](EffectBench& bench) { bench.target.confusionTurns = 2; },
       {},
       false,
       {2, 0, 0},
       2,
       ""},
      {"flatter behind a substitute",
       "flatter",
       [](EffectBench& bench) { bench.target.substituteHp = 9; },
       {},
       true,
       {0, 0, 0},
       0,
       "battle.effect.substitute_blocks"},
      {"flatter", "flatter", none, {{2, 5, 5}}, false, {0, 0, 1}, 5, ""},
      {"confuse ray", "confuse_ray", none, {{2, 5, 2}}, false, {0, 0, 0}, 2, "battle.effect.confused"},
      {"confuse ray on a confused target",
       "confuse_ray",
       [](EffectBench& bench) { bench.target.confusionTurns = 1; },
       {},
       true,
       {0, 0, 0},
       1,
       "battle.effect.already_confused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stages and confusion live on the bench, so a new one per row stops them from adding up.
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(benchMove(c.move, 0, 0, 2, ""), c.draws);
    EXPECT_EQ(result.failed, c.failed);
    // The parentheses keep the preprocessor from reading the commas of the array as separate macro
    // arguments.
    EXPECT_EQ((std::array<std::int32_t, 3>{bench.target.stages[0], bench.target.stages[1], bench.target.stages[2]}),
              c.stages);
    EXPECT_EQ(bench.target.confusionTurns, c.confusionTurns);
    if (std::string(c.firstKey).empty()) {
      EXPECT_FALSE(result.messages.empty());
    } else {
      // front() on an empty list is undefined, so the check has to stop the test here.
      ASSERT_FALSE(result.messages.empty());
      EXPECT_EQ(result.messages.front().key, c.firstKey);
    }
  }
}

TEST(FoeStatusMoves, CaptivateNeedsTheOtherGender) {
  // The low personality byte decides: below the species ratio female, above it male.
  struct Case {
    const char* name;
    std::uint32_t userPersonality;
    std::uint32_t targetPersonality;
    std::int32_t targetAbility;
    const char* refusal;
  };
  // A low byte of 255 makes a battler male and 0 makes it female. The Oblivious row uses opposite
  // genders on purpose, so the ability alone can cause its refusal.
  const Case cases[] = {
      {"opposite genders", 255, 0, 0, ""},
      {"same gender", 255, 255, 0, "battle.effect.captivate_failed"},
      {"oblivious", 255, 0, 12, "battle.effect.captivate_oblivious"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.user.personality = c.userPersonality;
    bench.target.personality = c.targetPersonality;
    bench.target.abilityOverride = c.targetAbility;
    const AttackResult result = bench.use(benchMove("captivate", 0, 0, 2, ""), {});
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(result.failed);
      EXPECT_EQ(bench.target.stages[2], -2);
    } else {
      EXPECT_TRUE(result.failed);
      // Comparing the whole list also proves that no stage message slipped out beside the refusal.
      EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.refusal});
      EXPECT_EQ(bench.target.stages[2], 0);
    }
  }
}

}  // namespace
}  // namespace yorl
