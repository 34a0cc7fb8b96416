// What the battle offers the other feature groups: the battle record and the value types they pass around (from the
// core's own headers in game/base/), and the interfaces and the battle event they find through the feature list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/battle_sides.h"
#include "game/base/battle_state.h"
#include "game/base/state.h"
#include "game/links/growth_event.h"

namespace yorl {

namespace gen4 {
struct BattleMoveSelection;
}  // namespace gen4

// What the battle flow keeps beside the battle record: reached by the core and by groups that end a battle early.
struct BattleSession {
  // The opponent's action of the round is committed; a closed battle leaves none.
  bool committedOpponentAction = false;
  std::string afterBattleText;
  // The state before a practice battle, present until that battle closes; closing it puts this state back.
  std::optional<State> practiceSavedState;
};

// Told of every battle that ends with results (a practice battle has none), once its record is closed and before the
// results are spoken.
class BattleEndedListener {
 public:
  virtual ~BattleEndedListener() = default;
  virtual void battleEnded(bool won) = 0;
};

// What an item used in a battle hands over to the battle flow. The opponent's round follows a use only when its
// action was committed for it.
class ItemBattleRounds {
 public:
  virtual ~ItemBattleRounds() = default;
  // Commits the opponent's action for a round in which only the opponent acts.
  virtual void beginEnemyOnlyRound() = 0;
  // Plays that round with the committed action.
  virtual void runEnemyOnlyRound() = 0;
  // Throws a ball from the Bag at the opponent; `contestRunning` while the catching contest is in progress.
  virtual void throwBallFromBag(const std::string& ball, bool contestRunning) = 0;
  // Ends a wild battle without a decision, as an escape item does.
  virtual void escapeWithItem() = 0;
};

// The rest some trainers grant the player who beat them, when the battle ends and when talked to again.
class BeatenTrainerRests {
 public:
  virtual ~BeatenTrainerRests() = default;
  // When the trainer lets the winner rest: rests the team where it stands and says so; true when it did.
  virtual bool restGrantedBy(const std::string& trainerId) = 0;
};

// What other groups ask of the battle that runs.
class RunningBattleFacts {
 public:
  virtual ~RunningBattleFacts() = default;
  // The kind of the running battle's record (2 a practice battle, as the tower's are); nothing while none runs.
  virtual std::optional<std::int32_t> runningBattleKind() const = 0;
  // The trainer of the running battle; empty while none runs or for a wild one.
  virtual std::string runningBattleTrainer() const = 0;
  // True from the start of a practice battle until it closes and the state before it is put back.
  virtual bool practiceStateKept() const = 0;
};

// Whether the battler is bound to its action this turn: a two-turn move, a rolling lock-in, a recharge, a rampage,
// an uproar or Bide (the battle group's rule, which a Link Battle's engine keeps too).
bool mustContinueMove(const Zevuduz& battler);

// The menus of a battle's turn for a battle the battle group does not run itself (a Link Battle's session runs its
// own engine): the main menu, the move list and the switch list of a battler, each under the given menu id.
class BattleTurnMenus {
 public:
  virtual ~BattleTurnMenus() = default;
  virtual void battleMainMenu(const Zevuduz& battler, bool forfeit, const std::string& id) = 0;
  // `selection`: the moves that may be chosen (every move without one); `memory`: the focus to restore.
  virtual void attackMenu(const Zevuduz& battler, bool inBattle, const std::string& id,
                          const gen4::BattleMoveSelection* selection, const MenuSelectionMemory* memory) = 0;
  virtual void switchMenu(const std::vector<Zevuduz>& party, int activeIndex, const std::string& id, bool forced) = 0;
};

// What the battle flow keeps beside the battle record, for the groups that start or end a practice battle.
class BattleSessions {
 public:
  virtual ~BattleSessions() = default;
  virtual BattleSession& battleSession() = 0;
};

// The battle's rules as other groups ask them of a battler: the Bag's battle items, Rare Candy and the move menu's
// help. Each answers for the running battle's record where it reads one.
class BattleRuleAnswers {
 public:
  virtual ~BattleRuleAnswers() = default;
  // Whether only Struggle is left to the battler against the foe in the running battle.
  virtual bool mustStruggle(const Zevuduz& battler, const Zevuduz& foe) const = 0;
  // Why the move in `slot` cannot be chosen against the foe now, in the game's language; empty when it can.
  virtual std::string moveRestriction(const Zevuduz& battler, std::uint64_t slot, const Zevuduz& foe) const = 0;
  // Whether Embargo keeps an item of the category from the battler (`onActiveBattler`: used in battle on it).
  virtual bool itemBlockedByEmbargo(const Zevuduz& battler, bool onActiveBattler, std::string_view category) const = 0;
  // The battler's stage of the stat (an index into its stages) after an item raises it by one; nothing when the
  // stage is at its limit or the raise is blocked.
  virtual std::optional<std::int32_t> itemStageRaise(const Zevuduz& battler, std::int32_t stat) const = 0;
  // Applies experience with its levels, HP, friendship and the moves of each level passed, in the order they happened.
  virtual std::vector<GrowthEvent> awardExperience(Zevuduz& zevuduz, std::int64_t amount, const std::string& place,
                                                   std::int32_t hour, bool checkEvolution,
                                                   std::span<const Zevuduz> party) const = 0;
};

// The steps of a battle that a Link Battle's own engine drives on its private game, one at a time in its own order;
// the battle group plays each by its rules. A side is true for the player's (side a), false for the opponent's.
class LinkBattleSteps {
 public:
  virtual ~LinkBattleSteps() = default;
  // From now on a round plays to its end in one call and its errors reach the caller.
  virtual void markLinkBattle() = 0;
  // Sizes the battle's item record when needed and binds the active battlers' battle-time items.
  virtual void bindActiveBattleItems() = 0;
  // Switch-in processing of the entering sides, at the battle's start or later, with or without entry hazards.
  virtual void enterBattlers(BattleSides sides, bool battleStart, bool applyHazards) = 0;
  // The side's active battler leaves the field (its status cured when asked), and the one sent in is announced.
  virtual void withdrawActiveBattler(bool side, bool cure) = 0;
  virtual void announceSwitchIn(bool side) = 0;
  // The side's fainted battler is announced unless it was; the bindings and locks fainted battlers held end.
  virtual void announceFaint(bool side) = 0;
  virtual void releaseFaintedBindings() = 0;
  // A round: its state reset, each side's committed action (kind 1 the move in `selection`, 2 a switch), the Focus
  // Punch announcements, then the round played from its committed steps.
  virtual void resetRoundState() = 0;
  virtual void commitRoundAction(bool side, std::int32_t kind, std::uint64_t selection, bool struggle) = 0;
  virtual void announceFocusPunch(bool side) = 0;
  virtual void advanceCommittedRound() = 0;
  // The member at the party slot is sent in for a pending Healing Wish or Lunar Dance, or for a pending move-caused
  // switch.
  virtual void sendInSacrificeReplacement(int slot) = 0;
  virtual void sendInAttackSwitch(int slot) = 0;
  // Replacements enter on the sides (their entry hazards apply at once), and the entries left pending are settled
  // once both active battlers stand.
  virtual void queueReplacementEntry(BattleSides sides) = 0;
  virtual void settlePendingEntries() = 0;
};

// Where the line of an attack or a round that failed with an error goes; the player only hears the plain refusal.
class BattleErrorLog {
 public:
  virtual ~BattleErrorLog() = default;
  virtual void setAttackErrorLog(std::function<void(const std::string&)> log) = 0;
};

}  // namespace yorl
