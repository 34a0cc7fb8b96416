// One attack of a round step: the engine with the battle flow's callbacks, then Grudge, Destiny Bond, a switch the
// move asks for, Roar and Whirlwind, the hit count, Life Orb and the settling of fainted battlers.
#include <algorithm>
#include <span>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/neighbour_rules.h"
#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/abilities/ability_ids.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_leaving.h"
#include "game/battle/flow/end_of_round.h"
#include "game/battle/moves/attack_narration.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/moves/variable_power.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Battle state kept per side is indexed 0 for the player (true) and 1 for the opponent (false),
// the order actedThisRound uses.
std::size_t attackSide(bool side) { return side ? 0 : 1; }

// The state one attack shares with its callbacks.
struct AttackFlow {
  // Starts as the initial context and is overwritten each time the engine reports a new one, so
  // the callbacks read the sides from here.
  AttackExecutionContext context;
  AttackNarrationContext narration;
  std::string move;
  // Stays 0 when the move has no table row.
  std::int32_t moveNumber = 0;
  bool struggle = false;
};

}  // namespace

// Wraps resolveAttackSteps so that an exception costs the attacker its move but not the battle: it
// is logged if a log is set, a notice is shown, and the side still counts as having acted. A move
// stopped early by checkBeforeMove counts as acted too.
void BattleFeature::resolveAttack(bool side, std::uint64_t selection, std::optional<bool> struggle,
                                  AttackExecutionMode mode, bool orderFresh) {
  // Declared outside the try so the handler can name the move. A selection past the end of the
  // move list leaves it empty, which is logged as "-".
  std::string move;
  try {
    const Zevuduz& attacker = activeBattler(side);
    move = selection < attacker.moves.size() ? attacker.moves[selection].id : std::string();
    resolveAttackSteps(side, selection, struggle, mode, orderFresh);
  } catch (const std::exception& error) {
    // A link battle passes the error on to the caller instead, and the acted mark below is then
    // not set.
    if (linkBattle) throw;
    // A broken rule must not end the battle, but it must not pass silently either.
    if (attackErrorLog)
      attackErrorLog("ATTACK ERROR: move=" + (move.empty() ? std::string("-") : move) + ": " + error.what());
    ctx_.tools.present(ctx_.tools.localize("battle.narration.unavailable", "This move cannot be used."),
                       AudioEvent::MenuMove, false);
  }
  // applyAfterHitEffects reads this mark: a held item can only make a target flinch that has not
  // acted yet. Nothing is marked once the battle has stopped running.
  if (ctx_.tools.battle.running) ctx_.tools.battle.actedThisRound[attackSide(side)] = true;
}

