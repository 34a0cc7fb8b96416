// Hit programs and Lock-On: name tables compared whole, and the Lock-On state checked before it is read.
#include "game/battle/moves/hit_programs.h"

#include <array>
#include <stdexcept>

namespace yorl {
namespace {

// Maps effect and move names to small codes and flags, and answers who has locked on to a battler.
// The name functions keep no state: they compare whole strings and return 0, false or a default
// HitProgram for a name they do not know, so a misspelt name passes silently as a plain one. The
// Lock-On readers first validate the battler and throw std::invalid_argument on turns outside
// 0..2, on running turns without a source, or on a source other than side 0 or 1. A source left
// over at zero turns is accepted. clearLockOn writes without checking, so it also works on an
// invalid state.
void checkLockOn(const Zevuduz& battler) {
  if (battler.lockOnTurns < 0 || battler.lockOnTurns > 2 || (battler.lockOnTurns > 0 && !battler.lockOnSource)) {
    throw std::invalid_argument("Invalid Lock-On target state");
  }
  if (battler.lockOnSource && (*battler.lockOnSource < 0 || *battler.lockOnSource > 1)) {
    throw std::invalid_argument("Invalid Lock-On source side");
  }
}

void checkSide(std::int32_t side) {
  if (side < 0 || side > 1) {
    throw std::invalid_argument("Invalid Lock-On source side");
  }
}

}  // namespace

bool isLockedOnFrom(const Zevuduz& battler, std::int32_t side) {
  checkLockOn(battler);
  checkSide(side);
  // The turn test is needed because a source may still be stored at zero turns. An empty source
  // compares unequal to any side.
  return battler.lockOnTurns > 0 && battler.lockOnSource == side;
}

std::int32_t lockOnState(const Zevuduz& battler, std::int32_t side) {
  checkLockOn(battler);
  checkSide(side);
  if (battler.lockOnTurns == 0) {
    return 0;
  }
  // Turns are positive here, so checkLockOn has already ensured a source; a mismatch therefore
  // means the other side and not a missing value.
  return battler.lockOnSource == side ? 1 : 2;
}

void clearLockOn(Zevuduz& battler) {
  battler.lockOnTurns = 0;
  battler.lockOnSource.reset();
}

void releaseLockOn(Zevuduz& leaving, Zevuduz& staying, std::int32_t leavingSide) {
  // All three checks run before the first write, so a throw leaves both battlers as they were.
  checkLockOn(leaving);
  checkLockOn(staying);
  checkSide(leavingSide);
  const bool stayingLockedByLeaving = lockOnState(staying, leavingSide) == 1;
  clearLockOn(leaving);
  // A lock that does not come from the leaving side stays on the remaining battler.
  if (stayingLockedByLeaving) {
    clearLockOn(staying);
  }
}

TwoTurnKind twoTurnMoveKind(std::string_view effect) {
  // The position in this table is the result: index + 1 becomes the TwoTurnKind, so
  // BATTLE_EFFECT_DIVE at index 3 gives 4. An entry inserted in the middle would shift every later
  // kind.
  constexpr std::array<std::string_view, 9> kKinds = {"BATTLE_EFFECT_FLY",
                                                      "BATTLE_EFFECT_DIG",
                                                      "BATTLE_EFFECT_SKIP_CHARGE_TURN_IN_SUN",
                                                      "BATTLE_EFFECT_DIVE",
                                                      "BATTLE_EFFECT_BOUNCE",
                                                      "BATTLE_EFFECT_CHARGE_TURN_DEF_UP",
                                                      "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT",
                                                      "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT_FLINCH",
                                                      "BATTLE_EFFECT_SHADOW_FORCE"};
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (kKinds[i] == effect) {
      return static_cast<TwoTurnKind>(i + 1);
    }
  }
  return 0;
}

bool isSemiInvulnerableMove(std::string_view move) {
  // Expects move identifiers such as "dig", unlike twoTurnMoveKind, which expects effect names.
  return move == "fly" || move == "dig" || move == "dive" || move == "bounce" || move == "shadow_force";
}

bool isAirborneMove(std::string_view move) { return move == "fly" || move == "bounce"; }

