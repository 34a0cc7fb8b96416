// The dispatcher's early programs: guards, team and field set-up, the move gates and power and type preparation.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Each test plants state in an EngineBattle, runs a move through the dispatcher and reads back the
// result and the battle's fields. This helper covers the default slot; other slots call
// playerAttacks directly. An empty result list is recorded as a failure, yet the test goes on, so
// a default AttackResult is returned because front() on an empty vector is undefined. Without
// draws the script is empty, which suits moves that need no random number.
AttackResult firstResult(EngineBattle& battle, std::vector<ScriptedDraw> draws = {}) {
  ScriptedRandom random(std::move(draws));
  AttackExecution execution = battle.playerAttacks(random);
  EXPECT_FALSE(execution.results.empty());
  return execution.results.empty() ? AttackResult{} : execution.results.front();
}

// A result without messages gives an empty key, so the comparison in the test fails with a
// readable difference instead of indexing past the end.
std::string firstKey(const AttackResult& result) { return result.messages.empty() ? "" : result.messages[0].key; }

TEST(GuardPrograms, SubstituteCostsAQuarterAndNeedsMoreHp) {
  EngineBattle battle({"substitute"}, {"tackle"});
  const std::int32_t cost = battle.maxHp(battle.player) / 4;
  // One point above the cost is the least HP that succeeds. With a maximum of 50 the cost is 12,
  // so 13 HP leaves 1.
  battle.player.hp = cost + 1;
  const AttackResult made = firstResult(battle);
  EXPECT_FALSE(made.failed);
  EXPECT_EQ(firstKey(made), "battle.effect.substitute_created");
  EXPECT_EQ(battle.player.hp, 1);
  EXPECT_EQ(battle.player.substituteHp, cost);

  // The same battle is used again, so the substitute still stands while only 1 HP is left. The key
  // shows that the standing substitute is reported before the lack of HP.
  const AttackResult again = firstResult(battle);
  EXPECT_TRUE(again.failed);
  EXPECT_EQ(firstKey(again), "battle.effect.substitute_present");

  EngineBattle weak({"substitute"}, {"tackle"});
  // HP equal to the cost is refused: the user must have strictly more, or paying would make it
  // faint.
  weak.player.hp = weak.maxHp(weak.player) / 4;
  const AttackResult refused = firstResult(weak);
  EXPECT_TRUE(refused.failed);
  EXPECT_TRUE(refused.noMoveCue);
  EXPECT_EQ(firstKey(refused), "battle.effect.substitute_hp");
  EXPECT_EQ(weak.player.substituteHp, 0);
}

TEST(GuardPrograms, SafeguardAndMistLastFiveTurnsAndCannotBeRenewed) {
  struct Case {
    const char* move;
    const char* created;
    const char* present;
  };
  for (const Case& c : {Case{"safeguard", "battle.effect.safeguard_created", "battle.effect.safeguard_present"},
                        Case{"mist", "battle.effect.mist_created", "battle.effect.mist_present"}}) {
    // A new battle for each move keeps the guard of one row from affecting the next.
    EngineBattle battle({c.move}, {"tackle"});
    EXPECT_EQ(firstKey(firstResult(battle)), c.created);
    // Index 0 is the player's side. The move name is wrapped in a std::string because comparing
    // two const char pointers with == would compare addresses, not text.
    const std::int32_t turns =
        std::string(c.move) == "safeguard" ? battle.state.safeguardTurns[0] : battle.state.mistTurns[0];
    EXPECT_EQ(turns, 5);
    const AttackResult again = firstResult(battle);
    EXPECT_TRUE(again.failed);
    EXPECT_EQ(firstKey(again), c.present);
  }
}

