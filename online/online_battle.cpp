/*
 * Builds a battle from two team texts, checks the commands of both sides and plays them turn by
 * turn until there is a result. buildOnlineBattle puts side 0 into the game's party and side 1
 * into the battle's opponents, so the side accessors hide two different places. playOnlineTurn
 * validates both commands, then resumes an interrupted round, plays a normal one or sends in
 * replacements, and ends in checkEnd. Random draws come from one seeded sequence, so adding,
 * dropping or reordering a draw makes two games with the same seed drift apart.
 */
#include "online/online_battle.h"

#include <stdexcept>
#include <utility>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "core/localized_text.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/rules/escape_rules.h"
#include "game/battle/rules/turn_order.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "online/online_team.h"

namespace yorl {

namespace {

// Both games must give the battle the same answers, so its clocks stand still at one fixed moment.
constexpr int kFixedHour = 12;
constexpr std::int64_t kFixedSeconds = 946728000;  // 2000-01-01 12:00 UTC
// Names the same date as kFixedSeconds; the hour, the day and the seconds have to change together.
CalendarDay fixedDay() {
  CalendarDay day;
  day.year = 2000;
  day.month = 1;
  day.day = 1;
  day.weekday = 5;
  return day;
}

// Returns the side so that it can wrap an index or a choice in place. The check also protects
// every "1 - side" after it, which would wrap around for a side of 2.
std::uint32_t checkedSide(std::uint32_t side) {
  if (side > 1) throw std::out_of_range("Kampfseite");
  return side;
}

bool isSideA(std::uint32_t side) { return side == 0; }

// The side's bit in the faintAnnounced mask: 1 for side 0, 2 for side 1, so both can be set at
// once.
std::int32_t sideBit(std::uint32_t side) { return side == 0 ? 1 : 2; }

void rollTurnOrderWords(BattleState& battle, Random& random) {
  for (std::uint16_t& word : battle.orderWords) word = static_cast<std::uint16_t>(random.nextInRange(0, 65535));
}

// The checks below answer with text, where empty means allowed and anything else is the reason to
// show.
std::string refusal(const OnlineBattle& battle, const std::string& key, const std::string& english) {
  return battle.game().localize(key, english);
}

std::string checkTarget(const OnlineBattle& battle, std::uint32_t side, const OnlineCommand& command,
                        bool replacement) {
  // The sign is tested before the cast, since -1 would turn into a huge unsigned position, and the
  // range is tested before members is indexed. What is left must have HP, must not be an egg and
  // must not be the battler already out.
  const std::vector<Zevuduz>& members = battle.party(side);
  const bool fits = command.index >= 0 && static_cast<std::size_t>(command.index) < members.size() &&
                    members[static_cast<std::size_t>(command.index)].hp > 0 &&
                    members[static_cast<std::size_t>(command.index)].eggSteps <= 0 &&
                    command.index != battle.activeIndex(side);
  if (!fits) return refusal(battle, "online_flow.validation_switch", "This Dizirud cannot be sent out.");
  // A replacement follows a faint or a request of the battle itself, so locks and traps on the
  // battler that leaves no longer count.
  if (replacement) return {};
  const Zevuduz& battler = battle.active(side);
  const Zevuduz& foe = battle.active(1 - side);
  if (battle.usableMoves(battler, side).forced) {
    return battler.rechargeTurns > 0
               ? refusal(battle, "online_flow.validation_recharge", "Your Dizirud must recharge.")
               : refusal(battle, "online_flow.validation_continue", "Your Dizirud must continue its move.");
  }
  // Asked after the forced move, so a battler that is both locked into a move and trapped hears
  // about the move.
  if (isSwitchBlocked(*battle.database, battler, foe, &battle.battleState())) {
    return refusal(battle, "online_flow.validation_trapped", "Your Dizirud is trapped.");
  }
  return {};
}

std::string checkAttack(const OnlineBattle& battle, std::uint32_t side, const OnlineCommand& command) {
  const Zevuduz& battler = battle.active(side);
  if (command.index < 0 || static_cast<std::size_t>(command.index) >= battler.moves.size()) {
    return refusal(battle, "online_flow.validation_missing", "This move is not available.");
  }
  const Zevuduz& foe = battle.active(1 - side);
  // A recharging battler uses no move, so any slot within its move list is accepted and no move
  // restriction is looked at.
  if (battler.rechargeTurns != 0) return {};
  // The restriction is checked for the slot that will really be used: with slot 0 chosen and
  // Encore holding slot 2, slot 2 is the one tested.
  const std::uint64_t slot =
      effectiveMoveSlot(battler, static_cast<std::uint64_t>(command.index), battle.battleState(), foe);
  return battle.moveRefusal(battler, slot, side);
}

}  // namespace

// The game keeps working with this object's random source, so random has to stay declared before
// game_: members are initialized in declaration order. The clock functions return constants and
// never read the device's time.
OnlineBattle::OnlineBattle(const Database& content, std::uint32_t seed)
    : database(&content),
      random(seed),
      game_(std::make_unique<Game>(
          content, random, [] { return kFixedHour; }, [] { return fixedDay(); }, [] { return kFixedSeconds; }, &random,
          GameServices{})) {}

// Defined here because the header only declares Game, and deleting it through unique_ptr needs the
// full type.
OnlineBattle::~OnlineBattle() {
  presentation.reset();
  game_.reset();
}

LinkBattleSteps& OnlineBattle::flow() const { return game_->feature<LinkBattleSteps>(); }

// Constness stops at the game_ pointer: even a const OnlineBattle hands out a battle state that
// can be changed, so the validating functions must take care not to write to it.
BattleState& OnlineBattle::battleState() const { return game_->battle; }

void OnlineBattle::setLocalization(const Localization& localization) { game_->localization = localization; }

std::vector<Zevuduz>& OnlineBattle::party(std::uint32_t side) {
  return checkedSide(side) == 0 ? game_->state.party : game_->battle.opponents;
}

const std::vector<Zevuduz>& OnlineBattle::party(std::uint32_t side) const {
  return checkedSide(side) == 0 ? game_->state.party : game_->battle.opponents;
}

std::int32_t OnlineBattle::activeIndex(std::uint32_t side) const {
  return checkedSide(side) == 0 ? game_->battle.playerActive : game_->battle.opponentActive;
}

// The lookup uses at(), so an active index outside the party, a negative one included, throws
// instead of reading past the members.
Zevuduz& OnlineBattle::active(std::uint32_t side) {
  return party(side).at(static_cast<std::size_t>(activeIndex(side)));
}

const Zevuduz& OnlineBattle::active(std::uint32_t side) const {
  return party(side).at(static_cast<std::size_t>(activeIndex(side)));
}

// The three cases are ranked. While a sacrifice or pivot request is open, it alone decides: with a
// request for side 0 and side 1 at 0 HP, side 0 is due and side 1 is not yet. Without a request
// both sides can be due at once, after a double faint.
bool OnlineBattle::replacementDue(std::uint32_t side) const {
  checkedSide(side);
  const BattleState& battle = game_->battle;
  if (battle.sacrificePending) return static_cast<std::uint32_t>(battle.sacrifice.side) == side;
  if (battle.attackSwitchPending) return static_cast<std::uint32_t>(battle.pivot.side) == side;
  return active(side).hp <= 0;
}

bool OnlineBattle::mustReplace(std::uint32_t side) const {
  checkedSide(side);
  return result < 0 && replacementDue(side);
}

// The battler is given directly; the side serves only to find the foe it is judged against.
gen4::BattleMoveSelection OnlineBattle::usableMoves(const Zevuduz& battler, std::uint32_t side) const {
  return usableBattleMoves(battler, &game_->battle, &active(1 - checkedSide(side)), 0);
}

std::string OnlineBattle::moveRefusal(const Zevuduz& battler, std::uint64_t slot, std::uint32_t side) const {
  return moveRestrictionText(game_->localization, *database, battler, slot, &game_->battle,
                             &active(1 - checkedSide(side)));
}

std::string OnlineBattle::zevuduzText(std::uint32_t side, std::int32_t position, std::int32_t page) const {
  return game_->featureContext().links.get<ZevuduzTexts>().profileSectionText(
      party(side).at(static_cast<std::size_t>(position)), page);
}

// The order matters, because active(side) means the leaving member until the index is changed and
// the arriving one after it. Withdrawal and the first clearing must come before that change, the
// second clearing and the announcement after it.
void OnlineBattle::switchIn(std::uint32_t side, std::int32_t index) {
  const bool sideA = isSideA(checkedSide(side));
  // A position outside the party is refused before anything changes.
  (void)party(side).at(static_cast<std::size_t>(index));
  LinkBattleSteps& battleFlow = flow();
  battleFlow.withdrawActiveBattler(sideA, true);
  active(side).clearBattleState();
  Zevuduz& foe = active(1 - side);
  // Binding and infatuation on the foe end with the battler that leaves.
  foe.bindTurns = 0;
  foe.infatuated = false;
  (sideA ? game_->battle.playerActive : game_->battle.opponentActive) = index;
  active(side).clearBattleState();
  // Without this reset, checkFaint would take the newcomer's later faint for one already
  // announced.
  faintHandled[side] = false;
  battleFlow.announceSwitchIn(sideA);
}

// May be called repeatedly: the calling history and settleFainted are handled on each call, but
// the announcement and the foe's release happen once per faint, guarded by faintHandled until a
// replacement comes in.
void OnlineBattle::checkFaint(std::uint32_t side) {
  Zevuduz& battler = active(checkedSide(side));
  if (battler.hp < 1) gen4::clearCallingSide(game_->battle.calling.history, side);
  battler.settleFainted();
  if (battler.hp > 0 || faintHandled[side]) return;
  faintHandled[side] = true;
  Zevuduz& foe = active(1 - side);
  foe.bindTurns = 0;
  foe.infatuated = false;
  flow().announceFaint(isSideA(side));
  // The battle's own flag stands for the announcement from now on.
  game_->battle.faintAnnounced &= ~sideBit(side);
}

void OnlineBattle::checkEnd() {
  flow().releaseFaintedBindings();
  const auto standing = [](const std::vector<Zevuduz>& members) {
    for (const Zevuduz& member : members) {
      if (member.hp >= 1) return true;
    }
    return false;
  };
  const bool aWiped = !standing(party(0));
  checkFaint(0);
  if (party(1).empty()) {
    finish(aWiped ? 2 : 0);
    return;
  }
  const bool bAlive = standing(party(1));
  checkFaint(1);
  // Decided after both faint checks, so a double faint is announced for both sides before the
  // battle closes. Side a wiped out with b standing gives 1, both wiped out gives 2, only b wiped
  // out gives 0; with both standing the result stays -1.
  if (aWiped || !bAlive) finish(aWiped ? (bAlive ? 1 : 2) : 0);
}

// Takes 0, 1 or 2 as in result. From then on validateOnlineCommand refuses every command, a
// forfeit too.
void OnlineBattle::finish(std::int32_t value) {
  for (const std::uint32_t side : {0U, 1U}) clearMoveRestrictions(active(side));
  for (const std::uint32_t side : {0U, 1U}) clearLockOn(active(side));
  result = value;
  BattleState& battle = game_->battle;
  // A forfeit can arrive while a request is open or a round is half played, so the requests, the
  // committed actions and the remaining steps are all dropped here.
  battle.sacrificePending = false;
  battle.sacrifice = SacrificeRequest{};
  battle.attackSwitchPending = false;
  battle.pivot = PivotRequest{};
  battle.committed = {};
  battle.committedSlot = {};
  battle.committedEnemy.reset();
  battle.calling.committed = {};
  battle.steps = {};
  battle.stepIndex = 0;
  battle.stepCount = 0;
  battle.roundInProgress = false;
  battle.orderWords = {};
  battle.actedThisRound = {};
  battle.uproar = {};
  battle.countersActive = false;
  battle.countersPhase = 0;
  battle.countersStep = 0;
  battle.countersFirstSide = true;
  battle.safeguardTurns = {};
  battle.mistTurns = {};
  battle.reflectTurns = {};
  battle.lightScreenTurns = {};
  battle.luckyChantTurns = {};
  battle.playerTailwind = 0;
  battle.opponentTailwind = 0;
  battle.hazards = {};
  battle.wishTurns = {};
  battle.wishSlot = {-1, -1};
  battle.futureHits = {};
  battle.pendingEntrySides = 0;
  battle.replacementsPending = false;
  // Covers the benched members as well as the two active ones.
  for (const std::uint32_t side : {0U, 1U}) {
    for (Zevuduz& member : party(side)) member.resetBattleVolatiles();
  }
}

std::unique_ptr<OnlineBattle> buildOnlineBattle(const Database& database, std::string_view teamA,
                                                std::string_view teamB, std::uint32_t seed, std::uint32_t ownSide,
                                                const Localization* localization) {
  // Apart from the language, ownSide is the one input that may differ between the two players, and
  // it only sets localSide; the teams keep their places as a and b.
  auto battle = std::make_unique<OnlineBattle>(database, seed);
  Game& game = battle->game();
  if (localization != nullptr) battle->setLocalization(*localization);
  if (ownSide > 1)
    throw FixedMessageError<std::invalid_argument>(
        "Ungültige Kampfansicht.", localizedText("online_flow.view_invalid", "Invalid battle view.", {}));
  // Both teams are read before either is placed, so a refused text throws with no half-filled
  // battle behind it.
  std::vector<Zevuduz> sideA = readOnlineTeam(database, teamA);
  std::vector<Zevuduz> sideB = readOnlineTeam(database, teamB);
  game.state.party = std::move(sideA);
  game.battle = BattleState();
  BattleState& state = game.battle;
  state.opponents = std::move(sideB);
  state.linkBattle = true;
  state.localSide = static_cast<std::int32_t>(ownSide);
  state.running = true;
  state.wild = false;
  state.kind = 1;
  state.playerActive = 0;
  state.opponentActive = 0;
  LinkBattleSteps& flow = battle->flow();
  flow.markLinkBattle();
  // Discards output queued while the battle was set up, so the queue starts with the entry of the
  // battlers.
  game.outputQueue().take();
  flow.bindActiveBattleItems();
  // These words serve the first round's turn order. They are drawn before the battlers enter, and
  // that place in the random sequence must be kept.
  rollTurnOrderWords(state, battle->random);
  // Taken before enterBattlers, so the snapshot shows the field without any effect of the entry.
  battle->presentation = game.featureContext().coreMenus.battlePresentationSnapshot();
  flow.enterBattlers(BattleSides::both, true, true);
  return battle;
}

// A forced slot outranks Encore: with slot 0 chosen, Encore on 2 and a forced slot 1, the answer
// is 1.
std::uint64_t effectiveMoveSlot(const Zevuduz& battler, std::uint64_t chosen, const BattleState& battle,
                                const Zevuduz& foe) {
  const gen4::BattleMoveSelection usable = usableBattleMoves(battler, &battle, &foe, 0);
  if (usable.forcedSlot) return *usable.forcedSlot;
  if (usable.encoreSlot) return *usable.encoreSlot;
  return chosen;
}

std::int32_t onlineCommandPriority(const std::array<OnlineCommand, 2>& commands, const OnlineBattle& battle,
                                   std::uint32_t side) {
  const OnlineCommand& command = commands.at(side);
  if (command.kind == 1) return 100;
  const Zevuduz& battler = battle.active(side);
  if (battler.rechargeTurns > 0) return 0;
  const gen4::BattleMoveSelection usable = battle.usableMoves(battler, side);
  // The priority belongs to the move that will be used, which under a lock differs from the one
  // the player picked.
  const std::uint64_t slot = effectiveMoveSlot(battler, static_cast<std::uint64_t>(command.index), battle.battleState(),
                                               battle.active(1 - side));
  return battle.database->moves.at(moveInSlot(battler, slot, usable.mustStruggle)).priority;
}

std::string validateOnlineCommand(const OnlineBattle& battle, std::uint32_t side, const OnlineCommand& command) {
  if (battle.result >= 0) return refusal(battle, "online_flow.validation_ended", "The battle is over.");
  if (command.kind == 4) return {};
  checkedSide(side);
  // One side's due replacement stops the normal choice for both. If only side 0 has fainted, side
  // 0 must send kind 2 and side 1 kind 3; if both have, both send kind 2.
  if (battle.replacementDue(0) || battle.replacementDue(1)) {
    if (battle.replacementDue(side)) {
      if (command.kind == 2) return checkTarget(battle, side, command, true);
      return refusal(battle, "online_flow.choose_ready", "Choose a Dizirud that can battle.");
    }
    if (command.kind == 3) return {};
    return refusal(battle, "online_flow.validation_other", "Your opponent is choosing a Dizirud.");
  }
  switch (command.kind) {
    case 2:
    case 3:
      return refusal(battle, "online_flow.validation_choice", "Choose a move or switch Dizirud.");
    case 1:
      return checkTarget(battle, side, command, false);
    case 0:
      return checkAttack(battle, side, command);
    default:
      return refusal(battle, "online_flow.validation_command", "Unknown battle command.");
  }
}

namespace {

// The committed action of one side of a normal round, and its step of the round record.
RoundStep commitSide(OnlineBattle& battle, std::uint32_t side, const OnlineCommand& command) {
  const bool sideA = isSideA(side);
  Zevuduz& battler = battle.active(side);
  const gen4::BattleMoveSelection usable = battle.usableMoves(battler, side);
  const bool attack = command.kind == 0;
  const std::uint64_t slot = attack ? effectiveMoveSlot(battler, static_cast<std::uint64_t>(command.index),
                                                        battle.battleState(), battle.active(1 - side))
                                    : 0;
  // Stays 0 for a switch, for a recharge and for a move without an entry in the move data.
  std::int32_t moveNumber = 0;
  if (attack && battler.rechargeTurns == 0) {
    const Move& move = battle.database->moves.at(moveInSlot(battler, slot, usable.mustStruggle));
    if (const gen4::MoveData* data = gen4::findMoveData(move.identifier)) moveNumber = data->number;
  }
  // Round actions are numbered differently from commands: an attack is 1 here but kind 0, a switch
  // is 2 here but kind 1. In the step returned below, the same field holds a move slot for an
  // attack and a party position for a switch.
  battle.flow().commitRoundAction(sideA, attack ? 1 : 2, slot, usable.mustStruggle);
  refreshRage(battler, moveNumber);
  return RoundStep{sideA, attack ? 1 : 2, attack ? slot : static_cast<std::uint64_t>(command.index),
                   battle.activeIndex(side), usable.mustStruggle};
}

void playNormalRound(OnlineBattle& battle, const OnlineCommand& a, const OnlineCommand& b) {
  LinkBattleSteps& flow = battle.flow();
  BattleState& state = battle.battleState();
  flow.resetRoundState();
  // Both sides commit before the order is worked out, so neither commitment depends on who acts
  // first.
  const RoundStep stepA = commitSide(battle, 0, a);
  const RoundStep stepB = commitSide(battle, 1, b);
  Zevuduz& battlerA = battle.active(0);
  Zevuduz& battlerB = battle.active(1);
  const bool switchA = a.kind == 1;
  const bool switchB = b.kind == 1;
  bool aFirst = true;
  // A lone switch goes ahead of the attack without a comparison. The Quick Claw flags are cleared
  // by hand here, since otherwise compareTurnOrder supplies them.
  if (switchA != switchB) {
    aFirst = switchA;
    battlerA.quickClawActed = false;
    battlerB.quickClawActed = false;
  } else {
    const std::array<OnlineCommand, 2> commands{a, b};
    // Reached when both attack or both switch. Two switches tie at priority 100, so other criteria
    // must settle them.
    const TurnOrder order = compareTurnOrder(
        *battle.database, battlerA, battlerB, onlineCommandPriority(commands, battle, 0),
        onlineCommandPriority(commands, battle, 1), battle.random, state.orderWords.data(), switchA ? 1 : 0,
        state.weatherName, {state.playerTailwind > 0, state.opponentTailwind > 0, state.trickRoomTurns > 0});
    aFirst = order.firstMovesFirst;
    battlerA.quickClawActed = order.firstQuickClaw;
    battlerB.quickClawActed = order.secondQuickClaw;
  }
  // Rolled after the comparison, which still needed the old words, and in both branches, so a lone
  // switch does not skip these draws.
  rollTurnOrderWords(state, battle.random);
  flow.announceFocusPunch(aFirst);
  flow.announceFocusPunch(!aFirst);
  state.steps = aFirst ? std::array<RoundStep, 2>{stepA, stepB} : std::array<RoundStep, 2>{stepB, stepA};
  state.stepIndex = 0;
  state.stepCount = 2;
  state.roundInProgress = true;
  // The round may pause on a sacrifice or pivot request; its steps stay in the state, and
  // playOnlineTurn continues them through this same call.
  flow.advanceCommittedRound();
}

}  // namespace

void playOnlineTurn(OnlineBattle& battle, const OnlineCommand& a, const OnlineCommand& b) {
  const std::array<const OnlineCommand*, 2> commands{&a, &b};
  // Both commands are checked before the turn counter moves, so a refusal of b leaves nothing done
  // for a.
  for (const std::uint32_t side : {0U, 1U}) {
    const std::string refused = validateOnlineCommand(battle, side, *commands[side]);
    if (!refused.empty()) throw std::invalid_argument(refused);
  }
  ++battle.turn;
  battle.replacementSent = {};
  if (a.kind == 4 || b.kind == 4) {
    // The side that gives up loses: a alone gives 1, b alone gives 0, both together a draw, 2.
    // checkEnd is skipped, as finish has already set the result.
    battle.finish(a.kind == 4 && b.kind == 4 ? 2 : (a.kind == 4 ? 1 : 0));
    return;
  }
  BattleState& state = battle.battleState();
  LinkBattleSteps& flow = battle.flow();
  if (state.sacrificePending) {
    const auto side = static_cast<std::uint32_t>(state.sacrifice.side);
    flow.sendInSacrificeReplacement(commands.at(side)->index);
    battle.faintHandled[side] = false;
    // If a request is still open after the arrival, the round stays paused and the next turn asks
    // for another member.
    if (!state.sacrificePending) flow.advanceCommittedRound();
  } else if (state.attackSwitchPending) {
    const auto side = static_cast<std::uint32_t>(state.pivot.side);
    flow.sendInAttackSwitch(commands.at(side)->index);
    battle.faintHandled[side] = false;
    flow.advanceCommittedRound();
  } else if (battle.active(0).hp > 0 && battle.active(1).hp > 0) {
    playNormalRound(battle, a, b);
  } else {
    // Reached between rounds with at least one battler down. The side that is still standing sent
    // a wait and is passed over.
    for (const std::uint32_t side : {0U, 1U}) {
      if (commands[side]->kind != 2) continue;
      battle.switchIn(side, commands[side]->index);
      flow.queueReplacementEntry(onlySide(isSideA(side)));
      // Catches a replacement that is already down after coming in; checkEnd below repeats the
      // check without announcing twice.
      battle.checkFaint(side);
      battle.replacementSent[side] = true;
    }
    // Entries were only queued in the loop, so when both sides replace, they are settled with both
    // newcomers on the field.
    flow.settlePendingEntries();
  }
  battle.checkEnd();
}

}  // namespace yorl
