// What follows a damaging hit: streaks, held items, drain, recoil, binding, secondaries, Rage and the thaw mark.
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
using testing::ScriptedRandom;
using testing::sureHit;

// Lands damaging moves on an EffectBench and checks what the hit sets off: HP gained or lost,
// items moved, stages, statuses, counters and messages. sureHit supplies the draws of the hit
// itself, and sureHitThen appends those of the effects that follow, so the list keeps the order in
// which the engine draws. State lives on the bench, with user and target beside a battle state
// whose side arrays are indexed by 0 and 1. Some tests call use twice on one bench to see how a
// counter or a running effect reacts to its own earlier result.
std::vector<ScriptedDraw> sureHitThen(std::vector<ScriptedDraw> more) {
  std::vector<ScriptedDraw> draws = sureHit();
  draws.insert(draws.end(), more.begin(), more.end());
  return draws;
}

TEST(AfterHit, DrainAndRecoilFollowTheHitAmount) {
  struct Case {
    const char* name;
    Move move;
    std::function<void(EffectBench&)> setUp;
    // The hit takes exactly this much HP from the target.
    std::int32_t hit;
    std::int32_t userHpChange;
    std::vector<std::string> keys;
  };
  // Drain halves the loss first and then adds Big Root's three tenths, dropping fractions at both
  // steps: 7 gives 3, then 3.9, so 3. Boosting first would give 9 and then 4.
  const std::vector<Case> cases = {
      {"drain with Big Root",
       benchMove("absorb", 4, 20, 1, ""),
       [](EffectBench& bench) { bench.user.heldItem = "big_root"; },
       7,
       3,
       {"battle.effect.drain_heal"}},
      {"drain against Liquid Ooze with Big Root",
       benchMove("absorb", 4, 20, 1, ""),
       [](EffectBench& bench) {
         // Liquid Ooze turns the drain into a loss, and Big Root still enlarges it: 10 gives 5,
         // then 6.5, so the user loses 6.
         bench.user.heldItem = "big_root";
         bench.target.abilityOverride = 64;
       },
       10,
       -6,
       {"battle.effect.liquid_ooze"}},
      {"Liquid Ooze against Magic Guard",
       benchMove("absorb", 4, 20, 1, ""),
       [](EffectBench& bench) {
         bench.user.abilityOverride = 98;
         bench.target.abilityOverride = 64;
       },
       10,
       0,
       {}},
      {"drain under Heal Block",
       benchMove("absorb", 4, 20, 1, ""),
       [](EffectBench& bench) { bench.user.healBlockTurns = 2; },
       10,
       0,
       {"battle.effect.user_heal_block"}},
      {"Take Down on 3", benchMove("take_down", 0, 90, 0, ""), [](EffectBench&) {}, 3, -1, {"battle.effect.recoil"}},
      {"Double-Edge on 9",
       benchMove("double_edge", 0, 120, 0, ""),
       [](EffectBench&) {},
       9,
       -3,
       {"battle.effect.recoil"}},
      {"Take Down with Rock Head",
       benchMove("take_down", 0, 90, 0, ""),
       [](EffectBench& bench) { bench.user.abilityOverride = 69; },
       3,
       0,
       {}},
  };
  // Recoil rounds down but costs at least 1: a quarter of 3 is 0, so Take Down takes 1.
  // Double-Edge takes a third, 9 / 3 = 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    c.setUp(bench);
    // HP lost cannot exceed the HP left, so this fixes the amount as long as the raw damage is no
    // smaller. The target is at 0 HP afterwards, and drain and recoil still apply.
    bench.target.hp = c.hit;
    // The gap of 20 leaves room to heal; at full HP the drain of 3 would not show.
    bench.user.hp = bench.maxHp(bench.user) - 20;
    const std::int32_t before = bench.user.hp;
    const AttackResult result = bench.use(c.move, sureHit());
    EXPECT_EQ(result.hpLost, c.hit);
    EXPECT_EQ(bench.user.hp - before, c.userHpChange);
    EXPECT_EQ(messageKeys(result), c.keys);
  }
}

