// Switching in battle: the voluntary switch with a foe's Pursuit, the switches moves ask for (Baton Pass,
// U-turn) and the replacement that receives a Healing Wish or Lunar Dance.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/flow/faint_handling.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/variable_power.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Turns the side flag, true for the player, into the number used in switch requests, in trappedBy
// and lockOnSource, and as the index into the committed actions and actedThisRound.
std::int32_t switchSideNumber(bool side) { return side ? 0 : 1; }
// One bit for each side, so faintAnnounced can hold both sides' marks in a single number.
std::uint32_t switchSideBit(bool side) { return side ? 1U : 2U; }

// Returns a reference, so the same call reads the active slot and, on the left of an assignment,
// puts the replacement in.
std::int32_t& activeSlotOf(BattleState& battle, bool side) {
  return side ? battle.playerActive : battle.opponentActive;
}

// Whether the member at `slot` may replace the side's active battler.
bool switchReplacementFits(const std::vector<Zevuduz>& party, std::int32_t active, int slot) {
  // The order of the tests matters: a negative slot is turned away before the cast to an unsigned
  // index, and the size is checked before the party is indexed.
  return slot >= 0 && static_cast<std::size_t>(slot) < party.size() && slot != active &&
         ableToBattle(party[static_cast<std::size_t>(slot)]);
}

// The party slots, in party order, that could replace the active battler.
std::vector<int> switchCandidates(const std::vector<Zevuduz>& party, std::int32_t active) {
  // The list is built in ascending slot order, and drawSwitchCandidate picks by position, so
  // changing the order would change which member a given random number brings in.
  std::vector<int> candidates;
  for (std::size_t i = 0; i < party.size(); ++i) {
    if (switchReplacementFits(party, active, static_cast<int>(i))) candidates.push_back(static_cast<int>(i));
  }
  return candidates;
}

// The list must not be empty, or the upper bound becomes -1; both callers test for that first.
// With candidates {1, 3, 4} a pick of 1 brings in slot 3.
int drawSwitchCandidate(Random& random, const std::vector<int>& candidates) {
  const std::int32_t pick = random.nextInRange(0, static_cast<std::int32_t>(candidates.size()) - 1);
  return candidates.at(static_cast<std::size_t>(pick));
}

}  // namespace

// Names whoever is active now, so the active slot must already point at the newcomer.
void BattleFeature::announceSwitchIn(bool side) {
  const Zevuduz& entering = activeBattler(side);
  ctx_.tools.present(ctx_.tools.localize("battle.switch.enter", "{zevuduz} enters the battle.",
                                         {{"zevuduz", battlerRoleText(entering, side, BattleRole::Subject, true)}}),
                     AudioEvent::MenuMove, false);
  // The cry is attached to the output just presented, so nothing may be presented between the two
  // calls.
  ctx_.tools.outputs.last().sounds.push_back(cryCueKeyFor(entering.species, isShiny(entering)));
}

// Works on the battler that is still active, so it has to run before the slot is changed. The cure
// flag is handed on: only the sacrifice replacement passes true.
void BattleFeature::withdrawActiveBattler(bool side, bool cure) {
  withdrawBattler(ctx_, *this, side, cure);
  // A foe kept from fleeing by the leaving battler is free again.
  Zevuduz& foe = activeBattler(!side);
  // Only a trap held by the leaving side is lifted; one recorded under the other side's number
  // stays.
  if (foe.trappedBy && *foe.trappedBy == switchSideNumber(side)) foe.trappedBy.reset();
}

