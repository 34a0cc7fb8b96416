// Moves that call other moves: the move executed, the move-change list and the early ends of a failed call.
#include <gtest/gtest.h>

#include "content/gen4_key_lists.h"
#include "game/battle/attack_engine_support.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Metronome draws from every move of the original table, so the content must hold them all.
void addEveryMove(Database& database) {
  // Every key must have a content row. ASSERT_NE in a void helper leaves only the helper, so after
  // a missing row the calling test would go on with a half-filled move table.
  for (const std::string_view key : gen4::testing::kMoveKeys) {
    const gen4::MoveData* row = gen4::findMoveData(key);
    ASSERT_NE(row, nullptr) << key;
    // try_emplace leaves an entry that already exists alone, so moves the battle set up itself
    // keep their data and just the missing keys are added, with the PP of the content row.
    database.moves.try_emplace(std::string(key), testing::testMove(std::string(key), row->pp));
  }
}

TEST(CalledMoves, MetronomeCallsTheDrawnMove) {
  EngineBattle battle({"metronome"}, {"tackle"});
  addEveryMove(battle.database);
  // A scripted draw reads low, high, answer: of the move numbers 1 to 467 the script picks 33,
  // which is tackle. The draws of tackle's own hit must follow in the same script, because the
  // called move runs inside the same attack.
  std::vector<ScriptedDraw> draws = {{1, 467, 33}};
  for (const ScriptedDraw& draw : plainHit()) {
    draws.push_back(draw);
  }
  ScriptedRandom random(draws);
  const AttackExecution execution = battle.playerAttacks(random);
  EXPECT_EQ(execution.executedMove, "tackle");
  ASSERT_EQ(execution.results.size(), 1U);
  EXPECT_EQ(execution.results[0].hitKind, 1);
  // A single result carries both entries, the caller first and then the drawn move. The second
  // name stays empty because neither entry turns one move into another.
  EXPECT_EQ(execution.results[0].moveChanges, (std::vector<AttackMoveChange>{{0, "metronome", ""}, {0, "tackle", ""}}));
  // The caller's slot pays the PP; the called tackle has no slot of its own here.
  EXPECT_EQ(battle.player.moves[0].pp, 9);
}

TEST(CalledMoves, SleepTalkNeedsSleep) {
  EngineBattle battle({"sleep_talk", "tackle"}, {"tackle"});
  // The script is empty because an awake user is refused before any move is picked.
  ScriptedRandom random({});
  const AttackExecution awake = battle.playerAttacks(random);
  ASSERT_EQ(awake.results.size(), 1U);
  EXPECT_EQ(awake.results[0].messages[0].key, "battle.effect.sleep_only");
  EXPECT_TRUE(awake.results[0].failed);
  // Nothing was called, so the executed move is still the caller itself.
  EXPECT_EQ(awake.executedMove, "sleep_talk");
}

TEST(CalledMoves, NaturePowerBecomesTheTerrainMove) {
  EngineBattle battle({"nature_power"}, {"tackle"});
  // The terrain settles the move without a draw, so the script holds the draws of the hit and
  // nothing for a choice.
  ScriptedRandom random(plainHit());
  const AttackExecution execution = battle.playerAttacks(random);
  EXPECT_EQ(execution.executedMove, "earthquake");
  // Unlike Metronome there is a middle entry of kind 1 that names both the old and the new move.
  // The new move then gets its own entry of kind 0, as any called move does.
  EXPECT_EQ(execution.results[0].moveChanges,
            (std::vector<AttackMoveChange>{
                {0, "nature_power", ""}, {1, "nature_power", "earthquake"}, {0, "earthquake", ""}}));
}

TEST(CalledMoves, CopycatRepeatsTheLastMoveOfTheBattle) {
  EngineBattle battle({"copycat"}, {"tackle"});
  ScriptedRandom nothing({});
  // Nobody has used a move yet, so there is nothing to repeat and the attack ends without a draw.
  const AttackExecution first = battle.playerAttacks(nothing);
  EXPECT_EQ(first.results[0].messages[0].key, "battle.effect.no_callable_move");
  ScriptedRandom foeRandom(plainHit());
  // The foe's attack runs through the same battle, which is how its tackle becomes the last move
  // that the player's next Copycat finds.
  battle.foeAttacks(foeRandom);
  ScriptedRandom random(plainHit());
  const AttackExecution copied = battle.playerAttacks(random);
  EXPECT_EQ(copied.executedMove, "tackle");
  EXPECT_EQ(copied.results[0].hitKind, 1);
}