// Settles which slot is really used, runs the engine with callbacks into the battle flow, then
// handles the outcome. The outcomes are tested in a fixed order, and a healing sacrifice, a switch
// by the user, a battle end and a forced switch each return before finishOrdinaryAttack.
void BattleFeature::resolveAttackSteps(bool side, std::uint64_t selection, std::optional<bool> struggle,
                                       AttackExecutionMode mode, bool orderFresh) {
  bindActiveBattleItems();
  // An intercepting Pursuit leaves the turn order alone, and a caller that has just computed it
  // passes orderFresh to skip the work.
  if (mode != AttackExecutionMode::PursuitIntercept && !orderFresh) updateTurnOrder();
  BattleState& battle = ctx_.tools.battle;
  Zevuduz& attacker = activeBattler(side);
  Zevuduz& defender = activeBattler(!side);
  // The refreshed choice lock is stored on the attacker before the slot is picked. A forced slot
  // then replaces whatever the caller selected.
  const gen4::BattleMoveSelection usable = usableBattleMoves(attacker, &battle, &defender, 0);
  attacker.choiceLockedMove = usable.choiceLockedMove;
  if (usable.forcedSlot) selection = *usable.forcedSlot;
  // An explicit struggle argument wins over the computed one; only an empty optional falls back to
  // mustStruggle.
  const bool struggling = struggle.value_or(usable.mustStruggle);
  // Only a normal attack is redirected to a locked slot, and not while struggling or recharging.
  // The hook sees the final slot and can veto the attack before the engine has run.
  if (mode == AttackExecutionMode::Normal) {
    if (!struggling && attacker.rechargeTurns <= 0) selection = lockedMoveSlot(attacker, selection);
    if (checkBeforeMove && !checkBeforeMove(side, selection)) return;
  }
  // Shared ownership keeps this state alive for as long as any callback holds it, since the
  // lambdas capture the pointer by value.
  auto flow = std::make_shared<AttackFlow>();
  flow->move = moveInSlot(attacker, selection, struggling);
  // A move missing from the database throws here and ends up in the handler of resolveAttack.
  const Move& record = ctx_.tools.database.moves.at(flow->move);
  if (mode == AttackExecutionMode::PursuitIntercept) attacker.lastMove = record.identifier;
  const gen4::MoveData* data = gen4::findMoveData(record.identifier);
  flow->moveNumber = data != nullptr ? data->number : 0;
  flow->struggle = struggling;
  flow->context = initialAttackContext(side);
  flow->narration.userSide = side;
  flow->narration.targetSide = !side;
  flow->narration.pursuit = mode == AttackExecutionMode::PursuitIntercept;
  flow->narration.chosenMove = record.identifier;
  flow->narration.usedLine =
      ctx_.tools.localize("battle.action.used", "{name} used {move}! ",
                          {{"name", battlerRoleText(attacker, side, BattleRole::Subject, true)},
                           {"move", battleMove(record.identifier).render(ctx_.tools.localization)}});
  // Stores both HP values, the player's first, together with a picture of the battle, as the
  // baseline for the narration. It runs once before the engine starts, again whenever the engine
  // asks for a refresh, and after a choice lock update.
  const auto recordHp = [this, flow] {
    flow->narration.recordedHp = {activeBattler(true).hp, activeBattler(false).hp};
    flow->narration.snapshot = ctx_.coreMenus.battlePresentationSnapshot();
  };
  recordHp();

  AttackExecutionCallbacks callbacks;
  // The engine may report other sides than the attack began with. The remaining callbacks look at
  // flow->context instead of the side parameter, so they follow such a change.
  callbacks.reportContext = [flow](const AttackExecutionContext& context) {
    flow->context = context;
    flow->narration.userSide = context.userSide;
    flow->narration.targetSide = context.targetSide;
  };
  // True when the user's party has an able member besides the active one. U-turn also needs the
  // other party to be able to fight: with a reserve on the bench but no foe left, Baton Pass is
  // still possible and U-turn is not.
  callbacks.switchPossible = [this, flow](gen4::AttackSwitchKind kind) {
    const bool user = flow->context.userSide;
    const std::vector<Zevuduz>& party = partyOf(user);
    const std::int32_t active = user ? ctx_.tools.battle.playerActive : ctx_.tools.battle.opponentActive;
    bool reserve = false;
    for (std::size_t i = 0; i < party.size(); ++i) {
      reserve = reserve || (static_cast<std::int32_t>(i) != active && ableToBattle(party[i]));
    }
    return reserve && (kind != gen4::AttackSwitchKind::UTurn || partyCanFight(!user));
  };
  // Asks with BatonPass because that kind skips the extra U-turn condition, which leaves the plain
  // reserve test. It copies switchPossible at this point, so that callback has to be assigned
  // first; otherwise the copy would be empty and throw when called.
  callbacks.hasReserve = [callbacks = callbacks.switchPossible] {
    return callbacks(gen4::AttackSwitchKind::BatonPass);
  };
  // The lock belongs to choiceLockSide, which the engine names separately from the user side. HP
  // and snapshot are recorded again afterwards so the narration shows the state with the new lock.
  callbacks.updateChoiceLock = [this, flow, recordHp] {
    Zevuduz& locked = activeBattler(flow->context.choiceLockSide);
    locked.choiceLockedMove = choiceLockedMove(effectiveHeldItemKind(locked), locked.choiceLockedMove, flow->moveNumber,
                                               true, flow->struggle, false);
    recordHp();
  };
  callbacks.refreshSnapshot = recordHp;
  // An installed hook takes over the narration completely. speakAttackResult, with the ability
  // steps it runs at its end, is the fallback.
  callbacks.narrateResult = [this, flow](const AttackResult& result) {
    if (narrateAttackResult) {
      narrateAttackResult(result, flow->narration);
    } else {
      speakAttackResult(result, flow->narration);
    }
  };
  callbacks.cureParty = [this, flow](PartyCureKind kind) { return cureParty(flow->context.userSide, kind); };
  // The span views the party in place, so it must not be kept past a change to the party's size.
  callbacks.party = [this, flow] {
    const std::vector<Zevuduz>& party = partyOf(flow->context.userSide);
    return std::span<const Zevuduz>(party.data(), party.size());
  };

  // The engine gets the caller's original struggle optional, not the resolved flag, along with the
  // slot settled above.
  const AttackExecution execution = executeAttack(ctx_.tools.database, attacker, defender, selection, ctx_.tools.random,
                                                  battle, side, callbacks, struggle, mode);
  // Everything below uses the sides the engine returns, not the side passed in, and fetches the
  // battlers again to match.
  const bool userSide = execution.userSide;
  const bool targetSide = execution.targetSide;
  Zevuduz& user = activeBattler(userSide);
  Zevuduz& target = activeBattler(targetSide);
  // Wish heals at the end of the next round; a side holds one pending wish at a time.
  if (data != nullptr && data->effect == "BATTLE_EFFECT_HEAL_IN_3_TURNS" && !execution.results.empty()) {
    makeWish(ctx_, userSide);
  }
  // The faint of the user is left to the hook, and the attack ends here without a hit count, Life
  // Orb or settleFaints.
  if (!execution.results.empty() && execution.results.back().healingSacrifice != 0) {
    if (faintForHealingSacrifice) faintForHealingSacrifice(userSide, execution.results.back().healingSacrifice);
    return;
  }
  if (execution.grudgeTriggered) {
    ctx_.tools.present(
        ctx_.tools.localize("battle.narration.grudge", "{name} loses all PP for {move} because of Grudge!",
                            {{"name", battlerRoleText(user, userSide, BattleRole::Subject, true)},
                             {"move", battleMove(execution.grudgeMove).render(ctx_.tools.localization)}}),
        AudioEvent::Damage, true);
  }
  // The roles are crossed on purpose in this text: {name} is the target that used Destiny Bond and
  // {target} is the attacker it takes along.
  if (execution.destinyBondTriggered) {
    ctx_.tools.present(
        ctx_.tools.localize("battle.narration.destiny_bond", "{name} takes {target} down with Destiny Bond!",
                            {{"name", battlerRoleText(target, targetSide, BattleRole::Subject, true)},
                             {"target", battlerRoleText(user, userSide, BattleRole::Accusative, false)}}),
        AudioEvent::Damage, true);
  }
  if (!execution.results.empty() && execution.results.back().switchKind != gen4::AttackSwitchKind::None) {
    const AttackResult& last = execution.results.back();
    // The active slot is remembered so that the code after the hook can tell whether a switch
    // really took place.
    const std::int32_t activeBefore = userSide ? battle.playerActive : battle.opponentActive;
    if (user.hp > 0 && performPivotSwitch)
      performPivotSwitch(userSide, last.switchKind, last.rageDamage, last.dealtDamage);
    // The switch can end the battle, and then nothing is left to settle.
    if (!ctx_.tools.battle.running) return;
    // A pending switch postpones the rest. Otherwise, if the slot is unchanged, for example
    // because the user fainted or no hook is set, the rage and flinch steps run here. If slot 0
    // gave way to slot 2, they are skipped and only the faints are settled.
    if (!battle.attackSwitchPending) {
      const std::int32_t activeNow = userSide ? battle.playerActive : battle.opponentActive;
      if (activeNow == activeBefore) applyAfterHitEffects(userSide, last.rageDamage, last.dealtDamage);
      // Tested a second time because the steps just run could leave a switch pending.
      if (!battle.attackSwitchPending) settleFaints();
    }
    return;
  }
  const auto count = [&execution](auto test) {
    return std::count_if(execution.results.begin(), execution.results.end(), test);
  };
  // Teleport sets battleEnd to 1 on its result. Exactly one such result makes the user's side
  // leave with kind 3.
  if (count([](const AttackResult& result) { return result.battleEnd == 1; }) == 1) {
    leave(3, userSide);
    return;
  }
  // This test also guarantees that driveTargetAway finds a result with forcedSwitch, which it
  // dereferences without checking.
  if (count([](const AttackResult& result) { return result.forcedSwitch; }) == 1) {
    driveTargetAway(execution, flow->narration.usedLine);
    return;
  }
  finishOrdinaryAttack(execution, mode);
}

