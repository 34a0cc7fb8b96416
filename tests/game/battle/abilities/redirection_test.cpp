// Magic Coat and Snatch acting on the foe's move inside the engine.
#include <gtest/gtest.h>

#include <array>

#include "content/gen4/tables.h"
#include "game/base/mersenne_random.h"
#include "game/battle/attack_engine_support.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::expectError;

// Runs one of the player's moves through executeAttack and changes the battle in place. The
// generator is local with a fixed seed, so each call starts from the same draws and a test can
// only differ by the battle it set up.
AttackExecution playerMove(EngineBattle& battle, std::uint64_t slot = 0) {
  MersenneRandom random(7);
  return executeAttack(battle.database, battle.player, battle.foe, slot, random, battle.state, true,
                       battle.recorder.callbacks(), std::nullopt, AttackExecutionMode::Normal);
}

// Copies at most the first count message keys. A result with fewer messages gives a shorter list,
// so a comparison fails normally instead of reading past the end.
std::vector<std::string> leadingKeys(const AttackResult& result, std::size_t count) {
  std::vector<std::string> keys;
  for (std::size_t index = 0; index < std::min(count, result.messages.size()); ++index) {
    keys.push_back(result.messages[index].key);
  }
  return keys;
}

TEST(Redirection, MagicCoatReflectsTheMoveAtItsUser) {
  EngineBattle battle({"thunder_wave"}, {"magic_coat"});
  battle.state.speedOrderSecond = 1;
  battle.foe.magicCoat = true;
  const AttackExecution execution = playerMove(battle);
  // One bounce swaps the sides: the foe now counts as the user and the player as the target.
  EXPECT_FALSE(execution.userSide);
  EXPECT_TRUE(execution.targetSide);
  // The coat is spent by the bounce.
  EXPECT_FALSE(battle.foe.magicCoat);
  ASSERT_FALSE(execution.results.empty());
  EXPECT_EQ(leadingKeys(execution.results[0], 1), std::vector<std::string>{"battle.effect.reflected"});
  EXPECT_EQ(battle.foe.lastMove, "thunder_wave");
}

TEST(Redirection, AReflectedMoveLeavesTheHitRecordsAndTheLastUsedMoveAlone) {
  EngineBattle battle({"thunder_wave"}, {"magic_coat"});
  battle.state.speedOrderSecond = 1;
  battle.foe.magicCoat = true;
  // Both records start with names other than thunder_wave, so an overwrite by the reflected move
  // would show. Only the foe's lastMove is expected to take the new name.
  battle.player.lastHitMove = "tackle";
  battle.foe.lastUsedMove = "magic_coat";
  playerMove(battle);
  EXPECT_EQ(battle.player.lastHitMove, "tackle");
  EXPECT_EQ(battle.foe.lastUsedMove, "magic_coat");
  EXPECT_EQ(battle.foe.lastMove, "thunder_wave");
}

TEST(Redirection, BothCoatsBounceOnceEachAndNoMore) {
  EngineBattle battle({"thunder_wave"}, {"magic_coat"});
  battle.state.speedOrderSecond = 0;
  battle.player.magicCoat = true;
  battle.foe.magicCoat = true;
  const AttackExecution execution = playerMove(battle);
  // Two bounces bring the move home: the user side goes from player to foe and back to player.
  // Each bounce clears one coat, so nothing is left for a third, and both messages land in the
  // same result.
  EXPECT_TRUE(execution.userSide);
  EXPECT_FALSE(battle.player.magicCoat);
  EXPECT_FALSE(battle.foe.magicCoat);
  EXPECT_EQ(leadingKeys(execution.results[0], 2),
            (std::vector<std::string>{"battle.effect.reflected", "battle.effect.reflected"}));
}

