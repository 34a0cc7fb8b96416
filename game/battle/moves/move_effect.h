// One hit of one move: the effect dispatcher and the helpers its programs share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "content/content_records.h"
#include "game/battle/moves/attack_contract.h"
#include "game/battle/moves/beat_up_pay_day.h"
#include "game/battle/moves/move_state.h"

namespace yorl {

// What the hits of one attack share.
struct AttackStepContext {
  // The PP left on the move that started the attack.
  std::optional<std::int32_t> remainingCallerPp;
  // Set while the executed move is Bide.
  std::optional<BideStep> bide;
  // The party member striking this Beat Up hit, with its battle name.
  std::optional<BeatUpStriker> beatUpHitter;
  LocalizedText beatUpHitterName;
};

// The held-item Focus rule: the damage after Endure, a Focus Sash or a Focus Band.
struct FocusItemOutcome {
  std::int32_t damage = 0;
  bool consume = false;
  // 0 not endured, 1 Endure, 2 Focus Band, 3 Focus Sash.
  std::int32_t endured = 0;
  bool operator==(const FocusItemOutcome&) const = default;
};

// `itemKind` as effectiveHeldItemKind answers it (5 Focus Sash, 6 Focus Band); the focus cell carries a
// successful Focus Band or Sash across the hits of one attack.
FocusItemOutcome focusItemOutcome(std::int32_t itemKind, std::int32_t hp, std::int32_t maxHp, std::int32_t damage,
                                  bool enduring, bool active, Random& random, std::int32_t& focusCell);
// The highest draw of 0..65535 at which Protect or Endure still succeeds after `streak` successes in a row.
std::int32_t protectThreshold(std::int32_t streak);
// The name a battler is spoken by in battle messages: its nickname, else its species name.
LocalizedText battlerName(const Zevuduz& battler);
// The damage record a counter-attack answers: Metal Burst the last hit (x3/2), Counter the last physical hit and
// Mirror Coat the last special hit (x2). Empty for any other move.
struct CounterRecord {
  std::int32_t amount = 0;
  std::optional<std::int32_t> source;
  bool metalBurst = false;
};
std::optional<CounterRecord> counterRecord(const Zevuduz& user, std::string_view effect, std::string_view effectWord);
// Half a maximum HP, at least 1; std::invalid_argument "Invalid maximum HP" below 1.
std::int32_t halfMaxHp(std::int32_t maxHp);

// Carries out one hit of `move` (a copy the dispatcher may change) and returns its result. `battle` may be
// absent; `targetSide` is the target's side number (the user's is the other).
AttackResult applyMoveEffect(const Database& database, Zevuduz& user, Zevuduz& target, Move move, Random& random,
                             BattleState* battle, std::size_t targetSide, bool isStruggle, std::int32_t hitPhase,
                             std::int32_t& focusCell, AttackStepContext* stepContext,
                             const AttackExecutionCallbacks& callbacks, std::array<std::int32_t, 2>& damageByCategory,
                             AttackExecutionMode mode);

}  // namespace yorl
