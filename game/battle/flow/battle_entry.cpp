// The start of a battle, the entry of battlers with their hazards, the replacements and the turn-order refresh.
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/state.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_ending.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/stage_rules.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Sets up the battle record, brings battlers in and keeps the turn order current. A new battle
// enters both sides at once, with hazards and then entry abilities. A replacement takes two steps:
// queueReplacementEntry applies hazards and marks the side as pending, and settlePendingEntries
// completes the entry once both active battlers stand. The steps share the battle record, where
// side true is the player, with index 0 and mask bit 1, and side false the opponent, with index 1
// and mask bit 2.
constexpr std::int32_t kEntryPoisonType = 7;
constexpr std::int32_t kEntryRockType = 12;
constexpr std::int32_t kEntrySteelType = 16;

// The second type counts only when hasSecondType is set, so a leftover value in secondType can't
// match.
bool entryHasType(const Species& species, std::int32_t type) {
  return species.firstType == type || (species.hasSecondType && species.secondType == type);
}

}  // namespace

// Starts from a fresh record, so nothing of an earlier battle carries over. The opponents are
// moved out of start, and the first party member able to battle becomes the active one. Throws
// std::logic_error when the party has no such member or there are no opponents.
void BattleFeature::beginBattle(BattleStart start) {
  ctx_.tools.battle = BattleState();
  BattleState& battle = ctx_.tools.battle;
  battle.running = true;
  battle.wild = start.wild;
  battle.trainerId = std::move(start.trainerId);
  battle.kind = start.kind;
  battle.weatherName = std::move(start.weatherName);
  battle.terrain = start.terrain;
  battle.timeOfDay = start.timeOfDay;
  battle.opponents = std::move(start.opponents);
  for (Zevuduz& opponent : battle.opponents) opponent.clearBattleState();
  std::vector<Zevuduz>& party = ctx_.tools.state.party;
  battle.playerActive = -1;
  for (std::size_t i = 0; i < party.size(); ++i) {
    if (ableToBattle(party[i])) {
      battle.playerActive = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (battle.playerActive < 0 || battle.opponents.empty()) {
    // The record was already marked as running, so it is reset before the throw; otherwise the
    // failed start would leave a running battle without a battler.
    ctx_.tools.battle = BattleState();
    throw std::logic_error("No battler can enter");
  }
  party[static_cast<std::size_t>(battle.playerActive)].clearBattleState();
  battle.participants.insert(battle.playerActive);
  // Drawn before the battlers enter, because updateTurnOrder hands these words to compareTurnOrder
  // during that entry.
  for (std::uint16_t& word : battle.orderWords)
    word = static_cast<std::uint16_t>(ctx_.tools.random.nextInRange(0, 65535));
  ctx_.links.get<ZevuduzTexts>().recordSeen(battle.opponents.front());
  enterBattlers(BattleSides::both, true, true);
  presentBattleTurn();
}

void BattleFeature::enterBattlers(BattleSides sides) { enterBattlers(sides, true, true); }

void BattleFeature::endBattle(bool won) { concludeBattle(ctx_, *this, won); }

// Returns a reference into the side's party vector, so it must not be kept across a change that
// resizes or replaces that vector. A negative index throws here and one past the end throws in
// at(), both as std::out_of_range.
Zevuduz& BattleFeature::activeBattler(bool side) {
  std::vector<Zevuduz>& party = partyOf(side);
  const std::int32_t index = side ? ctx_.tools.battle.playerActive : ctx_.tools.battle.opponentActive;
  if (index < 0) throw std::out_of_range("Active battler");
  return party.at(static_cast<std::size_t>(index));
}

std::vector<Zevuduz>& BattleFeature::partyOf(bool side) {
  return side ? ctx_.tools.state.party : ctx_.tools.battle.opponents;
}

// Includes the active battler as well as the reserves, and an empty party gives false.
bool BattleFeature::partyCanFight(bool side) const {
  const std::vector<Zevuduz>& party = side ? ctx_.tools.state.party : ctx_.tools.battle.opponents;
  for (const Zevuduz& member : party) {
    if (ableToBattle(member)) return true;
  }
  return false;
}

// Safe to repeat: the ledger is initialised once per battle, with both party sizes, and a battler
// that already has a battleItem is checked against its slot instead of being bound again.
void BattleFeature::bindActiveBattleItems() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  if (!battle.itemLedger.initialized()) {
    battle.itemLedger.initialize(ctx_.tools.state.party.size(), battle.opponents.size());
  }
  for (const bool side : {true, false}) {
    const std::int32_t index = side ? battle.playerActive : battle.opponentActive;
    std::vector<Zevuduz>& party = partyOf(side);
    // An unset or outdated index skips the side, where activeBattler would throw.
    if (index < 0 || static_cast<std::size_t>(index) >= party.size()) continue;
    Zevuduz& battler = party[static_cast<std::size_t>(index)];
    const std::uint32_t sideNumber = side ? 0 : 1;
    if (battler.battleItem) {
      battle.itemLedger.checkActiveSlot(battler, sideNumber, static_cast<std::uint64_t>(index));
    } else {
      battle.itemLedger.bindActiveItem(battler, sideNumber, static_cast<std::uint64_t>(index));
    }
  }
}

void BattleFeature::updateTurnOrder() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  // The player's battler is passed first, so firstMovesFirst means that the player acts first.
  const TurnOrder order = compareTurnOrder(
      ctx_.tools.database, activeBattler(true), activeBattler(false), 0, 0, ctx_.tools.random, battle.orderWords.data(),
      1, battle.weatherName, {battle.playerTailwind > 0, battle.opponentTailwind > 0, battle.trickRoomTurns > 0});
  battle.playerMovesFirst = order.firstMovesFirst;
  battle.turnOrderKnown = true;
  // Holds the side number of the slower place: 1, the opponent, when the player moves first, else
  // 0.
  battle.speedOrderSecond = order.firstMovesFirst ? 1 : 0;
}