// Lets the foe's Pursuit strike before the battler leaves. The result true means that the foe has
// acted, not that the battler fell, so callers must check its HP and whether the battle still
// runs.
bool BattleFeature::pursueLeavingBattler(bool side, bool voluntary) {
  BattleState& battle = ctx_.tools.battle;
  const bool foeSide = !side;
  const auto foeNumber = static_cast<std::size_t>(switchSideNumber(foeSide));
  const Zevuduz& foe = activeBattler(foeSide);
  const RoundCommitment& committed = battle.committed[foeNumber];
  std::int32_t pp = 0;
  // PP is read only when the selection is a real move slot. A voluntary switch also asks for a
  // committed action of kind 1, while a switch through a move reads the PP whatever the kind.
  // Otherwise it stays 0.
  if ((!voluntary || committed.kind == 1) && committed.selection < foe.moves.size()) {
    pp = foe.moves[committed.selection].pp;
  }
  const RoundAction action{committed.kind, committed.moveNumber, committed.power, committed.struggle};
  // HP and PP are raised to at least 0 for the rule, and statuses 4 and 5, sleep and freezing, are
  // passed as one flag.
  if (!pursuitHitsSwitch(action, battle.actedThisRound[foeNumber], std::max(foe.hp, 0),
                         foe.status == 4 || foe.status == 5, std::max(pp, 0))) {
    return false;
  }
  // The foe acts now; its own step of the round is skipped because it has acted.
  resolveAttack(foeSide, committed.selection, false, AttackExecutionMode::PursuitIntercept, false);
  return true;
}

// Returns true once the replacement stands on the field, and false when the battle was already
// over or Pursuit decided it. The leaver is handled completely before the active slot changes, and
// everything after that concerns the newcomer.
bool BattleFeature::performVoluntarySwitch(bool side, int slot) {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return false;
  // Checked before any state changes or any text is shown, so a refused slot leaves the battle as
  // it was.
  if (!switchReplacementFits(partyOf(side), activeSlotOf(battle, side), slot)) {
    throw std::invalid_argument("Invalid voluntary replacement");
  }
  // The hook may be unset, hence the test. It runs while the leaver is still active, and before
  // Pursuit can hit.
  if (cureStatusByAbility) cureStatusByAbility(side);
  ctx_.tools.present(
      ctx_.tools.localize("battle.switch.recall_attempt", "{zevuduz} is being called back!",
                          {{"zevuduz", battlerRoleText(activeBattler(side), side, BattleRole::Subject, true)}}),
      AudioEvent::MenuMove, false);
  const auto bit = static_cast<std::int32_t>(switchSideBit(side));
  // A leaver that faints here does not stop the switch as long as both parties can still fight:
  // the code goes on and the chosen slot comes in.
  if (pursueLeavingBattler(side, true)) {
    // The intercepting attack may itself have ended the battle, and then nothing more may be
    // changed here.
    if (!battle.running) return false;
    const Zevuduz& leaving = activeBattler(side);
    if (leaving.hp <= 0 && !side && !linkBattle) handleEnemyFaint(ctx_, *this);
    // The bit keeps the faint line from being shown twice for the same battler.
    if (linkBattle && leaving.hp <= 0 && (battle.faintAnnounced & bit) == 0) {
      ctx_.tools.present(
          ctx_.tools.localize("battle.action.fainted", "{name} fainted!",
                              {{"name", battlerRoleText(activeBattler(side), side, BattleRole::Subject, true)}}),
          AudioEvent::ZevuduzFaint, true);
      battle.faintAnnounced |= bit;
    }
    // One party has nobody left, so no switch follows. Outside a link battle the battle ends here,
    // won if the player's party can still fight; in a link battle only the false result is
    // returned.
    if (!partyCanFight(true) || !partyCanFight(false)) {
      if (!linkBattle) endBattle(partyCanFight(true));
      return false;
    }
  }
  withdrawActiveBattler(side, false);
  // The active slot has not moved yet, so this still clears the leaver.
  activeBattler(side).clearBattleState();
  Zevuduz& foe = activeBattler(!side);
  // Infatuation and binding on the foe came from the battler that left, so they end with it.
  foe.infatuated = false;
  foe.bindTurns = 0;
  // The bit belonged to the leaver; left set, it would suppress the newcomer's own faint line.
  if (linkBattle) battle.faintAnnounced &= ~bit;
  activeSlotOf(battle, side) = slot;
  // Participants are slots of the player's party, so an opponent's slot is not entered here.
  if (side) battle.participants.insert(slot);
  Zevuduz& entering = activeBattler(side);
  entering.clearBattleState();
  if (!side) ctx_.links.get<ZevuduzTexts>().recordSeen(entering);
  announceSwitchIn(side);
  // Runs after the announcement, so that whatever entering sets off is told after the arrival.
  enterBattlers(onlySide(side), false, true);
  // The switch uses up this side's action for the round.
  battle.actedThisRound[static_cast<std::size_t>(switchSideNumber(side))] = true;
  return true;
}