// Joins the used line, the earlier messages and the main messages into one text. The used line is
// added only for the first announced result, which context.announced remembers, so a move with
// three hits names itself once.
void BattleFeature::speakAttackResult(const AttackResult& result, AttackNarrationContext& context) {
  std::string text;
  if (result.announced && !context.announced) {
    context.announced = true;
    text = context.usedLine;
  }
  const Zevuduz& user = activeBattler(context.userSide);
  const Zevuduz& target = activeBattler(context.targetSide);
  const BattleMessageView view{battlerLabel(user, context.userSide), battlerLabel(target, context.targetSide)};
  text += renderBattleMessages(ctx_.tools.localization, result.preMessages, view);
  text += renderBattleMessages(ctx_.tools.localization, result.messages, view);
  // A result without text presents nothing, but its ability steps below still run.
  if (!text.empty()) {
    if (result.hpLost > 0) {
      ctx_.tools.present(std::move(text), AudioEvent::Damage, true);
    } else {
      ctx_.tools.present(std::move(text), AudioEvent::MenuMove, false);
    }
  }
  // Runs after the text so that whatever the abilities present follows the hit that set them off.
  applyHitAbilities(ctx_, *this, result, context);
}

// Two steps after a hit: the target's rage may raise its Attack stage, and the user's held item
// may make the target flinch. Here side is the attacker, so the target is on the opposite side.
void BattleFeature::applyAfterHitEffects(bool side, std::int32_t switchParameter, bool hitRecorded) {
  Zevuduz& user = activeBattler(side);
  Zevuduz& target = activeBattler(!side);
  const std::int32_t stage = rageStage(target.stages[0], target.rage, switchParameter, target.hp > 0);
  if (stage != target.stages[0]) {
    target.stages[0] = stage;
    ctx_.tools.present(ctx_.tools.localize("battle.switch.rage", "{zevuduz} builds up rage, raising Attack.",
                                           {{"zevuduz", battlerRoleText(target, !side, BattleRole::Subject, true)}}),
                       AudioEvent::MenuMove, false);
  }
  // Without a recorded hit or the right item the method returns before drawing, so no random
  // number is used up.
  if (!hitRecorded || !itemHasHoldEffect(effectiveHeldItem(user), "HOLD_EFFECT_SOMETIMES_FLINCH")) return;
  const std::int32_t draw = ctx_.tools.random.nextInRange(0, 99);
  // Draws 0 to 9 out of 0 to 99 succeed, a chance of 10 percent. The number is drawn before the
  // target is looked at, so a fainted target or one that has acted uses up a draw as well.
  if (draw <= 9 && target.hp > 0 && !ctx_.tools.battle.actedThisRound[attackSide(!side)]) {
    const BattleWeather weather = weatherOf(ctx_.tools.battle.weatherName, user, target);
    if (!abilityPreventsStatus({activeAbility(user), activeAbility(target)}, StatusKind::Flinch, StatusSource::HeldItem,
                               weather)) {
      target.flinched = true;
    }
  }
}