// Hazards come before entry abilities, since a battler may fall to them. Abilities run only when
// both active battlers still stand; otherwise each entering side that survived is noted in
// pendingEntrySides and its entry is finished later.
void BattleFeature::enterBattlers(BattleSides sides, bool battleStart, bool applyHazards) {
  bindActiveBattleItems();
  if (sideMask(sides) > sideMask(BattleSides::both)) throw std::invalid_argument("Invalid entering sides");
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  if (battleStart || !battle.turnOrderKnown) updateTurnOrder();
  if (applyHazards) applyEntryHazards(sides);
  Zevuduz& player = activeBattler(true);
  Zevuduz& opponent = activeBattler(false);
  if (player.hp > 0 && opponent.hp > 0) {
    for (const bool side : {true, false}) {
      if (!includesSide(sides, side)) continue;
      Zevuduz& battler = side ? player : opponent;
      // A battler entering in round 4 gets enteredRound 4 and firstActionRound 5, so it first acts
      // in the next round. At the battle's start the values are -1 and the current round, which
      // lets it act at once.
      battler.enteredRound = battleStart ? -1 : battle.roundNumber;
      battler.firstActionRound = battleStart ? battle.roundNumber : battle.roundNumber + 1;
    }
    applySwitchInAbilities(ctx_, *this, true);
    // The entry abilities and held items may have changed the speeds.
    if (battleStart) updateTurnOrder();
    return;
  }
  // If both sides enter and only the opponent falls to hazards, the mask gains 1 and the player's
  // entry abilities wait for the next opponent.
  if (includesSide(sides, true) && player.hp > 0) battle.pendingEntrySides |= 1;
  if (includesSide(sides, false) && opponent.hp > 0) battle.pendingEntrySides |= 2;
}