TEST(GuardPrograms, FocusEnergyHazeAndTheSports) {
  EngineBattle battle({"focus_energy", "haze", "mud_sport", "water_sport"}, {"tackle"});
  EXPECT_EQ(firstKey(firstResult(battle)), "battle.effect.focus_energy");
  EXPECT_EQ(battle.player.critStageBonus, 2);
  // The bonus from the first use is still in place, so the second use is refused.
  EXPECT_EQ(firstKey(firstResult(battle)), "battle.effect.focus_present");

  // Raised and lowered stages are planted on both battlers, so a reset that handled one sign or
  // one side only would show. The player's critical bonus of 2 is left over from Focus Energy
  // above.
  battle.player.stages = {2, 0, 0, 0, -1, 0, 0};
  battle.foe.stages = {0, -3, 0, 0, 0, 0, 6};
  battle.foe.critStageBonus = 2;
  ScriptedRandom random({});
  const AttackResult haze = battle.playerAttacks(random, 1).results[0];
  EXPECT_FALSE(haze.failed);
  // The extra parentheses are needed: the preprocessor would otherwise split the macro argument at
  // the comma inside the array's template arguments.
  EXPECT_EQ(battle.player.stages, (std::array<std::int32_t, 7>{}));
  EXPECT_EQ(battle.foe.stages, (std::array<std::int32_t, 7>{}));
  EXPECT_EQ(battle.player.critStageBonus, 0);
  EXPECT_EQ(battle.foe.critStageBonus, 0);

  // Slots 2 and 3 hold the two sports. Each works once and is then refused with the general
  // no-effect key, unlike the guards above, which have a key of their own.
  for (const std::uint64_t slot : {2U, 3U}) {
    ScriptedRandom first({});
    EXPECT_FALSE(battle.playerAttacks(first, slot).results[0].failed);
    ScriptedRandom second({});
    const AttackResult repeated = battle.playerAttacks(second, slot).results[0];
    EXPECT_TRUE(repeated.failed);
    EXPECT_EQ(firstKey(repeated), "battle.effect.no_effect");
  }
  EXPECT_TRUE(battle.player.mudSport);
  EXPECT_TRUE(battle.player.waterSport);
}

TEST(GuardPrograms, ChargeSetsItsCountAndRaisesSpecialDefense) {
  struct Case {
    std::int32_t stage;
    std::int32_t after;
    const char* stageKey;
  };
  // From stage 0 the raise gives 1. At the limit of 6 the stage stays put, but the charge count is
  // still set to 2 and only the second message changes.
  for (const Case& c : {Case{0, 1, "battle.stage.raise"}, Case{6, 6, "battle.stage.upper_limit"}}) {
    EngineBattle battle({"charge"}, {"tackle"});
    battle.player.stages[3] = c.stage;
    const AttackResult result = firstResult(battle);
    EXPECT_EQ(battle.player.chargeTurns, 2);
    EXPECT_EQ(battle.player.stages[3], c.after);
    // ASSERT rather than EXPECT, since the next lines index both messages. A failure here leaves
    // the whole test, including rows not yet run.
    ASSERT_EQ(result.messages.size(), 2U);
    EXPECT_EQ(result.messages[0].key, "battle.effect.charge");
    EXPECT_EQ(result.messages[1].key, c.stageKey);
  }
}

TEST(TeamFieldPrograms, FollowMeHelpingHandMagicCoatAndSnatch) {
  EngineBattle battle({"follow_me", "helping_hand", "magic_coat", "snatch"}, {"tackle"});
  EXPECT_EQ(firstKey(firstResult(battle)), "battle.effect.follow_me");
  EXPECT_TRUE(battle.state.attention[0].active);

  ScriptedRandom help({});
  const AttackResult helping = battle.playerAttacks(help, 1).results[0];
  // Helping Hand finds nobody to help in this battle of one against one, so it fails and also sets
  // noMoveCue.
  EXPECT_TRUE(helping.failed);
  EXPECT_TRUE(helping.noMoveCue);

  ScriptedRandom coat({});
  EXPECT_FALSE(battle.playerAttacks(coat, 2).results[0].failed);
  EXPECT_TRUE(battle.player.magicCoat);

  // Index 1 is the foe. Once it is marked as having acted this round, Snatch comes too late: the
  // move fails and its flag stays unset.
  battle.state.actedThisRound[1] = true;
  ScriptedRandom late({});
  const AttackResult snatchLate = battle.playerAttacks(late, 3).results[0];
  EXPECT_TRUE(snatchLate.failed);
  EXPECT_FALSE(battle.player.snatch);
}

