// Primary statuses, confusion and the status-move program: what is put on, what is refused and what is said.
#include <gtest/gtest.h>

#include <functional>

#include "game/battle/effect_bench.h"

namespace yorl {
namespace {

using testing::benchMove;
using testing::EffectBench;
using testing::firstEventKey;
using testing::messageKeys;
using testing::ScriptedDraw;
using testing::sureHit;

// Each row pairs a status move with one obstacle, or with none that applies. A refusal has to name
// its reason through the key and leave the target's status alone.
TEST(PrimaryStatus, IsPutOnOrRefusedWithItsReason) {
  struct Case {
    const char* name;
    Move move;
    std::function<void(EffectBench&)> setUp;
    std::vector<ScriptedDraw> draws;
    // Empty when the status is put on.
    const char* refusal;
    // The target's status after the move. A refused row keeps the old one, so sleep on a frozen
    // target still expects 5.
    std::int32_t status;
  };
  // Makes species 4, the target's, a Ground type (8). It is immune to Thunder Wave through that
  // move's Electric type (3), not to paralysis as such: Glare, a Normal move, still paralyzes it.
  const auto groundTarget = [](EffectBench& bench) { bench.database.species.at(4).firstType = 8; };
  const std::vector<Case> cases = {
      {"thunder wave on ground",
       benchMove("thunder_wave", 3, 0, 2, "paralyze"),
       groundTarget,
       {},
       "battle.effect.no_effect",
       0},
      {"normal paralysis on ground", benchMove("glare", 0, 0, 2, "paralyze"), groundTarget, {}, "", 3},
      {"toxic on a poisoned target",
       benchMove("toxic", 7, 0, 2, "toxic"),
       [](EffectBench& bench) { bench.target.status = 1; },
       {},
       "battle.effect.already_poisoned",
       1},
      {"sleep on a frozen target",
       benchMove("hypnosis", 10, 0, 2, "sleep"),
       [](EffectBench& bench) { bench.target.status = 5; },
       {},
       "battle.effect.status_failed",
       5},
      {"sleep on a sleeping target",
       benchMove("hypnosis", 10, 0, 2, "sleep"),
       [](EffectBench& bench) { bench.target.status = 4; },
       {},
       "battle.effect.already_asleep",
       4},
      {"burn on Water Veil",
       benchMove("will_o_wisp", 1, 0, 2, "burn"),
       [](EffectBench& bench) { bench.target.abilityOverride = 41; },
       {},
       "battle.effect.status_ability",
       0},
      {"poison on a steel type",
       benchMove("poisonpowder", 7, 0, 2, "poison"),
       [](EffectBench& bench) { bench.database.species.at(4).firstType = 16; },
       {},
       "battle.effect.no_effect",
       0},
      {"sleep during an uproar",
       benchMove("hypnosis", 10, 0, 2, "sleep"),
       [](EffectBench& bench) { bench.user.uproarTurns = 2; },
       {},
       "battle.effect.status_uproar",
       0},
      {"sleep on Soundproof during an uproar",
       benchMove("hypnosis", 10, 0, 2, "sleep"),
       [](EffectBench& bench) {
         bench.user.uproarTurns = 2;
         // Soundproof lets the target sleep through the uproar that refuses the same move one row
         // earlier. Because the sleep takes hold, this row needs the draw for its turns.
         bench.target.abilityOverride = 43;
       },
       {{2, 5, 3}},
       "",
       4},
      {"Safeguard",
       benchMove("toxic", 7, 0, 2, "toxic"),
       [](EffectBench& bench) { bench.state.safeguardTurns[1] = 3; },
       {},
       "battle.effect.status_safeguard",
       0},
      {"substitute",
       benchMove("toxic", 7, 0, 2, "toxic"),
       [](EffectBench& bench) { bench.target.substituteHp = 5; },
       {},
       "battle.effect.status_failed",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(c.move, c.draws);
    EXPECT_EQ(bench.target.status, c.status);
    if (std::string(c.refusal).empty()) {
      EXPECT_FALSE(result.failed);
      // A status that is put on is reported through inflictedStatus alone; the result carries no
      // message for it.
      EXPECT_EQ(result.inflictedStatus, c.status);
      EXPECT_TRUE(result.messages.empty());
    } else {
      EXPECT_TRUE(result.failed);
      EXPECT_TRUE(result.noMoveCue);
      EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.refusal});
    }
  }
}

// Falling asleep breaks off a move in progress. Both the charging move and the rampage turns have
// to be cleared, or the target would still be bound to them when it wakes.
TEST(PrimaryStatus, SleepDrawsItsTurnsAndEndsCharging) {
  EffectBench bench;
  bench.target.chargingMove = "solarbeam";
  bench.target.rampageTurns = 2;
  // The draw from 2 to 5 gives 5, the longest sleep, and is stored unchanged.
  bench.use(benchMove("hypnosis", 10, 0, 2, "sleep"), {{2, 5, 5}});
  EXPECT_EQ(bench.target.status, 4);
  EXPECT_EQ(bench.target.statusTurns, 5);
  EXPECT_TRUE(bench.target.chargingMove.empty());
  EXPECT_EQ(bench.target.rampageTurns, 0);

  EffectBench toxic;
  toxic.use(benchMove("toxic", 7, 0, 2, "toxic"), {});
  EXPECT_EQ(toxic.target.status, 1);
  // Toxic uses the same status code as plain poison. The counter starting at 1 is what marks it as
  // bad poison.
  EXPECT_EQ(toxic.target.toxicCounter, 1);
}

// The rows also fix the order of the checks: with both Own Tempo and a substitute the ability is
// named, so it is looked at first.
TEST(Confusion, LastsTwoToFiveTurnsAndSaysWhyNot) {
  struct Case {
    const char* name;
    std::function<void(EffectBench&)> setUp;
    std::vector<ScriptedDraw> draws;
    const char* key;
    // Confusion turns left after the move: the drawn number on success, the old value on a
    // refusal, such as 2 for a target already confused.
    std::int32_t turns;
  };
  const std::vector<Case> cases = {
      {"confused", [](EffectBench&) {}, {{2, 5, 4}}, "battle.effect.confused", 4},
      {"Own Tempo behind a substitute",
       [](EffectBench& bench) {
         bench.target.abilityOverride = 20;
         bench.target.substituteHp = 4;
       },
       {},
       "battle.effect.confusion_ability",
       0},
      {"substitute",
       [](EffectBench& bench) { bench.target.substituteHp = 4; },
       {},
       "battle.effect.confusion_substitute",
       0},
      {"already confused",
       [](EffectBench& bench) { bench.target.confusionTurns = 2; },
       {},
       "battle.effect.already_confused",
       2},
      {"Safeguard",
       [](EffectBench& bench) { bench.state.safeguardTurns[1] = 2; },
       {},
       "battle.effect.confusion_safeguard",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(benchMove("confuse_ray", 13, 0, 2, "confuse"), c.draws);
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{c.key});
    EXPECT_EQ(bench.target.confusionTurns, c.turns);
  }
}

// Confuse Ray names the reason for a refusal, but the same refusal after Psybeam's damage says
// nothing. A success is announced in both cases.
TEST(Confusion, AsASecondaryEffectIsSilentWhenItFails) {
  const Move psybeam = benchMove("psybeam", 10, 65, 1, "confuse", 10);
  std::vector<ScriptedDraw> draws = sureHit();
  // The chance draw follows those of the hit. 10 against a chance of 10 just succeeds, so Own
  // Tempo alone keeps the confusion away.
  draws.push_back({1, 100, 10});
  EffectBench ownTempo;
  ownTempo.target.abilityOverride = 20;
  const AttackResult refused = ownTempo.use(psybeam, draws);
  EXPECT_EQ(ownTempo.target.confusionTurns, 0);
  EXPECT_TRUE(refused.messages.empty());

  // Added only for the second use: the number of turns is drawn once the confusion is accepted, so
  // the refused use above has no such draw.
  draws.push_back({2, 5, 2});
  EffectBench bench;
  const AttackResult confused = bench.use(psybeam, draws);
  EXPECT_EQ(bench.target.confusionTurns, 2);
  EXPECT_EQ(firstEventKey(confused), "battle.effect.confused");
}

// The kind of status is drawn before the hit is worked out, so a miss uses that draw as well.
// Leaving it out on a miss would shift every later random number.
TEST(TriAttack, DrawsItsStatusEvenWhenItMissesAndFreezesThroughTheStatusChecks) {
  const Move triAttack = benchMove("tri_attack", 0, 80, 1, "", 20, 100);
  EffectBench missed;
  // The fourth draw decides the hit: 100 against an accuracy of 50 misses. No fifth draw follows,
  // because the effect chance is rolled only after a hit.
  const AttackResult miss =
      missed.use(benchMove("tri_attack", 0, 80, 1, "", 20, 50), {{3, 5, 4}, {0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  EXPECT_FALSE(miss.landed);

  EffectBench frozen;
  // The first draw gives 4 but the status is 5, so the drawn number is not a status code. The last
  // draw, 20 against a chance of 20, just succeeds.
  const AttackResult hit = frozen.use(triAttack, {{3, 5, 4}, {0, 15, 1}, {85, 100, 100}, {1, 100, 1}, {1, 100, 20}});
  EXPECT_EQ(frozen.target.status, 5);
  EXPECT_EQ(hit.inflictedStatus, 5);

  EffectBench behindSubstitute;
  // The chance draw of 1 is well within 20, so the substitute is what keeps the status away.
  behindSubstitute.target.substituteHp = 500;
  behindSubstitute.use(triAttack, {{3, 5, 3}, {0, 15, 1}, {85, 100, 100}, {1, 100, 1}, {1, 100, 1}});
  EXPECT_EQ(behindSubstitute.target.status, 0);
}

TEST(StatusMoveProgram, StatWordsChangeTheirStageWithTheRightMessages) {
  struct Case {
    const char* name;
    Move move;
    std::function<void(EffectBench&)> setUp;
    std::vector<std::string> keys;
    // All seven stages of both battlers are compared, so a change to the wrong stat or the wrong
    // battler is caught. {} stands for seven zeros.
    std::array<std::int32_t, 7> userStages;
    std::array<std::int32_t, 7> targetStages;
  };
  // Moves that change several stats go on past one at its limit: Curse at -6 Speed reports that
  // limit and still raises Attack and Defense. Psych Up copies the target's lowered stages as well
  // as its raised ones and leaves the target as it was.
  const std::vector<Case> cases = {
      {"Growl",
       benchMove("growl", 0, 0, 2, "atkdown"),
       [](EffectBench&) {},
       {"battle.stage.lower"},
       {},
       {-1, 0, 0, 0, 0, 0, 0}},
      {"Growl on Clear Body",
       benchMove("growl", 0, 0, 2, "atkdown"),
       [](EffectBench& bench) { bench.target.abilityOverride = 29; },
       {"battle.stage.ability"},
       {},
       {}},
      {"Calm Mind at the top",
       benchMove("calm_mind", 10, 0, 2, "spatk_spdef_up"),
       [](EffectBench& bench) { bench.user.stages[2] = bench.user.stages[3] = 6; },
       {"battle.effect.user_stats_max"},
       {0, 0, 6, 6, 0, 0, 0},
       {}},
      {"Calm Mind one below the top",
       benchMove("calm_mind", 10, 0, 2, "spatk_spdef_up"),
       [](EffectBench& bench) {
         bench.user.stages[2] = 6;
         // Only Sp. Def can still rise, from 5 to 6. That gives a single raise message and nothing
         // about Sp. Atk; the user_stats_max message needs both at 6.
         bench.user.stages[3] = 5;
       },
       {"battle.stage.raise"},
       {0, 0, 6, 6, 0, 0, 0},
       {}},
      {"Curse at the lowest Speed",
       benchMove("curse", 13, 0, 2, "curse"),
       [](EffectBench& bench) { bench.user.stages[4] = -6; },
       {"battle.stage.lower_limit", "battle.stage.raise", "battle.stage.raise"},
       {1, 1, 0, 0, -6, 0, 0},
       {}},
      {"Defense Curl at the top",
       benchMove("defense_curl", 0, 0, 2, "curl"),
       [](EffectBench& bench) { bench.user.stages[1] = 6; },
       {"battle.stage.upper_limit"},
       {0, 6, 0, 0, 0, 0, 0},
       {}},
      {"Psych Up",
       benchMove("psych_up", 0, 0, 2, "psych_up"),
       [](EffectBench& bench) { bench.target.stages = {-6, 2, 0, 0, 0, 0, 1}; },
       {"battle.effect.psych_up"},
       {-6, 2, 0, 0, 0, 0, 1},
       {-6, 2, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    const AttackResult result = bench.use(c.move, {});
    EXPECT_EQ(messageKeys(result), c.keys);
    EXPECT_EQ(bench.user.stages, c.userStages);
    EXPECT_EQ(bench.target.stages, c.targetStages);
  }
}

TEST(StatusMoveProgram, CurseDefenseCurlAndPsychUpKeepTheirFlags) {
  EffectBench slow;
  slow.user.stages[4] = -6;
  // Attack and Defense do rise here, yet the flag stays set, so it cannot be read as "nothing
  // changed".
  EXPECT_TRUE(slow.use(benchMove("curse", 13, 0, 2, "curse"), {}).noMoveCue);

  EffectBench ghost;
  // Ghost (13) as the user's type switches Curse from stage changes to cursing the target.
  ghost.database.species.at(1).firstType = 13;
  const std::int32_t full = ghost.user.hp;
  EXPECT_EQ(firstEventKey(ghost.use(benchMove("curse", 13, 0, 2, "curse"), {})), "battle.effect.curse");
  // The cost is half the HP rounded down: 45 HP would pay 22 and keep 23. Writing it as full / 2
  // would be one too low for odd values.
  EXPECT_EQ(ghost.user.hp, full - full / 2);
  EXPECT_TRUE(ghost.target.cursed);

  EffectBench curl;
  curl.user.stages[1] = 6;
  curl.use(benchMove("defense_curl", 0, 0, 2, "curl"), {});
  // The flag is set even though Defense is at 6 and cannot rise, so it must not depend on the
  // stage change.
  EXPECT_TRUE(curl.user.defenseCurl);

  EffectBench copy;
  copy.user.critStageBonus = 2;
  copy.use(benchMove("psych_up", 0, 0, 2, "psych_up"), {});
  // Psych Up copies the seven stages but does not touch the user's critical-hit bonus, which is
  // kept apart from them.
  EXPECT_EQ(copy.user.critStageBonus, 2);
}

TEST(StatusMoveProgram, PhazingTrappingAndIdentification) {
  EffectBench roar;
  const AttackResult forced = roar.use(benchMove("roar", 0, 0, 2, ""), {});
  // The move only asks for the switch through this flag and adds no message of its own.
  EXPECT_TRUE(forced.forcedSwitch);
  EXPECT_TRUE(forced.messages.empty());

  EffectBench rooted;
  rooted.target.ingrain = true;
  EXPECT_EQ(firstEventKey(rooted.use(benchMove("roar", 0, 0, 2, ""), {})), "battle.effect.ingrain_hold");

  EffectBench cups;
  cups.target.abilityOverride = 21;
  EXPECT_EQ(firstEventKey(cups.use(benchMove("whirlwind", 0, 0, 2, ""), {})), "battle.effect.suction_cups");

  EffectBench moldBreaker;
  moldBreaker.target.abilityOverride = 21;
  // Mold Breaker (104) makes Roar ignore the Suction Cups (21) that stopped Whirlwind just above.
  moldBreaker.user.abilityOverride = 104;
  EXPECT_TRUE(moldBreaker.use(benchMove("roar", 0, 0, 2, ""), {}).forcedSwitch);

  EffectBench look;
  EXPECT_EQ(firstEventKey(look.use(benchMove("mean_look", 0, 0, 2, ""), {})), "battle.effect.trapped");
  // trappedBy names the battler that traps, here the user with index 0. Code that reads it must
  // not take 0 for "free".
  EXPECT_EQ(look.target.trappedBy, 0);

  EffectBench sight;
  EXPECT_EQ(firstEventKey(sight.use(benchMove("foresight", 0, 0, 2, ""), {})), "battle.effect.identified");
  EXPECT_TRUE(sight.target.foresight);
}

// An unknown word gives the same no_effect key as a type immunity, but failed stays false here,
// while the immune targets above set it. The key alone does not tell the two apart.
TEST(StatusMoveProgram, AWordThatMatchesNothingHasNoEffectWithoutFailing) {
  EffectBench bench;
  const AttackResult result = bench.use(benchMove("splash", 0, 0, 2, "nothing_here"), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.no_effect"});
  EXPECT_FALSE(result.failed);
}

}  // namespace
}  // namespace yorl
