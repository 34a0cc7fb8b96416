/*
 * Writes a battle as lines of values separated by blanks, in a fixed order, and hashes the result.
 * The battle's own line comes first, then the wish values, then for each side a member count and a
 * line per member. One StateLine appends to a single string throughout and remembers just whether
 * a blank is due. The order of the calls is the format, so adding, dropping or moving a value
 * changes the digest. Many values that have no meaning at the moment are replaced by fixed
 * defaults, so that leftovers in memory cannot make two equal battles differ.
 */
#include "online/battle_state_text.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "core/sha256.h"
#include "game/links/battle_links.h"
#include "online/online_battle.h"
#include "online/online_team.h"

namespace yorl {

namespace {

// Values separated by one blank; the first value of a line has none before it.
class StateLine {
 public:
  // Holds a reference, so the string must outlive the writer. Text appended directly to that
  // string goes around the separator logic and has to bring its own blanks.
  explicit StateLine(std::string& out) : out_(out) {}

  // The value goes in as it is, so this suits the rules tag and digits. Free text such as
  // nicknames goes through quoted, since a blank inside it would look like a separator.
  void text(std::string_view value) {
    separate();
    out_ += value;
  }
  void number(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
  }
  // Kept apart from number because an unsigned value above the signed 64-bit range would come out
  // negative there.
  void wide(std::uint64_t value) {
    separate();
    out_ += std::to_string(value);
  }
  void flag(bool value) { text(value ? "1" : "0"); }
  void quoted(std::string_view value) {
    separate();
    appendQuotedOnline(out_, value);
  }
  // Absent becomes -1 unless the caller names another value. Callers that pass 0 write a presence
  // flag first, since 0 alone could also be a real value.
  void optional(const std::optional<std::int32_t>& value, std::int32_t absent = -1) { number(value ? *value : absent); }
  // Goes through the signed form so that -1 can stand for absent, which wide could not write.
  void optionalWide(const std::optional<std::uint64_t>& value) {
    number(value ? static_cast<std::int64_t>(*value) : -1);
  }
  // The count goes first, so lists of different lengths cannot run into the values after them:
  // true, false gives "2 1 0" and an empty list gives "0".
  void bits(const std::vector<bool>& values) {
    wide(values.size());
    for (const bool value : values) flag(value);
  }
  void moves(const std::vector<ZevuduzMove>& list) {
    wide(list.size());
    for (const ZevuduzMove& move : list) {
      quoted(move.id);
      number(move.pp);
      number(move.ppUps);
    }
  }
  // Resets the separator state, so the next value starts its line without a blank.
  void end() {
    out_.push_back('\n');
    first_ = true;
  }

 private:
  // The blank goes before a value rather than after it, so a line written through this class has
  // no trailing blank.
  void separate() {
    if (!first_) out_.push_back(' ');
    first_ = false;
  }