// Forces the target out. In a wild battle success ends the battle; otherwise a random able reserve
// takes its place. The record must hold a result with forcedSwitch.
void BattleFeature::driveTargetAway(const AttackExecution& record, const std::string& usedLine) {
  BattleState& battle = ctx_.tools.battle;
  const bool userSide = record.userSide;
  const bool targetSide = record.targetSide;
  Zevuduz& user = activeBattler(userSide);
  Zevuduz& target = activeBattler(targetSide);
  const BattleMessageView view{battlerLabel(user, userSide), battlerLabel(target, targetSide)};
  const AttackResult& silent = *std::find_if(record.results.begin(), record.results.end(),
                                             [](const AttackResult& result) { return result.forcedSwitch; });
  // The used line goes out here, before it is known whether the target can be forced out.
  ctx_.tools.present(usedLine + renderBattleMessages(ctx_.tools.localization, silent.messages, view),
                     AudioEvent::MenuMove, false);
  bool succeeded = false;
  if (battle.wild) {
    succeeded = phazeSucceeds(user, target);
    if (succeeded) {
      leave(2, targetSide);
      return;
    }
  } else {
    std::vector<std::int32_t> candidates;
    const std::vector<Zevuduz>& party = partyOf(targetSide);
    const std::int32_t active = targetSide ? battle.playerActive : battle.opponentActive;
    for (std::size_t i = 0; i < party.size(); ++i) {
      if (static_cast<std::int32_t>(i) != active && ableToBattle(party[i])) {
        candidates.push_back(static_cast<std::int32_t>(i));
      }
    }
    // Without a reserve the method stops before phazeSucceeds, so no draw is made.
    if (candidates.empty()) {
      ctx_.tools.present(ctx_.tools.localize("battle.narration.no_reserve", "No other Dizirud can battle."),
                         AudioEvent::MenuMove, false);
      return;
    }
    succeeded = phazeSucceeds(user, target);
    if (succeeded) {
      // Every candidate is equally likely. With slot 0 active and slot 2 fainted in a party of
      // four, the candidates are 1 and 3 and the draw is 0 or 1.
      const std::int32_t pick = candidates.at(
          static_cast<std::size_t>(ctx_.tools.random.nextInRange(0, static_cast<std::int32_t>(candidates.size()) - 1)));
      // The leaving battler is cleared before the active index changes. The user's binding and
      // infatuation end with its departure.
      target.clearBattleState();
      user.bindTurns = 0;
      user.infatuated = false;
      (targetSide ? battle.playerActive : battle.opponentActive) = pick;
      // Only the player's battlers are entered as participants, and only an opponent's battler is
      // recorded as seen.
      if (targetSide) battle.participants.insert(pick);
      Zevuduz& entering = activeBattler(targetSide);
      entering.clearBattleState();
      if (!targetSide) ctx_.links.get<ZevuduzTexts>().recordSeen(entering);
      ctx_.tools.present(
          ctx_.tools.localize("battle.narration.replacement", "{name} is sent into battle.",
                              {{"name", battlerRoleText(entering, targetSide, BattleRole::Subject, true)}}),
          AudioEvent::MenuMove, false);
      ctx_.tools.outputs.last().sounds.push_back(cryCueKeyFor(entering.species, isShiny(entering)));
      // Entry comes last, once the new battler is active, cleared and announced.
      enterBattlers(onlySide(targetSide), false, true);
      return;
    }
  }
  // Both the wild and the other branch arrive here when the roll fails, with both battlers still
  // in place.
  const BattleMessages failed =
      singleBattleMessage("battle.effect.phaze_failed", "{targetSubject} cannot be forced out. ",
                          {{"targetSubject", BattleRoleReference{1, 0, true}}});
  ctx_.tools.present(renderBattleMessages(ctx_.tools.localization, failed, view), AudioEvent::MenuMove, false);
}

