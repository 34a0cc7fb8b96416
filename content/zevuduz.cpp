// The Zevuduz record's own operations: the permanent move list, PP, friendship and the battle resets.
#include "content/zevuduz.h"

#include <algorithm>
#include <stdexcept>

#include "content/battle_rules.h"

namespace yorl {

// Keeps the move list in use consistent with the permanent one and clears battle state in nested
// steps. While savedMoves is engaged, setMovePp writes shared slots to both lists, until
// restorePermanentMoves puts the saved list back and ends the split. Both settleFainted and
// clearBattleState run resetBattleVolatiles, which by itself leaves the saved moves, the
// transformation and the battle item in place; only clearBattleState ends those too.
const std::vector<ZevuduzMove>& Zevuduz::permanentMoves() const { return savedMoves ? *savedMoves : moves; }

bool Zevuduz::knowsMove(std::string_view move) const {
  return std::any_of(moves.begin(), moves.end(), [move](const ZevuduzMove& known) { return known.id == move; });
}

void Zevuduz::setMovePp(std::uint64_t slot, std::int32_t pp) {
  if (pp < 0 || slot >= moves.size()) {
    throw std::invalid_argument("Invalid battle PP assignment");
  }
  if (!savedMoves) {
    moves[slot].pp = pp;
    return;
  }
  // The marks must match the list in use one to one, or the lookup below could read past their
  // end.
  if (temporarySlots.size() != moves.size()) {
    throw std::invalid_argument("Invalid temporary move ownership");
  }
  // A battle-only slot has no permanent counterpart, so its PP is lost when the saved list
  // returns.
  if (temporarySlots[slot]) {
    moves[slot].pp = pp;
    return;
  }
  // A shared slot must hold the same move at the same index in both lists. This is checked before
  // either write, so a failure leaves both PP values unchanged.
  if (slot >= savedMoves->size() || (*savedMoves)[slot].id != moves[slot].id) {
    throw std::invalid_argument("Wrong permanent move slot");
  }
  moves[slot].pp = pp;
  (*savedMoves)[slot].pp = pp;
}

void Zevuduz::changeFriendship(std::int32_t deltaLow, std::int32_t deltaMid, std::int32_t deltaHigh) {
  // The band is chosen once, from the value before the change: at 99 with deltas 5, 3 and 2 the
  // result is 104, using deltaLow throughout.
  const std::int32_t delta = friendship < 100 ? deltaLow : friendship < 200 ? deltaMid : deltaHigh;
  // The sum is taken in 64 bits so that an extreme delta cannot overflow before the clamp.
  const std::int64_t changed = std::int64_t{friendship} + delta;
  friendship = static_cast<std::int32_t>(std::clamp<std::int64_t>(changed, 0, 255));
}

std::int32_t Zevuduz::battleSpeciesId() const { return transformed ? transformSpecies : species; }

void Zevuduz::restorePermanentMoves() {
  if (savedMoves) {
    moves = std::move(*savedMoves);
    // Moving the list out leaves the optional engaged, so without this reset permanentMoves would
    // return the moved-from list.
    savedMoves.reset();
  }
  temporarySlots.clear();
  transformed = false;
  typeOverridden = false;
}

void Zevuduz::resetBattleVolatiles() {
  lockedMove.reset();
  copiedMoveRound.reset();
  // A changed ability ends when the battler leaves the field; the number itself counts only through the flag.
  abilityOverridden = false;
  abilitySuppressed = false;
  flashFireBoost = false;
  itemLost = false;
  choiceLockedMove = 0;
  quickClawActed = false;
  destinyBond = false;
  rage = false;
  grudge = false;
  powerTrick = false;
  perishSong = false;
  perishCount = 0;
  rampageTurns = 0;
  rampageMove.clear();
  lockInterrupted = false;
  uproarTurns = 0;
  uproarMove.clear();
  bideTurns = 0;
  bideMove.clear();
  bideDamage = 0;
  bideTarget.reset();
  lockOnTurns = 0;
  lockOnSource.reset();
  lastUsedMove.clear();
  firstActionRound = -1;
  usedMoveSlots.clear();
  waterSport = false;
  mudSport = false;
  substituteHp = 0;
  chargeTurns = 0;
  physicalDamageTaken = 0;
  physicalDamageSource.reset();
  specialDamageTaken = 0;
  specialDamageSource.reset();
  damageTaken = 0;
  damageSource.reset();
  hitThisRound = false;
  bindTurns = 0;
  critStageBonus = 0;
  rechargeTurns = 0;
  consecutiveHits = 0;
  protectCount = 0;
  repeatedMove = 0;
  repeatedMoveCount = 0;
  rechargeRound.reset();
  rechargeMove.clear();
  stockpileCount = 0;
  stockpileDefense = 0;
  stockpileSpecialDefense = 0;
  healBlockTurns = 0;
  magnetRiseTurns = 0;
  yawnTurns = 0;
  magicCoat = false;
  snatch = false;
  foresight = false;
  miracleEye = false;
  ingrain = false;
  aquaRing = false;
  roosted = false;
  leechSeedSource.reset();
  trappedBy.reset();
  protecting = false;
  enduring = false;
  nightmare = false;
  cursed = false;
  infatuated = false;
  defenseCurl = false;
  minimized = false;
  freezeStarted = false;
  chargingMove.clear();
  rollingMove.clear();
  accuracyBoostNextMove = false;
  lastHitMove.clear();
  lastHitType = 0;
  lastHitSide.reset();
  confusionTurns = 0;
  flinched = false;
  stages.fill(0);
  clearMoveRestrictions(*this);
}

void Zevuduz::settleFainted() {
  if (hp > 0) {
    return;
  }
  resetBattleVolatiles();
  // The volatile reset does not touch lastMove, so it is cleared here for a fainted record only.
  lastMove.clear();
}

void Zevuduz::clearBattleState() {
  restorePermanentMoves();
  battleItem.reset();
  itemLedgerSide.reset();
  itemLedgerSlot.reset();
  abilityOverridden = false;
  usedEntryAbilities = 0;
  enteredRound = 0;
  // A running counter on a poisoned record restarts at 1, not 0, so it stays above zero after the
  // battle: 6 becomes 1 with status 1, but 0 with any other status.
  toxicCounter = toxicCounter > 0 && status == 1 ? 1 : 0;
  resetBattleVolatiles();
}

}  // namespace yorl