TEST(Redirection, SnatchTakesASelfMove) {
  EngineBattle battle({"swords_dance"}, {"snatch"});
  battle.state.speedOrderSecond = 0;
  battle.foe.snatch = true;
  const AttackExecution execution = playerMove(battle);
  // The foe becomes the user of the player's swords_dance, and its snatch flag is used up.
  EXPECT_FALSE(execution.userSide);
  EXPECT_FALSE(battle.foe.snatch);
  EXPECT_EQ(leadingKeys(execution.results[0], 1), std::vector<std::string>{"battle.effect.snatched"});
}

TEST(Redirection, NoneAgainstAFaintedFoeOrWithoutTheSpeedOrder) {
  EngineBattle fainted({"thunder_wave"}, {"magic_coat"});
  fainted.state.speedOrderSecond = 1;
  fainted.foe.magicCoat = true;
  fainted.foe.hp = 0;
  EXPECT_TRUE(playerMove(fainted).userSide);
  // With the foe at 0 HP the coat is not even consumed.
  EXPECT_TRUE(fainted.foe.magicCoat);

  // Same setup with a standing foe, but speedOrderSecond is left unset: a waiting coat then makes
  // the call throw instead of guessing an order.
  EngineBattle unordered({"thunder_wave"}, {"magic_coat"});
  unordered.foe.magicCoat = true;
  expectError<std::invalid_argument>([&] { playerMove(unordered); }, "Redirection requires controller speed snapshot");
}

TEST(Redirection, PressureMakesTheReflectingSidePayOneMorePp) {
  // The extra cost stops at zero: 10 becomes 9, while 0 stays 0 rather than going to -1.
  for (const std::int32_t pp : {10, 0}) {
    EngineBattle battle({"thunder_wave"}, {"magic_coat"});
    battle.state.speedOrderSecond = 1;
    battle.player.abilityOverride = 46;
    battle.foe.magicCoat = true;
    battle.foe.moves[0].pp = pp;
    // These two entries tell the engine which slot side 1 selected, and so which move pays. The
    // unselected battle below sets neither, and the call throws.
    battle.state.calling.committed[1] = gen4::CommittedAction{1, 277, false};
    battle.state.committedSlot[1] = 0;
    playerMove(battle);
    EXPECT_EQ(battle.foe.moves[0].pp, std::max(pp - 1, 0));
  }
  EngineBattle unselected({"thunder_wave"}, {"magic_coat"});
  unselected.state.speedOrderSecond = 1;
  unselected.player.abilityOverride = 46;
  unselected.foe.magicCoat = true;
  expectError<std::invalid_argument>([&] { playerMove(unselected); }, "Redirection Pressure requires selected slot");
}

// A move that Magic Coat sent back is recorded for the reflecting side by the redirection itself; the attack's own
// record stays silent, so Mirror Move finds nothing to copy and the battle's last move stays the reflection.
TEST(Redirection, AReflectedMoveLeavesTheCallingHistoryToTheReflection) {
  const std::int32_t thunderWave = gen4::findMoveData("thunder_wave")->number;
  // The baseline without a coat: the same move fills entry 6, which the reflected case must leave
  // at 0.
  EngineBattle plain({"thunder_wave"}, {"magic_coat"});
  plain.state.speedOrderSecond = 1;
  playerMove(plain);
  const std::array<std::int32_t, 11>& used = plain.state.calling.history.entries;
  EXPECT_EQ(used[0], thunderWave);
  EXPECT_EQ(used[6], thunderWave) << "the foe may copy the move with Mirror Move";

  EngineBattle reflected({"thunder_wave"}, {"magic_coat"});
  reflected.state.speedOrderSecond = 1;
  reflected.foe.magicCoat = true;
  playerMove(reflected);
  // A reference into the battle's own state, not a copy.
  const std::array<std::int32_t, 11>& history = reflected.state.calling.history.entries;
  EXPECT_EQ(history[0], thunderWave) << "the reflection is the battle's last move";
  EXPECT_EQ(history[3], thunderWave);
  EXPECT_EQ(history[6], 0) << "the foe finds nothing to copy with Mirror Move";
  EXPECT_EQ(history[10], 0) << "nor does it name a calling move aimed at the foe";
}

}  // namespace
}  // namespace yorl