void BattleFeature::applyEntryHazards(BattleSides sides) {
  bindActiveBattleItems();
  if (sideMask(sides) > sideMask(BattleSides::both)) throw std::invalid_argument("Invalid entering sides");
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  // Faints are processed once per side, so the mark is cleared for the newcomer; with the old mark
  // left, its own faint would be passed over.
  battle.faintProcessed &= ~static_cast<std::int32_t>(sideMask(sides));
  if (includesSide(sides, true)) gen4::clearCallingSide(battle.calling.history, 0);
  if (includesSide(sides, false)) gen4::clearCallingSide(battle.calling.history, 1);
  const BattleWeather weather = weatherOf(battle.weatherName, activeBattler(true), activeBattler(false));
  for (const bool side : {true, false}) {
    if (!includesSide(sides, side)) continue;
    Zevuduz& battler = activeBattler(side);
    EntryHazards& hazards = battle.hazards[side ? 0 : 1];
    // Magic Guard skips the whole hazard step, so a Poison type with it doesn't absorb Toxic
    // Spikes either. Suppressing the ability brings the hazards back.
    if (battler.hp <= 0 || (currentAbility(battler) == kMagicGuard && !battler.abilitySuppressed)) continue;
    checkEntryHazards(hazards);
    const Species species = effectiveSpecies(ctx_.tools.database, battler);
    const std::int32_t maxHp = zevuduzStat(species, battler, 0);
    const bool grounded =
        isGrounded(battlerGrounding(species, battler, battle.calling.gravityTurns > 0), GroundingContext::EntryHazard);
    const std::string subject = battlerRoleText(battler, side, BattleRole::Subject, true);
    if (grounded && hazards.toxicSpikes > 0) {
      const bool badly = hazards.toxicSpikes == 2;
      if (entryHasType(species, kEntryPoisonType)) {
        // Absorbing removes every layer from this side, so later entrants no longer meet them.
        hazards.toxicSpikes = 0;
        ctx_.tools.present(ctx_.tools.localize("battle.ability.hazard.absorb", "{zevuduz} absorbs the Toxic Spikes.",
                                               {{"zevuduz", subject}}),
                           AudioEvent::MenuMove, false);
      } else {
        // Safeguard and a substitute shield the battler from a hazard's status.
        const bool shielded = battle.safeguardTurns[side ? 0 : 1] > 0 || battler.substituteHp > 0;
        const StatusKind kind = badly ? StatusKind::BadPoison : StatusKind::Poison;
        if (!entryHasType(species, kEntrySteelType) && battler.status == 0 && !shielded &&
            !abilityPreventsStatus({0, activeAbility(battler)}, kind, StatusSource::Hazard, weather)) {
          // Both kinds of poison set status 1; the counter tells them apart, with 1 for bad poison
          // from two layers and 0 for plain poison.
          battler.status = 1;
          battler.toxicCounter = badly ? 1 : 0;
          ctx_.tools.present(
              badly ? ctx_.tools.localize("battle.ability.hazard.bad_poison",
                                          "{zevuduz} is badly poisoned by Toxic Spikes.", {{"zevuduz", subject}})
                    : ctx_.tools.localize("battle.ability.hazard.poison", "{zevuduz} is poisoned by Toxic Spikes.",
                                          {{"zevuduz", subject}}),
              AudioEvent::MenuMove, false);
        }
      }
    }
    if (grounded) {
      applyHazardDamage(battler, spikesDamage(maxHp, hazards.spikes), "battle.ability.hazard.spikes",
                        "{zevuduz} is hurt by Spikes.");
    }
    // Stealth Rock ignores grounding, so it also reaches battlers that Spikes miss. The HP check
    // comes after Spikes, which may already have brought the battler down.
    if (battler.hp > 0 && hazards.stealthRock) {
      const auto factors =
          gen4::typeMultipliers(kEntryRockType, species.firstType,
                                species.hasSecondType ? std::optional<std::int32_t>(species.secondType) : std::nullopt);
      applyHazardDamage(battler, stealthRockDamage(maxHp, factors.first, species.hasSecondType ? factors.second : 10),
                        "battle.ability.hazard.rocks", "{zevuduz} is hurt by Stealth Rock.");
    }
  }
}

// The side is found by comparing addresses with the player's active battler, so the caller must
// pass the battler itself; a copy would be announced as the opponent's. Zero damage, as with no
// layers of Spikes, ends without a message.
void BattleFeature::applyHazardDamage(Zevuduz& battler, std::int32_t damage, const std::string& key,
                                      const std::string& english) {
  if (damage == 0 || battler.hp <= 0) return;
  const bool side = &battler == &activeBattler(true);
  markHitByHpChange(battler, -damage);
  // HP stops at 0: 10 HP less 37 damage leaves 0, while the hit recorded above has the full 37.
  battler.hp = std::max(battler.hp - damage, 0);
  ctx_.tools.present(
      ctx_.tools.localize(key, english, {{"zevuduz", battlerRoleText(battler, side, BattleRole::Subject, true)}}),
      AudioEvent::Damage, true);
}

