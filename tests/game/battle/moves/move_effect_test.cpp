// One hit: Protect and Endure, substitutes, False Swipe, resist berries, focus items and crashing kicks.
#include <gtest/gtest.h>

#include "game/battle/attack_engine_support.h"
#include "game/battle/moves/move_effect.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::EngineBattle;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Plays single attacks through EngineBattle with scripted draws and checks what comes between the
// computed damage and the foe's HP. Protection, substitutes, berries and focus items can each
// stop, redirect or shrink a hit, so the tests compare HP, the damage records, item state and the
// order of messages. Most go through a whole attack; the last two call the rule functions directly
// for limits and errors. A script lists its draws in the order the engine makes them, so moving a
// roll in the engine means changing the scripts.
TEST(MoveEffect, ProtectSucceedsByStreak) {
  struct Case {
    std::int32_t streak;
    std::int32_t threshold;
  };
  // The threshold halves with each success in a row, 65535, 32767, 16383, 8191, and then stays
  // there, so a streak of 5 uses the same value as 3.
  const std::vector<Case> cases = {{0, 65535}, {1, 32767}, {2, 16383}, {3, 8191}, {5, 8191}};
  for (const Case& c : cases) {
    EngineBattle atThreshold({"protect"}, {"tackle"});
    atThreshold.player.protectCount = c.streak;
    // A draw equal to the threshold still succeeds; the failing run below uses the next number up,
    // such as 32768 for a streak of 1.
    ScriptedRandom random({{0, 65535, c.threshold}});
    const AttackResult result = atThreshold.playerAttacks(random).results[0];
    EXPECT_FALSE(result.failed) << c.streak;
    EXPECT_TRUE(atThreshold.player.protecting);
    // The stored streak stops at 3: from 2 it goes to 3, and from 5 it comes back to 3.
    EXPECT_EQ(atThreshold.player.protectCount, std::min(c.streak + 1, 3));
    EXPECT_EQ(result.messages[0].key, "battle.effect.protect_ready");
    // At streak 0 the threshold is the top of the draw's range, so there is no higher number to
    // fail with.
    if (c.threshold < 65535) {
      EngineBattle above({"protect"}, {"tackle"});
      above.player.protectCount = c.streak;
      ScriptedRandom aboveRandom({{0, 65535, c.threshold + 1}});
      const AttackResult failed = above.playerAttacks(aboveRandom).results[0];
      EXPECT_TRUE(failed.failed) << c.streak;
      EXPECT_TRUE(failed.noMoveCue);
      EXPECT_EQ(failed.messages[0].key, "battle.effect.protect_failed");
      EXPECT_EQ(above.player.protectCount, 0);
      EXPECT_FALSE(above.player.protecting);
    }
  }
}

TEST(MoveEffect, ProtectFailsWhenTheFoeHasActedButStillDraws) {
  EngineBattle battle({"protect"}, {"tackle"});
  battle.state.actedThisRound[1] = true;
  // A draw of 0 would succeed at any streak, so the failure comes from the foe having acted. The
  // draw is still made, which keeps later random numbers in step.
  ScriptedRandom random({{0, 65535, 0}});
  EXPECT_TRUE(battle.playerAttacks(random).results[0].failed);
  EXPECT_FALSE(battle.player.protecting);
}

TEST(MoveEffect, ProtectionBlocksAFirstHitAndAnyOtherMoveResetsTheStreak) {
  EngineBattle battle({"tackle"}, {"protect"});
  battle.player.protectCount = 2;
  ScriptedRandom foeRandom({{0, 65535, 0}});
  // The foe must protect first, since the flag it sets is what blocks the tackle that follows.
  battle.foeAttacks(foeRandom);
  const std::int32_t before = battle.foe.hp;
  ScriptedRandom random(plainHit());
  const AttackResult result = battle.playerAttacks(random).results[0];
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.messages[0].key, "battle.effect.protected");
  EXPECT_EQ(battle.foe.hp, before);
  // The streak of 2 is lost by using tackle, even though the tackle was blocked.
  EXPECT_EQ(battle.player.protectCount, 0);
}

