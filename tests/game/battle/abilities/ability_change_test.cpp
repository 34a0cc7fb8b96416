// The ability-changing moves: the rule's codes and what the moves do to the battlers.
#include <gtest/gtest.h>

#include "content/battle_rules.h"
#include "game/battle/abilities/ability_change.h"
#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;

// Checks ability changes at two levels: the rule alone, as a table from kind and input to a
// result, and the four moves as they act on a bench with two battlers. The rule tests settle what
// is refused and with which code. The move tests then read the battlers' abilities, the
// suppression flag, the marked sides and the message keys, so that a right code with a wrong
// effect is noticed too.
TEST(AbilityChangeRule, AnswersEveryCode) {
  struct Case {
    const char* name;
    // 1 is role play, 2 skill swap, 3 worry seed and 4 gastro acid; 5 is refused with an
    // exception.
    std::int32_t kind;
    AbilityChangeInput input;
    // The code comes first, 0 for success, then the abilities of user and target afterwards, then
    // whether the user's changed, the target's changed, or the target's is suppressed. A refusal
    // keeps both abilities: {10, 25} gives {1, 10, 25}.
    AbilityChangeResult expected;
  };
  const Case cases[] = {
      {"role play", 1, {10, 20}, {0, 20, 20, true, false, false}},
      {"role play of wonder guard", 1, {10, 25}, {1, 10, 25}},
      {"role play by multitype", 1, {121, 20}, {1, 121, 20}},
      {"role play with a griseous orb", 1, {10, 20, true}, {2, 10, 20}},
      {"role play of nothing", 1, {10, 0}, {3, 10, 0}},
      {"skill swap of one ability", 2, {0, 20}, {0, 20, 0, true, true, false}},
      {"skill swap of wonder guard", 2, {25, 20}, {1, 25, 20}},
      {"skill swap with the target's orb", 2, {10, 20, false, true}, {2, 10, 20}},
      {"skill swap of nothing", 2, {0, 0}, {3, 0, 0}},
      {"worry seed", 3, {10, 15}, {0, 10, 15, false, true, false}},
      {"worry seed on a substitute", 3, {10, 20, false, false, true}, {4, 10, 20}},
      {"worry seed on truant", 3, {10, 54}, {1, 10, 54}},
      {"gastro acid", 4, {10, 20}, {0, 10, 20, false, false, true}},
      {"gastro acid on a suppressed multitype", 4, {10, 121, false, false, false, true}, {5, 10, 121}},
      {"gastro acid on multitype", 4, {10, 121}, {1, 10, 121}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(abilityChangeRule(c.kind, c.input), c.expected);
  }
  EXPECT_THROW(abilityChangeRule(5, {}), std::invalid_argument);
  // The kind is valid here, so the exception comes from ability 124; 123 is still accepted in the
  // next test.
  EXPECT_THROW(abilityChangeRule(1, {124, 0}), std::invalid_argument);
}

TEST(AbilityChangeRule, SwitchInAbilitiesHaveOneBitEach) {
  // The bits are powers of two, so several can be joined in one number. 45 and 117 share bit 2,
  // and an ability without an entry gives 0.
  const std::pair<std::int32_t, std::int32_t> flags[] = {
      {36, 1},   {45, 2},   {117, 2},   {22, 4}, {88, 8}, {108, 16}, {119, 32},
      {104, 64}, {46, 128}, {107, 256}, {0, 0},  {23, 0}, {123, 0},
  };
  for (const auto& [ability, bit] : flags) {
    EXPECT_EQ(switchInAbilityFlag(ability), bit) << ability;
  }
}

TEST(AbilityChangeMoves, ChangeTheBattlersAndMarkTheirSides) {
  struct Case {
    const char* move;
    std::int32_t userAbility;
    std::int32_t targetAbility;
    bool suppressed;
    // Bit 1 marks the user's side and bit 2 the target's, so skill swap, which changes both, gives
    // 3.
    std::int32_t sides;
  };
  const Case cases[] = {
      {"role_play", 22, 22, false, 1},
      {"skill_swap", 22, 5, false, 3},
      {"worry_seed", 5, 15, false, 2},
      {"gastro_acid", 5, 22, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EffectBench bench;
    bench.user.abilityOverride = 5;
    bench.target.abilityOverride = 22;
    const AttackResult result = bench.use(benchMove(c.move, 0, 0, 2, ""), {});
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(currentAbility(bench.user), c.userAbility);
    EXPECT_EQ(currentAbility(bench.target), c.targetAbility);
    // Gastro acid leaves the target's ability at 22 and sets only this flag.
    EXPECT_EQ(bench.target.abilitySuppressed, c.suppressed);
    EXPECT_EQ(result.abilityEntrySides, c.sides);
  }
}

TEST(AbilityChangeMoves, RefusalsSayWhy) {
  EffectBench bench;
  bench.target.substituteHp = 5;
  EXPECT_EQ(messageKeys(bench.use(benchMove("worry_seed", 4, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.ability_substitute"});
  EXPECT_EQ(messageKeys(bench.use(benchMove("gastro_acid", 7, 0, 2, ""), {})),
            std::vector<std::string>{"battle.effect.ability_substitute"});
  // The substitute is still standing, yet role play gives the other message: it fails because
  // there is no ability to copy.
  bench.target.abilityOverride = 0;
  const AttackResult rolePlay = bench.use(benchMove("role_play", 10, 0, 2, ""), {});
  EXPECT_TRUE(rolePlay.failed);
  EXPECT_EQ(messageKeys(rolePlay), std::vector<std::string>{"battle.effect.ability_change_failed"});
}

}  // namespace
}  // namespace yorl
