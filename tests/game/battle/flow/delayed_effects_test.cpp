// Future hits, Perish Song, healing sacrifices, Uproar and the Heal Block move list.
#include <gtest/gtest.h>

#include "content/gen4/move_effect_rules.h"
#include "game/battle/flow/delayed_effects.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Calls the delayed-effect functions directly on small queues, battlers and flags, with no battle
// running. The functions change the object passed to them, and a test often keeps using the same
// object, so its assertions depend on the calls before them. Refusals are checked through
// expectError, by exception type and message.
TEST(DelayedEffects, KindsAndHealBlockMoves) {
  EXPECT_EQ(delayedEffectKind("BATTLE_EFFECT_HIT_IN_3_TURNS"), 1);
  EXPECT_EQ(delayedEffectKind("BATTLE_EFFECT_ALL_FAINT_3_TURNS"), 2);
  EXPECT_EQ(delayedEffectKind("BATTLE_EFFECT_FAINT_AND_FULL_HEAL_NEXT_MON"), 3);
  EXPECT_EQ(delayedEffectKind("BATTLE_EFFECT_FAINT_FULL_RESTORE_NEXT_MON"), 4);
  EXPECT_EQ(delayedEffectKind("BATTLE_EFFECT_HIT"), 0);
  for (const std::int32_t move : {105, 135, 156, 208, 234, 235, 236, 256, 273, 303, 355, 361, 456, 461}) {
    EXPECT_TRUE(isHealBlockMove(move)) << move;
  }
  // 230 and 237 lie close to the accepted 234 to 236, so a careless range check would let them in.
  EXPECT_FALSE(isHealBlockMove(230));
  EXPECT_FALSE(isHealBlockMove(237));
}

TEST(DelayedEffects, FutureHitQueue) {
  FutureHitQueue queue;
  EXPECT_TRUE(scheduleFutureHit(queue, 248, 0, 50));
  EXPECT_EQ(queue, (FutureHitQueue{3, 248, 0, 50}));
  // A queue holds one hit. The second call returns false and leaves the first hit as it was,
  // instead of replacing it or restarting its count.
  EXPECT_FALSE(scheduleFutureHit(queue, 353, 1, 70));
  EXPECT_EQ(queue, (FutureHitQueue{3, 248, 0, 50}));
  // Slot state 1 freezes the count, so turns stays 3; state 0 counts down.
  EXPECT_EQ(advanceFutureHit(queue, 1), std::nullopt);
  EXPECT_EQ(queue.turns, 3);
  EXPECT_EQ(advanceFutureHit(queue, 0), std::nullopt);
  EXPECT_EQ(advanceFutureHit(queue, 0), std::nullopt);
  // Three calls in state 0 take turns from 3 to 0. The last one hands out the stored hit and
  // resets the queue, so a further call finds nothing.
  EXPECT_EQ(advanceFutureHit(queue, 0), (FutureHit{248, 0, 50}));
  EXPECT_EQ(queue, FutureHitQueue{});
  EXPECT_EQ(advanceFutureHit(queue, 0), std::nullopt);

  FutureHitQueue lastTurn{1, 248, 0, 50};
  // State 2 still uses up the turn, but the hit that falls due is dropped: no value comes back and
  // the queue is empty.
  EXPECT_EQ(advanceFutureHit(lastTurn, 2), std::nullopt);
  EXPECT_EQ(lastTurn, FutureHitQueue{});

  // Each queue breaks one rule: more than 3 turns, a move that is no future hit, a source slot
  // other than 0 or 1, and zero damage.
  for (FutureHitQueue bad : {FutureHitQueue{4, 248, 0, 50}, FutureHitQueue{2, 1, 0, 50}, FutureHitQueue{2, 248, 2, 50},
                             FutureHitQueue{2, 248, 0, 0}}) {
    expectError<std::invalid_argument>([&] { advanceFutureHit(bad, 0); }, "invalid future-hit queue");
  }
  FutureHitQueue empty;
  expectError<std::invalid_argument>([&] { scheduleFutureHit(empty, 248, 0, 0); }, "invalid future-hit queue");
  // An empty queue is turns 0, move 0, source -1 and damage 0. Each entry departs from that in one
  // field, so leftovers under a zero count are reported, not overwritten.
  for (FutureHitQueue bad : {FutureHitQueue{0, 248, -1, 0}, FutureHitQueue{0, 0, 0, 0}, FutureHitQueue{0, 0, -1, 5}}) {
    expectError<std::invalid_argument>([&] { scheduleFutureHit(bad, 248, 0, 5); },
                                       "inactive future-hit queue contains data");
  }
  expectError<std::invalid_argument>([&] { advanceFutureHit(queue, 3); }, "invalid delayed slot state");
}

