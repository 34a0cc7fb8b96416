// Held-item rules of a battle: hold effects, Leftovers and Black Sludge, Sticky Barb, the Choice lock and Life Orb.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

// Whether the item's table entry has exactly this hold effect; an unknown or empty item has none.
bool itemHasHoldEffect(std::string_view item, std::string_view holdEffect);
// Leftovers and Black Sludge at the end of a round: the HP change (negative for a holder Black Sludge hurts).
std::int32_t heldItemHpChange(std::string_view item, std::int32_t hp, std::int32_t maxHp, bool poisonType,
                              bool magicGuard);
// Sticky Barb's bite at the end of a round: 0 or negative.
std::int32_t stickyBarbDamage(std::string_view item, std::int32_t hp, std::int32_t maxHp, bool magicGuard);

struct StickyBarbContact {
  std::string_view defenderItem;
  bool attackerStands = false;
  bool attackerHoldsItem = false;
  bool attackerItemUsedUp = false;
  bool damagingHit = false;
  bool contact = false;
  bool itemRemovingMove = false;
};
// Whether the defender's Sticky Barb latches on to the attacker.
bool stickyBarbTransfers(const StickyBarbContact& contact);

// A charge, Bide, a rampage, an uproar or a rolling streak holds the battler to its move.
bool isInMultiTurnLock(const Zevuduz& battler);

// One learned move as the Choice rule sees it.
struct MoveOption {
  std::int32_t move = 0;
  std::int32_t pp = 0;
  bool allowed = true;
};

struct ChoiceLockResult {
  std::int32_t lockedMove = 0;
  std::vector<bool> usable;
  bool noneUsable = true;
};

bool isChoiceItemKind(std::int32_t kind);
// The usable bits of the options under the held item's kind; a lock on a move no longer known is released.
ChoiceLockResult applyChoiceLock(std::int32_t kind, std::int32_t lockedMove, const std::vector<MoveOption>& options);
// The lock after a move: a Choice item holds the battler to the move it used (kept for Struggle).
std::int32_t choiceLockedMove(std::int32_t kind, std::int32_t currentLock, std::int32_t usedMove, bool counted,
                              bool keep, bool reset);

struct LifeOrbHit {
  std::int32_t hp = 0;
  std::int32_t maxHp = 0;
  // The executed move is a damaging one, and it hit the target.
  bool damagingMove = false;
  bool hitTarget = false;
  bool magicGuard = false;
};
bool lifeOrbApplies(std::int32_t kind, bool flag);
// A tenth of the maximum HP, at least 1, after a damaging hit by a Life Orb holder.
std::int32_t lifeOrbRecoil(std::int32_t kind, const LifeOrbHit& hit);

}  // namespace yorl