TEST(AfterHit, StruggleCostsAQuarterOfTheMaximumEvenWithRockHead) {
  EffectBench bench;
  bench.user.abilityOverride = 69;
  const std::int32_t maximum = bench.maxHp(bench.user);
  ScriptedRandom random(sureHit());
  std::int32_t focusCell = 0;
  std::array<std::int32_t, 2> damage{};
  applyMoveEffect(bench.database, bench.user, bench.target, benchMove("struggle", 0, 50, 0, ""), random, &bench.state,
                  1, true, 0, focusCell, nullptr, bench.recorder.callbacks(), damage, AttackExecutionMode::Normal);
  // The cost comes from maximum HP, not from the damage dealt: with a maximum of 35 it is 8. The
  // lower bound of 1 covers maximums under 4.
  EXPECT_EQ(bench.user.hp, maximum - std::max(1, maximum / 4));
}

TEST(AfterHit, StreaksOfFuryCutterAndRollout) {
  EffectBench cutter;
  cutter.user.rollingMove = "fury_cutter";
  // Fury Cutter goes from 4 to 5 and then holds at 5, while Rollout below starts from the same 4
  // and ends its streak with that hit.
  cutter.user.consecutiveHits = 4;
  const Move furyCutter = benchMove("fury_cutter", 11, 10, 0, "fury_cutter");
  cutter.use(furyCutter, sureHit());
  EXPECT_EQ(cutter.user.consecutiveHits, 5);
  cutter.use(furyCutter, sureHit());
  EXPECT_EQ(cutter.user.consecutiveHits, 5);

  EffectBench rolling;
  rolling.user.rollingMove = "rollout";
  rolling.user.consecutiveHits = 4;
  rolling.use(benchMove("rollout", 12, 30, 0, ""), sureHit());
  EXPECT_EQ(rolling.user.consecutiveHits, 0);
  EXPECT_TRUE(rolling.user.rollingMove.empty());
}