// Records a switch asked for by a move and then finds the replacement: from a menu for the player,
// by a draw for the opponent. In a link battle it stops once the request is stored.
void BattleFeature::requestPivotSwitch(bool side, gen4::AttackSwitchKind kind, std::int32_t parameter,
                                       bool hitRecorded) {
  BattleState& battle = ctx_.tools.battle;
  if (activeBattler(side).hp <= 0) return;
  // The kind is tested first, so Baton Pass never sets off Pursuit. After a Pursuit hit the
  // request goes on only if the battle still runs and the user still stands.
  if (kind == gen4::AttackSwitchKind::UTurn && pursueLeavingBattler(side, false) &&
      (!battle.running || activeBattler(side).hp <= 0)) {
    return;
  }
  if (cureStatusByAbility) cureStatusByAbility(side);
  PivotRequest request;
  request.side = switchSideNumber(side);
  request.kind = static_cast<std::int32_t>(kind);
  // carryOutAttackSwitch compares this with the active slot, so a request cannot be carried out
  // for a different battler.
  request.leavingSlot = activeSlotOf(battle, side);
  request.parameter = parameter;
  request.hitRecorded = hitRecorded;
  // Saved now, because the user's battle state is cleared before the replacement takes its place.
  if (kind == gen4::AttackSwitchKind::BatonPass) request.batonPass = saveBatonPassState(activeBattler(side));
  battle.pivot = std::move(request);
  // Set before the menu or the draw, since carryOutAttackSwitch throws without it.
  battle.attackSwitchPending = true;
  if (linkBattle) return;
  if (side) {
    switchMenu(ctx_.tools.state.party, battle.playerActive, "pivotpick", true);
    return;
  }
  const std::vector<int> candidates = switchCandidates(battle.opponents, battle.opponentActive);
  // The caller must have made sure that a reserve exists; running out of candidates here counts as
  // a programming error.
  if (candidates.empty()) throw std::logic_error("Pivot reserve disappeared");
  carryOutAttackSwitch(drawSwitchCandidate(ctx_.tools.random, candidates));
}

