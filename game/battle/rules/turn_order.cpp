// Turn order and redirection: each rule checks its input, then the first rule that separates decides.
#include "game/battle/rules/turn_order.h"

#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/base/battle_state.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/stage_rules.h"

namespace yorl {
namespace {

// 0 A first, 1 B first, 2 tie: the faster (or slower) of the two.
std::int32_t bySpeed(std::int32_t speedA, std::int32_t speedB, bool slowerFirst) {
  if (speedA == speedB) {
    return 2;
  }
  // The comparison with slowerFirst flips the result: speeds 80 and 50 give 0 normally and 1 when
  // the slower goes first.
  return (speedA > speedB) != slowerFirst ? 0 : 1;
}

// The order input of one battler: its speed, whether it lives, its Quick Claw, Lagging Tail and Stall.
struct TurnOrderSide {
  std::int32_t speed = 0;
  bool alive = false;
  bool quickClaw = false;
  bool slowed = false;
  bool stall = false;
};

TurnOrderSide turnOrderSide(const Database& database, const Zevuduz& battler, BattleWeather weather, bool tailwind,
                            std::uint16_t word) {
  TurnOrderSide side;
  // Negated weather counts as kind 0, so it has no say in the speed.
  const std::int32_t weatherKind = weather.negated ? 0 : weather.kind;
  side.speed = gen4::battleSpeed(database.species.at(battler.species), battler, weatherKind, tailwind ? 1 : 0);
  side.alive = battler.hp > 0;
  // Each battler brings its own random word, so both Quick Claws may come up in the same turn.
  side.quickClaw = effectiveHeldItem(battler) == "quick_claw" && orderItemActivates(word, 20);
  side.slowed = itemHasHoldEffect(effectiveHeldItem(battler), "HOLD_EFFECT_PRIORITY_DOWN");
  side.stall = activeAbility(battler) == kStall;
  return side;
}

}  // namespace

// Reduces both battlers to plain values, lets compareBattleOrder judge them and settles a tie by a
// draw. orderWords must point at two values, the first battler's and then the second's.
TurnOrder compareTurnOrder(const Database& database, const Zevuduz& first, const Zevuduz& second,
                           std::int32_t firstPriority, std::int32_t secondPriority, Random& random,
                           const std::uint16_t* orderWords, std::int32_t mode, const std::string& weatherName,
                           TurnOrderFlags flags) {
  const BattleWeather weather = weatherOf(weatherName, first, second);
  const TurnOrderSide a = turnOrderSide(database, first, weather, flags.firstTailwind, orderWords[0]);
  const TurnOrderSide b = turnOrderSide(database, second, weather, flags.secondTailwind, orderWords[1]);
  BattleOrderInput input;
  input.speedA = a.speed;
  input.speedB = b.speed;
  input.priorityA = firstPriority;
  input.priorityB = secondPriority;
  input.aliveA = a.alive;
  input.aliveB = b.alive;
  input.quickClawA = a.quickClaw;
  input.quickClawB = b.quickClaw;
  input.priorityDownA = a.slowed;
  input.priorityDownB = b.slowed;
  input.stallA = a.stall;
  input.stallB = b.stall;
  input.trickRoom = flags.trickRoom;
  // The cast value is used only after the check below has found the mode to be 0 or 1. Mode 1
  // leaves the move priorities out of the comparison.
  input.ignorePriority = static_cast<std::uint32_t>(mode);
  if (mode != 0 && mode != 1) throw std::invalid_argument("Invalid battle order input");
  const std::int32_t outcome = compareBattleOrder(input);
  TurnOrder order;
  // The draw happens only on a tie, so a decided order leaves the random sequence untouched.
  order.firstMovesFirst = outcome == 0 || (outcome == 2 && random.nextInRange(0, 1) == 0);
  // The flags say that a Quick Claw came up, not that it decided: they are also set when priority
  // settled the order.
  const bool reported = mode == 0 && a.alive == b.alive;
  order.firstQuickClaw = reported && a.quickClaw;
  order.secondQuickClaw = reported && b.quickClaw;
  return order;
}

std::int32_t moveAccuracy(const Move& move, const Zevuduz& user, const Zevuduz& target, const std::string& weatherName,
                          bool sureHitRules, const BattleState* field) {
  const BattleWeather weather = weatherOf(weatherName, user, target);
  // While the weather is negated, none of the weather names tested below may match, so the name is
  // dropped.
  const std::string weatherInForce = weather.negated ? std::string() : weatherName;
  // An accuracy of 0 marks a move without an accuracy check. It leaves before any stage, item or
  // Gravity could change the 100.
  if (move.accuracy == 0 || move.identifier == "struggle") return 100;
  const AbilityPair abilities{activeAbility(user), activeAbility(target)};
  if (sureHitRules) {
    if (noGuardApplies(abilities)) return 100;
    if (move.identifier == "thunder" && weatherInForce == "rain") return 100;
    if (move.identifier == "blizzard" && weatherInForce == "hail") return 100;
  }
  // Mold Breaker hides the target's ability from the Unaware and Simple tests here.
  // abilityAccuracy receives both abilities unaltered.
  const std::int32_t targetAbility = abilities.user == kMoldBreaker ? 0 : abilities.target;
  // Unaware works crosswise: on the target it ignores the user's accuracy stage, on the user the
  // target's evasion stage.
  const std::int32_t accuracyStage = targetAbility == kUnaware ? 0 : user.stages[5];
  const std::int32_t evasionStage = abilities.user == kUnaware ? 0 : target.stages[6];
  const std::int32_t stage = combinedAccuracyStage(accuracyStage, evasionStage, target.foresight || target.miracleEye,
                                                   abilities.user == kSimple ? 2 : 1, targetAbility == kSimple ? 2 : 1);
  const std::int32_t base = move.identifier == "thunder" && weatherInForce == "sun" ? 50 : move.accuracy;
  // Stages scale by thirds: base 75 at +2 gives 75 * 5 / 3 = 125, base 100 at -1 gives 300 / 4 =
  // 75.
  std::int32_t chance = stage >= 0 ? base * (3 + stage) / 3 : base * 3 / (3 - stage);
  const bool fog = field != nullptr && field->fog;
  chance = abilityAccuracy(chance, abilities, move.damageClass, weather, target.confusionTurns > 0, fog);
  // Every factor from here on truncates to a whole number, so the order of the steps matters. A
  // chance of 75 with a Wide Lens gives 82, and Gravity then makes it 820 / 6 = 136.
  if (itemHasHoldEffect(effectiveHeldItem(target), "HOLD_EFFECT_ACC_REDUCE")) chance = chance * 90 / 100;
  if (effectiveHeldItem(user) == "wide_lens") chance = chance * 110 / 100;
  if (user.accuracyBoostNextMove) chance = chance * 120 / 100;
  return gravityAccuracy(chance, field != nullptr && field->calling.gravityTurns > 0);
}

bool orderItemActivates(std::uint16_t roll, std::int32_t percentage) {
  // Besides rejecting nonsense, the range keeps the divisor below sound: 0 would divide by zero,
  // and anything above 100 would make the step 0.
  if (percentage < 1 || percentage > 100) {
    throw std::invalid_argument("Invalid order item parameter");
  }
  // The percentage becomes a whole step: 20 gives 100 / 20 = 5, so words 0, 5, 10 and so on
  // activate. 30 gives a step of 3, which is one word in three.
  return roll % (100 / percentage) == 0;
}

std::int32_t compareBattleOrder(const BattleOrderInput& input) {
  if (input.speedA < 0 || input.speedB < 0 || input.priorityA < -128 || input.priorityA > 127 ||
      input.priorityB < -128 || input.priorityB > 127 || input.ignorePriority > 1) {
    throw std::invalid_argument("Invalid battle order input");
  }
  // A living battler goes before a fainted one whatever the priorities. If both have fainted, the
  // later rules still order them.
  if (input.aliveA != input.aliveB) {
    return input.aliveA ? 0 : 1;
  }
  if (input.priorityA != input.priorityB && input.ignorePriority == 0) {
    return input.priorityA > input.priorityB ? 0 : 1;
  }
  if (input.quickClawA != input.quickClawB) {
    return input.quickClawA ? 0 : 1;
  }
  // Both flags are equal once the test above is passed, so looking at A is enough. The same
  // pattern serves the two rules below. Two Quick Claws go by plain speed, even in Trick Room.
  if (input.quickClawA) {
    return bySpeed(input.speedA, input.speedB, false);
  }
  if (input.priorityDownA != input.priorityDownB) {
    return input.priorityDownA ? 1 : 0;
  }
  // Two slowed battlers move slower first, and Trick Room does not turn that round.
  if (input.priorityDownA) {
    return bySpeed(input.speedA, input.speedB, true);
  }
  if (input.stallA != input.stallB) {
    return input.stallA ? 1 : 0;
  }
  if (input.stallA) {
    return bySpeed(input.speedA, input.speedB, true);
  }
  // Trick Room counts only here, when no earlier rule separated the two or applied to both: speeds
  // 90 and 60 then give 1, so B goes first.
  return bySpeed(input.speedA, input.speedB, input.trickRoom);
}

std::optional<LastMoveSlot> grudgeSlotOfLastMove(const std::vector<ZevuduzMove>& moves, const std::string& lastMove) {
  if (lastMove.empty()) {
    return std::nullopt;
  }
  for (std::size_t slot = 0; slot < moves.size(); ++slot) {
    // The first slot with this id decides. If its PP are used up the answer is empty, even if a
    // later slot holds the same move.
    if (moves[slot].id == lastMove) {
      const std::int32_t pp = moves[slot].pp;
      if (pp <= 0) {
        return std::nullopt;
      }
      // The loss is capped by what is left: 10 PP lose 4 and keep 6, 3 PP lose 3 and keep 0.
      const std::int32_t loss = pp < 4 ? pp : 4;
      return LastMoveSlot{slot, pp, pp - loss, loss};
    }
  }
  return std::nullopt;
}

void clearGrudge(Zevuduz& battler) { battler.grudge = false; }

DestinyBondGrudgeOutcome destinyBondAndGrudge(Zevuduz& attacker, const Zevuduz& target, bool knockedOut,
                                              const SelectedSlot& selected) {
  DestinyBondGrudgeOutcome outcome;
  // Attacker and target are compared by address, so the caller must pass the battlers themselves;
  // a copy would not be recognised as the same one.
  if (&attacker == &target || !knockedOut) {
    return outcome;
  }
  const std::int32_t loss = destinyBondLoss(target.destinyBond, true, attacker.hp);
  if (loss > 0) {
    // The mark is made while the attacker still has its old HP, and the loss is passed as a
    // negative change.
    markHitByHpChange(attacker, -loss);
    attacker.hp = 0;
    outcome.destinyBondTriggered = true;
    // Destiny Bond ends the matter here, so Grudge does not also empty a slot of the attacker it
    // took down.
    return outcome;
  }
  // Struggle is left out because it uses no move slot; for other moves a missing or out-of-range
  // slot is a caller's error and throws.
  if (attacker.hp > 0 && target.grudge && !selected.struggle) {
    if (!selected.set || selected.slot >= attacker.moves.size()) {
      throw std::invalid_argument("Missing selected outer Grudge slot");
    }
    outcome.grudgeTriggered = true;
    outcome.grudgeSlot = selected.slot;
    outcome.grudgeMove = attacker.moves[selected.slot].id;
    attacker.setMovePp(selected.slot, 0);
  }
  return outcome;
}

bool magicCoatSnatchPossible(std::uint32_t waitingBattlers) {
  if (waitingBattlers > 4) {
    throw std::invalid_argument("Invalid waiting battler count");
  }
  // Only a count of exactly 1 rules it out; 0 passes as possible.
  return waitingBattlers != 1;
}

RedirectionOutcome redirectMove(const RedirectionInput& input) {
  if ((input.battlerCount != 2 && input.battlerCount != 4) || input.speedOrder.size() != input.battlerCount) {
    throw std::invalid_argument("Invalid redirection battler layout");
  }
  // The ready flags hold two entries for each battler, Magic Coat at the even index and Snatch at
  // the odd one, so battler 3 uses 6 and 7.
  if (input.user >= input.battlerCount || (input.hasTarget && input.target >= input.battlerCount) ||
      (input.attention && *input.attention >= input.battlerCount) ||
      input.readyFlags.size() < 2 * static_cast<std::size_t>(input.battlerCount)) {
    throw std::invalid_argument("Invalid redirection battler ID");
  }
  // Together with the size check above, this makes the speed order a permutation: no battler is
  // missing or named twice.
  std::vector<bool> seen(input.battlerCount, false);
  for (const std::uint32_t battler : input.speedOrder) {
    if (battler >= input.battlerCount || seen[battler]) {
      throw std::invalid_argument("Invalid redirection speed order");
    }
    seen[battler] = true;
  }
  RedirectionOutcome outcome;
  outcome.user = input.user;
  outcome.target = input.target;
  outcome.hasTarget = input.hasTarget;
  outcome.redirected = input.alreadyRedirected;
  // This return also guards the index below, since the target was range-checked only for a move
  // that has one.
  if (!input.hasTarget || input.blockA || input.blockB) {
    return outcome;
  }
  const auto magicCoatReady = [&](std::uint32_t battler) { return input.readyFlags[2 * battler]; };
  const auto snatchReady = [&](std::uint32_t battler) { return input.readyFlags[2 * battler + 1]; };
  // Magic Coat is asked before Snatch, so a move open to both goes back from its target and no
  // Snatch is looked for.
  if (input.reflectable && magicCoatReady(input.target)) {
    outcome.kind = 1;
    outcome.user = input.target;
    // The reflected move goes to the battler holding the attention, if there is one, rather than
    // to the original user.
    outcome.target = input.attention.value_or(input.user);
    outcome.hasTarget = true;
    outcome.redirector = input.target;
    outcome.countsAsUsed = true;
    outcome.redirected = true;
    outcome.pressurePayer = input.target;
    outcome.pressureTested = input.user;
    outcome.choiceLockSide = input.user;
    return outcome;
  }
  if (input.snatchable) {
    // The first ready battler in speed order takes the move; later ones are not considered.
    for (const std::uint32_t battler : input.speedOrder) {
      if (snatchReady(battler)) {
        outcome.kind = 2;
        outcome.user = battler;
        // The snatcher is now the user, so the original user fills the target's place. Acupressure
        // instead stays with the snatcher.
        outcome.target = input.acupressure ? battler : input.user;
        outcome.hasTarget = true;
        outcome.redirector = battler;
        // A move that had already been redirected is not counted as used again. Magic Coat above
        // counts it in either case.
        outcome.countsAsUsed = !input.alreadyRedirected;
        outcome.redirected = true;
        outcome.pressurePayer = battler;
        outcome.pressureTested = input.user;
        return outcome;
      }
    }
  }
  return outcome;
}

std::int32_t selectedSlotPp(std::int32_t pp, bool takePoint) {
  if (pp < 0) {
    throw std::invalid_argument("Negative selected-slot PP");
  }
  // A slot at 0 stays at 0, so the result never turns negative.
  return pp > 0 && takePoint ? pp - 1 : pp;
}

void setAttention(AttentionRecord& record, std::uint32_t slot) {
  if (slot > 1) {
    throw std::invalid_argument("Invalid Singles attention slot");
  }
  record = AttentionRecord{true, slot};
}

std::optional<std::uint32_t> attentionTarget(const AttentionRecord& record, bool defenderStanding) {
  // The slot is checked even when the record is inactive, so a record with a bad slot throws
  // instead of passing as empty.
  if (record.slot > 1) {
    throw std::invalid_argument("Invalid Singles attention slot");
  }
  if (record.active && defenderStanding) {
    return record.slot;
  }
  return std::nullopt;
}

// The slot keeps its old value; attentionTarget disregards it until setAttention replaces the
// record.
void clearAttention(AttentionRecord& record) { record.active = false; }

}  // namespace yorl
