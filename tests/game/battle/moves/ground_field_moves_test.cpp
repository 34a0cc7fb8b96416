// Gravity, Magnet Rise, the entry hazards and Defog.
#include <gtest/gtest.h>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::messageKeys;

// Runs a move with zero power, damage class 2 and no scripted draws. The bench keeps its state
// between calls, which the tests below use to repeat a move and reach its limit or its refusal.
AttackResult useStatusMove(EffectBench& bench, const char* move) { return bench.use(benchMove(move, 0, 0, 2, ""), {}); }

TEST(EntryHazardMoves, StackToTheirLimitOnTheTargetSide) {
  struct Case {
    const char* move;
    std::uint32_t limit;
    const char* laid;
    const char* full;
    // A pointer to member lets one loop body check either counter;
    // bench.state.hazards[1].*c.layers reads the field that the row names.
    std::uint32_t EntryHazards::*layers;
  };
  const Case cases[] = {
      {"spikes", 3, "battle.effect.spikes", "battle.effect.spikes_full", &EntryHazards::spikes},
      {"toxic_spikes", 2, "battle.effect.toxic_spikes", "battle.effect.toxic_spikes_full", &EntryHazards::toxicSpikes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EffectBench bench;
    // Each use adds exactly one layer, so after use number n the counter must be n: 1, 2, 3 for
    // Spikes and 1, 2 for Toxic Spikes.
    for (std::uint32_t layer = 1; layer <= c.limit; ++layer) {
      const AttackResult laid = useStatusMove(bench, c.move);
      EXPECT_FALSE(laid.failed);
      EXPECT_EQ(messageKeys(laid), std::vector<std::string>{c.laid});
      EXPECT_EQ(bench.state.hazards[1].*c.layers, layer);
    }
    // One use beyond the limit fails and leaves the counter at the limit.
    const AttackResult full = useStatusMove(bench, c.move);
    EXPECT_TRUE(full.failed);
    EXPECT_EQ(messageKeys(full), std::vector<std::string>{c.full});
    EXPECT_EQ(bench.state.hazards[1].*c.layers, c.limit);
    // Index 0 is the user's own side, which must stay free of hazards.
    EXPECT_EQ(bench.state.hazards[0], EntryHazards{});
  }
}

TEST(EntryHazardMoves, StealthRockOnceAndInvalidRecordsThrow) {
  EffectBench bench;
  EXPECT_EQ(messageKeys(useStatusMove(bench, "stealth_rock")), std::vector<std::string>{"battle.effect.stealth_rock"});
  EXPECT_TRUE(bench.state.hazards[1].stealthRock);
  // Stealth Rock is a flag, not a counter, so the second use already fails.
  const AttackResult again = useStatusMove(bench, "stealth_rock");
  EXPECT_TRUE(again.failed);
  EXPECT_EQ(messageKeys(again), std::vector<std::string>{"battle.effect.stealth_rock_present"});

  // Spikes stop at 3, so 4 is a state that no sequence of moves can reach. It is reported by an
  // exception and not treated as a full stack.
  bench.state.hazards[1].spikes = 4;
  EXPECT_THROW(useStatusMove(bench, "spikes"), std::invalid_argument);

  EffectBench noBattle;
  // Hazards are stored in the battle state. Without a battle the move reports that it has no
  // effect.
  noBattle.withBattle = false;
  EXPECT_EQ(messageKeys(useStatusMove(noBattle, "spikes")), std::vector<std::string>{"battle.effect.move_no_effect"});
}

TEST(DefogMove, ClearsScreensHazardsAndFogAfterTheEvasionDrop) {
  EffectBench bench;
  bench.state.reflectTurns[1] = 2;
  bench.state.safeguardTurns[1] = 3;
  // This screen stands on the user's side, index 0, and must survive: Defog clears the screens on
  // the target's side only.
  bench.state.lightScreenTurns[0] = 4;
  bench.state.hazards[1] = EntryHazards{3, 2, true};
  bench.state.fog = true;
  const AttackResult result = useStatusMove(bench, "defog");
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(bench.target.stages[6], -1);
  const std::vector<std::string> keys = messageKeys(result);
  // One message for the evasion drop and six for the things removed make seven. ASSERT guards the
  // iterator arithmetic below, which would be invalid on an empty list.
  ASSERT_EQ(keys.size(), 7U);
  // The first message belongs to the evasion drop and is skipped. The rest must appear in this
  // order: screens, hazards, then fog.
  EXPECT_EQ(std::vector<std::string>(keys.begin() + 1, keys.end()),
            (std::vector<std::string>{"battle.effect.reflect_end", "battle.effect.safeguard_end",
                                      "battle.effect.spikes_removed", "battle.effect.toxic_spikes_removed",
                                      "battle.effect.stealth_rock_removed", "battle.effect.fog_removed"}));
  EXPECT_EQ(bench.state.hazards[1], EntryHazards{});
  EXPECT_EQ(bench.state.reflectTurns[1], 0);
  EXPECT_EQ(bench.state.safeguardTurns[1], 0);
  EXPECT_EQ(bench.state.lightScreenTurns[0], 4);
  EXPECT_FALSE(bench.state.fog);

  // With nothing to clear, the evasion drop still happens and is the only message.
  EffectBench bare;
  const AttackResult only = useStatusMove(bare, "defog");
  EXPECT_EQ(only.messages.size(), 1U);
  EXPECT_EQ(bare.target.stages[6], -1);
}

TEST(GravityMove, GroundsTheFieldAndPullsDownFlyers) {
  EffectBench bench;
  bench.user.magnetRiseTurns = 3;
  bench.target.magnetRiseTurns = 2;
  // A target in the air with Bounce is brought down, which shows as an empty chargingMove. Magnet
  // Rise ends on both battlers, and all of this is covered by a single message.
  bench.target.chargingMove = "bounce";
  const AttackResult result = useStatusMove(bench, "gravity");
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.gravity"});
  EXPECT_EQ(bench.state.calling.gravityTurns, 5);
  EXPECT_EQ(bench.user.magnetRiseTurns, 0);
  EXPECT_EQ(bench.target.magnetRiseTurns, 0);
  EXPECT_TRUE(bench.target.chargingMove.empty());

  const AttackResult again = useStatusMove(bench, "gravity");
  EXPECT_TRUE(again.failed);
  EXPECT_EQ(messageKeys(again), std::vector<std::string>{"battle.effect.gravity_present"});

  // Fly, Bounce, Splash, the jump kicks and Magnet Rise are barred while Gravity lasts.
  for (const char* barred : {"fly", "bounce", "splash", "jump_kick", "hi_jump_kick", "magnet_rise"}) {
    SCOPED_TRACE(barred);
    // Gravity is still active on this bench. The moves are built alike except for their names, so
    // the name alone decides that they are barred.
    const AttackResult refused = useStatusMove(bench, barred);
    EXPECT_TRUE(refused.failed);
    EXPECT_EQ(messageKeys(refused), std::vector<std::string>{"battle.effect.gravity_block"});
  }
}

TEST(GravityMove, GroundsAFlyingType) {
  for (const bool gravity : {false, true}) {
    SCOPED_TRACE(gravity);
    EffectBench bench;
    // The target's species gets a single type, 9, so the result depends on that type alone and no
    // second type can change the multiplier.
    bench.database.species.at(4).firstType = 9;
    bench.database.species.at(4).hasSecondType = false;
    bench.state.calling.gravityTurns = gravity ? 3 : 0;
    const AttackResult result = bench.use(benchMove("earthquake", 8, 100, 0, ""), testing::sureHit());
    // Exact comparison is fine, since 0.0 and 1.0 are represented exactly. Without Gravity the
    // Ground move does nothing; with it the target counts as neutral.
    EXPECT_EQ(result.effectiveness, gravity ? 1.0 : 0.0);
    EXPECT_EQ(bench.target.hp < bench.maxHp(bench.target), gravity);
  }
}

TEST(GravityMove, LeavesAFaintedBattlerAlone) {
  EffectBench bench;
  // A battler with 0 HP is passed over, so its charging move stays as it was.
  bench.target.hp = 0;
  bench.target.chargingMove = "fly";
  useStatusMove(bench, "gravity");
  EXPECT_EQ(bench.target.chargingMove, "fly");
}

TEST(MagnetRiseMove, LiftsTheUserUnlessItCannot) {
  struct Case {
    const char* name;
    std::function<void(Zevuduz&)> setUp;
    bool failed;
  };
  const std::vector<Case> cases = {
      {"ordinary", [](Zevuduz&) {}, false},
      {"already rising", [](Zevuduz& user) { user.magnetRiseTurns = 2; }, true},
      {"levitate", [](Zevuduz& user) { user.abilityOverride = 26; }, true},
      {"rooted", [](Zevuduz& user) { user.ingrain = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    // Magnet Rise changes only the user, and these rows show that it works with no battle
    // attached.
    bench.withBattle = false;
    c.setUp(bench.user);
    // Read after the set-up, because a refusal must keep the turns already there: 2 in the row
    // that is already rising, not a fresh 5.
    const std::int32_t before = bench.user.magnetRiseTurns;
    const AttackResult result = useStatusMove(bench, "magnet_rise");
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(bench.user.magnetRiseTurns, c.failed ? before : 5);
    EXPECT_EQ(messageKeys(result),
              std::vector<std::string>{c.failed ? "battle.effect.magnet_rise_failed" : "battle.effect.magnet_rise"});
  }
}

}  // namespace
}  // namespace yorl