void BattleFeature::carryOutAttackSwitch(int slot) {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.attackSwitchPending) throw std::logic_error("Missing attack switch");
  // A copy, so the request stays the same while the calls below change the battle.
  const PivotRequest request = battle.pivot;
  const bool side = request.side == 0;
  const std::int32_t active = activeSlotOf(battle, side);
  // Both checks come before the first change, so a wrong slot leaves the request pending and the
  // field untouched.
  if (active != request.leavingSlot || !switchReplacementFits(partyOf(side), active, slot)) {
    throw std::invalid_argument("Invalid attack switch reserve");
  }
  Zevuduz& foe = activeBattler(!side);
  // Taken before the withdrawal, which lifts a trap held by the leaving side; without these copies
  // Baton Pass would have nothing to put back.
  const std::optional<std::int32_t> foeTrappedBy = foe.trappedBy;
  const std::optional<std::int32_t> foeLockOnSource = foe.lockOnSource;
  const std::int32_t foeLockOnTurns = foe.lockOnTurns;
  Zevuduz& leaving = activeBattler(side);
  // The replacement takes over the move Torment compares with and the hit Conversion 2 reads.
  const std::string tormentLastMove = leaving.tormentLastMove;
  const std::string lastHitMove = leaving.lastHitMove;
  const std::int32_t lastHitType = leaving.lastHitType;
  const std::optional<std::int32_t> lastHitSide = leaving.lastHitSide;

  withdrawActiveBattler(side, false);
  if (request.kind == static_cast<std::int32_t>(gen4::AttackSwitchKind::BatonPass)) {
    // What the user held on the foe (Mean Look, Lock-On) passes on with the baton.
    foe.trappedBy = foeTrappedBy;
    foe.lockOnSource = foeLockOnSource;
    foe.lockOnTurns = foeLockOnTurns;
    // A lock held by the passing side is set to 2 turns whatever was left: with 1 turn remaining
    // and this side as its source, it becomes 2 again.
    if (foeLockOnTurns > 0 && foeLockOnSource == request.side) foe.lockOnTurns = 2;
  }
  // The values to hand over were copied above, so the leaver can be cleared now.
  leaving.clearBattleState();
  foe.bindTurns = 0;
  foe.infatuated = false;
  activeSlotOf(battle, side) = slot;
  if (side) battle.participants.insert(slot);
  Zevuduz& entering = activeBattler(side);
  entering.clearBattleState();
  // Must follow the clearing of the newcomer, which would otherwise wipe out what the baton
  // brings. The same holds for the four fields set below.
  if (request.batonPass) restoreBatonPassState(entering, *request.batonPass);
  entering.tormentLastMove = tormentLastMove;
  entering.lastHitMove = lastHitMove;
  entering.lastHitType = lastHitType;
  entering.lastHitSide = lastHitSide;
  // Dropped before the effects of entering, so they run with no switch outstanding.
  battle.attackSwitchPending = false;
  if (!side) ctx_.links.get<ZevuduzTexts>().recordSeen(entering);

  announceSwitchIn(side);
  // Hazards have their own call here, so the rest of the move's effects fall between them and
  // enterBattlers.
  applyEntryHazards(onlySide(side));
  applyAfterHitEffects(side, request.parameter,
                       request.kind == static_cast<std::int32_t>(gen4::AttackSwitchKind::UTurn) && request.hitRecorded);
  enterBattlers(onlySide(side), false, false);
  // If either battler has fallen, held items of both sides get their turn before the faints are
  // settled.
  if (entering.hp <= 0 || foe.hp <= 0) {
    applyHeldItemTriggers(static_cast<BattleSide>(request.side), slot);
    applyHeldItemTriggers(battleSideOf(!side), activeSlotOf(battle, !side));
  }
  settleFaints();
}

// Stores the request before the faint is settled, so the code that follows can see that a healing
// is waiting for the replacement.
void BattleFeature::faintForSacrifice(bool side, std::int32_t kind) {
  BattleState& battle = ctx_.tools.battle;
  battle.sacrifice = SacrificeRequest{switchSideNumber(side), kind, activeSlotOf(battle, side)};
  battle.sacrificePending = true;
  settleFaints();
  yorl::announceFainted(ctx_, *this, side);
  faintAndExperience(ctx_, *this, side);
  // In a link battle the request stays pending, and enterSacrificeReplacement has to be called
  // with the chosen slot.
  if (!linkBattle) resolveSacrificeReplacement();
}

void BattleFeature::resolveSacrificeReplacement() {
  BattleState& battle = ctx_.tools.battle;
  // Does nothing while processPendingLearning reports a pending matter; the request stays set, so
  // the method can be called again later.
  if (!battle.running || !battle.sacrificePending || linkBattle || processPendingLearning()) return;
  if (battle.sacrifice.side == 0) {
    switchMenu(ctx_.tools.state.party, battle.playerActive, "sacrificepick", true);
    return;
  }
  // A replacement that falls to the entry hazards at once is followed by a fresh draw.
  do {
    // Rebuilt on each pass: a replacement that has just fallen no longer counts as able to battle,
    // so the list shrinks and the loop comes to an end.
    const std::vector<int> candidates = switchCandidates(battle.opponents, battle.opponentActive);
    if (candidates.empty()) {
      // Nobody is left to receive the healing, so the request is dropped.
      battle.sacrificePending = false;
      return;
    }
    enterSacrificeReplacement(drawSwitchCandidate(ctx_.tools.random, candidates));
  } while (battle.running && battle.sacrificePending && !processPendingLearning());
}