TEST(CalledMoves, ACalledMoveAtAFaintedFoeFails) {
  EngineBattle battle({"metronome"}, {"tackle"});
  addEveryMove(battle.database);
  battle.foe.hp = 0;
  // Just the pick is scripted. The missing target ends the attack after the call but before the
  // critical, damage and accuracy draws of tackle.
  ScriptedRandom random({{1, 467, 33}});
  const AttackExecution execution = battle.playerAttacks(random);
  ASSERT_EQ(execution.results.size(), 1U);
  // The failure is reported under the called move, not under Metronome, so the call itself did
  // succeed.
  EXPECT_EQ(execution.results[0].move, "tackle");
  EXPECT_TRUE(execution.results[0].failed);
  EXPECT_EQ(execution.results[0].messages[0].key, "battle.effect.no_target");
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

// Always the lowest number: sure critical hits, the lowest roll, every accuracy check passed.
class LowestRandom final : public Random {
 public:
  // The upper bound is ignored, so a move may ask for as many numbers as it likes without a script
  // of its own.
  std::int32_t nextInRange(std::int32_t lo, std::int32_t) override { return lo; }
};

TEST(EveryMove, RunsThroughTheEngineWithoutAnError) {
  EngineBattle battle({"tackle"}, {"tackle"});
  addEveryMove(battle.database);
  // Transform copies the foe's weight, which a real species always has.
  battle.database.species.at(4).weight = 100;
  for (const std::string_view key : gen4::testing::kMoveKeys) {
    // Both battlers, the battle state and the recorder are rebuilt for each key, so that stages,
    // conditions or a faint left by one move can't change the outcome of the next. The database
    // alone is shared, and it must be filled before battlers are built from it.
    battle.player = testing::engineBattler(battle.database, 1, {std::string(key)});
    battle.foe = testing::engineBattler(battle.database, 4, {"tackle"});
    battle.state = BattleState();
    battle.recorder = testing::CallbackRecorder();
    LowestRandom random;
    // A thrown error is reported with the move's key and the loop goes on, so one run lists all
    // the failing moves instead of stopping at the first.
    try {
      const AttackExecution execution =
          executeAttack(battle.database, battle.player, battle.foe, 0, random, battle.state, true,
                        battle.recorder.callbacks(), std::nullopt, AttackExecutionMode::Normal);
      EXPECT_FALSE(execution.results.empty()) << key;
      // Each result must reach the narration callback exactly once; a skipped or doubled narration
      // shows up as a different count.
      EXPECT_EQ(battle.recorder.narrated.size(), execution.results.size()) << key;
    } catch (const std::exception& error) {
      ADD_FAILURE() << key << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

TEST(CalledMoves, AssistCallsAPartyMembersMove) {
  testing::EngineBattle battle({"assist"}, {"tackle"});
  battle.database.moves["assist"] = testing::testMove("assist", 20);
  // The user is a party member too, listed first with just Assist; tackle can only come from the
  // second member.
  std::vector<Zevuduz> party = {battle.player, testing::engineBattler(battle.database, 4, {"tackle"})};
  AttackExecutionCallbacks callbacks = battle.recorder.callbacks();
  // The callback hands out a view of the local vector, so the party must outlive the attack and
  // must not be resized while it runs.
  callbacks.party = [&party] { return std::span<const Zevuduz>(party); };
  // The first draw has the range 0 to 0: the party offers one callable move, and the user's own
  // Assist is not counted. Then come tackle's draws: no critical hit, the full damage roll of 100
  // and a passed accuracy check.
  testing::ScriptedRandom random({{0, 0, 0}, {0, 15, 1}, {85, 100, 100}, {1, 100, 1}});
  const AttackExecution execution = executeAttack(battle.database, battle.player, battle.foe, 0, random, battle.state,
                                                  true, callbacks, std::nullopt, AttackExecutionMode::Normal);
  EXPECT_EQ(execution.executedMove, "tackle");
  EXPECT_EQ(execution.results[0].moveChanges, (std::vector<AttackMoveChange>{{0, "assist", ""}, {0, "tackle", ""}}));
}

}  // namespace
}  // namespace yorl