TEST(AfterHit, HeldItemsAreKnockedOffStolenOrEaten) {
  struct Case {
    const char* name;
    Move move;
    std::function<void(EffectBench&)> setUp;
    const char* key;
    const char* userItem;
    const char* targetItem;
  };
  const std::vector<Case> cases = {
      {"Knock Off", benchMove("knock_off", 15, 20, 0, ""), [](EffectBench&) {}, "battle.effect.knock_off", "", ""},
      {"Knock Off on Sticky Hold", benchMove("knock_off", 15, 20, 0, ""),
       [](EffectBench& bench) { bench.target.abilityOverride = 60; }, "", "", "oran_berry"},
      {"Knock Off on a Quick Claw holder that has not moved", benchMove("knock_off", 15, 20, 0, ""),
       [](EffectBench& bench) { bench.target.quickClawActed = true; }, "", "", "oran_berry"},
      {"Thief", benchMove("thief", 15, 40, 0, ""), [](EffectBench&) {}, "battle.effect.steal", "oran_berry", ""},
      {"Covet with an item in hand", benchMove("covet", 0, 40, 0, ""),
       [](EffectBench& bench) { bench.user.heldItem = "iron_ball"; }, "", "iron_ball", "oran_berry"},
      {"Bug Bite on a berry", benchMove("bug_bite", 11, 60, 0, ""), [](EffectBench&) {}, "battle.effect.eat_berry", "",
       ""},
      {"Bug Bite on another item", benchMove("bug_bite", 11, 60, 0, ""),
       [](EffectBench& bench) { bench.target.heldItem = "iron_ball"; }, "", "", "iron_ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    // Set before setUp, so that a case can replace the berry; the other way round the iron_ball
    // target would lose its item.
    bench.target.heldItem = "oran_berry";
    c.setUp(bench);
    const AttackResult result = bench.use(c.move, sureHit());
    // Keeping the item does not undo the hit: refused cases also expect hitKind 1.
    EXPECT_EQ(result.hitKind, 1);
    std::vector<std::string> keys = messageKeys(result);
    EXPECT_EQ(keys, std::string(c.key).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
    EXPECT_EQ(activeItemView(bench.user), c.userItem);
    EXPECT_EQ(activeItemView(bench.target), c.targetItem);
  }
  EffectBench behindSubstitute;
  behindSubstitute.target.heldItem = "oran_berry";
  behindSubstitute.target.substituteHp = 500;
  behindSubstitute.use(benchMove("thief", 15, 40, 0, ""), sureHit());
  EXPECT_EQ(activeItemView(behindSubstitute.target), "oran_berry");
}

TEST(AfterHit, BindingLastsItsRollOrSixWithGripClaw) {
  for (const bool gripClaw : {false, true}) {
    EffectBench bench;
    if (gripClaw) {
      bench.user.heldItem = "grip_claw";
    }
    // The script offers a 4 from the 3 to 6 range in both runs. Without Grip Claw it becomes the
    // duration; with it the result is 6 regardless.
    const AttackResult result = bench.use(benchMove("wrap", 0, 15, 0, ""), sureHitThen({{3, 6, 4}}));
    EXPECT_EQ(bench.target.bindTurns, gripClaw ? 6 : 4);
    EXPECT_EQ(firstEventKey(result), "battle.effect.binding");
    // A target already bound keeps its turns and draws nothing.
    bench.use(benchMove("wrap", 0, 15, 0, ""), sureHit());
    EXPECT_EQ(bench.target.bindTurns, gripClaw ? 6 : 4);
  }
}

TEST(SecondaryEffects, FlinchOnlyWhenTheTargetHasNotMoved) {
  for (const bool moved : {false, true}) {
    EffectBench bench;
    bench.state.actedThisRound[1] = moved;
    // Chance 30 and a draw of 30 mark the edge: the effect applies when the draw is not above the
    // chance. The flinch then depends on whether side 1, the target's, has acted.
    bench.use(benchMove("headbutt", 0, 70, 0, "flinch", 30), sureHitThen({{1, 100, 30}}));
    EXPECT_EQ(bench.target.flinched, !moved);
  }
  EffectBench innerFocus;
  innerFocus.target.abilityOverride = 39;
  // A draw of 1 passes the chance, so the missing flinch comes from the ability.
  innerFocus.use(benchMove("headbutt", 0, 70, 0, "flinch", 30), sureHitThen({{1, 100, 1}}));
  EXPECT_FALSE(innerFocus.target.flinched);
}

TEST(SecondaryEffects, StatChangesFollowTheirRow) {
  EffectBench closeCombat;
  // The substitute shields the target's stats, not the user from its own drops. Crunch below
  // passes its chance with a 1 and still lowers nothing.
  closeCombat.target.substituteHp = 500;
  closeCombat.use(benchMove("close_combat", 6, 120, 0, ""), sureHit());
  EXPECT_EQ(closeCombat.user.stages[1], -1);
  EXPECT_EQ(closeCombat.user.stages[3], -1);

  EffectBench crunch;
  crunch.target.substituteHp = 500;
  crunch.use(benchMove("crunch", 15, 80, 0, "", 20), sureHitThen({{1, 100, 1}}));
  EXPECT_EQ(crunch.target.stages[1], 0);

  EffectBench overheat;
  const AttackResult result = overheat.use(benchMove("overheat", 1, 140, 1, "", 100), sureHitThen({{1, 100, 100}}));
  EXPECT_EQ(overheat.user.stages[2], -2);
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.stage.lower_sharply"});
}

TEST(SecondaryEffects, RageBuildsAndUproarAndRampageStart) {
  EffectBench rage;
  // Rage on the target raises its stage when it is hit; the next bench shows that using the move
  // sets the flag on the user.
  rage.target.rage = true;
  const AttackResult hit = rage.use(benchMove("tackle", 0, 35, 0, ""), sureHit());
  EXPECT_EQ(rage.target.stages[0], 1);
  EXPECT_EQ(messageKeys(hit), std::vector<std::string>{"battle.effect.rage_boost"});

  EffectBench user;
  user.use(benchMove("rage", 0, 20, 0, ""), sureHit());
  EXPECT_TRUE(user.user.rage);

  EffectBench uproar;
  uproar.use(benchMove("uproar", 0, 50, 1, ""), sureHitThen({{3, 6, 5}}));
  EXPECT_EQ(uproar.user.uproarTurns, 5);
  EXPECT_EQ(uproar.user.uproarMove, "uproar");
  // A running Uproar does not start again and draws nothing.
  uproar.use(benchMove("uproar", 0, 50, 1, ""), sureHit());
  EXPECT_EQ(uproar.user.uproarTurns, 5);

  EffectBench thrash;
  thrash.use(benchMove("thrash", 0, 90, 0, ""), sureHitThen({{2, 3, 3}}));
  EXPECT_EQ(thrash.user.rampageTurns, 3);
}

TEST(SecondaryEffects, AFireHitThawsOnlyATargetItHitItself) {
  EffectBench frozen;
  frozen.target.status = 5;
  EXPECT_TRUE(frozen.use(benchMove("ember", 1, 40, 1, ""), sureHit()).thawsTarget);
  EffectBench substitute;
  substitute.target.substituteHp = 5;
  EXPECT_FALSE(substitute.use(benchMove("ember", 1, 40, 1, ""), sureHit()).thawsTarget);
}

TEST(SecondaryEffects, StatusSecondariesAreSilentWhenRefused) {
  const Move ember = benchMove("ember", 1, 40, 1, "burn", 10);
  EffectBench burned;
  // A 10 against a chance of 10 still burns. The same draw is used for Water Veil, so the refusal
  // there comes from the ability.
  const AttackResult hit = burned.use(ember, sureHitThen({{1, 100, 10}}));
  EXPECT_EQ(burned.target.status, 2);
  EXPECT_EQ(hit.inflictedStatus, 2);
  EffectBench waterVeil;
  waterVeil.target.abilityOverride = 41;
  const AttackResult refused = waterVeil.use(ember, sureHitThen({{1, 100, 10}}));
  EXPECT_EQ(waterVeil.target.status, 0);
  // The hit itself worked, so a refused side effect must not set failed or add a message.
  EXPECT_FALSE(refused.failed);
  EXPECT_TRUE(refused.messages.empty());
  // A chance of 0 draws nothing.
  EffectBench noChance;
  noChance.use(benchMove("ember", 1, 40, 1, "burn"), sureHit());
  EXPECT_EQ(noChance.target.status, 0);
}

TEST(SecondaryEffects, SecretPowerFollowsTheTerrain) {
  const Move secretPower = benchMove("secret_power", 0, 70, 0, "", 30);
  EffectBench plain;
  plain.use(secretPower, sureHitThen({{1, 100, 1}}));
  EXPECT_EQ(plain.target.stages[5], -1);
  EffectBench grass;
  grass.state.terrain = 2;
  // Terrain 2 swaps the stage drop for status 4 and takes a second draw, from 2 to 5, after the
  // chance.
  grass.use(secretPower, sureHitThen({{1, 100, 1}, {2, 5, 2}}));
  EXPECT_EQ(grass.target.status, 4);
  EffectBench noBattle;
  noBattle.withBattle = false;
  // The effect depends on the battle's terrain, so without a battle it throws instead of picking a
  // default.
  EXPECT_THROW(noBattle.use(secretPower, sureHitThen({{1, 100, 1}})), std::logic_error);
}

TEST(SecondaryEffects, MagnitudeIsAnnouncedAndUTurnHandsBackTheDamage) {
  // Magnitude draws from 0 to 99 ahead of the critical, damage and accuracy draws, and its message
  // sits in preMessages, apart from the messages of the hit.
  EffectBench magnitude;
  const AttackResult shaken =
      magnitude.use(benchMove("magnitude", 8, 1, 0, ""), {{0, 99, 4}, {0, 15, 1}, {85, 100, 100}});
  ASSERT_EQ(shaken.preMessages.size(), 1U);
  EXPECT_EQ(shaken.preMessages.front().key, "battle.effect.magnitude");

  EffectBench uTurn;
  uTurn.recorder.switchAnswer = true;
  // Tackle raised a raging target at once. With the U-turn switch to come, the stage stays 0 and
  // the damage is handed out in rageDamage instead.
  uTurn.target.rage = true;
  const AttackResult switching = uTurn.use(benchMove("u_turn", 11, 70, 0, ""), sureHit());
  EXPECT_EQ(switching.switchKind, gen4::AttackSwitchKind::UTurn);
  EXPECT_EQ(switching.rageDamage, switching.hpLost);
  EXPECT_EQ(uTurn.target.stages[0], 0);
}

TEST(AfterHit, RapidSpinClearsTheHazardsOfTheUsersSideOnly) {
  EffectBench bench;
  // Index 0 is the user's side. The first count is 2, yet the result holds one message per kind of
  // hazard, not one per layer.
  bench.state.hazards[0] = EntryHazards{2, 1, true};
  bench.state.hazards[1] = EntryHazards{1, 0, true};
  const AttackResult result = bench.use(benchMove("rapid_spin", 0, 20, 0, ""), sureHit());
  EXPECT_EQ(messageKeys(result),
            (std::vector<std::string>{"battle.effect.spikes_removed", "battle.effect.toxic_spikes_removed",
                                      "battle.effect.stealth_rock_removed"}));
  EXPECT_EQ(bench.state.hazards[0], EntryHazards{});
  EXPECT_EQ(bench.state.hazards[1], (EntryHazards{1, 0, true}));
}

TEST(AfterHit, PayDayKeepsThePlayersCoinsOnTheRecord) {
  struct Case {
    const char* name;
    std::size_t targetSide;
  };
  for (const Case& c : {Case{"the player's Pay Day", 1}, Case{"the opponent's Pay Day", 0}}) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.targetSide = c.targetSide;
    // Starting from 7 shows that coins are added to the total. A level 20 player would bring it to
    // 7 + 100 = 107; for the opponent the message appears but the total stays 7.
    bench.state.payDayTotal = 7;
    const AttackResult result = bench.use(benchMove("pay_day", 0, 40, 0, ""), sureHit());
    EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.pay_day"});
    const std::uint32_t scattered = c.targetSide == 1 ? static_cast<std::uint32_t>(bench.user.level) * 5 : 0;
    EXPECT_EQ(bench.state.payDayTotal, 7 + scattered);
  }
  EffectBench full;
  // The highest 32-bit unsigned value: adding coins must throw, since unsigned arithmetic would
  // otherwise wrap to a small total.
  full.state.payDayTotal = 4294967295U;
  EXPECT_THROW(full.use(benchMove("pay_day", 0, 40, 0, ""), sureHit()), std::overflow_error);
}

TEST(AfterHit, RechargeRemembersTheRound) {
  EffectBench bench;
  bench.state.roundNumber = 12;
  bench.use(benchMove("hyper_beam", 0, 150, 1, ""), sureHit());
  EXPECT_EQ(bench.user.rechargeMove, "hyper_beam");
  EXPECT_EQ(bench.user.rechargeRound, std::optional<std::int32_t>(12));
  EffectBench alone;
  alone.withBattle = false;
  alone.use(benchMove("hyper_beam", 0, 150, 1, ""), sureHit());
  // Without a battle there is no round to store, so the field stays empty; unlike Secret Power,
  // the move does not throw.
  EXPECT_EQ(alone.user.rechargeRound, std::nullopt);
}

TEST(AfterHit, HeldItemMovesGoThroughTheItemLedger) {
  struct Case {
    const char* name;
    Move move;
    std::size_t targetSide;
    std::int32_t kind;
    const char* key;
    const char* userItem;
    const char* targetItem;
    bool targetSlotRemoved;
    const char* targetSideConsumed;
  };
  const std::vector<Case> cases = {
      {"Knock Off", benchMove("knock_off", 15, 20, 0, ""), 1, 0, "battle.effect.knock_off", "", "", true, ""},
      {"Bug Bite", benchMove("bug_bite", 11, 60, 0, ""), 1, 0, "battle.effect.eat_berry", "", "", false, "oran_berry"},
      {"the player's Thief", benchMove("thief", 15, 40, 0, ""), 1, 0, "battle.effect.steal", "oran_berry", "", false,
       ""},
      {"the opponent's Thief in an ordinary battle", benchMove("thief", 15, 40, 0, ""), 0, 0, "", "", "oran_berry",
       false, ""},
      {"the opponent's Covet in a practice battle", benchMove("covet", 0, 40, 0, ""), 0, 2, "battle.effect.steal",
       "oran_berry", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectBench bench;
    bench.targetSide = c.targetSide;
    bench.state.kind = c.kind;
    bench.target.heldItem = "oran_berry";
    bench.bindItems();
    const AttackResult result = bench.use(c.move, sureHit());
    EXPECT_EQ(messageKeys(result),
              std::string(c.key).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
    EXPECT_EQ(activeItemView(bench.user), c.userItem);
    EXPECT_EQ(activeItemView(bench.target), c.targetItem);
    // Knock Off marks the slot removed, Bug Bite records the berry as last consumed, and a theft
    // does neither. Both are looked up under the target's side.
    EXPECT_EQ(bench.state.itemLedger.removed(static_cast<std::uint32_t>(c.targetSide), 0), c.targetSlotRemoved);
    EXPECT_EQ(bench.state.itemLedger.lastConsumed(static_cast<std::uint32_t>(c.targetSide)), c.targetSideConsumed);
    // The creature's own heldItem stays as it was; the loss shows in activeItemView instead.
    EXPECT_EQ(bench.target.heldItem, "oran_berry");
  }
  EffectBench knockedOff;
  knockedOff.target.heldItem = "oran_berry";
  knockedOff.bindItems();
  // Side 0 is the user's. Once its slot counts as removed, Thief cannot fill it and the target
  // keeps the berry.
  knockedOff.state.itemLedger.markRemoved(0, 0);
  knockedOff.use(benchMove("thief", 15, 40, 0, ""), sureHit());
  EXPECT_EQ(activeItemView(knockedOff.target), "oran_berry");
}

TEST(SecondaryEffects, SoundproofKeepsUproarOutUnlessMoldBreakerSpeaks) {
  EffectBench blocked;
  blocked.target.abilityOverride = 43;
  blocked.user.consecutiveHits = 2;
  blocked.user.rollingMove = "rollout";
  // No draws are supplied: Soundproof stops Uproar before the hit is rolled. landed stays true
  // beside failed, and the streak count of 2 survives the block.
  const AttackResult result = blocked.use(benchMove("uproar", 0, 50, 1, ""), {});
  EXPECT_EQ(messageKeys(result), std::vector<std::string>{"battle.effect.soundproof_block"});
  EXPECT_TRUE(result.failed);
  EXPECT_TRUE(result.noMoveCue);
  EXPECT_TRUE(result.landed);
  EXPECT_EQ(blocked.user.uproarTurns, 0);
  EXPECT_EQ(blocked.user.consecutiveHits, 2);
  EffectBench heard;
  heard.target.abilityOverride = 43;
  heard.user.abilityOverride = 104;
  const AttackResult loud = heard.use(benchMove("uproar", 0, 50, 1, ""), sureHitThen({{3, 6, 4}}));
  EXPECT_EQ(loud.hitKind, 1);
  EXPECT_GT(heard.user.uproarTurns, 0);
}

}  // namespace
}  // namespace yorl
