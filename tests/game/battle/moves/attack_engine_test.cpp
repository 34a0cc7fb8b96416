// The attack flow: callbacks and draws in order, PP and Pressure, selection blocks, targets, hits and the end.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Runs whole attacks through EngineBattle.playerAttacks and checks damage, PP, callbacks and the
// order of random draws. A single hit takes its critical draw (0 to 15), its damage roll (85 to
// 100) and then its accuracy draw (1 to 100), and the scripted lists follow that order. When the
// attack goes through, the recorder sees context, choice, snapshot and one narrate for the hit;
// attacks that end early show a shorter list, which tells how far the flow got. Results come back
// in an AttackExecution, while HP, PP and flags change on the battle's own player and foe.
TEST(AttackEngine, DamagingHitDrawsCriticalRollAccuracyAndNarratesOnce) {
  EngineBattle battle({"tackle"}, {"tackle"});
  const std::int32_t before = battle.foe.hp;
  ScriptedRandom random(plainHit());
  const AttackExecution execution = battle.playerAttacks(random);
  ASSERT_EQ(execution.results.size(), 1U);
  const AttackResult& result = execution.results[0];
  EXPECT_EQ(execution.executedMove, "tackle");
  EXPECT_EQ(result.hitKind, 1);
  EXPECT_GT(result.damage, 0);
  EXPECT_EQ(result.hpLost, before - battle.foe.hp);
  EXPECT_EQ(result.damage, result.hpLost);
  EXPECT_TRUE(result.landed);
  EXPECT_TRUE(result.dealtDamage);
  EXPECT_EQ(battle.player.moves[0].pp, 9);
  EXPECT_EQ(battle.recorder.calls, (std::vector<std::string>{"context", "choice", "snapshot", "narrate"}));
  EXPECT_EQ(battle.recorder.narrated[0].hpLost, result.hpLost);
  EXPECT_EQ(battle.foe.physicalDamageTaken, result.damage);
  EXPECT_EQ(battle.player.lastUsedMove, "tackle");
  EXPECT_EQ(battle.foe.lastHitMove, "tackle");
}

TEST(AttackEngine, RollAndCriticalHitChangeTheDamage) {
  EngineBattle low({"tackle"}, {"tackle"});
  ScriptedRandom lowRandom(plainHit(85));
  const std::int32_t lowDamage = low.playerAttacks(lowRandom).results[0].damage;
  EngineBattle high({"tackle"}, {"tackle"});
  ScriptedRandom highRandom(plainHit(100));
  const std::int32_t highDamage = high.playerAttacks(highRandom).results[0].damage;
  EngineBattle critical({"tackle"}, {"tackle"});
  // The critical draw of 0 makes the hit critical. The roll is 100 as in the high battle, so the
  // larger damage comes from the critical hit.
  ScriptedRandom criticalRandom({{0, 15, 0}, {85, 100, 100}, {1, 100, 1}});
  const AttackResult criticalResult = critical.playerAttacks(criticalRandom).results[0];
  EXPECT_LT(lowDamage, highDamage);
  EXPECT_TRUE(criticalResult.critical);
  EXPECT_GT(criticalResult.damage, highDamage);
}

TEST(AttackEngine, AccuracyDrawDecidesAMissAndNeverMissingMovesDrawNone) {
  EngineBattle miss({"tackle"}, {"tackle"});
  const std::int32_t before = miss.foe.hp;
  // The miss is decided after the damage roll, so both earlier draws are still taken. Missing is
  // not failing: landed is false, failed is false as well, and no message is added.
  ScriptedRandom missRandom({{0, 15, 1}, {85, 100, 100}, {1, 100, 96}});
  const AttackExecution missed = miss.playerAttacks(missRandom);
  EXPECT_FALSE(missed.results[0].landed);
  EXPECT_FALSE(missed.results[0].failed);
  EXPECT_TRUE(missed.results[0].messages.empty());
  EXPECT_EQ(miss.foe.hp, before);

  EngineBattle sure({"swift"}, {"tackle"});
  ScriptedRandom sureRandom({{0, 15, 1}, {85, 100, 100}});
  EXPECT_EQ(sure.playerAttacks(sureRandom).results[0].hitKind, 1);
}

