// The battle flow: the record of a running battle, the committed round played step by step, attack resolution,
// entry with its hazards, and the spoken menus of the player's turn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/localized_text.h"
#include "game/base/battle_state.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/output.h"
#include "game/battle/flow/battle_messages.h"
#include "game/battle/flow/delayed_effects.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/rules/usable_moves.h"
#include "game/links/battle_links.h"

namespace yorl {

class Database;
struct Item;

// A berry eaten in battle: healing waits for half HP or less, PP goes to the first move that ran out; true
// when it had an effect (the caller consumes it).
bool applyBattleBerryEffect(const Database& database, Zevuduz& zevuduz, const Item& berry);

// What the world hands over once it has prepared a battle.
struct BattleStart {
  std::vector<Zevuduz> opponents;
  bool wild = true;
  std::string trainerId;
  // 0 an ordinary battle, 2 a practice battle.
  std::int32_t kind = 0;
  // The room's battle weather ("sun", "rain", "sand", "hail" or empty) and terrain.
  std::string weatherName;
  std::int32_t terrain = 0;
  std::int32_t timeOfDay = 0;
};

// What the narration of one attack result knows besides the result.
struct AttackNarrationContext {
  bool userSide = true;
  bool targetSide = false;
  // The "used" line, spoken before the first result that announces the move.
  std::string usedLine;
  bool announced = false;
  bool pursuit = false;
  // Both active battlers' HP when the snapshot was last taken, by side number.
  std::array<std::int32_t, 2> recordedHp{};
  // The move in the chosen slot, before any calling or change.
  std::string chosenMove;
  // The executed move was announced among the called moves.
  bool executedAnnounced = false;
  // The battle as it stood before the attack, carried by the move's announcement.
  std::shared_ptr<const BattlePresentationState> snapshot;
};

class BattleFeature final : public Feature,
                            public BattleOperations,
                            public BattleHandOver,
                            public ItemBattleRounds,
                            public RunningBattleFacts,
                            public BattleSessions,
                            public BattleTurnMenus,
                            public BattleRuleAnswers,
                            public BeatenTrainerRests,
                            public LinkBattleSteps,
                            public BattleErrorLog {
 public:
  explicit BattleFeature(FeatureContext& context);

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  // A new or loaded game has no battle, nothing committed and no practice state to put back.
  void reset() override;

  BattleSession& session() { return session_; }
  // BattleSessions
  BattleSession& battleSession() override { return session_; }

  // RunningBattleFacts
  std::optional<std::int32_t> runningBattleKind() const override;
  std::string runningBattleTrainer() const override;
  bool practiceStateKept() const override { return session_.practiceSavedState.has_value(); }

  // BeatenTrainerRests (battle_ending.cpp)
  bool restGrantedBy(const std::string& trainerId) override;

  // BattleRuleAnswers (battle_menus.cpp)
  bool mustStruggle(const Zevuduz& battler, const Zevuduz& foe) const override;
  std::string moveRestriction(const Zevuduz& battler, std::uint64_t slot, const Zevuduz& foe) const override;
  bool itemBlockedByEmbargo(const Zevuduz& battler, bool onActiveBattler, std::string_view category) const override;
  std::optional<std::int32_t> itemStageRaise(const Zevuduz& battler, std::int32_t stat) const override;
  std::vector<GrowthEvent> awardExperience(Zevuduz& zevuduz, std::int64_t amount, const std::string& place,
                                           std::int32_t hour, bool checkEvolution,
                                           std::span<const Zevuduz> party) const override;

  // BattleOperations
  void presentBattleTurn() override;
  void combatTurn(int moveSelection) override;
  bool processPendingLearning() override;
  void attackMenu(int partyIndex, const std::string& id) override;
  bool mustContinueMove() const override;
  std::string describeFoe() override;

  // ---- the record and its entry (battle_entry.cpp) ----
  // Takes over a prepared battle: a fresh record, both sides enter with their hazards, the first turn menu.
  void beginBattle(BattleStart start);
  Zevuduz& activeBattler(bool side);
  // BattleHandOver: the world's battle opening hands the prepared record over through these (and LinkBattleSteps:
  // a Link Battle's engine, the same way).
  void bindActiveBattleItems() override;
  // `index` the party slot. Berries, White Herb and Berserk Gene act when their moment has come; a
  // prize-doubling item held by the player's active battler marks the prize.
  void applyHeldItemTriggers(BattleSide side, int index) override;
  void enterBattlers(BattleSides sides) override;
  // Clears the record and keeps the next steps free of encounters; a lost battle ends in the party's defeat.
  void endBattle(bool won) override;
  void updateTurnOrder();
  void enterBattlers(BattleSides sides, bool battleStart, bool applyHazards) override;
  void applyEntryHazards(BattleSides sides);
  void queueReplacementEntry(BattleSides sides) override;
  void settlePendingEntries() override;
  void enterReplacements(BattleSides sides);
  // The role phrase of a battler on a side, rendered now.
  std::string battlerRoleText(const Zevuduz& battler, bool side, BattleRole role, bool capital) const;
  BattlerLabel battlerLabel(const Zevuduz& battler, bool side) const;

  // ---- the turn driver (round_driver.cpp) ----
  void commitRoundAction(bool side, std::int32_t kind, std::uint64_t selection, bool struggle) override;
  void resetRoundState() override;
  void advanceCommittedRound() override;
  void beginEnemyOnlyRound() override;
  void runEnemyOnlyRound() override;
  // The opponent's move slot for this round: a forced or encored slot, the scored choice of trained opponents,
  // else a usable move drawn at random (enemy_choice.cpp).
  std::uint64_t chooseEnemyAction();

  // ---- the status damage and round counters at the end of a round (residual_damage.cpp, round_counters.cpp) ----
  // Poison, burn, Nightmare and Curse hurt the side's active battler; Poison Heal turns poison into healing.
  void applyResidualStatusDamage(bool playerSide);
  // The end of the round for the side's active battler, in its fixed order; false when a party can no longer
  // fight and the end of the round stops.
  bool applyEndOfRoundEffects(bool side);
  // Ingrain or Aqua Ring (`active`) heals a sixteenth, more with a Big Root.
  void applyRootHealing(bool side, bool active, const std::string& move);
  std::int32_t battlerMaxHp(const Zevuduz& battler) const;
  // Starts the round counters with the first side of the round's side order and runs them.
  void startRoundCounters(bool firstSide);
  // Delayed hits, Perish Song, Trick Room, then the round number; continues an interrupted run.
  void advanceRoundCounters();
  // One delayed hit falls on the active battler of the target side.
  void resolveFutureAttacks(const FutureHit& attack, bool targetSide);

  // Heal Bell or Aromatherapy used by the side's battler: the messages of the cure of its whole party.
  BattleMessages cureParty(bool userSide, PartyCureKind kind);

  // ---- attack resolution (attack_resolution.cpp) ----
  void resolveAttack(bool side, std::uint64_t selection, std::optional<bool> struggle, AttackExecutionMode mode,
                     bool orderFresh);
  // The clean-up after any HP change: fainted battlers lose their calling records, last move and links.
  void settleFaints();
  bool phazeSucceeds(const Zevuduz& user, const Zevuduz& target);
  // Rage and a held item's flinch after a hit whose switch left them to the battle flow.
  void applyAfterHitEffects(bool side, std::int32_t switchParameter, bool hitRecorded);

  // ---- the menus of a turn (battle_menus.cpp) ----
  void battleMainMenu(const Zevuduz& battler, bool forfeit, const std::string& id) override;
  void openBattleChoices(const std::string& id, std::vector<LocalizedText> rows);
  void attackMenu(const Zevuduz& battler, bool inBattle, const std::string& id,
                  const gen4::BattleMoveSelection* selection, const MenuSelectionMemory* memory) override;
  void openMovesMenu(int partyIndex, bool inBattle);
  void rememberMoveChoice(int partyIndex, std::uint64_t slot);
  void switchMenu(const std::vector<Zevuduz>& party, int activeIndex, const std::string& id, bool forced) override;
  void openSwitchPick(bool forced);

  // ---- switching (battle_switching.cpp) ----
  // The side's battler is called back (a foe's Pursuit strikes it first) and the member at `slot` enters; the
  // switch is the side's action of the round. False when the battle ended before the replacement could enter.
  bool performVoluntarySwitch(bool side, int slot);
  // A move asked its user's side to switch: the request is kept and its replacement picked at random for the
  // opponent or asked of the player.
  void requestPivotSwitch(bool side, gen4::AttackSwitchKind kind, std::int32_t parameter, bool hitRecorded);
  // The pending move-caused switch with the member at `slot`; Baton Pass hands its state over.
  void carryOutAttackSwitch(int slot);
  // A Healing Wish or Lunar Dance user (kind 3 or 4) has fainted for its side; its replacement is awaited.
  void faintForSacrifice(bool side, std::int32_t kind);
  // The opponent's replacements are drawn at once; the player is asked through the sacrifice pick.
  void resolveSacrificeReplacement();
  // The member at `slot` enters in place of the fainted user and receives the healing.
  void enterSacrificeReplacement(int slot);
  // "... enters the battle." with the battler's cry.
  void announceSwitchIn(bool side) override;
  // The side's committed Focus Punch is announced before the round's moves.
  void announceFocusPunch(bool side) override;
  // The side's active battler leaves the field: the links it held on the foe end.
  void withdrawActiveBattler(bool side, bool cure) override;
  // The cure of a status by the withdrawing battler's ability; may stay empty.
  std::function<void(bool side)> cureStatusByAbility;

  // The plain narration: the "used" line once, then the result's messages.
  void speakAttackResult(const AttackResult& result, AttackNarrationContext& context);

  // The neighbouring steps of a round that other parts of the battle flow supply; each may stay empty.
  // Tells one attack result; the default speaks the "used" line once and then the result's messages.
  std::function<void(const AttackResult&, AttackNarrationContext&)> narrateAttackResult;
  // The checks before a move: false when the battler cannot act this round.
  std::function<bool(bool side, std::uint64_t selection)> checkBeforeMove;
  // The end-of-round effects, run when every step of a round is done.
  std::function<void()> applyEndOfRound;
  // Announces the faint of the side's battler when it fainted just now (the round counters call it per side).
  std::function<void(bool side)> announceFainted;
  // The per-battler effects and the round counters that close a round, given the side order (the first mover's
  // side first); false stops the round close because a side can no longer fight.
  std::function<bool(std::array<bool, 2> sideOrder)> closeRoundForBattlers;
  // Faint handling: true when it took over (the next battler, the end of the battle).
  std::function<bool()> handleFaints;
  // Whether the side's battler cannot be switched out now.
  std::function<bool(bool side)> switchBlocked;
  // A Healing Wish or Lunar Dance user faints for its side (kind 3 or 4).
  std::function<void(bool side, std::int32_t kind)> faintForHealingSacrifice;
  // A move asks that its user's side switch (Baton Pass, U-turn).
  std::function<void(bool side, gen4::AttackSwitchKind kind, std::int32_t parameter, bool hitRecorded)>
      performPivotSwitch;
  // The player's pick for a pending move-caused switch (Baton Pass, U-turn) and for the replacement that receives a
  // Healing Wish or Lunar Dance; each refuses a party slot it cannot send in with std::invalid_argument.
  std::function<void(int slot)> performAttackSwitch;
  std::function<void(int slot)> enterWithHealingSacrifice;
  // Leaves a wild battle without a decision: 0 escaped, 2 a battler was driven away, 3 Teleport.
  std::function<void(std::int32_t kind, bool side)> leaveBattle;
  // The target's contact abilities after a hit: the attacker's side, the executed move, the damage, a critical hit
  // and whether they are skipped (a substitute took the hit).
  std::function<void(bool side, const std::string& move, std::int32_t damage, bool critical, bool skip)>
      applyContactAbilities;
  // Reactions to a status just given to the side's battler (0 poison, 1 bad poison, 2 burn, 3 paralysis) from the
  // other side; source 0 a status move, 1 a hit's effect, 2 the attacker's own status.
  std::function<void(bool side, std::int32_t kind, std::int32_t source)> applyStatusReactions;
  // The switch-in abilities run again after an ability changed (sides: bit 1 the player's, bit 2 the opponent's).
  std::function<void(std::int32_t sides)> rerunSwitchInAbilities;
  // Receives the line of an attack that failed with an error; the text the player hears stays plain.
  std::function<void(const std::string&)> attackErrorLog;
  // Whether a link battle runs: the round then plays to its end in one call and errors reach the caller.
  bool linkBattle = false;

  // LinkBattleSteps: the rest of what a Link Battle's engine drives (round_driver.cpp).
  void markLinkBattle() override { linkBattle = true; }
  void announceFaint(bool side) override;
  void releaseFaintedBindings() override;
  void sendInSacrificeReplacement(int slot) override { enterWithHealingSacrifice(slot); }
  void sendInAttackSwitch(int slot) override { performAttackSwitch(slot); }
  // BattleErrorLog
  void setAttackErrorLog(std::function<void(const std::string&)> log) override { attackErrorLog = std::move(log); }

  // Leaves the battle without a decision through `leaveBattle` (kind 1: an escape item).
  void leave(std::int32_t kind, bool side);
  // ItemBattleRounds: a ball thrown from the Bag (capture_throw.cpp) and an escape item.
  void throwBallFromBag(const std::string& ball, bool contestRunning) override;
  void escapeWithItem() override;

 private:
  bool runFaintHandling();
  bool defaultFaintHandling();
  bool partyCanFight(bool side) const;
  bool endOfRoundStopCheck() const;
  void applyLeechSeed(bool side);
  void applyHeldItemHpChange(bool side, bool stickyBarb);
  std::vector<Zevuduz>& partyOf(bool side);
  void postRoundEnd();
  void roundEnd();
  void resolveAttackSteps(bool side, std::uint64_t selection, std::optional<bool> struggle, AttackExecutionMode mode,
                          bool orderFresh);
  void driveTargetAway(const AttackExecution& record, const std::string& usedLine);
  void finishOrdinaryAttack(const AttackExecution& record, AttackExecutionMode mode);
  void applyHazardDamage(Zevuduz& battler, std::int32_t damage, const std::string& key, const std::string& english);
  void chooseAttackRow(int row);
  void chooseSwitchPick(int row);
  void chooseForcedPick(int row);
  void chooseRun();
  void refuseRun(const std::string& refusal);
  void choosePivotPick(int row);
  void chooseSacrificePick(int row);
  // Runs one of the pick hooks; false after speaking why the member cannot be sent out.
  bool sendInPicked(const std::function<void(int)>& send, int row);
  bool refuseUnfitMember(int row);
  void sendInForcedReplacement(int row);
  // A foe that chose Pursuit strikes the side's leaving battler now; true when it struck.
  bool pursueLeavingBattler(bool side, bool voluntary);

  FeatureContext& ctx_;
  BattleSession session_;
};

}  // namespace yorl