  std::string& out_;
  bool first_ = true;
};

// Keeps the 32 bits and reads them as unsigned, so -1 is written as 4294967295.
std::uint32_t word(std::int32_t value) { return static_cast<std::uint32_t>(value); }

void writeBattleLine(StateLine& line, const OnlineBattle& online) {
  const BattleState& battle = online.battleState();
  // With the tag inside the hashed text, games with different rules report different digests even
  // when their battles look the same.
  line.text(kOnlineRulesTag);
  line.wide(online.turn);
  line.number(online.result);
  // The generator's state shows a difference as soon as one game has drawn more numbers than the
  // other, before any visible value changes.
  line.wide(online.random.state());
  line.number(battle.playerActive);
  line.number(battle.opponentActive);
  line.quoted(battle.weatherName);
  line.number(battle.weatherTurns);
  line.number(battle.roundNumber);
  for (const bool sent : online.replacementSent) line.flag(sent);
  for (const std::int32_t turns : battle.mistTurns) line.number(turns);
  for (const std::int32_t turns : battle.safeguardTurns) line.number(turns);
  line.number(battle.kind);
  line.number(battle.terrain);
  line.number(battle.timeOfDay);
  // Each table is written in full before the next one starts, so the values are grouped by effect
  // and not by side.
  for (const auto* turns : {&battle.reflectTurns, &battle.lightScreenTurns, &battle.luckyChantTurns}) {
    for (const std::int32_t value : *turns) line.number(value);
  }
  line.number(battle.playerTailwind);
  line.number(battle.opponentTailwind);
  line.number(battle.trickRoomTurns);
  for (const std::uint16_t value : battle.orderWords) line.wide(value);
  for (const bool uproar : battle.uproar) line.flag(uproar);
  for (const RoundCommitment& action : battle.committed) {
    line.number(action.kind);
    line.wide(action.selection);
    line.wide(word(action.moveNumber));
    line.number(action.power);
    line.flag(action.struggle);
  }
  for (const EntryHazards& hazards : battle.hazards) {
    line.number(static_cast<std::int32_t>(hazards.spikes));
    line.number(static_cast<std::int32_t>(hazards.toxicSpikes));
    line.flag(hazards.stealthRock);
  }
  line.number(battle.calling.gravityTurns);
  line.flag(battle.fog);
  line.wide(word(battle.pendingEntrySides));
  // Outside a round the step index, the step count and the steps are leftovers, so they are
  // written as defaults.
  const bool round = battle.roundInProgress;
  line.flag(round);
  line.wide(round ? word(battle.stepIndex) : 0U);
  line.wide(round ? word(battle.stepCount) : 0U);
  // All elements are written whatever stepCount says, which keeps the number of values on the line
  // the same inside and outside a round.
  for (const RoundStep& step : battle.steps) {
    const RoundStep shown = round ? step : RoundStep{};
    line.flag(shown.side);
    line.number(shown.kind);
    line.wide(shown.selection);
    line.number(shown.battlerSlot);
    line.flag(shown.struggle);
  }
  const bool pivot = battle.attackSwitchPending;
  line.flag(pivot);
  line.number(pivot ? battle.pivot.side : 0);
  line.number(pivot ? battle.pivot.kind : 0);
  line.number(pivot ? battle.pivot.leavingSlot : 0);
  // Without a pending switch this is empty, and a default BatonPassState then supplies the values
  // below. The flag tells that case from a real pass whose values all happen to be defaults.
  const std::optional<BatonPassState> baton = pivot ? battle.pivot.batonPass : std::nullopt;
  const BatonPassState passed = baton.value_or(BatonPassState{});
  line.flag(baton.has_value());
  for (const std::int32_t stage : passed.stages) line.number(stage);
  for (const std::int32_t value : {passed.criticalStage, passed.confusionTurns, passed.substituteHp, passed.lockOnTurns,
                                   passed.magnetRiseTurns, passed.embargoTurns, passed.healBlockTurns}) {
    line.number(value);
  }
  for (const bool value : {passed.cursed, passed.rooted, passed.aquaRing, passed.waterSport}) line.flag(value);
  line.optional(passed.lockOnSide);
  line.optional(passed.leechSeedSide);
  line.optional(passed.trappingSide);
  line.number(pivot ? battle.pivot.parameter : 0);
  line.flag(pivot && battle.pivot.hitRecorded);
  // More values of the same passed state follow further down: powerTrick, the perish pair and
  // mudSport. Gathering them here would change the text and so the digest.
  line.flag(passed.abilitySuppressed);
  line.flag(battle.turnOrderKnown);
  // The order is written as 0 while it is unknown, so a leftover from an earlier round does not
  // count.
  line.flag(battle.turnOrderKnown && battle.playerMovesFirst);
  line.flag(battle.replacementsPending);
  const ItemLedger& ledger = battle.itemLedger;
  line.flag(ledger.initialized());
  for (const std::uint32_t side : {0U, 1U}) {
    // An uninitialized ledger is not asked for anything; it gives an empty name and an empty list,
    // which bits writes as "0".
    line.quoted(ledger.initialized() ? ledger.lastConsumed(side) : std::string());
    std::vector<bool> removed;
    if (ledger.initialized()) {
      // The list is as long as the side's party, so the count in front of the bits is the party
      // size.
      for (std::uint64_t slot = 0; slot < online.party(side).size(); ++slot) {
        removed.push_back(ledger.removed(side, slot));
      }
    }
    line.bits(removed);
  }
  line.flag(passed.powerTrick);
  for (const FutureHitQueue& hit : battle.futureHits) {
    line.number(hit.turns);
    line.number(hit.moveNumber);
    line.number(hit.side);
    line.number(hit.amount);
  }
  const bool counters = battle.countersActive;
  line.flag(counters);
  line.number(counters ? battle.countersPhase : 0);
  line.wide(counters ? word(battle.countersStep) : 0U);
  // The default here is 1, unlike the zeros around it: with no counters active the flag is written
  // as set.
  line.flag(!counters || battle.countersFirstSide);
  const bool sacrifice = battle.sacrificePending;
  line.flag(sacrifice);
  line.number(sacrifice ? battle.sacrifice.side : 0);
  line.number(sacrifice ? battle.sacrifice.kind : 0);
  line.number(sacrifice ? battle.sacrifice.slot : 0);
  line.flag(passed.perishSong);
  line.number(passed.perishCount);
  // The battle's own announcement flags stand beside the game's marks; either says the faint was told.
  std::uint32_t announced = word(battle.faintAnnounced);
  // Bit 0 belongs to side 0 and bit 1 to side 1. If the battle's own mask is 1 and the game has
  // marked side 1, the value becomes 1 | 2 = 3.
  if (online.faintHandled[0]) announced |= 1U;
  if (online.faintHandled[1]) announced |= 2U;
  line.wide(announced);
  line.wide(word(battle.faintProcessed));
  for (const std::int32_t entry : battle.calling.history.entries) line.wide(word(entry));
  line.flag(passed.mudSport);
  // The entry stamp of each side is the round its active battler entered in.
  for (const std::uint32_t side : {0U, 1U}) {
    const std::vector<Zevuduz>& members = online.party(side);
    const std::int32_t index = online.activeIndex(side);
    // An index outside the party, or a negative stamp, gives "0 0". A member that entered in round
    // 0 gives "1 0", so the flag keeps the two apart.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < members.size() &&
                       members[static_cast<std::size_t>(index)].enteredRound >= 0;
    line.flag(known);
    line.wide(known ? word(members[static_cast<std::size_t>(index)].enteredRound) : 0U);
  }
  line.wide(battle.payDayTotal);
  line.end();
}

// The line's length varies only at the move lists, the used slots, the temporary slots and the
// transform block. The lists begin with their count and the block with a flag, so the values after
// them keep a clear place.
void writeMemberLine(StateLine& line, const Zevuduz& z) {
  line.number(z.species);
  line.number(z.level);
  line.number(z.hp);
  line.number(z.friendship);
  line.quoted(z.nickname);
  line.quoted(z.heldItem);
  line.quoted(z.lastMove);
  line.quoted(z.chargingMove);
  line.quoted(z.rollingMove);
  line.number(z.status);
  line.number(z.statusTurns);
  line.number(z.confusionTurns);
  line.number(z.choiceLockedMove);
  line.number(z.embargoTurns);
  line.flag(z.waterSport);
  line.number(z.substituteHp);
  line.number(z.chargeTurns);
  line.flag(z.hitThisRound);
  line.number(z.toxicCounter);
  line.number(z.bindTurns);
  line.number(z.critStageBonus);
  line.number(z.rechargeTurns);
  // The flag and the value belong together: absent gives "0 0", round 0 gives "1 0" and round 5
  // gives "1 5".
  line.flag(z.rechargeRound.has_value());
  line.optional(z.rechargeRound, 0);
  line.quoted(z.rechargeMove);
  line.number(z.healBlockTurns);
  line.number(z.consecutiveHits);
  line.number(z.protectCount);
  line.wide(z.repeatedMove);
  line.number(z.repeatedMoveCount);
  line.flag(z.itemLost);
  line.number(z.stockpileCount);
  line.number(z.stockpileDefense);
  line.number(z.stockpileSpecialDefense);
  line.number(z.physicalDamageTaken);
  line.optional(z.physicalDamageSource);
  line.number(z.specialDamageTaken);
  line.optional(z.specialDamageSource);
  line.flag(z.leechSeedSource.has_value());
  line.optional(z.leechSeedSource, 0);
  for (const bool value : {z.protecting, z.enduring, z.nightmare, z.cursed, z.infatuated, z.defenseCurl, z.minimized,
                           z.freezeStarted, z.flinched, z.foresight, z.miracleEye, z.ingrain, z.aquaRing, z.roosted}) {
    line.flag(value);
  }
  line.flag(z.abilityOverridden);
  // An override that is not in force may still hold an old number, so 0 is written instead.
  line.number(z.abilityOverridden ? z.abilityOverride : 0);
  line.flag(z.flashFireBoost);
  line.number(z.enteredRound);
  line.wide(z.personality);
  line.wide(z.trainerId);
  line.number(z.form);
  for (const auto* values : {&z.iv, &z.ev, &z.appliedEV}) {
    for (const std::int32_t value : *values) line.number(value);
  }
  for (const std::int32_t stage : z.stages) line.number(stage);
  line.moves(z.moves);
  line.flag(z.quickClawActed);
  line.flag(z.destinyBond);
  line.flag(z.rage);
  line.quoted(z.lastUsedMove);
  line.number(z.rampageTurns);
  line.quoted(z.rampageMove);
  line.flag(z.lockInterrupted);
  line.number(z.uproarTurns);
  line.quoted(z.uproarMove);
  line.number(z.bideTurns);
  line.quoted(z.bideMove);
  line.number(z.bideDamage);
  line.optional(z.bideTarget);
  line.number(z.lockOnTurns);
  line.optional(z.lockOnSource);
  line.number(z.firstActionRound);
  // The count comes first because the number of used slots changes during the battle.
  line.wide(z.usedMoveSlots.size());
  for (const std::int32_t number : z.usedMoveSlots) line.wide(word(number));
  line.number(z.magnetRiseTurns);
  line.optional(z.trappedBy);
  line.flag(z.abilitySuppressed);
  line.wide(z.usedEntryAbilities);
  line.number(z.yawnTurns);
  line.quoted(z.tormentLastMove);
  line.quoted(z.disabledMove);
  line.number(z.disableTurns);
  line.quoted(z.encoredMove);
  line.number(z.encoreTurns);
  line.optionalWide(z.encoreSlot);
  line.number(z.tauntTurns);
  line.flag(z.torment);
  line.flag(z.imprison);
  // The flag tells no battle item from one whose text is empty, since both write the same quoted
  // value.
  line.flag(z.battleItem.has_value());
  line.quoted(z.battleItem.value_or(std::string()));
  line.optional(z.itemLedgerSide);
  line.optional(z.itemLedgerSlot);
  for (const bool value : {z.accuracyBoostNextMove, z.grudge, z.powerTrick, z.perishSong}) line.flag(value);
  line.number(z.perishCount);
  line.flag(z.copiedMoveRound.has_value());
  line.optional(z.copiedMoveRound, 0);
  line.flag(z.lockedMove.has_value());
  // A default LockedMove fills the three fields when nothing is locked, so the line keeps its
  // layout.
  const LockedMove locked = z.lockedMove.value_or(LockedMove{});
  line.quoted(locked.move);
  line.wide(locked.slot);
  line.number(locked.selectionValue);
  line.flag(z.savedMoves.has_value());
  // The moves in use were written further up. This list is whatever permanentMoves() returns, and
  // it is written whether or not savedMoves is set.
  line.moves(z.permanentMoves());
  line.bits(z.temporarySlots);
  line.flag(z.transformed);
  // Unlike the other conditional values, this block is left out entirely when not in force; the
  // flag before it says whether it follows.
  if (z.transformed) {
    line.number(z.transformSpecies);
    line.number(z.transformWeight);
    line.number(z.transformForm);
    line.number(static_cast<std::int32_t>(z.transformGender));
    line.flag(z.transformShiny);
    line.wide(z.transformPersonality);
    for (const std::int32_t stat : z.transformStats) line.number(stat);
    for (const std::int32_t iv : z.transformIv) line.number(iv);
  }
  line.flag(z.typeOverridden);
  line.number(z.typeOverridden ? z.overrideTypes[0] : -1);
  line.number(z.typeOverridden ? z.overrideTypes[1] : -1);
  line.quoted(z.lastHitMove);
  line.number(z.lastHitType);
  line.optional(z.lastHitSide);
  line.flag(z.magicCoat);
  line.flag(z.snatch);
  line.flag(z.mudSport);
  line.number(z.damageTaken);
  line.optional(z.damageSource);
  line.end();
}

}  // namespace

std::string writeBattleStateText(const OnlineBattle& battle) {
  std::string out;
  // Room for a usual text, to avoid repeated growth; a longer one still fits because the string
  // grows as needed.
  out.reserve(8192);
  StateLine line(out);
  writeBattleLine(line, battle);
  const BattleState& state = battle.battleState();
  // These values are appended without the StateLine, so the line ends in a blank, as in "0 0 2 3 "
  // before the newline. That blank is part of the hashed text. writeBattleLine has already ended
  // its line, so the writer's state is not disturbed.
  for (std::size_t side = 0; side < 2; ++side) {
    out += std::to_string(state.wishTurns[side]) + " " + std::to_string(state.wishSlot[side]) + " ";
  }
  out.push_back('\n');
  for (const std::uint32_t side : {0U, 1U}) {
    const std::vector<Zevuduz>& members = battle.party(side);
    // The count has a line of its own, so an empty party still leaves a "0" and the second side's
    // members cannot be taken for the first's.
    line.wide(members.size());
    line.end();
    for (const Zevuduz& member : members) writeMemberLine(line, member);
  }
  return out;
}

std::string battleStateDigest(const OnlineBattle& battle) { return sha256Hex(writeBattleStateText(battle)); }

}  // namespace yorl
