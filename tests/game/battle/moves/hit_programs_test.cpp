// Lock-On states, two-turn kinds, the flags of damaging effects, follow-ups and binding turns.
#include <gtest/gtest.h>

#include <vector>

#include "content/gen4/move_effect_rules.h"
#include "game/battle/moves/hit_programs.h"
#include "support/expect_error.h"

namespace yorl {
namespace {

using testing::expectError;

// Checks the rules that turn a battler's lock fields, an effect name or a move name into the small
// codes and flags a hit is run by. lockedOnBy builds the locked battlers that the first two tests
// query, clear and release; the later tests pass names and plain numbers and compare the answers
// with tables. No state is shared between tests, so their order does not matter. The integer codes
// in the tables act as a contract: renumbering a kind in the rules breaks its row here.
Zevuduz lockedOnBy(std::int32_t side, std::int32_t turns = 2) {
  Zevuduz battler;
  battler.lockOnTurns = turns;
  battler.lockOnSource = side;
  return battler;
}

TEST(HitPrograms, LockOnStates) {
  const Zevuduz target = lockedOnBy(0);
  EXPECT_TRUE(isLockedOnFrom(target, 0));
  EXPECT_FALSE(isLockedOnFrom(target, 1));
  EXPECT_EQ(lockOnState(target, 0), 1);
  // The answer is relative to the side asked about: 1 when that side holds the lock, 2 when the
  // other side holds it, 0 when no lock is running.
  EXPECT_EQ(lockOnState(target, 1), 2);
  EXPECT_EQ(lockOnState(Zevuduz{}, 0), 0);
  // The side alone counts only with turns left.
  const Zevuduz spent = lockedOnBy(0, 0);
  EXPECT_FALSE(isLockedOnFrom(spent, 0));
  EXPECT_EQ(lockOnState(spent, 0), 0);

  // Two broken states: turns left with no source side named, and 3 turns where the helper's
  // default of 2 is accepted. The query functions and the release must refuse both.
  Zevuduz unlocked;
  unlocked.lockOnTurns = 1;
  Zevuduz tooLong = lockedOnBy(0, 3);
  Zevuduz badSide = lockedOnBy(2);
  for (Zevuduz* bad : {&unlocked, &tooLong}) {
    expectError<std::invalid_argument>([&] { isLockedOnFrom(*bad, 0); }, "Invalid Lock-On target state");
    expectError<std::invalid_argument>([&] { lockOnState(*bad, 0); }, "Invalid Lock-On target state");
    Zevuduz other;
    expectError<std::invalid_argument>([&] { releaseLockOn(*bad, other, 0); }, "Invalid Lock-On target state");
  }
  // A source of 2 is neither side 0 nor side 1, and it is reported with the side error instead of
  // the state error used above.
  expectError<std::invalid_argument>([&] { isLockedOnFrom(badSide, 0); }, "Invalid Lock-On source side");
  // Here the battler itself is valid and the side passed in is out of range.
  expectError<std::invalid_argument>([&] { lockOnState(target, 2); }, "Invalid Lock-On source side");
  // Clearing accepts the same broken battler that made the queries throw, and leaves it in state 0
  // instead of throwing.
  clearLockOn(unlocked);
  EXPECT_EQ(lockOnState(unlocked, 0), 0);
}

TEST(HitPrograms, WithdrawingReleasesTheLockOfTheLeavingSide) {
  Zevuduz leaving = lockedOnBy(1);
  Zevuduz staying = lockedOnBy(0);
  // Side 0 leaves. The lock on the leaving battler ends, and so does the lock side 0 held on the
  // battler that stays, including its source.
  releaseLockOn(leaving, staying, 0);
  EXPECT_EQ(leaving.lockOnTurns, 0);
  EXPECT_EQ(staying.lockOnTurns, 0);
  EXPECT_FALSE(staying.lockOnSource.has_value());

  // The staying battler is locked by side 1, which is not leaving, so the release has to compare
  // the source before it clears anything.
  Zevuduz leavingOther;
  Zevuduz lockedByOther = lockedOnBy(1);
  releaseLockOn(leavingOther, lockedByOther, 0);
  EXPECT_TRUE(isLockedOnFrom(lockedByOther, 1));
}

TEST(HitPrograms, TwoTurnKindsAndSemiInvulnerableMoves) {
  // Kinds 1 to 9 each belong to one effect name here; an ordinary hit maps to 0, which stands for
  // no two-turn behaviour.
  const std::vector<std::pair<const char*, std::int32_t>> kinds = {
      {"BATTLE_EFFECT_FLY", 1},
      {"BATTLE_EFFECT_DIG", 2},
      {"BATTLE_EFFECT_SKIP_CHARGE_TURN_IN_SUN", 3},
      {"BATTLE_EFFECT_DIVE", 4},
      {"BATTLE_EFFECT_BOUNCE", 5},
      {"BATTLE_EFFECT_CHARGE_TURN_DEF_UP", 6},
      {"BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT", 7},
      {"BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT_FLINCH", 8},
      {"BATTLE_EFFECT_SHADOW_FORCE", 9},
      {"BATTLE_EFFECT_HIT", 0},
  };
  for (const auto& [name, kind] : kinds) {
    EXPECT_EQ(twoTurnMoveKind(name), kind) << name;
  }
  for (const char* move : {"fly", "dig", "dive", "bounce", "shadow_force"}) {
    EXPECT_TRUE(isSemiInvulnerableMove(move)) << move;
  }
  EXPECT_FALSE(isSemiInvulnerableMove("solar_beam"));
  EXPECT_TRUE(isAirborneMove("bounce"));
  EXPECT_FALSE(isAirborneMove("dig"));
}

TEST(HitPrograms, FlagsOfDamagingEffects) {
  struct Case {
    const char* effect;
    HitProgram expected;
  };
  // A row names just the fields that differ from a default HitProgram, so the plain hit is an
  // empty initializer. One name can set several fields: the recoil burn row expects status 1
  // together with its own roll flag.
  const std::vector<Case> cases = {
      {"BATTLE_EFFECT_HIGH_CRITICAL", {.criticalStage = 1}},
      {"BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT", {.criticalStage = 1}},
      {"BATTLE_EFFECT_HIGH_CRITICAL_BURN_HIT", {.criticalStage = 1, .secondaryStatus = 1}},
      {"BATTLE_EFFECT_HIGH_CRITICAL_POISON_HIT", {.criticalStage = 1, .secondaryStatus = 2}},
      {"BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT_FLINCH", {.criticalStage = 1, .secondaryStatus = 4}},
      {"BATTLE_EFFECT_HIT_FLY", {.airborneHit = 1}},
      {"BATTLE_EFFECT_DOUBLE_DAMAGE_FLY_OR_BOUNCE", {.airborneHit = 2}},
      {"BATTLE_EFFECT_FLINCH_DOUBLE_DAMAGE_FLY_OR_BOUNCE", {.airborneHit = 2, .secondaryStatus = 4}},
      {"BATTLE_EFFECT_RECOIL_BURN_HIT", {.secondaryStatus = 1, .recoilBurnRoll = true}},
      {"BATTLE_EFFECT_BADLY_POISON_HIT", {.secondaryStatus = 3}},
      {"BATTLE_EFFECT_BOUNCE", {.secondaryStatus = 5}},
      {"BATTLE_EFFECT_RECOIL_PARALYZE_HIT", {.secondaryStatus = 5, .recoilParalysisRoll = true}},
      {"BATTLE_EFFECT_LEAVE_WITH_1_HP", {.leaveOneHp = true}},
      {"BATTLE_EFFECT_REMOVE_PROTECT", {.needsProtectingTarget = true, .breaksProtection = true}},
      {"BATTLE_EFFECT_SHADOW_FORCE", {.breaksProtection = true}},
      {"BATTLE_EFFECT_WHIRLPOOL", {.diveDouble = true}},
      {"BATTLE_EFFECT_DOUBLE_DAMAGE_DIVE", {.diveDouble = true}},
      {"BATTLE_EFFECT_HIT", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hitProgram(c.effect), c.expected) << c.effect;
  }
  EXPECT_TRUE(thawsUser("BATTLE_EFFECT_THAW_AND_BURN_HIT"));
  EXPECT_TRUE(thawsUser("BATTLE_EFFECT_RECOIL_BURN_HIT"));
  // A burning hit alone is not enough to thaw its user, although the two effects above also burn.
  EXPECT_FALSE(thawsUser("BATTLE_EFFECT_BURN_HIT"));
}

TEST(HitPrograms, FollowUps) {
  // The recoil effects that burn or paralyse share kind 4 with the plain third recoil, so their
  // status part comes from hitProgram and their recoil from here.
  const std::vector<std::pair<const char*, std::int32_t>> kinds = {
      {"BATTLE_EFFECT_RECOVER_HALF_DAMAGE_DEALT", 1},
      {"BATTLE_EFFECT_RECOVER_DAMAGE_SLEEP", 2},
      {"BATTLE_EFFECT_RECOIL_QUARTER", 3},
      {"BATTLE_EFFECT_RECOIL_THIRD", 4},
      {"BATTLE_EFFECT_RECOIL_BURN_HIT", 4},
      {"BATTLE_EFFECT_RECOIL_PARALYZE_HIT", 4},
      {"BATTLE_EFFECT_RECOIL_HALF", 5},
      {"BATTLE_EFFECT_RECHARGE_AFTER", 6},
      {"BATTLE_EFFECT_BIND_HIT", 7},
      {"BATTLE_EFFECT_WHIRLPOOL", 7},
      {"BATTLE_EFFECT_HIT", 0},
  };
  for (const auto& [name, kind] : kinds) {
    EXPECT_EQ(followUpKind(name), kind) << name;
  }
  // Integer division would turn 1 / 2 into 0, so a nonzero amount is kept at one point with its
  // sign: 1 gives 1 and -1 gives -1. Zero stays zero.
  EXPECT_EQ(followUpAmount(1, 2, false), 1);
  EXPECT_EQ(followUpAmount(-1, 2, false), -1);
  EXPECT_EQ(followUpAmount(0, 2, false), 0);
  EXPECT_EQ(followUpAmount(7, 2, true), 3);
  EXPECT_EQ(followUpAmount(100, 3, false), 33);
  expectError<std::invalid_argument>([] { followUpAmount(5, 0, false); }, "Invalid followup divisor");
  // 2000000000 fits in 32 bits and a divisor of 1 leaves it unchanged, so it is the flag that
  // pushes the amount out of range.
  expectError<std::overflow_error>([] { followUpAmount(2000000000, 1, true); }, "Followup amount overflow");
  // With the flag set, every valid roll from 3 to 6 becomes 6 turns; without it the roll is the
  // number of turns.
  for (std::int32_t roll = 3; roll <= 6; ++roll) {
    EXPECT_EQ(bindTurns(roll, true), 6);
    EXPECT_EQ(bindTurns(roll, false), roll);
  }
  // The range is checked even when the flag would replace the roll: 2 is refused although a valid
  // roll would have given 6.
  expectError<std::invalid_argument>([] { bindTurns(2, true); }, "Invalid original bind roll");
  expectError<std::invalid_argument>([] { bindTurns(7, false); }, "Invalid original bind roll");
}

}  // namespace
}  // namespace yorl
