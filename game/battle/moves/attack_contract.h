// The move engine's contract with the battle flow: arguments, the eight callbacks and the records it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "game/battle/flow/battle_messages.h"

namespace yorl {

class Database;
class Random;
struct BattleState;

enum class AttackExecutionMode : std::int32_t {
  // The move the side chose for this round.
  Normal = 0,
  // Pursuit striking the foe that is being switched out, before the switch.
  PursuitIntercept = 1,
};

namespace gen4 {
// 0 no switch, 1 Baton Pass (the user's side needs a reserve), 2 U-turn (and the foe's side a battler able to fight).
enum class AttackSwitchKind : std::int32_t { None = 0, BatonPass = 1, UTurn = 2 };
}  // namespace gen4

enum class PartyCureKind : std::int32_t { HealBell = 0, Aromatherapy = 1 };

// The sides of one attack; a side is true for the player's.
struct AttackExecutionContext {
  bool userSide = true;
  bool targetSide = false;
  bool choiceLockSide = true;

  bool operator==(const AttackExecutionContext&) const = default;
};

struct AttackMoveChange {
  // 0 the user used `from` as a called move, 1 `from` turned into `to`.
  std::uint8_t kind = 0;
  std::string from;
  std::string to;

  bool operator==(const AttackMoveChange&) const = default;
};

// The outcome of one step: one hit, or the whole of a move that does not hit.
struct AttackResult {
  std::int32_t moveType = 0;
  bool failed = false;
  // 0 nothing was hit, 1 the target itself, 2 its substitute.
  std::int32_t hitKind = 0;
  std::int32_t hpLost = 0;
  bool thawsTarget = false;
  bool forcedSwitch = false;
  gen4::AttackSwitchKind switchKind = gen4::AttackSwitchKind::None;
  std::int32_t rageDamage = 0;
  // Bit 1 the player's side, bit 2 the opponent's: whose ability changed or who transformed.
  std::int32_t abilityEntrySides = 0;
  bool oneHitKo = false;
  bool noEffectivenessText = false;
  bool explosion = false;
  bool memento = false;
  // 0, or 3 Healing Wish, 4 Lunar Dance.
  std::int32_t healingSacrifice = 0;
  std::int32_t crashDamage = 0;
  bool dealtDamage = false;
  std::int32_t battleEnd = 0;
  bool announced = false;
  bool multiTurnStep = false;
  bool noMoveCue = false;
  std::int32_t damage = 0;
  bool landed = true;
  bool critical = false;
  double effectiveness = 1.0;
  // 0 none, 1 poison, 2 burn, 3 paralysis, 4 sleep, 5 freeze.
  std::int32_t inflictedStatus = 0;
  BattleMessages messages;
  std::string move;
  // Filled on the first result only.
  std::vector<AttackMoveChange> moveChanges;
  BattleMessages preMessages;
  std::string damageItem;
};

struct AttackExecution {
  std::string executedMove;
  std::vector<AttackResult> results;
  std::int32_t hitCount = 1;
  bool destinyBondTriggered = false;
  bool grudgeTriggered = false;
  std::string grudgeMove;
  bool userSide = true;
  bool targetSide = false;
};

// The battle flow's side of an attack. The engine skips an empty member; an empty switchPossible answers false.
struct AttackExecutionCallbacks {
  std::function<void(const AttackExecutionContext&)> reportContext;
  std::function<bool(gen4::AttackSwitchKind)> switchPossible;
  std::function<bool()> hasReserve;
  std::function<void()> updateChoiceLock;
  std::function<void()> refreshSnapshot;
  std::function<void(const AttackResult&)> narrateResult;
  std::function<BattleMessages(PartyCureKind)> cureParty;
  std::function<std::span<const Zevuduz>()> party;
};

// The engine's own ends of an attack, before any hit.
enum class EarlyAttackEnd : std::int32_t {
  SelectionBlock = 0,
  NoPp = 1,
  NoTarget = 2,
  NoCallableMove = 3,
  SleepOnly = 4,
  CalledMoveNoTarget = 5,
};

// Carries out one attack of `attacker` against `defender`.
AttackExecution executeAttack(const Database& database, Zevuduz& attacker, Zevuduz& defender, std::uint64_t moveSlot,
                              Random& random, BattleState& battle, bool side, const AttackExecutionCallbacks& callbacks,
                              std::optional<bool> struggle, AttackExecutionMode mode);

// std::invalid_argument "Invalid attack execution mode" for a mode outside the two known.
void checkAttackExecutionMode(AttackExecutionMode mode);
// Side number of per-side records: 0 the player's side, 1 the opponent's.
std::size_t attackSideNumber(bool side);
// The context before Magic Coat or Snatch: the acting side uses the move, locks its choice and aims at the foe.
AttackExecutionContext initialAttackContext(bool side);
// The result every early end starts from, with the move, flags and message the end calls for. `move` is the
// selected move, or the called move for CalledMoveNoTarget; `blocker` names the move that blocks the
// selection (Disable, Taunt or Imprison) and is read only for SelectionBlock.
AttackResult earlyAttackResult(EarlyAttackEnd end, std::string move, const LocalizedText& blocker = {});

// The callbacks as the engine calls them: an empty member does nothing and answers the neutral value.
void reportAttackContext(const AttackExecutionCallbacks& callbacks, const AttackExecutionContext& context);
bool attackSwitchPossible(const AttackExecutionCallbacks& callbacks, gen4::AttackSwitchKind kind);
bool attackHasReserve(const AttackExecutionCallbacks& callbacks);
void attackUpdateChoiceLock(const AttackExecutionCallbacks& callbacks);
void attackRefreshSnapshot(const AttackExecutionCallbacks& callbacks);
BattleMessages attackCureParty(const AttackExecutionCallbacks& callbacks, PartyCureKind kind);
std::span<const Zevuduz> attackParty(const AttackExecutionCallbacks& callbacks);
// Appends the result to the execution, then narrates it at once.
void appendAttackResult(AttackExecution& execution, AttackResult result, const AttackExecutionCallbacks& callbacks);

}  // namespace yorl
