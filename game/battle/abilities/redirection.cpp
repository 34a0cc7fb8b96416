// Magic Coat bounces a reflectable move back, Snatch takes a snatchable one; at most four passes per attack.
#include "game/battle/abilities/redirection.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/tables/move_calling.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/move_ids.h"
#include "game/battle/rules/turn_order.h"

namespace yorl {

namespace {

// Decides who ends up using a move and on whom when Magic Coat or Snatch is ready, and charges for
// it on the way. redirectionApplies is the cheap question, checkRedirectionPreconditions throws on
// a battle that lacks needed data, and redirectAttack then changes flags, PP and history. The
// checks belong before redirectAttack, which alters state pass by pass and does not undo it on a
// throw. Sides are numbers throughout, 0 for the player's and 1 for the other. This mask picks the
// range bits that make a move start out aimed at its user's own side.
constexpr std::uint32_t kNonFoeTargets = 0x4e0U;

// The battler of a side number: the attacker's side holds the attacker.
Zevuduz& battlerOf(std::uint32_t side, std::uint32_t attackerSide, Zevuduz& attacker, Zevuduz& defender) {
  return side == attackerSide ? attacker : defender;
}

// The committed attack slot of a side, checked against the move the round committed.
std::uint64_t selectedSlot(const BattleState& battle, const Zevuduz& battler, std::uint32_t side) {
  const gen4::CommittedAction& action = battle.calling.committed[side];
  const std::optional<std::uint64_t>& slot = battle.committedSlot[side];
  // The slot is tested for a value before it is read, and against the move list before anyone
  // indexes with it.
  if (action.kind != 1 || !slot.has_value() || *slot >= battler.moves.size()) {
    throw std::invalid_argument("Redirection Pressure requires selected slot");
  }
  return *slot;
}

}  // namespace

bool redirectionApplies(const gen4::MoveData* row, const Zevuduz& attacker, const Zevuduz& defender) {
  // The null test comes first, so a move without a table row simply answers false.
  return row != nullptr && (row->magicCoat || row->snatchable) &&
         (attacker.magicCoat || attacker.snatch || defender.magicCoat || defender.snatch);
}

void checkRedirectionPreconditions(const BattleState& battle, const Zevuduz& attacker, const Zevuduz& defender,
                                   bool attackerSide) {
  if (!battle.speedOrderSecond.has_value()) {
    throw std::invalid_argument("Redirection requires controller speed snapshot");
  }
  // Committed slots matter only for paying extra PP, so without Pressure on either side the
  // remaining checks are skipped.
  if (!hasPressure(activeAbility(attacker)) && !hasPressure(activeAbility(defender))) {
    return;
  }
  const std::uint32_t own = attackerSide ? 0U : 1U;
  for (std::uint32_t side = 0; side < 2; ++side) {
    const Zevuduz& battler = side == own ? attacker : defender;
    // Only a battler with a ready flag can act, so one without needs no valid slot.
    if (!battler.magicCoat && !battler.snatch) {
      continue;
    }
    const std::uint64_t slot = selectedSlot(battle, battler, side);
    const gen4::MoveData* committed = gen4::findMoveData(battler.moves[slot].id);
    // The slot must still hold the move that was committed; otherwise the PP would be taken from a
    // different move.
    if (committed == nullptr || committed->number != battle.calling.committed[side].move) {
      throw std::invalid_argument("Redirection Pressure requires selected slot");
    }
  }
}

AttackRedirection redirectAttack(BattleState& battle, const gen4::MoveData& row, const std::string& moveId,
                                 Zevuduz& attacker, Zevuduz& defender, bool attackerSide) {
  const std::uint32_t own = attackerSide ? 0U : 1U;
  AttackRedirection outcome;
  std::uint32_t user = own;
  // With the attacker on side 0, a range sharing no bit with the mask targets side 1, and one
  // sharing any bit targets side 0.
  std::uint32_t target = (static_cast<std::uint32_t>(row.range) & kNonFoeTargets) == 0 ? 1U - own : own;
  std::optional<std::uint32_t> choiceLock;
  const auto battlerAt = [&](std::uint32_t side) -> Zevuduz& { return battlerOf(side, own, attacker, defender); };
  if (!battle.speedOrderSecond.has_value()) {
    throw std::invalid_argument("Redirection requires controller speed snapshot");
  }
  const auto second = static_cast<std::uint32_t>(*battle.speedOrderSecond);
  // There are four ready flags, two for each battler, and a pass that redirects spends one, so
  // four passes cover the longest chain.
  for (std::int32_t pass = 0; pass < 4; ++pass) {
    RedirectionInput input;
    input.user = user;
    input.target = target;
    input.hasTarget = true;
    // Rebuilt on each pass, because the pass before cleared a flag. The order is side 0 then side
    // 1, Magic Coat before Snatch.
    input.readyFlags = {battlerAt(0).magicCoat, battlerAt(0).snatch, battlerAt(1).magicCoat, battlerAt(1).snatch};
    // The side that acts first leads: when side 1 is second, this is {0, 1}.
    input.speedOrder = {1U - second, second};
    input.reflectable = row.magicCoat;
    input.snatchable = row.snatchable;
    input.alreadyRedirected = outcome.redirected;
    input.acupressure = row.number == kAcupressure;
    const std::uint32_t opposite = 1U - target;
    input.attention = attentionTarget(battle.attention[opposite], battlerAt(opposite).hp > 0);
    const RedirectionOutcome rule = redirectMove(input);
    if (rule.kind == 0 || !rule.redirector.has_value()) {
      break;
    }
    // The payer loses PP from the slot it committed this round, not from the move being
    // redirected.
    if (rule.pressureTested.has_value() && rule.pressurePayer.has_value() &&
        hasPressure(activeAbility(battlerAt(*rule.pressureTested)))) {
      Zevuduz& payer = battlerAt(*rule.pressurePayer);
      const std::uint64_t slot = selectedSlot(battle, payer, *rule.pressurePayer);
      payer.setMovePp(slot, selectedSlotPp(payer.moves[slot].pp, true));
    }
    // The acting flag is cleared right away; left set, it could answer the same move again on the
    // next pass.
    Zevuduz& redirector = battlerAt(*rule.redirector);
    (rule.kind == 1 ? redirector.magicCoat : redirector.snatch) = false;
    // This must run before user is replaced below, since the record and the last move belong to
    // the battler that used the move in this pass.
    if (rule.countsAsUsed) {
      gen4::CallingRecord record;
      record.side = user;
      record.move = row.number;
      record.callingMove = row.number;
      record.tookEffect = true;
      record.countsAsLastMove = true;
      gen4::recordCallingMove(battle.calling.history, record);
      battlerAt(user).lastMove = moveId;
    }
    const LocalizedText name = battlerName(redirector);
    outcome.preMessages.push_back(
        (rule.kind == 1 ? singleBattleMessage("battle.effect.reflected", "{name} reflects the move with Magic Coat. ",
                                              {{"name", name}})
                        : singleBattleMessage("battle.effect.snatched", "{name} snatches the move. ", {{"name", name}}))
            .front());
    // A later pass may replace the side, but a pass that names none keeps the earlier one.
    if (rule.choiceLockSide.has_value()) {
      choiceLock = rule.choiceLockSide;
    }
    // The new pair is the starting point of the next pass, so a bounced move can itself be bounced
    // or snatched.
    user = rule.user;
    target = rule.target;
    outcome.redirected = true;
  }
  // Each value is true for side 0. If side 0 attacked, the move was bounced once and no lock side
  // was named, user is 1 and target 0, which gives {false, true, false}.
  outcome.context = AttackExecutionContext{user == 0, target == 0, choiceLock.value_or(user) == 0};
  return outcome;
}

}  // namespace yorl
