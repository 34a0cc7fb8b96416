// Effects that act later: future hits, Perish Song, healing sacrifices, and Uproar.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "content/zevuduz.h"
#include "game/base/battle_records.h"

namespace yorl {

// 0 none, 1 a hit in three turns, 2 Perish Song, 3 Healing Wish, 4 Lunar Dance.
using DelayedEffectKind = std::int32_t;

struct FutureHit {
  std::int32_t moveNumber = 0;
  std::int32_t side = 0;
  std::int32_t amount = 0;

  bool operator==(const FutureHit&) const = default;
};

struct PerishCount {
  // The count reported this round.
  std::int32_t count = 0;
  bool faints = false;

  bool operator==(const PerishCount&) const = default;
};

struct HealingSacrificeEffect {
  // 0 the receiver stands; for a fainted receiver 1 another can still battle, 2 none can.
  std::int32_t outcome = 0;
  bool heals = false;
  bool restoresPp = false;
  std::int32_t hpRestored = 0;

  bool operator==(const HealingSacrificeEffect&) const = default;
};

// Uproar flags per side: index 0 the player's side, 1 the opponent's.
using UproarFlags = std::array<bool, 2>;

DelayedEffectKind delayedEffectKind(std::string_view effect);
// True when the hit was queued; false when one is already pending for that side.
bool scheduleFutureHit(FutureHitQueue& queue, std::int32_t moveNumber, std::int32_t userSide, std::int32_t amount);
// Mode 0 counts down and hands out the hit that falls due, 2 counts down and drops it, 1 waits.
std::optional<FutureHit> advanceFutureHit(FutureHitQueue& queue, std::int32_t mode);
// 0 started, 1 already counting, 2 fainted, 3 kept off by Soundproof.
std::int32_t startPerishSong(Zevuduz& battler, bool standing, bool soundproofBlocks);
std::optional<PerishCount> perishCountdown(Zevuduz& battler, std::int32_t mode);
// 0 go ahead, 1 the user has fainted, 2 Heal Block, 3 nobody to receive the healing.
std::int32_t healingSacrificeCheck(std::int32_t kind, bool userStanding, bool healBlocked, bool receiverAvailable);
HealingSacrificeEffect healingSacrificeEffect(std::int32_t kind, std::int32_t hp, std::int32_t maxHp, bool healBlocked,
                                              bool anotherCanBattle);
bool uproarPreventsSleep(std::int32_t ability, const UproarFlags& flags);
std::int32_t endUproar(Zevuduz& battler, UproarFlags& flags, std::int32_t side);

}  // namespace yorl
