// The pure held-item rules the battle flow and the end of a round ask.
#include "game/battle/rules/held_item_rules.h"

#include <algorithm>
#include <stdexcept>

#include "content/gen4/tables.h"

namespace yorl {

namespace {

// Answers held-item questions from plain values and the item and move tables, changing no battler.
// The end-of-round functions return a signed HP change, while lifeOrbRecoil returns its loss as a
// positive amount. The Choice rules work as a pair: choiceLockedMove gives the lock after a move,
// and applyChoiceLock turns a lock into the moves that may be picked. Kinds 1 to 3 are Choice
// items and kind 4 is the Life Orb.
constexpr std::string_view kRollingEffect = "BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO";

void checkHeldItemHp(std::int32_t hp, std::int32_t maxHp, const char* message) {
  if (maxHp <= 0 || hp < 0 || hp > maxHp) throw std::invalid_argument(message);
}

}  // namespace

bool itemHasHoldEffect(std::string_view item, std::string_view holdEffect) {
  if (item.empty()) return false;
  const gen4::ItemData* data = gen4::findItemData(item);
  return data != nullptr && data->holdEffect == holdEffect;
}

std::int32_t heldItemHpChange(std::string_view item, std::int32_t hp, std::int32_t maxHp, bool poisonType,
                              bool magicGuard) {
  checkHeldItemHp(hp, maxHp, "Invalid held-item HP");
  if (hp == 0) return 0;
  const bool sludge = itemHasHoldEffect(item, "HOLD_EFFECT_HP_RESTORE_PSN_TYPE");
  if (sludge && !poisonType) {
    if (magicGuard) return 0;
    // The loss stops at the remaining HP: with 160 maximum HP the eighth is 20, but a holder at 15
    // loses 15.
    return -std::min(hp, std::max(maxHp / 8, 1));
  }
  if (sludge || itemHasHoldEffect(item, "HOLD_EFFECT_HP_RESTORE_GRADUAL")) {
    // Healing stops at the missing HP, so a full holder gets 0.
    return std::min(std::max(maxHp / 16, 1), maxHp - hp);
  }
  return 0;
}

std::int32_t stickyBarbDamage(std::string_view item, std::int32_t hp, std::int32_t maxHp, bool magicGuard) {
  checkHeldItemHp(hp, maxHp, "Invalid held-item HP");
  if (hp == 0 || magicGuard || !itemHasHoldEffect(item, "HOLD_EFFECT_DMG_USER_CONTACT_XFR")) return 0;
  // The row exists here, because itemHasHoldEffect is false for an item without one.
  const std::int32_t divisor = gen4::findItemData(item)->holdParameter;
  if (divisor <= 0) throw std::logic_error("Invalid Sticky Barb divisor");
  return -std::min(std::max(maxHp / divisor, 1), hp);
}

bool stickyBarbTransfers(const StickyBarbContact& contact) {
  return itemHasHoldEffect(contact.defenderItem, "HOLD_EFFECT_DMG_USER_CONTACT_XFR") && contact.attackerStands &&
         !contact.attackerHoldsItem && !contact.attackerItemUsedUp && contact.damagingHit && contact.contact &&
         !contact.itemRemovingMove;
}

bool isInMultiTurnLock(const Zevuduz& battler) {
  if (!battler.chargingMove.empty() || battler.bideTurns > 0 || battler.rampageTurns > 0 || battler.uproarTurns > 0) {
    return true;
  }
  const gen4::MoveData* rolling = gen4::findMoveData(battler.rollingMove);
  // The rolling move's name alone does not lock; the streak must have at least one hit.
  return rolling != nullptr && rolling->effect == kRollingEffect && battler.consecutiveHits > 0;
}

bool isChoiceItemKind(std::int32_t kind) { return kind >= 1 && kind <= 3; }

ChoiceLockResult applyChoiceLock(std::int32_t kind, std::int32_t lockedMove, const std::vector<MoveOption>& options) {
  if (lockedMove < 0) throw std::invalid_argument("negative locked move");
  for (const MoveOption& option : options) {
    if (option.move < 0 || option.pp < 0) throw std::invalid_argument("invalid choice move");
  }
  const bool present = lockedMove != 0 && std::any_of(options.begin(), options.end(), [&](const MoveOption& option) {
                         return option.move == lockedMove;
                       });
  ChoiceLockResult result;
  // Releasing a stale lock before the loop lets the other moves become usable again. Without a
  // Choice item the lock is passed through but binds nothing.
  result.lockedMove = isChoiceItemKind(kind) && !present ? 0 : lockedMove;
  for (const MoveOption& option : options) {
    const bool bound = isChoiceItemKind(kind) && result.lockedMove != 0;
    // The lock does not override PP: if the locked move has 0 PP, the others stay barred and
    // noneUsable remains true.
    const bool usable =
        option.move != 0 && option.pp > 0 && option.allowed && (!bound || option.move == result.lockedMove);
    result.usable.push_back(usable);
    if (usable) result.noneUsable = false;
  }
  return result;
}

std::int32_t choiceLockedMove(std::int32_t kind, std::int32_t currentLock, std::int32_t usedMove, bool counted,
                              bool keep, bool reset) {
  // The order matters: a reset clears the lock even for a move that was not counted, and an
  // uncounted move leaves the lock alone even without a Choice item.
  if (reset) return 0;
  if (!counted) return currentLock;
  if (!isChoiceItemKind(kind)) return 0;
  return keep ? currentLock : usedMove;
}

bool lifeOrbApplies(std::int32_t kind, bool flag) { return kind == 4 && flag; }

std::int32_t lifeOrbRecoil(std::int32_t kind, const LifeOrbHit& hit) {
  checkHeldItemHp(hit.hp, hit.maxHp, "invalid held-item HP");
  if (kind != 4 || hit.hp == 0 || !hit.damagingMove || !hit.hitTarget || hit.magicGuard) return 0;
  return std::max(hit.maxHp / 10, 1);
}

}  // namespace yorl