// A user of at least the target's level succeeds without a draw. Otherwise integer division
// decides: level 20 against 40 needs draw * 60 / 256 to reach 10, so draws from 43 to 255 succeed,
// 213 of 256.
bool BattleFeature::phazeSucceeds(const Zevuduz& user, const Zevuduz& target) {
  if (user.level >= target.level) return true;
  const std::int32_t draw = ctx_.tools.random.nextInRange(0, 255);
  return draw * (user.level + target.level) / 256 >= target.level / 4;
}

// Closes an attack that neither switched anyone nor ended the battle: hit count, Life Orb, then
// the faints.
void BattleFeature::finishOrdinaryAttack(const AttackExecution& record, AttackExecutionMode mode) {
  Zevuduz& user = activeBattler(record.userSide);
  Zevuduz& target = activeBattler(record.targetSide);
  const std::int32_t hits = attackHitCount(record);
  // The count is told only for moves with two or more planned hits of which at least one landed.
  // The singular form is needed when just one of them did.
  if (record.hitCount >= 2 && hits > 0) {
    ctx_.tools.present(
        ctx_.tools.localization.countedText("battle.narration.hits", "The attack hit {count} time!",
                                            "The attack hit {count} times!", static_cast<std::uint64_t>(hits)),
        AudioEvent::MenuMove, false);
  }
  // Looks at the move that was executed, which need not be the one in the chosen slot. Damage
  // class 2 counts as not damaging, and so does a move without a table row.
  const gen4::MoveData* executed = gen4::findMoveData(record.executedMove);
  const bool damagingMove = executed != nullptr && executed->damageClass != 2;
  // Comes before the HP test below so that a user felled by the recoil is cleaned up as well. An
  // intercepting Pursuit skips it.
  if (mode != AttackExecutionMode::PursuitIntercept) {
    narrateLifeOrb(ctx_, *this, record.userSide,
                   lifeOrbRecoilAfter(ctx_, *this, record.userSide, damagingMove, attackHitTarget(record)));
  }
  for (Zevuduz* battler : {&user, &target}) {
    if (battler->hp > 0) continue;
    clearBide(*battler);
    battler->usedMoveSlots.clear();
  }
  settleFaints();
}