TEST(MoveEffect, SubstituteTakesTheHit) {
  struct Case {
    std::int32_t substitute;
    std::int32_t left;
    const char* key;
  };
  // Sonic Boom deals a fixed 20. It breaks a substitute of exactly 20, leaves 1 of 21, and against
  // 5 the reported damage is cut to 5.
  const std::vector<Case> cases = {{20, 0, "battle.effect.substitute_broken"},
                                   {21, 1, "battle.effect.substitute_hit"},
                                   {5, 0, "battle.effect.substitute_broken"}};
  for (const Case& c : cases) {
    EngineBattle battle({"sonicboom"}, {"tackle"});
    battle.foe.substituteHp = c.substitute;
    const std::int32_t before = battle.foe.hp;
    // Fixed damage needs the accuracy roll alone; there are no critical or spread draws to script.
    ScriptedRandom random({{1, 100, 1}});
    const AttackResult result = battle.playerAttacks(random).results[0];
    EXPECT_EQ(result.hitKind, 2);
    EXPECT_EQ(result.damage, std::min(c.substitute, 20));
    EXPECT_EQ(battle.foe.substituteHp, c.left);
    EXPECT_EQ(result.messages.back().key, c.key);
    EXPECT_EQ(battle.foe.hp, before);
    // A hit taken by the substitute must not enter the foe's own damage record.
    EXPECT_EQ(battle.foe.specialDamageTaken, 0);
  }
}

TEST(MoveEffect, FalseSwipeLeavesOneHp) {
  EngineBattle battle({"false_swipe"}, {"tackle"});
  battle.foe.hp = 3;
  ScriptedRandom random(plainHit());
  const AttackResult result = battle.playerAttacks(random).results[0];
  EXPECT_EQ(battle.foe.hp, 1);
  // hpLost counts what was really taken, 3 down to 1, not the damage the hit would have done.
  EXPECT_EQ(result.hpLost, 2);
}

TEST(MoveEffect, ResistBerriesHalveMatchingHits) {
  EngineBattle plain({"tackle"}, {"tackle"});
  ScriptedRandom plainRandom(plainHit());
  // The same draws are used with and without the berry, so the two amounts can differ by the
  // berry's halving alone.
  const std::int32_t full = plain.playerAttacks(plainRandom).results[0].damage;

  EngineBattle chilan({"tackle"}, {"tackle"});
  chilan.foe.heldItem = "chilan_berry";
  ScriptedRandom chilanRandom(plainHit());
  const AttackResult halved = chilan.playerAttacks(chilanRandom).results[0];
  // Halving rounds down but does not go below one point of damage.
  EXPECT_EQ(halved.damage, std::max(1, full / 2));
  EXPECT_EQ(halved.damageItem, "chilan_berry");
  EXPECT_EQ(chilan.foe.battleItem, std::optional<std::string>(""));
  // The records keep the amount before the berry.
  EXPECT_EQ(chilan.foe.physicalDamageTaken, full);

  // A fire berry needs a super-effective fire hit.
  EngineBattle neutralFire({"ember"}, {"tackle"});
  neutralFire.foe.heldItem = "occa_berry";
  ScriptedRandom fireRandom(plainHit());
  // Ember is not super effective here, so the fire berry is neither reported nor used up.
  EXPECT_TRUE(neutralFire.playerAttacks(fireRandom).results[0].damageItem.empty());
  EXPECT_EQ(neutralFire.foe.battleItem, std::optional<std::string>("occa_berry"));
}

TEST(MoveEffect, EndureAndFocusItemsHangOnWithOneHp) {
  struct Case {
    const char* item;
    bool enduring;
    bool fullHp;
    std::vector<ScriptedDraw> extra;
    std::int32_t hpAfter;
    bool consumed;
  };
  // The sash works from full HP alone and is consumed, so one missing HP makes it useless. The
  // band works below full HP, is kept, and holds on a draw of 9 but not of 10.
  const std::vector<Case> cases = {
      {"", true, false, {}, 1, false},
      {"focus_sash", false, true, {}, 1, true},
      {"focus_sash", false, false, {}, 0, false},
      {"focus_band", false, false, {{0, 99, 9}}, 1, false},
      {"focus_band", false, false, {{0, 99, 10}}, 0, false},
  };
  for (const Case& c : cases) {
    EngineBattle battle({"dragon_rage"}, {"tackle"});
    // Level 2 keeps maximum HP at or below the fixed 40 of Dragon Rage, so each row starts from a
    // certain knockout; the assertion below guards this if the stats change.
    battle.foe.level = 2;
    battle.foe.hp = battle.maxHp(battle.foe);
    battle.foe.heldItem = c.item;
    battle.foe.enduring = c.enduring;
    if (!c.fullHp) {
      battle.foe.hp = battle.maxHp(battle.foe) - 1;
    }
    ASSERT_LE(battle.foe.hp, 40) << "the fixture must be knocked out by 40";
    std::vector<ScriptedDraw> draws = {{1, 100, 1}};
    // The accuracy roll comes first and the band's own roll after it, because the band is asked
    // only once damage is known.
    draws.insert(draws.end(), c.extra.begin(), c.extra.end());
    ScriptedRandom random(draws);
    const AttackResult result = battle.playerAttacks(random).results[0];
    EXPECT_EQ(battle.foe.hp, c.hpAfter) << c.item;
    const bool endured = c.hpAfter == 1;
    // The endured text must close the messages exactly when the foe is left at 1 HP; the check for
    // an empty list protects back().
    EXPECT_EQ(!result.messages.empty() && result.messages.back().key == "battle.effect.endured", endured) << c.item;
    if (!std::string(c.item).empty()) {
      EXPECT_EQ(battle.foe.battleItem == std::optional<std::string>(""), c.consumed) << c.item;
    }
  }
}

