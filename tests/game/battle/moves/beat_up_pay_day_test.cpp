// Beat Up strikers and damage through the rules and the engine; Pay Day coins, ledger and award.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

TEST(BeatUp, StrikersAreTheUserAndTheHealthyMembers) {
  // The second value is the level and the third the HP. Member 2 is left out for its last flag,
  // which the active member 0 carries as well and still strikes. Member 3 has no HP, and member 4
  // is kept out by its fourth value.
  const std::vector<BeatUpMember> party = {{1, 50, 10, false, true}, {4, 30, 20, false, false},
                                           {1, 20, 5, false, true},  {4, 10, 0, false, false},
                                           {1, 5, 1, true, false},   {0, 1, 0, false, false}};
  EXPECT_EQ(beatUpStrikers(party, 0), (std::vector<BeatUpStriker>{{0, 1, 50}, {1, 4, 30}}));
  // Slot 3 exists but has 0 HP, while slot 6 is one past the end of the six members; the two
  // mistakes are reported differently.
  expectError<std::invalid_argument>([&] { beatUpStrikers(party, 3); }, "Beat Up needs a living active Zevuduz");
  expectError<std::invalid_argument>([&] { beatUpStrikers(party, 6); }, "Invalid Beat Up party or active slot");
  expectError<std::invalid_argument>([] { beatUpStrikers({{1, 50, -1, false, false}}, 0); }, "Negative party HP");
  expectError<std::invalid_argument>([] { beatUpStrikers({{1, 101, 1, false, false}}, 0); }, "Invalid party level");
}

TEST(BeatUp, DamageFromBaseStats) {
  // Base Attack 49 against base Defense 49 at level 50: (49 x 22 x 10) / 49 / 50 + 2 = 6.
  const BeatUpStriker striker{0, 1, 50};
  EXPECT_EQ(beatUpDamage(striker, 1, 1, 0), 6);
  // The third argument multiplies the finished damage, 6 x 2.
  EXPECT_EQ(beatUpDamage(striker, 1, 2, 0), 12);
  // The last argument, 0 to 15, is taken off as a percentage: 6 x 85 / 100 is 5 after rounding
  // down. At level 1 the base is 2, and 2 x 85 / 100 leaves 1.
  EXPECT_EQ(beatUpDamage(striker, 1, 1, 15), 5);
  EXPECT_EQ(beatUpDamage(BeatUpStriker{0, 1, 1}, 1, 1, 15), 1);
  expectError<std::invalid_argument>([&] { beatUpDamage(striker, 1, 4, 0); }, "Invalid Beat Up hit context");
  expectError<std::invalid_argument>([&] { beatUpDamage(striker, 1, 1, 16); }, "Invalid Beat Up hit context");
}

TEST(BeatUp, EachStrikerHitsOnceThroughTheEngine) {
  testing::EngineBattle battle({"beat_up"}, {"tackle"});
  Move beatUp;
  beatUp.identifier = "beat_up";
  beatUp.power = 10;
  beatUp.accuracy = 100;
  beatUp.type = 15;
  battle.database.moves["beat_up"] = beatUp;
  std::vector<Zevuduz> party = {battle.player, testing::engineBattler(battle.database, 4, {"tackle"}),
                                testing::engineBattler(battle.database, 1, {"tackle"})};
  // A status keeps this member from striking, so three party members give two hits.
  party[2].status = 1;
  testing::CallbackRecorder recorder;
  AttackExecutionCallbacks callbacks = recorder.callbacks();
  // The span refers to the local vector without owning it, so the vector must outlive the attack
  // and must not be resized during it.
  callbacks.party = [&party] { return std::span<const Zevuduz>(party); };
  const std::int32_t before = battle.foe.hp;
  // Two draws from 0 to 15 for each striker, but a single draw from 1 to 100: the second hit does
  // not repeat it.
  testing::ScriptedRandom random({{0, 15, 1}, {0, 15, 0}, {1, 100, 1}, {0, 15, 1}, {0, 15, 0}});
  const AttackExecution execution = executeAttack(battle.database, battle.player, battle.foe, 0, random, battle.state,
                                                  true, callbacks, std::nullopt, AttackExecutionMode::Normal);
  EXPECT_EQ(execution.hitCount, 2);
  ASSERT_EQ(execution.results.size(), 2U);
  EXPECT_TRUE(execution.results[0].noEffectivenessText);
  // The foe loses exactly the sum of both hits, so no striker's damage is applied twice or lost.
  EXPECT_EQ(before - battle.foe.hp, execution.results[0].damage + execution.results[1].damage);
  EXPECT_EQ(recorder.narrated.size(), 2U);
}

TEST(BeatUp, WithoutAPartyItHasNoEffect) {
  testing::EngineBattle battle({"beat_up"}, {"tackle"});
  battle.database.moves["beat_up"] = testing::testMove("beat_up", 10);
  // No draws are scripted, since the move fails before it needs any.
  testing::ScriptedRandom random({});
  const AttackExecution execution = battle.playerAttacks(random);
  // The failed attempt still leaves one result, which carries the message for the player.
  EXPECT_EQ(execution.hitCount, 1);
  EXPECT_TRUE(execution.results[0].failed);
  EXPECT_EQ(execution.results[0].messages[0].key, "battle.effect.move_no_effect");
}

TEST(PayDay, CoinsLedgerAndAward) {
  // Five coins per level, here 5 x 100. The next two calls flip one flag each, and either change
  // brings the coins to 0.
  EXPECT_EQ(payDayCoins(100, true, false), 500);
  EXPECT_EQ(payDayCoins(100, true, true), 0);
  EXPECT_EQ(payDayCoins(100, false, false), 0);
  expectError<std::invalid_argument>([] { payDayCoins(0, true, false); }, "Invalid party level");
  EXPECT_EQ(addPayDayCoins(500, 500), 1000U);
  // The ledger refuses to pass its 32-bit limit and raises an error, while the award below is
  // capped: 40000 x 2 would be 80000 and becomes 65535.
  expectError<std::overflow_error>([] { addPayDayCoins(0xFFFFFFFFU, 1); }, "Pay Day ledger overflow");
  EXPECT_EQ(payDayAward(1000, 0, 0, 2), 2000U);
  EXPECT_EQ(payDayAward(40000, 0, 0, 2), 65535U);
  // An outcome or economy of 1 is valid but pays nothing; 6 and 3 in the calls further down lie
  // outside their ranges and are rejected.
  EXPECT_EQ(payDayAward(1000, 1, 0, 1), 0U);
  EXPECT_EQ(payDayAward(1000, 0, 1, 1), 0U);
  expectError<std::invalid_argument>([] { payDayAward(1, 0, 0, 3); }, "Invalid prize multiplier");
  expectError<std::invalid_argument>([] { payDayAward(1, 6, 0, 1); }, "Invalid reward outcome");
  expectError<std::invalid_argument>([] { payDayAward(1, 0, 3, 1); }, "Invalid reward economy");
  EXPECT_EQ(beatUpPayDayKind("BATTLE_EFFECT_BEAT_UP"), 1);
  EXPECT_EQ(beatUpPayDayKind("BATTLE_EFFECT_INCREASE_PRIZE_MONEY"), 2);
  // Any other effect name maps to 0 and is not an error, so the function can be asked about
  // ordinary moves too.
  EXPECT_EQ(beatUpPayDayKind("BATTLE_EFFECT_HIT"), 0);
}

}  // namespace
}  // namespace yorl