HitProgram hitProgram(std::string_view effect) {
  HitProgram program;
  // One branch at most applies, so an effect that needs several flags has to set them all in its
  // own branch.
  if (effect == "BATTLE_EFFECT_HIGH_CRITICAL" || effect == "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT") {
    program.criticalStage = 1;
  } else if (effect == "BATTLE_EFFECT_HIGH_CRITICAL_BURN_HIT") {
    program.criticalStage = 1;
    // EffectCall::run turns this code into an effect word by looking up code - 1, so 1 becomes
    // "burn" and 5 becomes "paralyze".
    program.secondaryStatus = 1;
  } else if (effect == "BATTLE_EFFECT_HIGH_CRITICAL_POISON_HIT") {
    program.criticalStage = 1;
    program.secondaryStatus = 2;
  } else if (effect == "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT_FLINCH") {
    program.criticalStage = 1;
    program.secondaryStatus = 4;
  } else if (effect == "BATTLE_EFFECT_HIT_FLY") {
    program.airborneHit = 1;
  } else if (effect == "BATTLE_EFFECT_DOUBLE_DAMAGE_FLY_OR_BOUNCE") {
    program.airborneHit = 2;
  } else if (effect == "BATTLE_EFFECT_FLINCH_DOUBLE_DAMAGE_FLY_OR_BOUNCE") {
    program.airborneHit = 2;
    program.secondaryStatus = 4;
  } else if (effect == "BATTLE_EFFECT_RECOIL_BURN_HIT") {
    program.secondaryStatus = 1;
    program.recoilBurnRoll = true;
  } else if (effect == "BATTLE_EFFECT_BADLY_POISON_HIT") {
    program.secondaryStatus = 3;
  } else if (effect == "BATTLE_EFFECT_BOUNCE") {
    program.secondaryStatus = 5;
  } else if (effect == "BATTLE_EFFECT_RECOIL_PARALYZE_HIT") {
    program.secondaryStatus = 5;
    program.recoilParalysisRoll = true;
  } else if (effect == "BATTLE_EFFECT_LEAVE_WITH_1_HP") {
    program.leaveOneHp = true;
  } else if (effect == "BATTLE_EFFECT_REMOVE_PROTECT") {
    program.needsProtectingTarget = true;
    program.breaksProtection = true;
  } else if (effect == "BATTLE_EFFECT_SHADOW_FORCE") {
    program.breaksProtection = true;
  } else if (effect == "BATTLE_EFFECT_WHIRLPOOL" || effect == "BATTLE_EFFECT_DOUBLE_DAMAGE_DIVE") {
    program.diveDouble = true;
  }
  return program;
}

bool thawsUser(std::string_view effect) {
  return effect == "BATTLE_EFFECT_RECOIL_BURN_HIT" || effect == "BATTLE_EFFECT_THAW_AND_BURN_HIT";
}

FollowUpKind followUpKind(std::string_view effect) {
  if (effect == "BATTLE_EFFECT_RECOVER_HALF_DAMAGE_DEALT") return 1;
  if (effect == "BATTLE_EFFECT_RECOVER_DAMAGE_SLEEP") return 2;
  if (effect == "BATTLE_EFFECT_RECOIL_QUARTER") return 3;
  if (effect == "BATTLE_EFFECT_RECOIL_THIRD" || effect == "BATTLE_EFFECT_RECOIL_BURN_HIT" ||
      effect == "BATTLE_EFFECT_RECOIL_PARALYZE_HIT") {
    return 4;
  }
  if (effect == "BATTLE_EFFECT_RECOIL_HALF") return 5;
  if (effect == "BATTLE_EFFECT_RECHARGE_AFTER") return 6;
  if (effect == "BATTLE_EFFECT_BIND_HIT" || effect == "BATTLE_EFFECT_WHIRLPOOL") return 7;
  return 0;
}

std::int32_t followUpAmount(std::int32_t amount, std::int32_t divisor, bool bigRoot) {
  if (divisor <= 0) {
    throw std::invalid_argument("Invalid followup divisor");
  }
  std::int64_t share = amount / divisor;
  // Integer division truncates toward zero, so a small nonzero amount would vanish: 5 / 8 gives 0
  // and becomes 1, -5 / 8 becomes -1. An amount of 0 stays 0.
  if (amount != 0 && share == 0) {
    share = amount > 0 ? 1 : -1;
  }
  if (bigRoot) {
    // The product is formed in 64 bits and range-checked before the narrowing cast. A share of 7
    // becomes 9, while a share of 1 stays 1.
    share = share * 130 / 100;
    if (share > INT32_MAX || share < INT32_MIN) {
      throw std::overflow_error("Followup amount overflow");
    }
  }
  return static_cast<std::int32_t>(share);
}

std::int32_t bindTurns(std::int32_t roll, bool gripClaw) {
  // The roll is validated even when the Grip Claw replaces it with 6.
  if (roll < 3 || roll > 6) {
    throw std::invalid_argument("Invalid original bind roll");
  }
  return gripClaw ? 6 : roll;
}

}  // namespace yorl
