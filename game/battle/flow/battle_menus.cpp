// The menus of the player's turn: fight, switch, item and run, the move rows with PP and blocks, the party rows
// for a switch, and the move remembered per party member.
#include <iostream>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/random.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/battle/abilities/ability_triggers.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/battle_leaving.h"
#include "game/battle/flow/end_of_round.h"
#include "game/battle/flow/experience_awards.h"
#include "game/battle/flow/faint_handling.h"
#include "game/battle/flow/move_checks.h"
#include "game/battle/moves/attack_narration.h"
#include "game/battle/moves/hit_programs.h"
#include "game/battle/moves/move_state.h"
#include "game/battle/rules/escape_rules.h"
#include "game/battle/rules/stage_rules.h"
#include "game/battle/rules/turn_order.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"

namespace yorl {

namespace {

// Builds the battle menus, takes the player's choices from them and passes control on to the
// round. A menu is put together as localized rows and opened through openBattleChoices; choose
// later receives its id and the row and sends them to the handler for that menu. Row numbers carry
// the meaning between the two halves, so the order in which rows are built must match the
// handlers. The handlers either refuse with a message and leave the menu open, or close it and
// queue the next step of the round. The constructor also fills the hooks through which other
// battle code reaches this class.
constexpr MenuIdPattern kBattleMenus[] = {
    menuNamed("battle"),
    menuNamed("forcedturn"),
    menuNamed("attack", MenuRole::MoveList),
    menuNamed("switchpick"),
    menuNamed("forcedpick", MenuRole::RequiredPick),
    menuNamed("pivotpick", MenuRole::RequiredPick),
    menuNamed("sacrificepick", MenuRole::RequiredPick),
};

constexpr std::string_view kRollingMenuEffect = "BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO";

// Wider than kBattleMenus: it also admits "online" and the "moves:" lists, which menuIds does not
// report. A new battle menu has to be entered in both places.
bool acceptedBattleMenu(const std::string& id) {
  return id == "forcedturn" || id == "switchpick" || id == "forcedpick" || id == "attack" || id == "battle" ||
         id == "pivotpick" || id == "sacrificepick" || id.starts_with("moves:") || id == "online";
}

}  // namespace

// True when the battler has no free choice this turn. A locked or charging move decides at once,
// then a rolling move, then the turn counters, where a single one above zero is enough.
bool mustContinueMove(const Zevuduz& battler) {
  if (battler.lockedMove && !battler.lockedMove->move.empty()) return true;
  if (!battler.chargingMove.empty()) return true;
  const gen4::MoveData* rolling = gen4::findMoveData(battler.rollingMove);
  // consecutiveHits counts only together with the rolling effect. A battler with 2 hits of a move
  // with another effect falls through to the counters below.
  if (rolling != nullptr && rolling->effect == kRollingMenuEffect && battler.consecutiveHits > 0) return true;
  return battler.rechargeTurns > 0 || battler.rampageTurns > 0 || battler.uproarTurns > 0 || battler.bideTurns > 0;
}

// The hooks capture this, so they are valid only while the object stays at the address where it
// was built. They are ordinary functions that can be replaced or emptied later, which is why some
// callers test them first.
BattleFeature::BattleFeature(FeatureContext& context) : ctx_(context) {
  attackErrorLog = [](const std::string& line) { std::clog << line << '\n'; };
  narrateAttackResult = [this](const AttackResult& result, AttackNarrationContext& context) {
    narrateAttack(ctx_, *this, result, context);
  };
  applyContactAbilities = [this](bool side, const std::string& move, std::int32_t damage, bool critical, bool skip) {
    // A move name without data is passed over silently.
    if (const gen4::MoveData* data = gen4::findMoveData(move)) {
      // The yorl:: prefix is needed here and in the hooks below, because inside the class the bare
      // name means the member and not the free function.
      yorl::applyContactAbilities(ctx_, *this, side, *data, damage, critical, skip, false, false);
    }
  };
  // The status came from the other side's battler.
  applyStatusReactions = [this](bool side, std::int32_t kind, std::int32_t source) {
    // The hook carries plain integers and the casts do no range check, so callers must pass values
    // that exist in StatusKind and StatusSource.
    yorl::applyStatusReactions(ctx_, *this, side, static_cast<StatusKind>(kind), !side,
                               static_cast<StatusSource>(source), true);
  };
  // The number given to this hook is ignored; the same call is made whatever it is.
  rerunSwitchInAbilities = [this](std::int32_t) { applySwitchInAbilities(ctx_, *this, false); };
  cureStatusByAbility = [this](bool side) { yorl::cureStatusByAbility(ctx_, *this, side); };
  checkBeforeMove = [this](bool side, std::uint64_t selection) {
    return yorl::checkBeforeMove(ctx_, *this, side, selection, std::nullopt);
  };
  handleFaints = [this] { return handleBattleFaints(ctx_, *this); };
  performPivotSwitch = [this](bool side, gen4::AttackSwitchKind kind, std::int32_t parameter, bool hitRecorded) {
    requestPivotSwitch(side, kind, parameter, hitRecorded);
  };
  performAttackSwitch = [this](int slot) { carryOutAttackSwitch(slot); };
  faintForHealingSacrifice = [this](bool side, std::int32_t kind) { faintForSacrifice(side, kind); };
  enterWithHealingSacrifice = [this](int slot) { enterSacrificeReplacement(slot); };
  applyEndOfRound = [this] { applyRoundClose(ctx_, *this); };
  switchBlocked = [this](bool side) {
    // The battler that wants to leave comes first and its opponent second, for either side.
    return isSwitchBlocked(ctx_.tools.database, activeBattler(side), activeBattler(!side), &ctx_.tools.battle);
  };
  leaveBattle = [this](std::int32_t kind, bool side) { leaveWildBattle(ctx_, *this, kind, side); };
  // Each battler's end of the round in the side order, then the round counters that end with the round number.
  closeRoundForBattlers = [this](std::array<bool, 2> sideOrder) {
    for (const bool side : sideOrder) {
      // The first false stops the close: the other side's effects and the round counters are then
      // not run.
      if (!applyEndOfRoundEffects(side)) return false;
    }
    startRoundCounters(sideOrder[0]);
    return true;
  };
}

std::span<const MenuIdPattern> BattleFeature::menuIds() const { return kBattleMenus; }

// Answers for the player's active battler, and says false when no battle runs or the index names
// no party member, so it can be asked at any time.
bool BattleFeature::mustContinueMove() const {
  const BattleState& battle = ctx_.tools.battle;
  if (!battle.running || battle.playerActive < 0 ||
      static_cast<std::size_t>(battle.playerActive) >= ctx_.tools.state.party.size()) {
    return false;
  }
  return yorl::mustContinueMove(ctx_.tools.state.party[static_cast<std::size_t>(battle.playerActive)]);
}

void BattleFeature::battleMainMenu(const Zevuduz& battler, bool forfeit, const std::string& id) {
  std::vector<LocalizedText> rows;
  // A bound battler gets one row instead of four. It is row 0, which fits the "forcedturn" branch
  // of choose, where combatTurn(0) is called whatever the row.
  if (yorl::mustContinueMove(battler)) {
    rows.push_back(battler.rechargeTurns <= 0
                       ? localizedText("battle_menu.continue", "Continue the move", {})
                       : localizedText("battle_menu.recharge", "Continue the recharge turn", {}));
  } else {
    // The order of these four rows is fixed by the switch in choose: 0 fight, 1 switch, 2 item,
    // anything else run. Giving up differs from running only in its label.
    rows.push_back(localizedText("battle_menu.fight", "Fight", {}));
    rows.push_back(localizedText("battle_menu.switch", "Switch Dizirud", {}));
    rows.push_back(localizedText("battle_menu.item", "Item", {}));
    rows.push_back(forfeit ? localizedText("battle_menu.forfeit", "Give up", {})
                           : localizedText("battle_menu.run", "Run", {}));
  }
  openBattleChoices(id, std::move(rows));
}

void BattleFeature::openBattleChoices(const std::string& id, std::vector<LocalizedText> rows) {
  // An id outside the accepted set is a programming error and throws before any menu state
  // changes.
  if (!acceptedBattleMenu(id)) throw std::invalid_argument("Unsupported battle-choice menu");
  if (id == "online") {
    // The Link Battle screens own the "online" renderer; its rows stay with the game as texts for them.
    std::vector<std::string> rendered;
    rendered.reserve(rows.size());
    for (const LocalizedText& row : rows) rendered.push_back(row.render(ctx_.tools.localization));
    // Moves the rows away, so the rendering loop has to come first.
    ctx_.coreMenus.keepOnlineMenuLabels(std::move(rows));
    ctx_.tools.openMenu(id, std::move(rendered), AudioEvent::MenuMove);
    return;
  }
  // Only the party picks have rows that stand for party members; the other menus pass an empty
  // kind function.
  const bool partyRows = id == "switchpick" || id == "forcedpick" || id == "pivotpick" || id == "sacrificepick";
  ctx_.tools.openLocalizedMenu(id, std::move(rows),
                               partyRows ? menuZevuduzEntries(ctx_.tools.state.party) : MenuRowKindFunction());
}

// Lists the battler's moves, one row per slot in slot order, or a single Struggle row. Without a
// selection the usable moves are worked out here; a caller that already has one must pass it for
// the same battler.
void BattleFeature::attackMenu(const Zevuduz& battler, bool inBattle, const std::string& id,
                               const gen4::BattleMoveSelection* selection, const MenuSelectionMemory* memory) {
  ctx_.coreMenus.forgetMovesFromProfile();
  // Declared outside the branch because selection may point at it until the method ends.
  gen4::BattleMoveSelection computed;
  if (selection == nullptr) {
    // Outside a running battle there is no opponent to ask for, and the rules receive a null
    // pointer.
    const Zevuduz* opponent = ctx_.tools.battle.running ? &activeBattler(false) : nullptr;
    computed = usableBattleMoves(battler, &ctx_.tools.battle, opponent, 0);
    selection = &computed;
  }
  // The loops below index usable by move slot, so both lists must have the same length.
  if (selection->usable.size() != battler.moves.size()) {
    throw std::invalid_argument("Attack menu selection size mismatch");
  }
  if (inBattle && selection->mustStruggle) {
    // One row replaces the whole list, and chooseAttackRow later tells this menu apart by the row
    // count and mustStruggle.
    openBattleChoices(id, {localizedText("battle_menu.struggle_label", "Struggle, no other move available", {})});
    return;
  }
  std::vector<LocalizedText> rows;
  for (std::size_t slot = 0; slot < battler.moves.size(); ++slot) {
    const ZevuduzMove& move = battler.moves[slot];
    // Blocked is said only for a move that still has PP but may not be used. With PP 5 and usable
    // false the row says blocked; with PP 0 it stays plain, since the count already tells the
    // reason. A forced selection marks no row.
    const bool blocked = inBattle && !selection->forced && move.pp >= 1 && !selection->usable[slot];
    std::map<std::string, LocalizedText> arguments{
        {"move", battleMove(move.id)},
        {"pp", LocalizedText(std::to_string(move.pp))},
        {"maximum", LocalizedText(std::to_string(ctx_.tools.database.maxPp(move)))}};
    rows.push_back(blocked
                       ? localizedText("battle_menu.move_blocked",
                                       "{move}, PP {pp} out of {maximum}, currently blocked", std::move(arguments))
                       : localizedText("battle_menu.move", "{move}, PP {pp} out of {maximum}", std::move(arguments)));
  }
  if (inBattle) {
    std::string wanted;
    // The move remembered in this battle wins over the member's stored preference, and the
    // preference counts only while the setting is on.
    if (memory != nullptr && !memory->move.empty()) {
      wanted = memory->move;
    } else if (ctx_.tools.state.flags.count("setting:remember-moves") > 0) {
      wanted = battler.preferredMove;
    }
    std::optional<std::int32_t> initial;
    // Looks for the wanted move by id among the usable slots. If it sits in slot 2 and is usable,
    // focus starts at 2; if slot 2 is blocked, the next loop takes the first usable slot, for
    // example 1.
    for (std::size_t slot = 0; slot < battler.moves.size() && !initial; ++slot) {
      if (selection->usable[slot] && !wanted.empty() && battler.moves[slot].id == wanted) {
        initial = static_cast<std::int32_t>(slot);
      }
    }
    for (std::size_t slot = 0; slot < battler.moves.size() && !initial; ++slot) {
      if (selection->usable[slot]) initial = static_cast<std::int32_t>(slot);
    }
    // Sets the focus for the menu opened next, so it precedes openBattleChoices. With no usable
    // slot the focus falls on row 0.
    ctx_.tools.menus.focusNext(initial.value_or(0));
  }
  openBattleChoices(id, std::move(rows));
}

// The id only decides between the two forms: any value but "attack" opens the "moves:" list of
// that member.
void BattleFeature::attackMenu(int partyIndex, const std::string& id) { openMovesMenu(partyIndex, id == "attack"); }

void BattleFeature::openMovesMenu(int partyIndex, bool inBattle) {
  const Zevuduz& member = ctx_.tools.state.party.at(static_cast<std::size_t>(partyIndex));
  if (inBattle) {
    // A member with nothing remembered yet has an empty move here, which lets attackMenu fall back
    // to the stored preference.
    const MenuSelectionMemory& memory = ctx_.tools.battle.moveMenuMemory[partyIndex];
    attackMenu(member, true, "attack", nullptr, &memory);
    return;
  }
  // The party index becomes part of the id, so member 2 opens "moves:2". No focus is set for this
  // form.
  attackMenu(member, false, "moves:" + std::to_string(partyIndex), nullptr, nullptr);
}

// Keeps the move's id rather than its slot, so the preference still finds the move after the slots
// are reordered. A slot past the end throws std::out_of_range, but only while the setting is on.
void BattleFeature::rememberMoveChoice(int partyIndex, std::uint64_t slot) {
  if (ctx_.tools.state.flags.count("setting:remember-moves") == 0) return;
  Zevuduz& member = ctx_.tools.state.party.at(static_cast<std::size_t>(partyIndex));
  member.preferredMove = member.moves.at(slot).id;
}

// Gives every party member a row, Eggs and fainted ones included, because the handlers use the row
// number directly as the party index. Skipping a member would send out the wrong one.
void BattleFeature::switchMenu(const std::vector<Zevuduz>& party, int activeIndex, const std::string& id, bool forced) {
  std::vector<LocalizedText> rows;
  for (std::size_t i = 0; i < party.size(); ++i) {
    const Zevuduz& member = party[i];
    if (member.eggSteps >= 1) {
      // An Egg is named only as an Egg, with no level or HP.
      rows.push_back(localizedText("battle.switch.menu.egg", "Dizirud Egg", {}));
      continue;
    }
    std::map<std::string, LocalizedText> arguments{
        {"zevuduz", battleName(member, 0, true)},
        {"level", LocalizedText(std::to_string(member.level))},
        {"hp", LocalizedText(std::to_string(member.hp))},
        {"maximum",
         LocalizedText(std::to_string(zevuduzStat(ctx_.tools.database.species.at(member.species), member, 0)))}};
    // Tested before the active index, so an active battler with no HP is read as fainted and not
    // as battling.
    if (member.hp <= 0) {
      rows.push_back(localizedText("battle.switch.menu.fainted",
                                   "{zevuduz}, level {level}, HP {hp} out of {maximum}, fainted",
                                   std::move(arguments)));
    } else if (static_cast<int>(i) == activeIndex) {
      rows.push_back(localizedText("battle.switch.menu.active",
                                   "{zevuduz}, level {level}, HP {hp} out of {maximum}, battling",
                                   std::move(arguments)));
    } else {
      rows.push_back(localizedText("battle.switch.menu.member", "{zevuduz}, level {level}, HP {hp} out of {maximum}",
                                   std::move(arguments)));
    }
  }
  // A fainted battler's place must be filled: the player hears what is being chosen before the first candidate.
  const std::string question =
      id == "forcedpick" ? ctx_.tools.localize("battle.switch.forced_question", "Choose the Dizirud to send out next.")
                         : std::string();
  // Meant for the menu opened on the next line, so the order of the two matters.
  if (!question.empty()) ctx_.tools.menus.askNext(question);
  openBattleChoices(id, std::move(rows));
  if (!forced) return;
  // Puts the focus on the first member that can be sent out. With member 0 active, member 1 an Egg
  // and member 2 healthy, row 2 is selected. If nobody qualifies, the menu stays as it was opened.
  for (std::size_t i = 0; i < party.size(); ++i) {
    if (static_cast<int>(i) == activeIndex || party[i].hp <= 0 || party[i].eggSteps != 0) continue;
    ctx_.tools.menus.select(static_cast<std::int32_t>(i));
    // The latest output is taken back before the focused row is announced together with the
    // question, so the player hears the row that is really selected.
    ctx_.tools.outputs.dropLast();
    ctx_.tools.menus.announceFocused(AudioEvent::MenuMove, question);
    return;
  }
}

void BattleFeature::openSwitchPick(bool forced) {
  switchMenu(ctx_.tools.state.party, ctx_.tools.battle.playerActive, forced ? "forcedpick" : "switchpick", forced);
}

// Routes a row to the handler of its menu. False means the id is not handled here, which includes
// "online" and the "moves:" lists accepted when opening.
bool BattleFeature::choose(const std::string& menuId, int row) {
  if (menuId == "forcedturn") {
    // The forced turn has a single possible action, so the row is not looked at.
    combatTurn(0);
  } else if (menuId == "battle") {
    switch (row) {
      case 0:
        openMovesMenu(ctx_.tools.battle.playerActive, true);
        break;
      case 1:
        openSwitchPick(false);
        break;
      case 2:
        ctx_.links.get<PartyOperations>().openBag();
        break;
      default:
        chooseRun();
        break;
    }
  } else if (menuId == "attack") {
    chooseAttackRow(row);
  } else if (menuId == "switchpick") {
    chooseSwitchPick(row);
  } else if (menuId == "forcedpick") {
    chooseForcedPick(row);
  } else if (menuId == "pivotpick") {
    choosePivotPick(row);
  } else if (menuId == "sacrificepick") {
    chooseSacrificePick(row);
  } else {
    return false;
  }
  return true;
}

// Remembers the choice when it is a usable move, then hands the row to combatTurn in every case.
// The usable moves are worked out again here because the menu keeps only its rows.
void BattleFeature::chooseAttackRow(int row) {
  const int active = ctx_.tools.battle.playerActive;
  Zevuduz& battler = activeBattler(true);
  // A differing row count means the rows are not the move slots, as with the single Struggle row.
  // A battler with just one move matches the count even then, so mustStruggle is tested as well.
  if (ctx_.tools.menus.rows().size() == battler.moves.size()) {
    const gen4::BattleMoveSelection selection =
        usableBattleMoves(battler, &ctx_.tools.battle, &activeBattler(false), 0);
    const auto slot = static_cast<std::size_t>(row);
    if (!selection.mustStruggle && slot < selection.usable.size() && selection.usable[slot]) {
      ctx_.tools.battle.moveMenuMemory[active].move = battler.moves[slot].id;
      rememberMoveChoice(active, slot);
    }
  }
  combatTurn(row);
}

// Returns true when the member was refused and the player told. Callers return at once and leave
// the menu open for another pick. A row outside the party throws std::out_of_range.
bool BattleFeature::refuseUnfitMember(int row) {
  const Zevuduz& member = ctx_.tools.state.party.at(static_cast<std::size_t>(row));
  if (member.eggSteps > 0) {
    ctx_.tools.present(ctx_.tools.localize("battle.switch.egg", "An Egg cannot battle."), AudioEvent::MenuMove, false);
    return true;
  }
  if (member.hp <= 0) {
    ctx_.tools.present(ctx_.tools.localize("battle.switch.fainted", "This Dizirud has fainted."), AudioEvent::MenuMove,
                       false);
    return true;
  }
  return false;
}

void BattleFeature::chooseSwitchPick(int row) {
  if (refuseUnfitMember(row)) return;
  if (row == ctx_.tools.battle.playerActive) {
    ctx_.tools.present(ctx_.tools.localize("battle.switch.active", "This Dizirud is already battling."),
                       AudioEvent::MenuMove, false);
    return;
  }
  // The hook is tested before the call because an empty function would throw.
  if (switchBlocked && switchBlocked(true)) {
    ctx_.tools.present(ctx_.tools.localize("battle.switch.trapped", "Your Dizirud is trapped."), AudioEvent::MenuMove,
                       false);
    return;
  }
  // All refusals lie above this line, so a rejected pick costs no turn. The round is begun before
  // the switch, and the player's own action is entered afterwards.
  beginEnemyOnlyRound();
  // The player's action is noted in two records, the round's and the one under calling, and both
  // must tell the same story.
  ctx_.tools.battle.committed[0] = RoundCommitment{2, 0, 0, 0, false};
  ctx_.tools.battle.calling.committed[0] = gen4::CommittedAction{2, 0, false};
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  // The opponent's part follows as a queued step, and only when the switch reports success.
  if (performVoluntarySwitch(true, row)) ctx_.tools.queueStep([this] { runEnemyOnlyRound(); });
}

void BattleFeature::chooseForcedPick(int row) {
  if (refuseUnfitMember(row)) return;
  sendInForcedReplacement(row);
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  // Entering can end the battle or bring down the newcomer, so both are checked before the turn
  // menu is shown. A newcomer without HP goes back through faint handling.
  if (!ctx_.tools.battle.running) return;
  if (activeBattler(true).hp <= 0) {
    runFaintHandling();
  } else {
    presentBattleTurn();
  }
}

// The fainted battler is withdrawn and the chosen member enters; its entry is settled with the other side.
void BattleFeature::sendInForcedReplacement(int row) {
  BattleState& battle = ctx_.tools.battle;
  withdrawActiveBattler(true, false);
  // activeBattler(true) still means the member that leaves here. After playerActive changes, the
  // same call clears the one that enters, so these lines cannot be swapped or merged.
  activeBattler(true).clearBattleState();
  Zevuduz& foe = activeBattler(false);
  // Infatuation and binding on the foe depend on the battler that is leaving, so they end with it.
  foe.infatuated = false;
  foe.bindTurns = 0;
  battle.playerActive = row;
  battle.participants.insert(row);
  activeBattler(true).clearBattleState();
  announceSwitchIn(true);
  enterReplacements(BattleSides::player);
}

// Runs the given switch and returns true only if it went through. On false the player has been
// told and the callers keep the pick open.
bool BattleFeature::sendInPicked(const std::function<void(int)>& send, int row) {
  if (!send) {
    // The switching moves that open these picks come with their own switch; until then nothing waits here.
    ctx_.tools.present(ctx_.tools.localize("game.unavailable", "This is not available yet."), AudioEvent::MenuMove,
                       false);
    return false;
  }
  try {
    send(row);
  } catch (const std::invalid_argument&) {
    ctx_.tools.present(ctx_.tools.localize("battle.switch.unavailable", "This Dizirud cannot be sent out."),
                       AudioEvent::MenuMove, false);
    return false;
  }
  return true;
}

void BattleFeature::choosePivotPick(int row) {
  if (!sendInPicked(performAttackSwitch, row)) return;
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  // This pick interrupts a round whose actions are already committed, so the round is taken up
  // again instead of a new turn being opened.
  ctx_.tools.queueStep([this] { advanceCommittedRound(); });
}

void BattleFeature::chooseSacrificePick(int row) {
  BattleState& battle = ctx_.tools.battle;
  // Nothing is waiting for a replacement, so a late or repeated choice has no effect.
  if (!battle.sacrificePending) return;
  if (!sendInPicked(enterWithHealingSacrifice, row)) return;
  // The replacement fell to the entry hazards and another member can still receive the healing.
  if (battle.sacrificePending) {
    switchMenu(ctx_.tools.state.party, battle.playerActive, "sacrificepick", true);
    return;
  }
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  // The pick can come up inside a round or after it. Inside, the committed round goes on;
  // otherwise faint handling has the first word, and the turn menu appears only when that returns
  // false.
  if (battle.roundInProgress) {
    ctx_.tools.queueStep([this] { advanceCommittedRound(); });
  } else if (!runFaintHandling()) {
    presentBattleTurn();
  }
}

// The refusal waits for Enter like the battle's other messages; the Enter that closes it says the row the turn menu
// is back on, so the player knows where the next key acts.
void BattleFeature::refuseRun(const std::string& refusal) {
  ctx_.tools.present(refusal, AudioEvent::MenuMove, false);
  ctx_.tools.queueStep([this] {
    // Checked when the step runs, not when it is queued, because the battle may have ended or
    // another menu may have opened by then.
    if (ctx_.tools.battle.running && ctx_.tools.menus.current() == "battle") {
      ctx_.tools.menus.announceFocused(AudioEvent::MenuMove, {});
    }
  });
}

void BattleFeature::chooseRun() {
  BattleState& battle = ctx_.tools.battle;
  if (!battle.wild) {
    refuseRun(ctx_.tools.localize("final_visible.escape.trainer", "You can't run from a Trainer battle."));
    return;
  }
  Zevuduz& player = activeBattler(true);
  Zevuduz& enemy = activeBattler(false);
  // Both refusals come before the round is begun, so trying to run while trapped gives the
  // opponent no action.
  if (isEscapeBlocked(ctx_.tools.database, player, enemy, battleAllowsFreeEscape(battle), &battle)) {
    refuseRun(ctx_.tools.localize("final_visible.escape.trapped", "Your Dizirud is trapped and can't escape."));
    return;
  }
  EscapeInput input;
  // Both speeds are read through the same stat number and function, which keeps them comparable
  // for the roll.
  input.runnerSpeed = zevuduzStat(ctx_.tools.database.species.at(player.species), player, 5);
  input.foeSpeed = zevuduzStat(ctx_.tools.database.species.at(enemy.species), enemy, 5);
  input.attempts = battle.escapeAttempts;
  input.guarantee = escapeGuarantee(player, battle);
  // The opponent's action is committed before the roll, so a failed try lets it act.
  beginEnemyOnlyRound();
  const EscapeResult outcome = escapeAttempt(input, ctx_.tools.random);
  // Stored before the outcome is looked at, so the next try starts from the raised or unchanged
  // count that the roll returned.
  battle.escapeAttempts = outcome.attempts;
  if (outcome.escaped) {
    leave(0, true);
    return;
  }
  ctx_.tools.menus.close();
  ctx_.tools.menus.clearRows();
  ctx_.tools.present(ctx_.tools.localize("final_visible.escape.failed", "Couldn't get away!"), AudioEvent::MenuMove,
                     false);
  ctx_.tools.queueStep([this] { runEnemyOnlyRound(); });
}

// The party picks describe the focused member; the move menu is explained as the party explains its move lists.
bool BattleFeature::help(const std::string& menuId, int row) {
  // Rejects a row outside the current menu before it is used as a party index below.
  if (row < 0 || static_cast<std::size_t>(row) >= ctx_.tools.menus.rows().size()) return false;
  if (menuId == "attack") {
    // The move help is an optional link: when nobody provides it the result is false and no help
    // is presented.
    const BattleMoveHelp* moves = ctx_.links.find<BattleMoveHelp>();
    if (moves == nullptr) return false;
    moves->battleMoveHelp();
    return true;
  }
  if (menuId == "switchpick" || menuId == "forcedpick" || menuId == "pivotpick" || menuId == "sacrificepick") {
    ctx_.coreMenus.presentZevuduzAt(ctx_.tools.state.party, row);
    return true;
  }
  return false;
}

void BattleFeature::escapeWithItem() { leave(1, false); }

bool BattleFeature::back(const std::string& menuId) {
  if (menuId == "attack" || menuId == "switchpick") {
    // One step back: the turn menu, on the row that opened the list.
    presentBattleTurn();
    // True only if the menu really changed. When the turn presentation leaves the same menu
    // current, the caller learns that the step back did not happen.
    return ctx_.tools.menus.current() != menuId;
  }
  if (menuId == "battle" && !ctx_.tools.battle.wild) {
    // A wild battle's Escape is its Run row, taken before the menus see it; no other battle can be left.
    ctx_.tools.present(ctx_.tools.localize("battle.back.trainer",
                                           "You can't leave a Trainer battle. Choose what to do from the battle menu."),
                       AudioEvent::MenuMove, false);
    return true;
  }
  // These menus demand an answer, so stepping back is met with a message and reported as handled.
  // Ids that belong elsewhere, and the menu of a wild battle, return false.
  if (menuId != "forcedturn" && menuId != "forcedpick" && menuId != "pivotpick" && menuId != "sacrificepick") {
    return false;
  }
  ctx_.tools.present(ctx_.tools.localize("ui.confirm_required", "Confirm the required battle choice."),
                     AudioEvent::MenuMove, false);
  return true;
}

// Both the battle record and the session start again from their defaults, so anything that must
// outlast the battle has to be taken out beforehand.
void BattleFeature::reset() {
  ctx_.tools.battle = BattleState();
  session_ = BattleSession();
}

// True means a learning step was run and the caller should come back; only a false result may
// release the waiting conversation, and then only once the battle is over.
bool BattleFeature::processPendingLearning() {
  if (runPendingLearning(ctx_.tools, ctx_.links)) return true;
  // Nothing more to learn: a conversation that waited for the battle to end may go on.
  if (!ctx_.tools.battleRunning()) ctx_.links.get<ScriptOperations>().resumeScriptTrainerConversation();
  return false;
}
std::string BattleFeature::describeFoe() {
  const BattleState& battle = ctx_.tools.battle;
  // The index is tested for a negative value before the cast and against the list after it, so a
  // battle without a current opponent gets the fallback text.
  if (battle.running && battle.opponentActive >= 0 &&
      static_cast<std::size_t>(battle.opponentActive) < battle.opponents.size()) {
    return ctx_.links.get<ZevuduzTexts>().foeProfile(battle.opponents[static_cast<std::size_t>(battle.opponentActive)],
                                                     battle.wild);
  }
  return ctx_.tools.localize("story.no_foe", "There is no Dizirud facing you right now.");
}

std::optional<std::int32_t> BattleFeature::runningBattleKind() const {
  if (!ctx_.tools.battle.running) return std::nullopt;
  return ctx_.tools.battle.kind;
}

std::string BattleFeature::runningBattleTrainer() const {
  return ctx_.tools.battle.running ? ctx_.tools.battle.trainerId : std::string();
}

// ---- the battle's rules as other groups ask them of a battler ----

bool BattleFeature::mustStruggle(const Zevuduz& battler, const Zevuduz& foe) const {
  return usableBattleMoves(battler, &ctx_.tools.battle, &foe, 0).mustStruggle;
}

// Uses the same battle record as the move menu, so the reason given here refers to the same
// situation as a blocked row.
std::string BattleFeature::moveRestriction(const Zevuduz& battler, std::uint64_t slot, const Zevuduz& foe) const {
  return moveRestrictionText(ctx_.tools.localization, ctx_.tools.database, battler, slot, &ctx_.tools.battle, &foe);
}

bool BattleFeature::itemBlockedByEmbargo(const Zevuduz& battler, bool onActiveBattler,
                                         std::string_view category) const {
  return isItemBlockedByEmbargo(battler, onActiveBattler, category);
}

// Only asks what a raise by one stage would give and changes nothing on the battler. The request
// is the battler's own, so its ability fills both places of the pair. No value means the raise is
// refused, and a stat number outside the stages throws std::out_of_range.
std::optional<std::int32_t> BattleFeature::itemStageRaise(const Zevuduz& battler, std::int32_t stat) const {
  StatStageTarget self;
  self.abilities = AbilityPair{activeAbility(battler), activeAbility(battler)};
  self.self = true;
  const StatStageOutcome outcome = resolveStatStageRequest(battler.stages.at(static_cast<std::size_t>(stat)),
                                                           StatStageRequest{stat, 1, StatusSource::Self}, self);
  if (outcome.code != 0) return std::nullopt;
  return outcome.newStage;
}

std::vector<GrowthEvent> BattleFeature::awardExperience(Zevuduz& zevuduz, std::int64_t amount, const std::string& place,
                                                        std::int32_t hour, bool checkEvolution,
                                                        std::span<const Zevuduz> party) const {
  // Everything the award needs arrives as arguments besides the database, so this works without a
  // running battle, and the changes land in the zevuduz passed in.
  return yorl::awardExperience(ctx_.tools.database, zevuduz, amount, place, hour, checkEvolution, party);
}

}  // namespace yorl