// Cleans up after faints on either side. Links and calling history go first, then each battler
// settles itself, and last the survivor is freed. HP is read again after settleFainted, so that
// call must leave a fainted battler at 0 or below.
void BattleFeature::settleFaints() {
  BattleState& battle = ctx_.tools.battle;
  releaseFaintedLinks(ctx_, *this);
  Zevuduz& player = activeBattler(true);
  Zevuduz& opponent = activeBattler(false);
  if (player.hp <= 0) gen4::clearCallingSide(battle.calling.history, 0);
  if (opponent.hp <= 0) gen4::clearCallingSide(battle.calling.history, 1);
  player.settleFainted();
  opponent.settleFainted();
  // Frees the battler that stays from what the fainted one held over it. If the player's battler
  // faints, the opponent loses a trap set by side 0, while a trap noted for side 1 stays.
  const auto release = [](Zevuduz& staying, std::int32_t trapperSide) {
    staying.bindTurns = 0;
    staying.infatuated = false;
    if (staying.trappedBy && *staying.trappedBy == trapperSide) staying.trappedBy.reset();
  };
  if (player.hp <= 0) release(opponent, 0);
  if (opponent.hp <= 0) release(player, 1);
}

// An installed hook decides how the battle is left; without one the wild battle exit is used. This
// code passes kind 3 when a move ends the battle and kind 2 when a wild target is driven off.
void BattleFeature::leave(std::int32_t kind, bool side) {
  if (leaveBattle) {
    leaveBattle(kind, side);
  } else {
    leaveWildBattle(ctx_, *this, kind, side);
  }
}

}  // namespace yorl