TEST(TeamFieldPrograms, HealingWishNeedsAReserveAndNoHealBlock) {
  EngineBattle battle({"healing_wish"}, {"tackle"});
  const AttackResult noReserve = firstResult(battle);
  EXPECT_TRUE(noReserve.failed);
  EXPECT_EQ(firstKey(noReserve), "battle.effect.healing_sacrifice_no_target");
  // A refused sacrifice must not cost the user its HP.
  EXPECT_GT(battle.player.hp, 0);

  EngineBattle blocked({"healing_wish"}, {"tackle"});
  blocked.player.healBlockTurns = 2;
  // The recorder's callbacks are copied out so that one can be replaced, which is why
  // executeAttack is called directly here instead of through playerAttacks.
  AttackExecutionCallbacks callbacks = blocked.recorder.callbacks();
  // With a reserve reported as present, Heal Block is the only reason left for the refusal,
  // although its key is the same as for a missing reserve.
  callbacks.hasReserve = [] { return true; };
  ScriptedRandom random({});
  const AttackExecution refused = executeAttack(blocked.database, blocked.player, blocked.foe, 0, random, blocked.state,
                                                true, callbacks, std::nullopt, AttackExecutionMode::Normal);
  EXPECT_EQ(firstKey(refused.results[0]), "battle.effect.healing_sacrifice_no_target");

  // Lifting the block on the same battle is the only change, so the success that follows proves
  // the block caused the refusal. The user then drops to 0 HP.
  blocked.player.healBlockTurns = 0;
  ScriptedRandom again({});
  const AttackExecution sacrificed =
      executeAttack(blocked.database, blocked.player, blocked.foe, 0, again, blocked.state, true, callbacks,
                    std::nullopt, AttackExecutionMode::Normal);
  EXPECT_EQ(firstKey(sacrificed.results[0]), "battle.effect.healing_sacrifice");
  EXPECT_EQ(sacrificed.results[0].healingSacrifice, 3);
  EXPECT_EQ(blocked.player.hp, 0);
}

TEST(TeamFieldPrograms, PerishSongCountsOnlyWhoCanHear) {
  EngineBattle battle({"perish_song"}, {"tackle"});
  // The player is already counting at 2. A second song must leave that count alone and start only
  // the foe, at 3; the move succeeds because someone was newly affected.
  battle.player.perishSong = true;
  battle.player.perishCount = 2;
  const AttackResult started = firstResult(battle);
  EXPECT_FALSE(started.failed);
  EXPECT_EQ(firstKey(started), "battle.effect.perish_song");
  EXPECT_EQ(battle.player.perishCount, 2);
  EXPECT_TRUE(battle.foe.perishSong);
  EXPECT_EQ(battle.foe.perishCount, 3);

  EngineBattle deaf({"perish_song"}, {"tackle"});
  deaf.player.abilityOverride = 43;
  deaf.foe.abilityOverridden = true;
  deaf.foe.abilityOverride = 43;
  const AttackResult none = firstResult(deaf);
  // Nobody can hear the song, yet the result is not marked as failed. The outcome shows only in
  // the messages: one for each Soundproof battler, then the failure text.
  EXPECT_FALSE(none.failed);
  ASSERT_EQ(none.messages.size(), 3U);
  EXPECT_EQ(none.messages[0].key, "battle.effect.soundproof_named");
  EXPECT_EQ(none.messages[1].key, "battle.effect.soundproof_named");
  EXPECT_EQ(none.messages[2].key, "battle.effect.perish_song_failed");
}