TEST(MoveEffect, JumpKickCrashesWhenItMisses) {
  EngineBattle battle({"jump_kick"}, {"tackle"});
  const std::int32_t before = battle.player.hp;
  // The same first two draws as for a hit, then an accuracy roll of 100, which misses.
  ScriptedRandom random({{0, 15, 1}, {85, 100, 100}, {1, 100, 100}});
  const AttackResult result = battle.playerAttacks(random).results[0];
  EXPECT_FALSE(result.landed);
  EXPECT_TRUE(result.failed);
  EXPECT_GT(result.crashDamage, 0);
  // The HP lost must match the reported crash damage, so the text and the battle state cannot
  // drift apart.
  EXPECT_EQ(battle.player.hp, before - result.crashDamage);
  ASSERT_EQ(result.messages.size(), 2U);
  EXPECT_EQ(result.messages[0].key, "battle.effect.crash");
  EXPECT_EQ(result.messages[1].key, "battle.effect.crash_hp");
}

TEST(MoveEffect, JumpKickIntoProtectionCrashesWithTheSpacedText) {
  EngineBattle battle({"jump_kick"}, {"tackle"});
  // The flag is set directly, so the foe does not need a turn or a draw of its own.
  battle.foe.protecting = true;
  ScriptedRandom random({{0, 15, 1}, {85, 100, 100}, {1, 100, 1}});
  const AttackResult result = battle.playerAttacks(random).results[0];
  // Landed means that the accuracy roll passed; protection stops the move afterwards and the user
  // crashes all the same.
  EXPECT_TRUE(result.landed);
  EXPECT_EQ(result.messages[0].key, "battle.effect.protected_spaced");
  EXPECT_EQ(result.effectiveness, 1.0);
  EXPECT_GT(result.crashDamage, 0);
}

TEST(MoveEffect, FocusItemRuleAndHalfMaxHp) {
  ScriptedRandom random({});
  std::int32_t cell = 0;
  // Enduring lowers 30 damage to 9, so 10 HP end at 1. The next call deals 5, which is not a
  // knockout, and passes through unchanged. The third turns 30 into 19 from 20 of 20 HP and marks
  // the item as consumed.
  EXPECT_EQ(focusItemOutcome(0, 10, 20, 30, true, true, random, cell), (FocusItemOutcome{9, false, 1}));
  EXPECT_EQ(focusItemOutcome(0, 10, 20, 5, true, true, random, cell), (FocusItemOutcome{5, false, 0}));
  EXPECT_EQ(focusItemOutcome(5, 20, 20, 30, false, true, random, cell), (FocusItemOutcome{19, true, 3}));
  // HP above the maximum, 21 of 20, and negative damage are refused instead of being clamped.
  testing::expectError<std::invalid_argument>([&] { focusItemOutcome(0, 21, 20, 1, false, true, random, cell); },
                                              "invalid held-item HP");
  testing::expectError<std::invalid_argument>([&] { focusItemOutcome(0, 20, 20, -1, false, true, random, cell); },
                                              "negative incoming damage");
  // Half of 1 would round down to 0, so the result is kept at 1 or more; 3 gives 1, and a maximum
  // of 0 is an error.
  EXPECT_EQ(halfMaxHp(1), 1);
  EXPECT_EQ(halfMaxHp(3), 1);
  EXPECT_EQ(halfMaxHp(40), 20);
  testing::expectError<std::invalid_argument>([] { halfMaxHp(0); }, "Invalid maximum HP");
}

TEST(MoveEffect, MoveWithoutOriginalDataThrowsAtDamagePreparation) {
  EngineBattle battle({"tackle"}, {"tackle"});
  // A copy of the record is renamed, so the database still holds the real tackle and the lookup by
  // the new identifier finds nothing.
  Move unknown = battle.database.moves.at("tackle");
  unknown.identifier = "no_such_move";
  ScriptedRandom random({});
  std::int32_t cell = 0;
  std::array<std::int32_t, 2> damage{};
  testing::expectError<std::logic_error>(
      [&] {
        // Called directly, without the turn handling around it, and with an empty script: the
        // error must come before any random number is needed.
        applyMoveEffect(battle.database, battle.player, battle.foe, unknown, random, &battle.state, 1, false, 0, cell,
                        nullptr, AttackExecutionCallbacks{}, damage, AttackExecutionMode::Normal);
      },
      "Missing original move preparation");
}

}  // namespace
}  // namespace yorl