void BattleFeature::enterSacrificeReplacement(int slot) {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.sacrificePending) throw std::invalid_argument("No healing-sacrifice request");
  const SacrificeRequest request = battle.sacrifice;
  const bool side = request.side == 0;
  if (!switchReplacementFits(partyOf(side), activeSlotOf(battle, side), slot)) {
    throw std::invalid_argument("Invalid healing recipient");
  }
  // The only switch here that passes true for the cure.
  withdrawActiveBattler(side, true);
  activeBattler(side).clearBattleState();
  activeSlotOf(battle, side) = slot;
  Zevuduz& entering = activeBattler(side);
  entering.clearBattleState();
  if (side) {
    battle.participants.insert(slot);
  } else if (!linkBattle) {
    // A new opponent: only the player's standing battler has faced it so far.
    battle.participants.clear();
    if (activeBattler(true).hp > 0) battle.participants.insert(battle.playerActive);
  }
  if (!side) ctx_.links.get<ZevuduzTexts>().recordSeen(entering);
  announceSwitchIn(side);
  const auto bit = static_cast<std::int32_t>(switchSideBit(side));
  battle.faintAnnounced &= ~bit;
  // Hazards come before the healing, because its effect is worked out from the HP they leave.
  applyEntryHazards(onlySide(side));

  // Stat index 0 serves as the maximum HP.
  const std::int32_t maxHp = zevuduzStat(ctx_.tools.database.species.at(entering.species), entering, 0);
  // Members other than the newcomer; whether there are any decides if the healing can wait for
  // someone else.
  const std::vector<int> others = switchCandidates(partyOf(side), slot);
  const HealingSacrificeEffect effect =
      healingSacrificeEffect(request.kind, entering.hp, maxHp, entering.healBlockTurns > 0, !others.empty());
  // Outcome 0 goes on to the healing. Outcome 1 leaves the request set for the next replacement,
  // and outcome 2 ends it.
  if (effect.outcome != 0) {
    // The replacement fell to the entry hazards; with another member left the healing waits for it.
    if (effect.outcome == 2) battle.sacrificePending = false;
    yorl::announceFainted(ctx_, *this, side);
    faintAndExperience(ctx_, *this, side);
    if (effect.outcome == 1) settleFaints();
    return;
  }
  battle.sacrificePending = false;
  if (effect.heals) {
    entering.status = 0;
    entering.statusTurns = 0;
    entering.toxicCounter = 0;
    entering.nightmare = false;
    entering.freezeStarted = false;
  }
  if (effect.restoresPp) {
    for (std::size_t i = 0; i < entering.moves.size(); ++i) {
      entering.setMovePp(i, ctx_.tools.database.maxPp(entering.moves[i]));
    }
  }
  // Kept so the text can show the change from the old HP to the new.
  const std::int32_t before = entering.hp;
  if (effect.hpRestored > 0) {
    // Called while the HP is still the old value; the amount is added afterwards.
    markHitByHpChange(entering, effect.hpRestored);
    entering.hp += effect.hpRestored;
  }
  const std::string subject = battlerRoleText(entering, side, BattleRole::Subject, true);
  // Kind 4 is Lunar Dance; every other kind is told as Healing Wish.
  const std::string line = request.kind == 4
                               ? ctx_.tools.localize("battle.switch.lunar_dance",
                                                     "{zevuduz} is revitalized by Lunar Dance.", {{"zevuduz", subject}})
                               : ctx_.tools.localize("battle.switch.healing_wish",
                                                     "{zevuduz} receives the Healing Wish.", {{"zevuduz", subject}});
  ctx_.tools.present(ctx_.links.get<ZevuduzTexts>().hpChangeText(entering, before, line), AudioEvent::Healing, true);
  // The newcomer's entry comes after the healing line, and faints it may cause are settled last.
  enterBattlers(onlySide(side), false, false);
  settleFaints();
}

}  // namespace yorl
