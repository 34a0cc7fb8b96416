// Every move of the built-in table, with the game's own content, carried out in a test battle.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"
#include "content/zevuduz_rules.h"
#include "game/base/battle_state.h"
#include "game/base/mersenne_random.h"
#include "game/battle/moves/attack_contract.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

// Makes a level 50 battler that starts with its computed HP stat. Species and level are set first
// because zevuduzStat is handed the battler itself. The move under test takes slot 0, the slot the
// sweep attacks with.
Zevuduz sweepBattler(const Database& database, std::int32_t species, const std::string& move) {
  Zevuduz battler;
  battler.species = species;
  battler.level = 50;
  battler.hp = zevuduzStat(database.species.at(species), battler, 0);
  battler.moves.push_back(ZevuduzMove{move, 10, 0, std::nullopt});
  battler.moves.push_back(ZevuduzMove{"tackle", 10, 0, std::nullopt});
  return battler;
}

TEST(MoveSweep, EveryMoveRunsThroughTheEngine) {
  const Database& database = test::shippedWorld();
  // The first two entries of the species table serve as user and foe, so the table must hold at
  // least two.
  const std::int32_t first = database.species.begin()->first;
  const std::int32_t second = std::next(database.species.begin())->first;
  std::vector<std::string> failures;
  for (const std::string_view key : gen4::testing::kMoveKeys) {
    const gen4::MoveData* row = gen4::findMoveData(key);
    const std::string id(key);
    // A key needs both a data row and an entry in the loaded database; one that lacks either is
    // passed over and not reported.
    if (row == nullptr || !database.moves.contains(id)) {
      continue;
    }
    // Four seeds give chance-based branches more ways to run, and each seed gets new battlers and
    // a new state so that nothing carries over.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      Zevuduz user = sweepBattler(database, first, id);
      Zevuduz foe = sweepBattler(database, second, "tackle");
      BattleState state;
      state.running = true;
      MersenneRandom random(seed);
      AttackExecutionCallbacks callbacks;
      // There is no party in this test, so the callback answers with an empty message list.
      callbacks.cureParty = [](PartyCureKind) { return BattleMessages{}; };
      try {
        // The same user attacks in both passes and only the side flag changes. The second pass
        // starts from the HP, statuses and battle state that the first one left.
        for (bool side : {true, false}) {
          executeAttack(database, user, foe, 0, random, state, side, callbacks, std::nullopt,
                        AttackExecutionMode::Normal);
        }
      } catch (const std::exception& error) {
        // The failure is noted and the remaining seeds of this move are skipped, but the sweep
        // goes on, so one run names every move that throws.
        failures.push_back(id + ": " + error.what());
        break;
      }
    }
  }
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

// Statuses, after-hit effects, healing and two-turn moves in turns; the same seed gives the same battle.
struct SweepReplay {
  std::vector<std::string> outputs;
  Zevuduz player;
  Zevuduz foe;
};

// Everything that could vary is built inside from the seed, so two calls share nothing but the
// database.
SweepReplay replaySeededBattle(std::uint32_t seed) {
  const Database& database = test::shippedWorld();
  const std::int32_t first = database.species.begin()->first;
  const std::int32_t second = std::next(database.species.begin())->first;
  SweepReplay replay;
  replay.player = sweepBattler(database, first, "tri_attack");
  replay.foe = sweepBattler(database, second, "confuse_ray");
  for (const char* move : {"toxic", "absorb", "solarbeam"}) {
    replay.player.moves.push_back(ZevuduzMove{move, 10, 0, std::nullopt});
  }
  // Tackle from sweepBattler is cut off here, leaving the foe with Confuse Ray and the four moves
  // added next.
  replay.foe.moves.resize(1);
  for (const char* move : {"wrap", "pain_split", "stockpile", "hypnosis"}) {
    replay.foe.moves.push_back(ZevuduzMove{move, 10, 0, std::nullopt});
  }
  BattleState state;
  state.running = true;
  MersenneRandom random(seed);
  AttackExecutionCallbacks callbacks;
  // The lambda refers to the local replay, so these callbacks must not be used after this function
  // ends.
  callbacks.narrateResult = [&replay](const AttackResult& result) {
    std::string line = result.move + (result.failed ? " failed" : "") + " " + std::to_string(result.damage);
    for (const BattleMessageEvent& event : result.messages) {
      line += " " + event.key;
    }
    replay.outputs.push_back(line);
  };
  // Slots follow the round number and not the random source. Both sides have five moves, so round
  // 6 uses slot 1, and a battle that lasts all 12 rounds uses each slot at least twice.
  for (std::uint64_t round = 0; round < 12 && replay.player.hp > 0 && replay.foe.hp > 0; ++round) {
    executeAttack(database, replay.player, replay.foe, round % replay.player.moves.size(), random, state, true,
                  callbacks, std::nullopt, AttackExecutionMode::Normal);
    // A foe knocked out by the player's move must not answer in the same round.
    if (replay.foe.hp > 0) {
      executeAttack(database, replay.foe, replay.player, round % replay.foe.moves.size(), random, state, false,
                    callbacks, std::nullopt, AttackExecutionMode::Normal);
    }
  }
  return replay;
}

TEST(MoveSweep, ASeededBattleOfStatusAndHealingMovesReplaysTheSame) {
  for (std::uint32_t seed : {3U, 17U}) {
    const SweepReplay once = replaySeededBattle(seed);
    const SweepReplay again = replaySeededBattle(seed);
    // Two empty logs would compare equal, so this makes sure that the comparison has something to
    // compare.
    EXPECT_FALSE(once.outputs.empty());
    EXPECT_EQ(once.outputs, again.outputs);
    EXPECT_EQ(once.player, again.player);
    EXPECT_EQ(once.foe, again.foe);
  }
}

}  // namespace
}  // namespace yorl
