// Magic Coat and Snatch acting on an incoming move: the checks before the selection block and the redirection.
#pragma once

#include <cstdint>

#include "content/gen4/tables.h"
#include "game/base/battle_state.h"
#include "game/battle/flow/battle_messages.h"
#include "game/battle/moves/attack_contract.h"

namespace yorl {

struct AttackRedirection {
  AttackExecutionContext context;
  // Told ahead of the first hit's own messages.
  BattleMessages preMessages;
  bool redirected = false;
};

// Whether Magic Coat or Snatch can act on `row`: a reflectable or snatchable move while either battler is ready.
bool redirectionApplies(const gen4::MoveData* row, const Zevuduz& attacker, const Zevuduz& defender);
// The checks made before the selection block; std::invalid_argument when the battle lacks what the
// redirection will read.
void checkRedirectionPreconditions(const BattleState& battle, const Zevuduz& attacker, const Zevuduz& defender,
                                   bool attackerSide);
// Up to four passes of the redirection rule; `attacker` is on the side `attackerSide` (true the player's).
AttackRedirection redirectAttack(BattleState& battle, const gen4::MoveData& row, const std::string& moveId,
                                 Zevuduz& attacker, Zevuduz& defender, bool attackerSide);

}  // namespace yorl