TEST(DelayedEffects, PerishSongCountsDownToTheFaint) {
  Zevuduz battler;
  EXPECT_EQ(startPerishSong(battler, false, false), 2);
  EXPECT_EQ(startPerishSong(battler, true, true), 3);
  EXPECT_EQ(startPerishSong(battler, true, false), 0);
  // The third argument blocked the song with 3 while none was running. Now that one runs, the same
  // call gives 1, so the running song is checked first.
  EXPECT_EQ(startPerishSong(battler, true, true), 1);
  EXPECT_EQ(perishCountdown(battler, 1), std::nullopt);
  // The count is reported before it is lowered, so a song started at 3 takes four calls, 3, 2, 1
  // and 0, and the faint comes with 0.
  EXPECT_EQ(perishCountdown(battler, 0), (PerishCount{3, false}));
  EXPECT_EQ(perishCountdown(battler, 0), (PerishCount{2, false}));
  EXPECT_EQ(perishCountdown(battler, 0), (PerishCount{1, false}));
  EXPECT_EQ(perishCountdown(battler, 0), (PerishCount{0, true}));
  EXPECT_FALSE(battler.perishSong);
  EXPECT_EQ(perishCountdown(battler, 0), std::nullopt);
  // A count without its perishSong flag is refused, as is a count above the starting 3.
  battler.perishCount = 2;
  expectError<std::invalid_argument>([&] { perishCountdown(battler, 0); }, "invalid perish state");
  battler.perishSong = true;
  battler.perishCount = 4;
  expectError<std::invalid_argument>([&] { startPerishSong(battler, true, false); }, "invalid perish state");
  battler.perishCount = 1;
  expectError<std::invalid_argument>([&] { perishCountdown(battler, 5); }, "invalid delayed slot state");
}

TEST(DelayedEffects, HealingSacrifices) {
  // This call fails two conditions at once, which fixes their order: the false second argument
  // gives 1 before the true third can give 2. The next call likewise puts 2 before 3.
  EXPECT_EQ(healingSacrificeCheck(3, false, true, false), 1);
  EXPECT_EQ(healingSacrificeCheck(3, true, true, false), 2);
  EXPECT_EQ(healingSacrificeCheck(4, true, false, false), 3);
  EXPECT_EQ(healingSacrificeCheck(4, true, false, true), 0);
  expectError<std::invalid_argument>([] { healingSacrificeCheck(2, true, false, true); },
                                     "not a healing-sacrifice program");
  EXPECT_EQ(healingSacrificeEffect(3, 100, 100, false, true), (HealingSacrificeEffect{0, true, false, 0}));
  // The heal is the missing HP, 100 - 40 = 60; at full HP above it is 0 while the result code
  // stays 0.
  EXPECT_EQ(healingSacrificeEffect(3, 40, 100, false, true), (HealingSacrificeEffect{0, true, false, 60}));
  EXPECT_EQ(healingSacrificeEffect(4, 40, 100, true, true), (HealingSacrificeEffect{0, true, true, 0}));
  EXPECT_EQ(healingSacrificeEffect(4, 0, 100, false, true), (HealingSacrificeEffect{1, false, false, 0}));
  EXPECT_EQ(healingSacrificeEffect(4, 0, 100, false, false), (HealingSacrificeEffect{2, false, false, 0}));
  expectError<std::invalid_argument>([] { healingSacrificeEffect(5, 1, 1, false, false); },
                                     "not a healing-sacrifice program");
  // HP below zero, HP above the maximum and a maximum of zero are refused. The captures are
  // written as hp = hp because C++17 lambdas can't capture structured bindings by name.
  for (const auto& [hp, maxHp] : std::vector<std::pair<std::int32_t, std::int32_t>>{{-1, 10}, {11, 10}, {0, 0}}) {
    expectError<std::invalid_argument>([hp = hp, maxHp = maxHp] { healingSacrificeEffect(3, hp, maxHp, false, false); },
                                       "invalid healing-sacrifice recipient HP");
  }
}

TEST(DelayedEffects, Uproar) {
  EXPECT_TRUE(uproarPreventsSleep(0, {false, true}));
  EXPECT_TRUE(uproarPreventsSleep(0, {true, false}));
  EXPECT_FALSE(uproarPreventsSleep(0, {false, false}));
  // Ability 43 lets its holder sleep even with both flags set.
  EXPECT_FALSE(uproarPreventsSleep(43, {true, true}));
  expectError<std::invalid_argument>([] { uproarPreventsSleep(2, {true, true}); }, "Invalid Uproar target ability");
  Zevuduz battler;
  battler.uproarTurns = 2;
  battler.uproarMove = "uproar";
  UproarFlags flags{true, true};
  // Ending an uproar clears the battler's turns and move together, and only the flag of the given
  // side; the other side's uproar goes on.
  EXPECT_EQ(endUproar(battler, flags, 1), 1);
  EXPECT_EQ(battler.uproarTurns, 0);
  EXPECT_TRUE(battler.uproarMove.empty());
  EXPECT_EQ(flags, (UproarFlags{true, false}));
  expectError<std::invalid_argument>([&] { endUproar(battler, flags, 2); }, "Invalid Uproar source side");
}

}  // namespace
}  // namespace yorl
