// One attack from the chosen slot to the last hit: move choice, PP, the target, the hits and the bookkeeping.
#include <algorithm>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/redirection.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/battle/moves/effect_classifiers.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_effect.h"
#include "game/battle/moves/move_ids.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/move_variants.h"
#include "game/battle/rules/turn_order.h"

namespace yorl {

namespace {

// Runs one attack as a chain of stages that share a single Attack record. executeAttack chooses
// the move, applies the selection block, spends PP and settles who uses the move on whom.
// resolveTargetsAndStrike then turns calling moves into the move really executed and ends the
// attack if a needed target is gone; strike plays the hits. The selected and the executed move
// stay apart throughout, because PP and the last used move follow the selected one. Every return
// goes through appendAttackResult and updates the move records first, so a new exit must do both.
constexpr std::uint32_t kAimsAtFoe = 0x91DU;
// Compared as text with a row's effect, both to continue a streak without PP in chooseMove and to
// break it in strike.
constexpr std::string_view kRolloutEffect = "BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO";

// A move without table data answers 0, so every mask test on it fails and it is never treated as
// aimed at the foe.
std::uint32_t targetBits(const gen4::MoveData* row) {
  return row != nullptr ? static_cast<std::uint32_t>(row->range) : 0U;
}

// The state of one attack, shared by its stages.
struct Attack {
  Attack(const Database& database, Random& random, BattleState& battle, bool side,
         const AttackExecutionCallbacks& callbacks, AttackExecutionMode mode, Zevuduz& attacker, Zevuduz& defender)
      : database(database),
        random(random),
        battle(battle),
        side(side),
        callbacks(callbacks),
        mode(mode),
        attacker(attacker),
        defender(defender) {}

  // The references point at executeAttack's arguments, so an Attack must not outlive that call.
  const Database& database;
  Random& random;
  BattleState& battle;
  bool side;
  const AttackExecutionCallbacks& callbacks;
  AttackExecutionMode mode;
  // The battler who chose the move and its foe, fixed for the whole attack. Magic Coat or Snatch
  // can make the defender the user, so later stages receive user and target separately while PP is
  // still paid by the attacker.
  Zevuduz& attacker;
  Zevuduz& defender;

