// A headless battle with the real move engine: two damaging attacks a round until one side faints, every result
// narrated with the damage it dealt and the HP it took.
#include <gtest/gtest.h>

#include "attack_engine_support.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Lets two battlers attack in turn through the real move engine, with scripted draws, until one
// has no HP left. Each result is checked against the defender's HP before and after the hit. The
// narration callback collects the same results with the side that acted, and their sums are
// compared with the total HP lost at the end.
TEST(HeadlessBattle, NarratedResultsCarryDamageAndHpLostUntilAFaint) {
  EngineBattle battle({"tackle"}, {"swift"});
  std::vector<std::pair<bool, AttackResult>> narrated;
  bool playerActing = true;
  AttackExecutionCallbacks callbacks = battle.recorder.callbacks();
  callbacks.narrateResult = [&](const AttackResult& result) { narrated.emplace_back(playerActing, result); };

  std::int32_t rounds = 0;
  while (battle.player.hp > 0 && battle.foe.hp > 0 && rounds < 50) {
    ++rounds;
    battle.state.actedThisRound = {};
    for (const bool player : {true, false}) {
      Zevuduz& attacker = player ? battle.player : battle.foe;
      Zevuduz& defender = player ? battle.foe : battle.player;
      if (attacker.hp <= 0 || defender.hp <= 0) {
        continue;
      }
      // The callback reads this variable by reference, so it has to be set before the attack runs
      // or the result is filed under the wrong side.
      playerActing = player;
      const std::int32_t before = defender.hp;
      // The foe's move never misses, so it draws no accuracy.
      std::vector<ScriptedDraw> draws = plainHit(90);
      if (!player) {
        // The accuracy draw is the last one in the list.
        draws.pop_back();
      }
      ScriptedRandom random(draws);
      const AttackExecution execution = executeAttack(battle.database, attacker, defender, 0, random, battle.state,
                                                      player, callbacks, std::nullopt, AttackExecutionMode::Normal);
      battle.state.actedThisRound[player ? 0 : 1] = true;
      ASSERT_EQ(execution.results.size(), 1U);
      const AttackResult& result = execution.results[0];
      EXPECT_GT(result.damage, 0);
      // The damage may exceed what was left: 12 damage against 5 HP counts as 5 lost.
      EXPECT_EQ(result.hpLost, std::min(result.damage, before));
      EXPECT_EQ(defender.hp, before - result.hpLost);
    }
  }
  // The limit of 50 ends a battle that makes no progress, and this check turns that into a
  // failure.
  EXPECT_LT(rounds, 50);
  EXPECT_TRUE(battle.player.hp == 0 || battle.foe.hp == 0);
  ASSERT_FALSE(narrated.empty());
  std::int32_t lostByFoe = 0;
  std::int32_t lostByPlayer = 0;
  for (const auto& [player, result] : narrated) {
    (player ? lostByFoe : lostByPlayer) += result.hpLost;
    EXPECT_EQ(result.move, player ? "tackle" : "swift");
  }
  // Both battlers began at full HP, so the sums fit only if no result was left out or narrated
  // twice.
  EXPECT_EQ(lostByFoe, battle.maxHp(battle.foe) - battle.foe.hp);
  EXPECT_EQ(lostByPlayer, battle.maxHp(battle.player) - battle.player.hp);
}

}  // namespace
}  // namespace yorl
