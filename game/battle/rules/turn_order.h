// Who acts first, Quick Claw, Spite, Destiny Bond and Grudge, Magic Coat and Snatch redirection, attention.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "game/base/battle_records.h"

namespace yorl {

class Database;
class Random;
struct BattleState;
struct Move;

struct BattleOrderInput {
  std::int32_t speedA = 0;
  std::int32_t speedB = 0;
  std::int32_t priorityA = 0;
  std::int32_t priorityB = 0;
  bool aliveA = true;
  bool aliveB = true;
  bool quickClawA = false;
  bool quickClawB = false;
  bool priorityDownA = false;
  bool priorityDownB = false;
  bool stallA = false;
  bool stallB = false;
  bool trickRoom = false;
  // 1: the priorities are not compared.
  std::uint32_t ignorePriority = 0;
};

struct LastMoveSlot {
  std::uint64_t slot = 0;
  std::int32_t pp = 0;
  std::int32_t remaining = 0;
  std::int32_t loss = 0;

  bool operator==(const LastMoveSlot&) const = default;
};

// The attacker's chosen slot for this round.
struct SelectedSlot {
  std::uint64_t slot = 0;
  bool set = false;
  bool struggle = false;
};

struct DestinyBondGrudgeOutcome {
  bool destinyBondTriggered = false;
  bool grudgeTriggered = false;
  std::optional<std::uint64_t> grudgeSlot{};
  std::string grudgeMove;
};

struct RedirectionInput {
  std::uint32_t user = 0;
  std::uint32_t target = 1;
  bool hasTarget = true;
  // Two flags per battler in battler order: Magic Coat ready, Snatch ready.
  std::vector<bool> readyFlags;
  std::uint32_t battlerCount = 2;
  // Fastest first, each battler once.
  std::vector<std::uint32_t> speedOrder;
  bool reflectable = false;
  bool snatchable = false;
  bool blockA = false;
  bool blockB = false;
  bool alreadyRedirected = false;
  bool acupressure = false;
  std::optional<std::uint32_t> attention{};
};

struct RedirectionOutcome {
  // 0 none, 1 reflected by Magic Coat, 2 snatched.
  std::int32_t kind = 0;
  std::uint32_t user = 0;
  std::uint32_t target = 0;
  bool hasTarget = false;
  std::optional<std::uint32_t> redirector{};
  bool countsAsUsed = false;
  bool redirected = false;
  std::optional<std::uint32_t> pressurePayer{};
  std::optional<std::uint32_t> pressureTested{};
  std::optional<std::uint32_t> choiceLockSide{};

  bool operator==(const RedirectionOutcome&) const = default;
};

// Who acts first in a round, and whose Quick Claw took effect and is to be told.
struct TurnOrder {
  bool firstMovesFirst = true;
  bool firstQuickClaw = false;
  bool secondQuickClaw = false;
};

struct TurnOrderFlags {
  bool firstTailwind = false;
  bool secondTailwind = false;
  bool trickRoom = false;
};

bool orderItemActivates(std::uint16_t roll, std::int32_t percentage);
// Mode 0 a committed round (priorities count), 1 a speed-only refresh; `orderWords` are the two battlers'
// words. A tie draws 0..1 once: 0 puts the first battler first.
TurnOrder compareTurnOrder(const Database& database, const Zevuduz& first, const Zevuduz& second,
                           std::int32_t firstPriority, std::int32_t secondPriority, Random& random,
                           const std::uint16_t* orderWords, std::int32_t mode, const std::string& weatherName,
                           TurnOrderFlags flags);
// The hit chance in percent (may exceed 100). `sureHitRules` adds No Guard and the weather's sure hits;
// `field` (null outside a battle) gives Gravity and fog.
std::int32_t moveAccuracy(const Move& move, const Zevuduz& user, const Zevuduz& target, const std::string& weatherName,
                          bool sureHitRules, const BattleState* field);
// 0 A acts first, 1 B acts first, 2 a speed tie the caller breaks with a draw.
std::int32_t compareBattleOrder(const BattleOrderInput& input);
std::optional<LastMoveSlot> grudgeSlotOfLastMove(const std::vector<ZevuduzMove>& moves, const std::string& lastMove);
void clearGrudge(Zevuduz& battler);
DestinyBondGrudgeOutcome destinyBondAndGrudge(Zevuduz& attacker, const Zevuduz& target, bool knockedOut,
                                              const SelectedSlot& selected);
bool magicCoatSnatchPossible(std::uint32_t waitingBattlers);
RedirectionOutcome redirectMove(const RedirectionInput& input);
std::int32_t selectedSlotPp(std::int32_t pp, bool takePoint);
void setAttention(AttentionRecord& record, std::uint32_t slot);
std::optional<std::uint32_t> attentionTarget(const AttentionRecord& record, bool defenderStanding);
void clearAttention(AttentionRecord& record);

}  // namespace yorl