TEST(MoveGates, GravityAndHealBlockStopTheirMoves) {
  EngineBattle battle({"fly", "recover"}, {"tackle"});
  battle.state.calling.gravityTurns = 3;
  EXPECT_EQ(firstKey(firstResult(battle)), "battle.effect.gravity_block");
  // Gravity is still running from the step above, but Recover is not one of its barred moves, so
  // the Heal Block key comes through.
  battle.player.healBlockTurns = 2;
  ScriptedRandom random({});
  EXPECT_EQ(firstKey(battle.playerAttacks(random, 1).results[0]), "battle.effect.heal_block_move");
}

TEST(PowerAndType, SnoreAndDreamEaterGates) {
  EngineBattle battle({"snore", "dream_eater"}, {"tackle"});
  EXPECT_EQ(firstKey(firstResult(battle)), "battle.effect.sleep_only");
  // The foe is asleep, which Dream Eater needs, but a substitute stands in front of it. The
  // substitute refusal applies even to a sleeping target.
  battle.foe.status = 4;
  battle.foe.substituteHp = 10;
  ScriptedRandom random({});
  EXPECT_EQ(firstKey(battle.playerAttacks(random, 1).results[0]), "battle.effect.dream_eater_substitute");
  // The substitute has to go as well, or its refusal would hide the one for a target that is
  // awake.
  battle.foe.substituteHp = 0;
  battle.foe.status = 0;
  ScriptedRandom awake({});
  EXPECT_EQ(firstKey(battle.playerAttacks(awake, 1).results[0]), "battle.effect.target_awake");
}

// The damage of one plain hit of the player's first move, with the top roll and no critical hit.
std::int32_t hitDamage(EngineBattle& battle, std::uint64_t slot = 0) {
  // Refilling the foe before each measurement keeps an earlier hit on the same battle from
  // influencing the next one.
  battle.foe.hp = battle.maxHp(battle.foe);
  ScriptedRandom random(plainHit());
  return battle.playerAttacks(random, slot).results.at(0).damage;
}

TEST(PowerAndType, FriendshipPowerMatchesFixedPowerMoves) {
  struct Case {
    const char* move;
    std::int32_t friendship;
    std::int32_t power;
  };
  // The rows fit two fifths of the friendship, rounded down, with a floor of 1: 255 gives 102,
  // while 1 gives 0 and is lifted to 1. Frustration mirrors this with 255 minus the friendship.
  const std::vector<Case> cases = {
      {"return", 0, 1}, {"return", 1, 1}, {"return", 255, 102}, {"frustration", 255, 1}, {"frustration", 0, 102}};
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.friendship = c.friendship;
    // Power is checked through damage: a Tackle of the expected power in an otherwise equal battle
    // must hurt just as much. No damage figure has to be written into the test.
    EngineBattle reference({"tackle"}, {"tackle"});
    reference.database.moves["tackle"].power = c.power;
    EXPECT_EQ(hitDamage(battle), hitDamage(reference)) << c.move << " " << c.friendship;
  }
}

TEST(PowerAndType, StreakShiftsThePowerUpToSixteenTimes) {
  struct Case {
    const char* move;
    const char* streakMove;
    std::int32_t count;
    bool defenseCurl;
    std::int32_t power;
  };
  // Fury Cutter doubles per earlier hit, 10 shifted left by the count, and stops at four
  // doublings: both 4 and 7 give 160. A streak built with another move counts for nothing. Rollout
  // at count 2 goes from 30 to 120, and Defense Curl doubles that to 240.
  const std::vector<Case> cases = {
      {"fury_cutter", "fury_cutter", 0, false, 10},  {"fury_cutter", "fury_cutter", 1, false, 20},
      {"fury_cutter", "fury_cutter", 4, false, 160}, {"fury_cutter", "fury_cutter", 7, false, 160},
      {"fury_cutter", "tackle", 3, false, 10},       {"rollout", "rollout", 2, true, 240},
  };
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    battle.player.rollingMove = c.streakMove;
    battle.player.consecutiveHits = c.count;
    battle.player.defenseCurl = c.defenseCurl;
    EngineBattle reference({"tackle"}, {"tackle"});
    // Copying the whole record keeps type and damage class equal. The identifier is then set back
    // to tackle so that the reference is an ordinary move, and only the expected power is filled
    // in.
    reference.database.moves["tackle"] = battle.database.moves[c.move];
    reference.database.moves["tackle"].identifier = "tackle";
    reference.database.moves["tackle"].power = c.power;
    ScriptedRandom random(plainHit());
    const std::int32_t damage = battle.playerAttacks(random).results.at(0).damage;
    EXPECT_EQ(damage, hitDamage(reference)) << c.move << " " << c.count;
    // After the hit the streak belongs to the move just used, also in the row that began with
    // Tackle's streak.
    EXPECT_EQ(battle.player.rollingMove, c.move);
  }
  // A move without a streak of its own clears both the count and the remembered name.
  EngineBattle other({"tackle"}, {"tackle"});
  other.player.rollingMove = "fury_cutter";
  other.player.consecutiveHits = 3;
  hitDamage(other);
  EXPECT_EQ(other.player.consecutiveHits, 0);
  EXPECT_TRUE(other.player.rollingMove.empty());
}