// First half of a replacement: hazards strike at once, but abilities wait for
// settlePendingEntries. Sides add up over several calls, so replacements for both sides can be
// queued one after the other.
void BattleFeature::queueReplacementEntry(BattleSides sides) {
  if (sideMask(sides) > sideMask(BattleSides::both)) throw std::invalid_argument("Invalid replacement sides");
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running) return;
  applyEntryHazards(sides);
  battle.pendingEntrySides |= static_cast<std::int32_t>(sideMask(sides));
  // A battler that its hazards brought down has no entry to finish. With both sides queued the
  // mask is 3, and if the opponent falls it becomes 1.
  if (activeBattler(true).hp <= 0) battle.pendingEntrySides &= ~1;
  if (activeBattler(false).hp <= 0) battle.pendingEntrySides &= ~2;
  battle.replacementsPending = true;
}

// Does nothing until both active battlers stand, so it can be called again after each replacement;
// the pending mask stays as it is until then.
void BattleFeature::settlePendingEntries() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.running || !battle.replacementsPending) return;
  Zevuduz& player = activeBattler(true);
  Zevuduz& opponent = activeBattler(false);
  if (player.hp <= 0 || opponent.hp <= 0) return;
  // Both battlers are cleared, the one that stayed in as well, so damage from hazards or from a
  // battler that has left doesn't count as taken in the new matchup.
  for (Zevuduz* battler : {&player, &opponent}) {
    battler->damageTaken = 0;
    battler->damageSource.reset();
    battler->physicalDamageTaken = 0;
    battler->physicalDamageSource.reset();
    battler->specialDamageTaken = 0;
    battler->specialDamageSource.reset();
    battler->hitThisRound = false;
  }
  const BattleSides sides = sidesOfMask(static_cast<std::uint32_t>(battle.pendingEntrySides));
  // Emptied before enterBattlers runs, because that call may set bits of its own.
  battle.pendingEntrySides = 0;
  // enterBattlers refreshes the order only at a battle's start or when it is unknown, so it is
  // done here for the new pair before their abilities run. Hazards are switched off in the next
  // call because queueReplacementEntry has already applied them.
  updateTurnOrder();
  enterBattlers(sides, false, false);
  for (const bool side : {true, false}) {
    if (!includesSide(sides, side)) continue;
    Zevuduz& battler = side ? player : opponent;
    // Overrides what enterBattlers has just set. In round 5 it wrote 5 and 6; these become 4 and
    // 5, so the replacement counts as having entered a round earlier and may act in the current
    // one.
    battler.enteredRound = battle.roundNumber - 1;
    battler.firstActionRound = battle.roundNumber;
  }
  // Entry abilities may have changed the speeds, and enterBattlers repeats the comparison only at
  // a battle's start.
  updateTurnOrder();
  battle.replacementsPending = false;
}

// When a battler falls to the hazards, the entry stays pending after this call, and a later
// settlePendingEntries finishes it.
void BattleFeature::enterReplacements(BattleSides sides) {
  queueReplacementEntry(sides);
  settlePendingEntries();
}

BattlerLabel BattleFeature::battlerLabel(const Zevuduz& battler, bool side) const {
  BattlerLabel label;
  label.name = battleName(battler, 0, true);
  label.term = zevuduzTerm(battler);
  // A link battle seen from side b narrates side b's battler as the player's own.
  label.own = ctx_.tools.battle.linkBattle && ctx_.tools.battle.localSide == 1 ? !side : side;
  label.wild = !side && ctx_.tools.battle.wild && !linkBattle;
  return label;
}

// Renders at once in the current language, for texts that take the battler's phrase as a plain
// string argument.
std::string BattleFeature::battlerRoleText(const Zevuduz& battler, bool side, BattleRole role, bool capital) const {
  return battlerRolePhrase(battlerLabel(battler, side), role, capital).render(ctx_.tools.localization);
}

}  // namespace yorl