TEST(AttackEngine, FogOfTheBattleLowersTheHitChance) {
  struct Case {
    const char* name;
    bool fog;
    bool foeCloudNine;
    std::int32_t draw;
    bool landed;
  };
  // False Swipe has accuracy 100; fog leaves it 60.
  const std::vector<Case> cases = {
      {"fog hits on 60", true, false, 60, true},
      {"fog misses on 61", true, false, 61, false},
      {"clear field hits on 100", false, false, 100, true},
      {"Cloud Nine lifts the fog", true, true, 100, true},
  };
  // A draw hits when it is not above the chance, so 60 and 61 sit on either side of the fog limit.
  // A draw of 100 can land only if fog is not counted.
  for (const Case& c : cases) {
    EngineBattle battle({"false_swipe"}, {"tackle"});
    battle.state.fog = c.fog;
    if (c.foeCloudNine) battle.foe.abilityOverride = 13;
    const std::int32_t before = battle.foe.hp;
    ScriptedRandom random({{0, 15, 1}, {85, 100, 100}, {1, 100, c.draw}});
    EXPECT_EQ(battle.playerAttacks(random).results[0].landed, c.landed) << c.name;
    EXPECT_EQ(battle.foe.hp < before, c.landed) << c.name;
  }
}

TEST(AttackEngine, TriAttackDrawsItsStatusFirstEvenWhenItMisses) {
  EngineBattle battle({"tri_attack"}, {"tackle"});
  // Lowers the chance below 100, so the final draw of 100 misses. The 3 to 5 status draw comes
  // first and is spent although the move misses.
  battle.foe.stages[6] = 1;
  ScriptedRandom random({{3, 5, 4}, {0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  EXPECT_FALSE(battle.playerAttacks(random).results[0].landed);
}

TEST(AttackEngine, FixedDamageMovesCannotCriticalHitAndDrawOnlyAccuracy) {
  EngineBattle battle({"sonicboom"}, {"tackle"});
  const std::int32_t before = battle.foe.hp;
  // An accuracy draw is the whole script: the damage is a fixed 20, with no critical draw and no
  // roll.
  ScriptedRandom random({{1, 100, 1}});
  const AttackResult result = battle.playerAttacks(random).results[0];
  EXPECT_EQ(result.damage, 20);
  EXPECT_EQ(battle.foe.hp, before - 20);
  EXPECT_TRUE(result.noEffectivenessText);
}

TEST(AttackEngine, PpAndPressure) {
  struct Case {
    const char* move;
    std::int32_t pp;
    bool pressure;
    bool foeFainted;
    std::int32_t expected;
  };
  // Pressure makes Tackle cost 2 PP instead of 1, and the count stops at 0: 1 PP does not become
  // -1. Imprison pays the extra point and Swords Dance does not, so the cost depends on the move
  // as well as on the foe's ability.
  const std::vector<Case> cases = {
      {"tackle", 1, true, false, 0},    {"tackle", 10, true, false, 8},       {"tackle", 10, false, false, 9},
      {"imprison", 10, true, false, 8}, {"swords_dance", 10, true, false, 9}, {"swords_dance", 10, true, true, 9},
  };
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.moves[0].pp = c.pp;
    if (c.pressure) {
      battle.foe.abilityOverride = 46;
    }
    if (c.foeFainted) {
      battle.foe.hp = 0;
    }
    std::vector<ScriptedDraw> draws;
    if (std::string(c.move) == "tackle" && !c.foeFainted) {
      draws = plainHit();
    }
    ScriptedRandom random(draws);
    battle.playerAttacks(random);
    EXPECT_EQ(battle.player.moves[0].pp, c.expected) << c.move;
  }
}

TEST(AttackEngine, ContinuingMovesSpendNoPp) {
  EngineBattle charging({"solarbeam"}, {"tackle"});
  charging.player.chargingMove = "solarbeam";
  ScriptedRandom random(plainHit());
  charging.playerAttacks(random);
  EXPECT_EQ(charging.player.moves[0].pp, 10);

  EngineBattle struggling({"tackle"}, {"tackle"});
  struggling.player.moves[0].pp = 0;
  ScriptedRandom struggleRandom({{0, 15, 1}, {85, 100, 100}});
  // Slot 7 does not exist, yet nothing throws: with no PP left in any slot the engine turns to
  // Struggle whatever the slot number. Struggle draws no accuracy.
  const AttackExecution execution = struggling.playerAttacks(struggleRandom, 7);
  EXPECT_EQ(execution.executedMove, "struggle");
  EXPECT_EQ(execution.results[0].hitKind, 1);
  EXPECT_EQ(struggling.player.moves[0].pp, 0);
}

TEST(AttackEngine, NoPpLeftEndsAfterOneNarratedResultWithoutContext) {
  // Swift still has PP, so the engine reports the empty slot instead of turning to Struggle.
  // Destiny Bond and Grudge end even so.
  EngineBattle battle({"tackle", "swift"}, {"tackle"});
  battle.player.moves[0].pp = 0;
  battle.player.destinyBond = true;
  battle.player.grudge = true;
  ScriptedRandom random({});
  const AttackExecution execution = battle.playerAttacks(random, 0, false);
  ASSERT_EQ(execution.results.size(), 1U);
  EXPECT_EQ(execution.results[0].messages[0].key, "battle.effect.no_pp");
  EXPECT_EQ(battle.recorder.calls, (std::vector<std::string>{"narrate"}));
  EXPECT_FALSE(battle.player.destinyBond);
  EXPECT_FALSE(battle.player.grudge);
}

TEST(AttackEngine, DisableBlocksTheSelectionTauntOnlyStatusMoves) {
  EngineBattle disabled({"tackle"}, {"tackle"});
  disabled.player.disabledMove = "tackle";
  disabled.player.disableTurns = 3;
  ScriptedRandom random({});
  const AttackExecution blocked = disabled.playerAttacks(random);
  ASSERT_EQ(blocked.results.size(), 1U);
  EXPECT_FALSE(blocked.results[0].announced);
  EXPECT_EQ(blocked.results[0].messages[0].key, "battle.effect.selection_block");
  EXPECT_EQ(disabled.player.moves[0].pp, 10);
  EXPECT_EQ(disabled.recorder.calls, (std::vector<std::string>{"narrate"}));

  EngineBattle taunted({"tackle"}, {"tackle"});
  taunted.player.tauntTurns = 3;
  ScriptedRandom tauntRandom(plainHit());
  EXPECT_EQ(taunted.playerAttacks(tauntRandom).results[0].hitKind, 1);
}

TEST(AttackEngine, FrontErrors) {
  EngineBattle battle({"tackle"}, {"tackle"});
  ScriptedRandom random({});
  testing::expectError<std::invalid_argument>(
      [&] { battle.playerAttacks(random, 0, std::nullopt, static_cast<AttackExecutionMode>(2)); },
      "Invalid attack execution mode");
  // The creature knows one move and it has PP left, so slot 3 is out of range; compare slot 7 in
  // the Struggle case.
  testing::expectError<std::out_of_range>([&] { battle.playerAttacks(random, 3); }, "Move slot");
  testing::expectError<std::invalid_argument>(
      [&] { battle.playerAttacks(random, 0, std::nullopt, AttackExecutionMode::PursuitIntercept); },
      "Non-Pursuit intercept");
}

TEST(AttackEngine, FaintedFoeGivesNoTargetWithoutFailing) {
  EngineBattle battle({"tackle"}, {"tackle"});
  battle.foe.hp = 0;
  ScriptedRandom random({});
  const AttackExecution execution = battle.playerAttacks(random);
  ASSERT_EQ(execution.results.size(), 1U);
  EXPECT_EQ(execution.results[0].messages[0].key, "battle.effect.no_target");
  EXPECT_FALSE(execution.results[0].failed);
  // Having no target is not a failure, and the move is not remembered as used. The snapshot entry
  // is missing below, since the flow stops before the hits.
  EXPECT_TRUE(battle.player.lastUsedMove.empty());
  EXPECT_EQ(battle.recorder.calls, (std::vector<std::string>{"context", "choice", "narrate"}));
}

TEST(AttackEngine, MultiHitCountComesFromScriptedDraws) {
  struct Case {
    std::vector<ScriptedDraw> count;
    std::int32_t hits;
  };
  // In these cases the hit count is 2 plus the last draw. A first draw of 0 or 1 settles it at 2
  // or 3; a 2 or 3 calls for a second draw, which gives 4 or 5 here.
  const std::vector<Case> cases = {
      {{{0, 3, 0}}, 2}, {{{0, 3, 1}}, 3}, {{{0, 3, 2}, {0, 3, 2}}, 4}, {{{0, 3, 3}, {0, 3, 3}}, 5}};
  for (const Case& c : cases) {
    EngineBattle battle({"double_slap"}, {"tackle"});
    std::vector<ScriptedDraw> draws = c.count;
    for (std::int32_t hit = 0; hit < c.hits; ++hit) {
      draws.push_back({0, 15, 1});
      draws.push_back({85, 100, 85});
      // Accuracy is drawn once, after the critical draw and roll of the first hit; later hits draw
      // just those two.
      if (hit == 0) {
        draws.push_back({1, 100, 1});
      }
    }
    ScriptedRandom random(draws);
    const AttackExecution execution = battle.playerAttacks(random);
    EXPECT_EQ(execution.hitCount, c.hits);
    EXPECT_EQ(execution.results.size(), static_cast<std::size_t>(c.hits));
    EXPECT_EQ(battle.recorder.narrated.size(), static_cast<std::size_t>(c.hits));
  }
}

TEST(AttackEngine, HitsStopWhenTheTargetFaints) {
  EngineBattle battle({"double_kick"}, {"tackle"});
  battle.foe.hp = 1;
  ScriptedRandom random({{0, 15, 1}, {85, 100, 85}, {1, 100, 1}});
  const AttackExecution execution = battle.playerAttacks(random);
  // hitCount keeps the planned 2, while results holds the one hit that took place. Do not use
  // hitCount as the size of results.
  EXPECT_EQ(execution.hitCount, 2);
  EXPECT_EQ(execution.results.size(), 1U);
  EXPECT_EQ(battle.foe.hp, 0);
}

TEST(AttackEngine, DestinyBondTakesTheUserDownAfterADirectKnockOut) {
  EngineBattle battle({"tackle"}, {"tackle"});
  battle.foe.hp = 1;
  battle.foe.destinyBond = true;
  ScriptedRandom random(plainHit());
  const AttackExecution execution = battle.playerAttacks(random);
  EXPECT_TRUE(execution.destinyBondTriggered);
  EXPECT_EQ(battle.player.hp, 0);

  EngineBattle substitute({"tackle"}, {"tackle"});
  // The hit goes to the substitute, so the foe is not knocked out and its Destiny Bond does not
  // fire.
  substitute.foe.substituteHp = 1;
  substitute.foe.destinyBond = true;
  ScriptedRandom substituteRandom(plainHit());
  EXPECT_FALSE(substitute.playerAttacks(substituteRandom).destinyBondTriggered);
}

TEST(AttackEngine, GrudgeDrainsTheSelectedSlot) {
  EngineBattle battle({"swords_dance", "tackle"}, {"tackle"});
  battle.foe.hp = 1;
  battle.foe.grudge = true;
  ScriptedRandom random(plainHit());
  // Using slot 1 shows that Grudge empties the slot that was chosen: it drops from 10 to 0 while
  // slot 0 keeps its 10.
  const AttackExecution execution = battle.playerAttacks(random, 1);
  EXPECT_TRUE(execution.grudgeTriggered);
  EXPECT_EQ(execution.grudgeMove, "tackle");
  EXPECT_EQ(battle.player.moves[1].pp, 0);
  EXPECT_EQ(battle.player.moves[0].pp, 10);
}

TEST(AttackEngine, PursuitInterceptDoublesPowerSkipsAccuracyAndKeepsDestinyBond) {
  EngineBattle normal({"pursuit"}, {"tackle"});
  ScriptedRandom normalRandom(plainHit());
  const std::int32_t normalDamage = normal.playerAttacks(normalRandom).results[0].damage;
  EngineBattle intercept({"pursuit"}, {"tackle"});
  intercept.player.destinyBond = true;
  // The script holds just the critical draw and the roll, because an intercept takes no accuracy
  // draw.
  ScriptedRandom interceptRandom({{0, 15, 1}, {85, 100, 100}});
  const AttackResult result =
      intercept.playerAttacks(interceptRandom, 0, std::nullopt, AttackExecutionMode::PursuitIntercept).results[0];
  EXPECT_GT(result.damage, normalDamage);
  // An ordinary attempt clears the user's Destiny Bond, as the test without PP shows; an intercept
  // leaves it, and leaves the foe's lastHitMove empty too.
  EXPECT_TRUE(intercept.player.destinyBond);
  EXPECT_TRUE(intercept.foe.lastHitMove.empty());
}

TEST(AttackEngine, SameSeedSameDrawsSameState) {
  EngineBattle first({"tackle", "double_slap"}, {"tackle"});
  EngineBattle second({"tackle", "double_slap"}, {"tackle"});
  const std::vector<ScriptedDraw> draws = {{0, 3, 0},    {0, 15, 3}, {85, 100, 90},
                                           {1, 100, 40}, {0, 15, 5}, {85, 100, 91}};
  ScriptedRandom firstRandom(draws);
  ScriptedRandom secondRandom(draws);
  first.playerAttacks(firstRandom, 1);
  second.playerAttacks(secondRandom, 1);
  // Compares the whole creatures, so a compared field that came to depend on something other than
  // the draws could show up here.
  EXPECT_EQ(first.player, second.player);
  EXPECT_EQ(first.foe, second.foe);
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

// A content move the original table does not know is still blocked cleanly.
TEST(AttackEngine, BlockedMoveWithoutOriginalDataGetsTheBlockedResult) {
  testing::EngineBattle battle({"tackle"}, {"tackle"});
  Move custom = battle.database.moves.at("swords_dance");
  custom.identifier = "homemade_dance";
  // The record goes in under its new identifier and the slot is renamed to match, so the move can
  // be looked up by that name.
  battle.database.moves[custom.identifier] = custom;
  battle.player.moves[0].id = custom.identifier;
  // The copy of Swords Dance is still a status move, so Taunt blocks it. The PP stay at 10 and the
  // new identifier is still reported as the executed move.
  battle.player.tauntTurns = 2;
  battle.player.heldItem = "metronome";
  testing::ScriptedRandom random({});
  const AttackExecution execution = battle.playerAttacks(random);
  ASSERT_EQ(execution.results.size(), 1U);
  EXPECT_EQ(execution.results[0].messages[0].key, "battle.effect.selection_block");
  EXPECT_EQ(execution.executedMove, "homemade_dance");
  EXPECT_EQ(battle.player.moves[0].pp, 10);
}

}  // namespace
}  // namespace yorl