TEST(PowerAndType, WeatherBallAndJudgmentTypes) {
  EngineBattle battle({"weather_ball"}, {"tackle"});
  EngineBattle reference({"tackle"}, {"tackle"});
  reference.database.moves["tackle"].power = 50;
  // Damage class 1 puts the reference Tackle into Weather Ball's class, so both hits use the same
  // pair of stats.
  reference.database.moves["tackle"].damageClass = 1;
  EXPECT_EQ(hitDamage(battle), hitDamage(reference));
  // Fog doubles the power from 50 to 100, and the damage still matches a reference whose type was
  // not changed.
  battle.state.fog = true;
  reference.database.moves["tackle"].power = 100;
  EXPECT_EQ(hitDamage(battle), hitDamage(reference));
}

TEST(DamagePreparation, PresentAndMagnitudeDrawTheirPowerBeforeTheCriticalHit) {
  struct Case {
    const char* move;
    ScriptedDraw powerDraw;
    std::int32_t power;
  };
  // A draw lists its lower bound, upper bound and value. The Present rows sit on the edges: 101
  // still gives power 40 and 102 already gives 80, while 203 is the last value that does damage.
  const std::vector<Case> cases = {{"present", {0, 255, 101}, 40},
                                   {"present", {0, 255, 102}, 80},
                                   {"present", {0, 255, 203}, 120},
                                   {"magnitude", {0, 99, 4}, 10},
                                   {"magnitude", {0, 99, 99}, 150}};
  for (const Case& c : cases) {
    EngineBattle battle({c.move}, {"tackle"});
    // The power draw goes in front of the usual hit draws. The script fixes this order, so moving
    // the power roll behind the critical roll in the engine would break the test.
    std::vector<ScriptedDraw> draws = {c.powerDraw};
    for (const ScriptedDraw& draw : plainHit()) {
      draws.push_back(draw);
    }
    const std::int32_t damage = firstResult(battle, draws).damage;
    EngineBattle reference({"tackle"}, {"tackle"});
    reference.database.moves["tackle"] = battle.database.moves[c.move];
    reference.database.moves["tackle"].identifier = "tackle";
    reference.database.moves["tackle"].power = c.power;
    EXPECT_EQ(damage, hitDamage(reference)) << c.move << " " << c.power;
  }
  EngineBattle heal({"present"}, {"tackle"});
  heal.foe.hp -= 10;
  // 204 is the first value that heals. Only a 1 to 100 draw follows it, without the critical and
  // damage draws of a real hit.
  const AttackResult healing = firstResult(heal, {{0, 255, 204}, {1, 100, 1}});
  EXPECT_EQ(healing.damage, 0);
  // The healing present restores a quarter of the maximum, no more than is missing.
  EXPECT_EQ(firstKey(healing), "battle.effect.present_heal");
  EXPECT_EQ(heal.foe.hp, heal.maxHp(heal.foe));
}

}  // namespace
}  // namespace yorl
