// A battler's short-lived move records: Bide, restrictions, Encore, Imprison, Embargo, history, Rage, Baton Pass.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "content/battle_rules.h"
#include "content/gen4/move_effect_rules.h"
#include "content/zevuduz.h"
#include "game/base/battle_records.h"

namespace yorl {

struct BideStep {
  // 0 start storing, 1 keep storing, 2 release, 3 nothing stored, 4 no target.
  std::int32_t kind = 0;
  std::int32_t turns = 0;
  std::int32_t damage = 0;

  bool operator==(const BideStep&) const = default;
};

enum class RestrictionKind : std::int32_t {
  None = 0,
  Disable = 1,
  Encore = 2,
  Taunt = 3,
  Torment = 4,
  Imprison = 5,
  Embargo = 6
};

enum class TimingRuleKind : std::int32_t {
  None = 0,
  FirstTurnOnly = 1,
  AllOtherMovesUsed = 2,
  FailsWhenHitFirst = 3,
  NeedsComingAttack = 4,
  StrikesSwitchingTarget = 5,
};

// What a side committed to for the round, as far as the move rules read it.
struct RoundAction {
  // 1 an attack.
  std::int32_t kind = 0;
  std::int32_t moveNumber = 0;
  // The database power of the chosen move.
  std::int32_t power = 0;
  bool struggle = false;
};

BideStep bideStep(std::int32_t bideTurns, std::int32_t bideDamage, bool opponentHittable);
std::int32_t addBideDamage(std::int32_t stored, std::int32_t damage);
void clearBide(Zevuduz& battler);

RestrictionKind restrictionKind(std::string_view effect);
bool isImprisonedMove(const Zevuduz* opponent, std::int32_t moveNumber);
// 0 free, 1 disabled, 2 taunted, 3 imprisoned.
std::int32_t moveSelectionBlock(const Zevuduz& battler, const Zevuduz* opponent, std::int32_t moveNumber,
                                bool hasPower);
std::optional<std::uint64_t> lastUsedMoveSlot(const Zevuduz& battler);
bool sharesMoveWith(const Zevuduz& user, const Zevuduz& target);
// The slot the battler must use under Encore; drops an Encore record that no longer fits. A stale record
// yields the slot chosen for the turn.
std::uint64_t lockedMoveSlot(Zevuduz& battler, std::uint64_t chosenSlot);
bool isItemBlockedByEmbargo(const Zevuduz& battler, bool usedInBattleOnBattler, std::string_view category);

TimingRuleKind timingRuleKind(std::string_view effect);
bool isEntryRound(std::int32_t entryRound, std::int32_t round);
bool lastResortReady(std::int32_t moveCount, std::int32_t usedCount);
void recordUsedMove(std::vector<std::int32_t>& usedMoveNumbers, std::int32_t moveNumber);
bool targetCommittedAttack(const RoundAction& targetAction, bool targetActed);
bool pursuitHitsSwitch(const RoundAction& otherAction, bool otherActed, std::int32_t userHp, bool asleepOrFrozen,
                       std::int32_t slotPp);

BatonPassState saveBatonPassState(const Zevuduz& leaving);
void restoreBatonPassState(Zevuduz& replacement, const BatonPassState& state);
void clearDestinyBond(Zevuduz& battler);
void refreshRage(Zevuduz& battler, std::int32_t committedMoveNumber);
std::int32_t rageStage(std::int32_t attackStage, bool raging, std::int32_t damage, bool standingTarget);
std::int32_t destinyBondLoss(bool destinyBond, bool attackerCausedFaint, std::int32_t attackerHp);

}  // namespace yorl