  bool struggle = false;
  std::uint64_t slot = 0;
  Move selected;
  // Table data of the selected move, null if it has none. currentRow follows the called moves;
  // this one stays.
  const gen4::MoveData* row = nullptr;
  // Taken before the hits can change chargingMove. The second turn costs no PP and needs a
  // standing target, unlike the first.
  bool chargingSecondTurn = false;
  bool streakContinues = false;
  // The outer choice, kept for Grudge, which empties the chosen slot and not the called move.
  SelectedSlot selectedSlot;
  // Empty when the move was free, which counterPressure takes as having no PP to add a surcharge
  // to.
  std::optional<std::uint64_t> ppSlot;
  AttackExecution execution;
  // The move really executed, after called moves and Nature Power.
  Move current;
  const gen4::MoveData* currentRow = nullptr;
  // Once set it stays set, and makes strike list the executed move as a called one.
  bool called = false;
  // Grows while calls are resolved and is copied into the first result.
  std::vector<AttackMoveChange> changes;
  // Magic Coat and Snatch messages, told ahead of the first hit's own.
  BattleMessages preMessages;
  // Magic Coat or Snatch took the move over; the history then counts it for the Choice-lock side.
  bool redirected = false;
  bool choiceLockSide = true;
};

bool normal(const Attack& attack) { return attack.mode == AttackExecutionMode::Normal; }

// The held-Metronome count: the same move again adds one up to 10, another move starts over, no item clears it.
void countMetronomeUse(Zevuduz& battler, std::int32_t moveNumber, bool multiTurn) {
  // The item is tested before multiTurn, so even a blocked or continued move clears the count when
  // the item is not in effect.
  if (effectiveHeldItem(battler) != "metronome") {
    battler.repeatedMove = 0;
    battler.repeatedMoveCount = 0;
    return;
  }
  if (multiTurn) {
    return;
  }
  // The first use stores the move with count 0, the second use makes it 1, the eleventh 10, and
  // further uses stay at 10.
  if (battler.repeatedMove == static_cast<std::uint32_t>(moveNumber)) {
    battler.repeatedMoveCount = std::min(battler.repeatedMoveCount + 1, 10);
  } else {
    battler.repeatedMove = static_cast<std::uint32_t>(moveNumber);
    battler.repeatedMoveCount = 0;
  }
}

// Gives a battler its battle copy of the held item, with the side and party index it belongs to.
// The three fields are set together, and an existing set is left alone so that an item changed
// during the battle is not overwritten by heldItem on the next attack.
void bindBattleItem(Zevuduz& battler, std::int32_t sideNumber, std::int32_t activeIndex) {
  if (battler.itemLedgerSide.has_value() && battler.itemLedgerSlot.has_value() && battler.battleItem.has_value()) {
    return;
  }
  // Some but not all of the fields are set, so it is unclear which item counts; this is refused
  // rather than filled in.
  if (battler.itemLedgerSide.has_value() || battler.itemLedgerSlot.has_value() || battler.battleItem.has_value()) {
    throw std::logic_error("Incomplete active item view");
  }
  battler.battleItem = battler.heldItem;
  battler.itemLedgerSide = sideNumber;
  battler.itemLedgerSlot = activeIndex;
}

// Post-move bookkeeping: the last-hit records, the last used and executed moves.
void recordMove(Attack& attack, Zevuduz& user, Zevuduz& target, const Move& current, bool resolved) {
  const AttackExecution& execution = attack.execution;
  // One announced result is enough. The results must therefore be appended before this function
  // runs.
  const bool announced = std::any_of(execution.results.begin(), execution.results.end(),
                                     [](const AttackResult& result) { return result.announced; });
  if (normal(attack)) {
    const gen4::MoveData* executedRow = gen4::findMoveData(execution.executedMove);
    gen4::CallingRecord record;
    // After a redirection the history counts the move for the side whose choice it locks, which
    // need not be the side that attacked.
    record.side = attackSideNumber(attack.redirected ? attack.choiceLockSide : attack.side);
    record.move = executedRow != nullptr ? executedRow->number : 0;
    record.callingMove = attack.row != nullptr ? attack.row->number : 0;
    record.tookEffect = announced;
    record.countsAsLastMove = resolved;
    // The redirection already recorded a move that Magic Coat or Snatch took over for its new user.
    record.silent = attack.redirected;
    record.aimedAtOtherSide = attack.defender.hp > 0;
    record.mirrorable = attack.row != nullptr && attack.row->mirrorable;
    gen4::recordCallingMove(attack.battle.calling.history, record);
  }
  // A move that Magic Coat or Snatch took over leaves the hit records and the last used move alone.
  if (normal(attack) && !attack.redirected) {
    // Cleared first, so that a miss, a failure or an early end leaves no record of an older hit.
    target.lastHitMove.clear();
    target.lastHitType = 0;
    target.lastHitSide.reset();
    const gen4::MoveData* executedRow = gen4::findMoveData(execution.executedMove);
    if (executedRow != nullptr && (targetBits(executedRow) & 0x7E0U) == 0 && resolved && !execution.results.empty()) {
      const AttackResult& last = execution.results.back();
      // Only the last result counts. A move with power and effectiveness 0.0 leaves the record
      // empty, while a move with power 0 is recorded without regard to effectiveness.
      if (last.landed && !last.failed && (current.power == 0 || last.effectiveness > 0.0)) {
        target.lastHitMove = execution.executedMove;
        target.lastHitType = last.moveType;
        target.lastHitSide = static_cast<std::int32_t>(attackSideNumber(attack.side));
      }
    }
    // The user's own record of being hit lasts only until it makes a normal attack itself.
    user.lastHitMove.clear();
    user.lastHitType = 0;
    user.lastHitSide.reset();
    user.lastUsedMove = resolved ? attack.selected.identifier : std::string();
  }
  // This also runs for an intercept and after a redirection, and it stores the selected move even
  // when another one was executed.
  if (announced) {
    user.lastMove = attack.selected.identifier;
  }
}

// Ends an attack stopped by the selection block or by missing PP. No redirection or call has been
// resolved yet, so the sides come straight from attack.side, and the records are written here
// instead of in recordMove.
AttackExecution finishBlockedAttack(Attack& attack, AttackResult result) {
  if (normal(attack)) {
    // Passing true keeps the count as it is: a blocked move neither extends the run nor starts a
    // new one.
    countMetronomeUse(attack.attacker, attack.row != nullptr ? attack.row->number : 0, true);
  }
  attack.execution.executedMove = attack.selected.identifier;
  attack.execution.hitCount = 1;
  attack.execution.userSide = attack.side;
  attack.execution.targetSide = !attack.side;
  attack.attacker.lastUsedMove.clear();
  if (normal(attack)) {
    // Only the side and the aim are filled in; the other fields keep their defaults, so the
    // history names no move for this turn.
    gen4::CallingRecord record;
    record.side = attackSideNumber(attack.side);
    record.aimedAtOtherSide = true;
    gen4::recordCallingMove(attack.battle.calling.history, record);
    for (Zevuduz* battler : {&attack.attacker, &attack.defender}) {
      battler->lastHitMove.clear();
      battler->lastHitType = 0;
      battler->lastHitSide.reset();
    }
  }
  appendAttackResult(attack.execution, std::move(result), attack.callbacks);
  // A plain return would copy a member, so the result list is moved out; attack.execution must not
  // be read afterwards.
  return std::move(attack.execution);
}

// Ends an attack whose PP step is done but which never reaches strike, because the target is gone
// or a call failed.
AttackExecution finishUnresolvedAttack(Attack& attack, Zevuduz& user, Zevuduz& target, AttackResult result) {
  result.moveChanges = attack.changes;
  // Must come before recordMove, which looks for an announced result in the execution.
  appendAttackResult(attack.execution, std::move(result), attack.callbacks);
  // With resolved false, recordMove empties the last used move and writes no hit record.
  recordMove(attack, user, target, attack.selected, false);
  return std::move(attack.execution);
}

// Fills the selected move, its row and the flags that spendPp relies on, so it has to run before
// every other stage.
void chooseMove(Attack& attack, std::uint64_t moveSlot, std::optional<bool> struggle) {
  const Zevuduz& attacker = attack.attacker;
  const bool anyPp =
      std::any_of(attacker.moves.begin(), attacker.moves.end(), [](const ZevuduzMove& move) { return move.pp > 0; });
  // An explicit argument wins. Without one, Struggle is used only if no move has PP: 0, 0, 3, 0
  // still allows a normal choice, 0, 0, 0, 0 does not.
  attack.struggle = struggle.value_or(!anyPp);
  attack.slot = moveSlot;
  std::string id = "struggle";
  if (!attack.struggle) {
    // The slot is checked only here, so with Struggle the caller may pass any number.
    if (moveSlot >= attacker.moves.size()) {
      throw std::out_of_range("Move slot");
    }
    if (normal(attack)) {
      // A move the battler is locked into can replace the chosen slot. An intercept keeps the slot
      // it was given.
      attack.slot = lockedMoveSlot(attack.attacker, moveSlot);
    }
    id = attacker.moves[attack.slot].id;
  }
  attack.selected = moveAt(attack.database, id);
  attack.row = gen4::findMoveData(id);
  // An intercept must name Pursuit itself; this also refuses one that fell back to Struggle.
  if (attack.mode == AttackExecutionMode::PursuitIntercept &&
      (attack.row == nullptr || attack.row->number != kPursuit)) {
    throw std::invalid_argument("Non-Pursuit intercept");
  }
  attack.selectedSlot = SelectedSlot{attack.slot, !attack.struggle, attack.struggle};
  attack.chargingSecondTurn = attacker.chargingMove == id;
  // All three must hold: the effect, the same move as last time and at least one hit so far. A
  // streak that was broken is paid for again.
  attack.streakContinues = attack.row != nullptr && attack.row->effect == kRolloutEffect &&
                           attacker.rollingMove == id && attacker.consecutiveHits > 0;
}

// The Pressure surcharge of a move whose PP is being spent.
std::int32_t pressureSurcharge(const Attack& attack) {
  const Move& move = attack.selected;
  const std::string_view effect = attack.row != nullptr ? attack.row->effect : std::string_view();
  // These moves pay nothing yet. counterPressure adds their surcharge later, once it is known that
  // they have a target.
  if (move.effect == "mirror_coat" || move.effect == "counter" || effect == "BATTLE_EFFECT_METAL_BURST") {
    return 0;
  }
  if (attack.defender.hp <= 0) {
    return 0;
  }
  const Species species = effectiveSpecies(attack.database, attack.attacker);
  // Curse counts as aimed at the foe only for a user with type 13, in either type slot.
  const bool ghost = species.firstType == 13 || (species.hasSecondType && species.secondType == 13);
  const bool notAtFoe = (attack.row != nullptr && (targetBits(attack.row) & 0x660U) != 0) ||
                        magicCoatSnatchKind(effect) != 0 || move.effect == "sleep_talk" ||
                        (move.effect == "curse" && !ghost);
  const std::int32_t pressure = hasPressure(activeAbility(attack.defender)) ? 1 : 0;
  if (!notAtFoe) {
    return pressure;
  }
  // Imprison is the exception among the moves not aimed at the foe: it still pays for Pressure.
  return attack.row != nullptr && attack.row->number == kImprison ? pressure : 0;
}

// Spends the move's PP; false when none is left.
bool spendPp(Attack& attack) {
  Zevuduz& attacker = attack.attacker;
  const std::string& id = attack.selected.identifier;
  // A move that continues over several turns is free after its start. Each case compares the
  // identifier as well as the counter, so a different move chosen meanwhile still costs PP.
  const bool free = (attacker.bideTurns > 0 && attacker.bideMove == id) ||
                    (attacker.rampageTurns > 0 && attacker.rampageMove == id) || attack.struggle ||
                    attack.chargingSecondTurn || attack.streakContinues ||
                    (attacker.uproarTurns > 0 && attacker.uproarMove == id);
  if (free) {
    return true;
  }
  // Searched by identifier, so if the same move stands in two slots the first one pays.
  const auto found = std::find_if(attacker.moves.begin(), attacker.moves.end(),
                                  [&](const ZevuduzMove& move) { return move.id == id; });
  const auto ppSlot = static_cast<std::uint64_t>(found - attacker.moves.begin());
  attack.ppSlot = ppSlot;
  if (attacker.moves[ppSlot].pp < 1) {
    return false;
  }
  // One for the use and one for Pressure: 5 PP become 3. With 1 PP left the sum is -1, which is
  // raised to 0, so the move can still be used.
  attacker.setMovePp(ppSlot, std::max(0, attacker.moves[ppSlot].pp - 1 - pressureSurcharge(attack)));
  return true;
}

// The callers have already checked that a direct hit brought the target down during this attack;
// this only settles the consequences for the user.
void applyDestinyBondAndGrudge(Attack& attack, Zevuduz& user, Zevuduz& target) {
  // A move used on oneself, as after Snatch, must not trigger the user's own Destiny Bond or
  // Grudge.
  if (&user == &target) {
    return;
  }
  // Destiny Bond goes first and returns, so Grudge is not applied in the same attack.
  if (target.destinyBond) {
    // The HP are saved as damage before they are set to 0; in the other order damageTaken would
    // always be 0.
    user.damageTaken = user.hp;
    user.hp = 0;
    attack.execution.destinyBondTriggered = true;
    return;
  }
  if (user.hp > 0 && target.grudge && !attack.struggle) {
    if (!attack.selectedSlot.set || attack.selectedSlot.slot >= attack.attacker.moves.size()) {
      throw std::invalid_argument("Missing selected outer Grudge slot");
    }
    // The slot belongs to the attacker's chosen move. If that move called another one, the calling
    // move loses its PP.
    attack.attacker.setMovePp(attack.selectedSlot.slot, 0);
    attack.execution.grudgeTriggered = true;
    attack.execution.grudgeMove = attack.attacker.moves[attack.selectedSlot.slot].id;
  }
}

// Drops the state that must not outlive fainting. It clears the Grudge flag, so it has to run
// after applyDestinyBondAndGrudge has read it.
void clearFainted(Zevuduz& battler) {
  battler.magicCoat = false;
  battler.snatch = false;
  battler.grudge = false;
  battler.powerTrick = false;
  battler.yawnTurns = 0;
  clearMoveRestrictions(battler);
  clearBide(battler);
  clearLockOn(battler);
  battler.usedMoveSlots.clear();
  battler.enteredRound = -1;
}

// Plays the hits of attack.current, narrating each one as it happens, and then does the
// bookkeeping that needs the whole sequence. PP is already settled here; step carries what the
// single hit needs to know from earlier stages.
AttackExecution strike(Attack& attack, Zevuduz& user, Zevuduz& target, bool userSide, AttackStepContext& step) {
  const Move current = attack.current;
  const std::string_view effect = attack.currentRow != nullptr ? attack.currentRow->effect : std::string_view();
  const std::int32_t family = multiHitFamily(effect);
  std::vector<BeatUpStriker> strikers;
  const bool beatUp = beatUpPayDayKind(effect) == 1;
  std::span<const Zevuduz> party;
  // Without a party callback the striker list stays empty, and the move is played as a single hit
  // with no named striker.
  if (beatUp && attack.callbacks.party) {
    party = attackParty(attack.callbacks);
    std::vector<BeatUpMember> members;
    for (const Zevuduz& member : party) {
      members.push_back(BeatUpMember{member.species, member.level, member.hp, member.eggSteps > 0, member.status != 0});
    }
    const std::int32_t active = userSide ? attack.battle.playerActive : attack.battle.opponentActive;
    strikers = beatUpStrikers(members, static_cast<std::uint64_t>(active));
  }
  // Four strikers give four hits, none gives one. The random generator is passed to hitCount only
  // for other moves, so a change here can shift later rolls.
  const std::int32_t hits = beatUp ? std::max<std::int32_t>(1, static_cast<std::int32_t>(strikers.size()))
                                   : hitCount(family, activeAbility(user) == 92, attack.random);
  attack.execution.hitCount = hits;
  std::array<std::int32_t, 2> damageByCategory{};
  std::int32_t focusCell = 0;
  // Kept so that a target already down before the first hit cannot trigger Destiny Bond or Grudge.
  const std::int32_t targetHpAtStart = target.hp;
  const std::size_t targetSide = attackSideNumber(!userSide);
  for (std::int32_t hit = 0; hit < hits; ++hit) {
    // A fresh copy for every hit, so that a changed power does not carry over to the next one.
    Move copy = current;
    // The power rises with each hit: 10, then 20, then 30.
    if (family == 3) {
      copy.power = 10 * (hit + 1);
    }
    if (!strikers.empty()) {
      // If the list is not empty, hits equals its size, so every hit has its own striker.
      const BeatUpStriker& striker = strikers[static_cast<std::size_t>(hit)];
      step.beatUpHitter = striker;
      step.beatUpHitterName = battlerName(party[striker.partyIndex]);
    }
    attackRefreshSnapshot(attack.callbacks);
    const std::int32_t phase = beatUp ? (hit == 0 ? 0 : 1) : hitMode(family, hit);
    AttackResult result =
        applyMoveEffect(attack.database, user, target, copy, attack.random, &attack.battle, targetSide, attack.struggle,
                        phase, focusCell, &step, attack.callbacks, damageByCategory, attack.mode);
    // An intercept settles Destiny Bond and Grudge before this hit is narrated. A normal attack
    // waits until all hits are done.
    if (attack.mode == AttackExecutionMode::PursuitIntercept && targetHpAtStart > 0 && target.hp == 0 &&
        result.hitKind == 1) {
      applyDestinyBondAndGrudge(attack, user, target);
    }
    // Baton Pass without a possible switch becomes a plain message that replaces those of the
    // effect. The test is needed before the result is stored, since the switch kind is read from
    // there.
    if (result.switchKind == gen4::AttackSwitchKind::BatonPass &&
        !attackSwitchPossible(attack.callbacks, gen4::AttackSwitchKind::BatonPass)) {
      result.switchKind = gen4::AttackSwitchKind::None;
      result.messages = singleBattleMessage("battle.effect.no_switch_target", "No other Dizirud can be switched in. ");
    }
    // The redirection messages and the list of move changes belong to the attack as a whole, so
    // only the first result carries them.
    if (hit == 0) {
      result.messages.insert(result.messages.begin(), attack.preMessages.begin(), attack.preMessages.end());
      // A called move is listed as used only when it was announced.
      if (attack.called && result.announced) {
        attack.changes.push_back(AttackMoveChange{0, current.identifier, {}});
      }
      result.moveChanges = attack.changes;
    }
    // Both values are read now because result is moved away in the append below.
    const bool landed = result.landed;
    const std::int32_t hitKind = result.hitKind;
    appendAttackResult(attack.execution, std::move(result), attack.callbacks);
    // A miss ends the sequence, but its result has already been stored and narrated.
    if (!landed) {
      break;
    }
    // A move with power that hit nothing ends the sequence too. For the Rollout effect and Fury
    // Cutter this also resets the streak, so the next use starts from the beginning.
    if (hitKind == 0 && current.power > 0) {
      if (effect == kRolloutEffect || current.effect == "fury_cutter") {
        user.consecutiveHits = 0;
        user.rollingMove.clear();
      }
      break;
    }
    // No further hit once either battler is down, or when the user has fallen asleep with hits
    // still to come.
    if (user.hp < 1 || target.hp < 1 || (hit + 1 < hits && user.status == 4)) {
      break;
    }
  }
  if (attack.currentRow != nullptr) {
    refreshRage(user, attack.currentRow->number);
  }
  if (normal(attack)) {
    // A hit on the target itself is needed; a sequence that only struck the substitute does not
    // count.
    const bool direct = std::any_of(attack.execution.results.begin(), attack.execution.results.end(),
                                    [](const AttackResult& result) { return result.hitKind == 1; });
    if (targetHpAtStart > 0 && target.hp == 0 && direct) {
      applyDestinyBondAndGrudge(attack, user, target);
    }
  }
  for (Zevuduz* battler : {&user, &target}) {
    if (battler->hp < 1) {
      clearFainted(*battler);
    }
  }
  recordMove(attack, user, target, current, true);
  return std::move(attack.execution);
}

// The first content move whose original number is `number`, in identifier order.
const Move* moveByNumber(const Database& database, std::int32_t number) {
  for (const auto& [id, move] : database.moves) {
    const gen4::MoveData* row = gen4::findMoveData(id);
    if (row != nullptr && row->number == number) {
      return &move;
    }
  }
  return nullptr;
}

// Move, row and called flag change together, so that later stages never pair a move with the row
// of another.
void becomeCurrent(Attack& attack, const Move& move) {
  attack.current = move;
  attack.currentRow = gen4::findMoveData(move.identifier);
  attack.called = true;
}

// Turns a move that calls another, and Nature Power, into the move executed; answers the failure messages
// of a call that found nothing.
BattleMessages resolveCalledMove(Attack& attack, Zevuduz& user, Zevuduz& target, bool userSide) {
  const auto effectOf = [](const gen4::MoveData* row) { return row != nullptr ? row->effect : std::string_view(); };
  gen4::CallingCallbacks calling;
  if (attack.callbacks.party) {
    calling.party = [&attack](std::uint64_t) { return attackParty(attack.callbacks); };
  }
  calling.usableMoves = [](const Zevuduz& battler, const gen4::CallingBattleContext*, const Zevuduz* other) {
    std::vector<bool> usable;
    // One entry for each move, in slot order. A move without table data is marked unusable instead
    // of being left out, which would shift the later slots.
    for (const ZevuduzMove& move : battler.moves) {
      const gen4::MoveData* row = gen4::findMoveData(move.id);
      usable.push_back(row != nullptr && moveSelectionBlock(battler, other, row->number, row->power != 0) == 0);
    }
    return usable;
  };
  gen4::CallingProgram program = gen4::callingProgramOf(effectOf(attack.currentRow));
  // The move found may call another one or be Nature Power, so the loop repeats until the current
  // move does neither.
  while (true) {
    const bool naturePower = specialPowerEffectKind(effectOf(attack.currentRow)) == 1;
    if (program == gen4::CallingProgram::None && !naturePower) {
      return {};
    }
    if (naturePower) {
      const TerrainMove terrainMove = terrainMoveProgram(attack.battle.terrain);
      const auto found = attack.database.moves.find(std::string(terrainMove.move));
      const gen4::MoveData* row = found != attack.database.moves.end() ? gen4::findMoveData(found->first) : nullptr;
      // The terrain table and the database must agree on both the name and the number; otherwise
      // the wrong move would be executed.
      if (row == nullptr || row->number != terrainMove.moveNumber) {
        throw std::logic_error("Nature Power original move is not registered");
      }
      // Lists the current move as used if it is the first change or was itself called. A selected
      // Metronome that calls Nature Power thus gives: used Metronome, used Nature Power, Nature
      // Power turned into the terrain's move.
      if (attack.changes.empty() || attack.current.identifier != attack.selected.identifier) {
        attack.changes.push_back(AttackMoveChange{0, attack.current.identifier, {}});
      }
      attack.changes.push_back(AttackMoveChange{1, attack.current.identifier, found->first});
      becomeCurrent(attack, found->second);
      program = gen4::callingProgramOf(effectOf(attack.currentRow));
      continue;
    }
    const gen4::CallingResult answer =
        gen4::resolveCallingMove(attack.database, user, target, program, attack.random, &attack.battle.calling,
                                 attackSideNumber(!userSide), calling);
    if (!answer.found) {
      // Sleep Talk used while awake gets its own message. The caller recognises it by its key, so
      // the two keys must stay different.
      if (user.status == 4 || program != gen4::CallingProgram::SleepTalk) {
        return singleBattleMessage("battle.effect.no_callable_move", "No suitable move.");
      }
      return singleBattleMessage("battle.effect.sleep_only", "Only works while asleep.");
    }
    if (attack.changes.empty() || attack.current.identifier != attack.selected.identifier) {
      attack.changes.push_back(AttackMoveChange{0, attack.current.identifier, {}});
    }
    // The answer is an original move number, so it has to be translated back into a move of the
    // database.
    const Move* next = moveByNumber(attack.database, answer.move);
    if (next == nullptr) {
      throw std::logic_error("Called original move is not registered");
    }
    becomeCurrent(attack, *next);
    program = gen4::callingProgramOf(effectOf(attack.currentRow));
  }
}

// A counter-attack that finds its target pays the Pressure surcharge it skipped when its PP was spent.
void counterPressure(Attack& attack, const Zevuduz& user, const Zevuduz& target, bool userSide) {
  const std::string_view effect = attack.currentRow != nullptr ? attack.currentRow->effect : std::string_view();
  // Nothing was paid for Struggle or a free turn, so there is no slot to charge.
  if (attack.struggle || !attack.ppSlot.has_value()) {
    return;
  }
  const std::optional<CounterRecord> record = counterRecord(user, effect, attack.current.effect);
  if (!record.has_value()) {
    return;
  }
  const auto targetSide = static_cast<std::int32_t>(attackSideNumber(!userSide));
  // The recorded damage must be above zero and come from the side now aimed at, and that battler
  // must still stand. Otherwise the counter has no target and costs no extra PP.
  if (record->amount > 0 && record->source == targetSide && target.hp > 0) {
    const std::int32_t pressure = hasPressure(activeAbility(attack.defender)) ? 1 : 0;
    const std::uint64_t slot = *attack.ppSlot;
    // The second half of the price: 5 PP became 4 in spendPp and become 3 here, the same total as
    // for other moves under Pressure.
    attack.attacker.setMovePp(slot, std::max(0, attack.attacker.moves[slot].pp - pressure));
  }
}

// Takes over once user and target are settled. The checks run in a fixed order: the selected
// move's missing target, then a failed call, then the called move's missing target.
AttackExecution resolveTargetsAndStrike(Attack& attack, Zevuduz& user, Zevuduz& target, bool userSide) {
  attack.execution.userSide = userSide;
  attack.execution.targetSide = !userSide;
  attack.current = attack.selected;
  attack.currentRow = attack.row;
  // A failure is only kept here and reported further down, so that the state updates and the
  // target check of the selected move still come first.
  const BattleMessages callFailure = resolveCalledMove(attack, user, target, userSide);
  attack.execution.executedMove = attack.current.identifier;
  AttackStepContext step;
  if (!attack.struggle) {
    // The PP left after payment, or those of the chosen slot when the turn was free. Struggle has
    // no slot to read.
    step.remainingCallerPp = attack.attacker.moves[attack.ppSlot.value_or(attack.slot)].pp;
  }
  if (attack.currentRow != nullptr && attack.currentRow->effect == "BATTLE_EFFECT_BIDE") {
    // Kind 1 carries the stored turns on, kind 0 starts anew with no damage and no target, and any
    // other kind ends Bide. The step is kept in step.bide first, since the user's own fields may
    // be cleared.
    const BideStep bide = bideStep(user.bideTurns, user.bideDamage, target.hp > 0);
    step.bide = bide;
    if (bide.kind == 1) {
      user.bideTurns = bide.turns;
    } else if (bide.kind == 0) {
      user.bideTurns = bide.turns;
      user.bideMove = attack.current.identifier;
      user.bideDamage = 0;
      user.bideTarget.reset();
    } else {
      clearBide(user);
    }
  }
  // Any other selected move breaks the run of Protect and Endure, even if the attack then fails.
  if (attack.selected.effect != "endure" && attack.selected.effect != "protect") {
    user.protectCount = 0;
  }
  if (normal(attack)) {
    refreshRage(user, attack.row != nullptr ? attack.row->number : 0);
  }
  // Runs before the early ends below, so the flow is told even when the move finds no target.
  attackUpdateChoiceLock(attack.callbacks);
  // The first turn of a two-turn move only charges, so it goes ahead even if the target is down.
  const bool charges = attack.row != nullptr && twoTurnMoveKind(attack.row->effect) != 0 && !attack.chargingSecondTurn;
  if (attack.row != nullptr && target.hp <= 0 && (targetBits(attack.row) & kAimsAtFoe) != 0 && !charges) {
    // Without a target the multi-turn moves end here, so the next turn does not continue them for
    // free.
    user.chargingMove.clear();
    user.rollingMove.clear();
    user.consecutiveHits = 0;
    clearBide(user);
    if (attack.row->number == kRage) {
      user.rage = false;
    }
    return finishUnresolvedAttack(attack, user, target,
                                  earlyAttackResult(EarlyAttackEnd::NoTarget, attack.selected.identifier));
  }
  // Reached only when the selected move did not end for want of a target, so such a turn adds
  // nothing to the held-Metronome count or the used moves.
  if (normal(attack)) {
    countMetronomeUse(user, attack.row != nullptr ? attack.row->number : 0, attack.chargingSecondTurn);
    if (attack.row != nullptr) {
      recordUsedMove(user.usedMoveSlots, attack.row->number);
    }
  }
  if (!callFailure.empty()) {
    // A called move that then found nothing itself has not been listed yet. If the selected move
    // failed directly, the list is empty and stays so.
    if (!attack.changes.empty() && attack.current.identifier != attack.selected.identifier) {
      attack.changes.push_back(AttackMoveChange{0, attack.current.identifier, {}});
    }
    const bool sleepOnly = callFailure.front().key == "battle.effect.sleep_only";
    AttackResult result = earlyAttackResult(sleepOnly ? EarlyAttackEnd::SleepOnly : EarlyAttackEnd::NoCallableMove,
                                            attack.selected.identifier);
    return finishUnresolvedAttack(attack, user, target, std::move(result));
  }
  // The check above used the range of the selected move. A move that is not aimed at the foe can
  // call one that is, so the called move is tested again.
  if (attack.called && target.hp < 1 && (targetBits(attack.currentRow) & kAimsAtFoe) != 0) {
    attack.changes.push_back(AttackMoveChange{0, attack.current.identifier, {}});
    return finishUnresolvedAttack(attack, user, target,
                                  earlyAttackResult(EarlyAttackEnd::CalledMoveNoTarget, attack.current.identifier));
  }
  // Placed after all target checks and before the hits, which may change the damage records it
  // reads.
  counterPressure(attack, user, target, userSide);
  return strike(attack, user, target, userSide, step);
}

}  // namespace

AttackExecution executeAttack(const Database& database, Zevuduz& attacker, Zevuduz& defender, std::uint64_t moveSlot,
                              Random& random, BattleState& battle, bool side, const AttackExecutionCallbacks& callbacks,
                              std::optional<bool> struggle, AttackExecutionMode mode) {
  checkAttackExecutionMode(mode);
  const auto sideNumber = static_cast<std::int32_t>(attackSideNumber(side));
  // Both battlers are bound before the move is chosen, so later stages can count on the item view
  // of either one.
  bindBattleItem(attacker, sideNumber, side ? battle.playerActive : battle.opponentActive);
  bindBattleItem(defender, 1 - sideNumber, side ? battle.opponentActive : battle.playerActive);

  Attack attack(database, random, battle, side, callbacks, mode, attacker, defender);
  chooseMove(attack, moveSlot, struggle);
  if (normal(attack)) {
    // Destiny Bond and Grudge last until the battler's next normal attack, even one that is then
    // blocked. An intercept leaves them standing.
    attacker.destinyBond = false;
    attacker.grudge = false;
  }
  const bool redirectable = normal(attack) && redirectionApplies(attack.row, attacker, defender);
  // Checked before PP is spent, so a refused state does not leave a half-paid move behind.
  if (redirectable) {
    checkRedirectionPreconditions(battle, attacker, defender, side);
  }
  if (normal(attack) && !attack.struggle) {
    const std::int32_t block = moveSelectionBlock(attacker, &defender, attack.row != nullptr ? attack.row->number : 0,
                                                  attack.selected.power != 0);
    if (block != 0) {
      static constexpr std::array<const char*, 3> kBlockers{"Disable", "Taunt", "Imprison"};
      // Block 1 names Disable, 2 Taunt, and 3 or more Imprison; min keeps the index within the
      // three names.
      AttackResult result =
          earlyAttackResult(EarlyAttackEnd::SelectionBlock, attack.selected.identifier,
                            LocalizedText(kBlockers[static_cast<std::size_t>(std::min(block, 3) - 1)]));
      // A blocked turn breaks off charging, rolling and Bide at once. Rampage and uproar keep
      // their counters and are only marked as interrupted.
      attacker.chargingMove.clear();
      attacker.rollingMove.clear();
      attacker.consecutiveHits = 0;
      clearBide(attacker);
      if (attacker.rampageTurns > 0 || attacker.uproarTurns > 0) {
        attacker.lockInterrupted = true;
      }
      return finishBlockedAttack(attack, std::move(result));
    }
  }
  // Comes after the selection block, so a blocked move costs nothing, and before the redirection,
  // so a move that is taken over is still paid for by its chooser.
  if (!spendPp(attack)) {
    return finishBlockedAttack(attack, earlyAttackResult(EarlyAttackEnd::NoPp, attack.selected.identifier));
  }
  AttackExecutionContext context = initialAttackContext(side);
  // A defender that is down cannot take the move over, and the initial context stands.
  if (redirectable && defender.hp > 0) {
    AttackRedirection redirection =
        redirectAttack(battle, *attack.row, attack.selected.identifier, attacker, defender, side);
    context = redirection.context;
    // Moved out for strike to put ahead of the first hit's messages; an attack that ends before
    // strike does not add them.
    attack.preMessages = std::move(redirection.preMessages);
    attack.redirected = redirection.redirected;
    attack.choiceLockSide = context.choiceLockSide;
  }
  reportAttackContext(callbacks, context);
  Zevuduz& user = context.userSide == side ? attacker : defender;
  Zevuduz& other = context.userSide == side ? defender : attacker;
  // Equal sides mean the user aims at itself. For an attack from the player's side, context sides
  // false and true let the defender use the move on the attacker, while false and false let the
  // defender use it on itself.
  Zevuduz& target = context.targetSide == context.userSide ? user : other;
  return resolveTargetsAndStrike(attack, user, target, context.userSide);
}

}  // namespace yorl
