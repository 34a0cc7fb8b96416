// Lock-On, the two-turn move kinds, the flags of damaging effects and what follows their damage.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/zevuduz.h"

namespace yorl {

// 0 none, 1 Fly, 2 Dig, 3 SolarBeam, 4 Dive, 5 Bounce, 6 Skull Bash, 7 Razor Wind, 8 Sky Attack, 9 Shadow Force.
using TwoTurnKind = std::int32_t;

struct HitProgram {
  std::int32_t criticalStage = 0;
  // 1 hits a target up in the air, 2 with doubled power.
  std::int32_t airborneHit = 0;
  // 1 burn, 2 poison, 3 bad poison, 4 flinch, 5 paralysis.
  std::int32_t secondaryStatus = 0;
  bool leaveOneHp = false;
  bool needsProtectingTarget = false;
  bool breaksProtection = false;
  bool recoilBurnRoll = false;
  bool diveDouble = false;
  bool recoilParalysisRoll = false;

  bool operator==(const HitProgram&) const = default;
};

// 0 none, 1 drain half, 2 drain half from a sleeping target, 3 recoil a quarter, 4 recoil a third,
// 5 recoil a half, 6 recharge, 7 bind.
using FollowUpKind = std::int32_t;

// The battler's Lock-On: its turns, the side that locked on (present while locked on).
bool isLockedOnFrom(const Zevuduz& battler, std::int32_t side);
// 0 not locked on, 1 locked on by that side, 2 by the other side.
std::int32_t lockOnState(const Zevuduz& battler, std::int32_t side);
void clearLockOn(Zevuduz& battler);
void releaseLockOn(Zevuduz& leaving, Zevuduz& staying, std::int32_t leavingSide);

TwoTurnKind twoTurnMoveKind(std::string_view effect);
bool isSemiInvulnerableMove(std::string_view move);
bool isAirborneMove(std::string_view move);

HitProgram hitProgram(std::string_view effect);
bool thawsUser(std::string_view effect);
FollowUpKind followUpKind(std::string_view effect);
// The share amount / divisor, never lost to rounding, raised by 30% with a Big Root.
std::int32_t followUpAmount(std::int32_t amount, std::int32_t divisor, bool bigRoot);
std::int32_t bindTurns(std::int32_t roll, bool gripClaw);

}  // namespace yorl
