// The item ledger (its record lives with the core's battle record, game/base/item_ledger.h) and the changes of a
// battler's battle-time item.
#include "game/battle/rules/item_ledger.h"

#include <stdexcept>

#include "content/battle_rules.h"

namespace yorl {

namespace {
// Tracks battle-time items apart from the held item a battler brought along. initialize sizes the
// ledger for both parties, then bindActiveItem gives the battler its item and its side and slot;
// the functions that take a ledger rely on that binding and throw without it. Removal is kept per
// party slot, while the last consumed item is kept per side. With a ledger, item changes touch
// only battleItem and leave heldItem as it was.
constexpr std::int32_t kItemLedgerUnburden = 84;
}  // namespace

std::uint32_t checkItemSide(std::uint32_t side) {
  if (side > 1) throw std::invalid_argument("Invalid item side");
  return side;
}

void ItemLedger::initialize(std::uint64_t playerPartySize, std::uint64_t opposingPartySize) {
  // A second call would wipe the removal marks, so it is refused.
  if (initialized_) throw std::logic_error("Item ledger already initialized");
  removed_ = {std::vector<bool>(playerPartySize, false), std::vector<bool>(opposingPartySize, false)};
  lastConsumed_ = {std::string(), std::string()};
  initialized_ = true;
}

std::string_view ItemLedger::bindActiveItem(Zevuduz& battler, std::uint32_t side, std::uint64_t slot) {
  checkItemSide(side);
  if (!initialized_ || slot >= removed_[side].size()) throw std::logic_error("Invalid item entry");
  // A slot marked as removed enters empty-handed although heldItem still names the item.
  battler.battleItem = removed_[side][slot] ? std::string() : battler.heldItem;
  battler.itemLedgerSide = static_cast<std::int32_t>(side);
  battler.itemLedgerSlot = static_cast<std::int32_t>(slot);
  // The Unburden mark: Unburden doubles the speed once this item is gone.
  battler.itemLost = !battler.battleItem->empty();
  return activeItemView(battler);
}

void ItemLedger::checkBinding(const Zevuduz& battler) const {
  if (!initialized_ || !battler.battleItem || !battler.itemLedgerSide || !battler.itemLedgerSlot) {
    throw std::logic_error("Missing active item identity");
  }
  // A negative side turns into a large unsigned value, which checkItemSide rejects.
  const auto side = checkItemSide(static_cast<std::uint32_t>(*battler.itemLedgerSide));
  if (*battler.itemLedgerSlot < 0 || static_cast<std::size_t>(*battler.itemLedgerSlot) >= removed_[side].size()) {
    throw std::out_of_range("Item party slot");
  }
}

void ItemLedger::checkActiveSlot(const Zevuduz& battler, std::uint32_t side, std::uint64_t slot) const {
  checkBinding(battler);
  if (static_cast<std::uint32_t>(*battler.itemLedgerSide) != side ||
      static_cast<std::uint64_t>(*battler.itemLedgerSlot) != slot) {
    throw std::logic_error("Wrong active item slot");
  }
}

bool ItemLedger::removed(std::uint32_t side, std::uint64_t slot) const {
  return removed_.at(checkItemSide(side)).at(slot);
}

void ItemLedger::markRemoved(std::uint32_t side, std::uint64_t slot) {
  removed_.at(checkItemSide(side)).at(slot) = true;
}

const std::string& ItemLedger::lastConsumed(std::uint32_t side) const { return lastConsumed_[checkItemSide(side)]; }

void ItemLedger::setLastConsumed(std::uint32_t side, std::string item) {
  lastConsumed_[checkItemSide(side)] = std::move(item);
}

bool isBattleItemConsumed(const Zevuduz& battler, const ItemLedger* ledger) {
  // Without a ledger there are no removal marks, so the answer is false.
  if (ledger == nullptr) return false;
  ledger->checkBinding(battler);
  return ledger->removed(static_cast<std::uint32_t>(*battler.itemLedgerSide),
                         static_cast<std::uint64_t>(*battler.itemLedgerSlot));
}

void replaceBattleItem(Zevuduz& battler, const std::string& item, ItemLedger* ledger) {
  // Checked before the first change, so a bad binding throws with the battler untouched.
  if (ledger != nullptr) ledger->checkBinding(battler);
  // Has to look at the old item before it is overwritten below.
  if (activeAbility(battler) == kItemLedgerUnburden && (!activeItemView(battler).empty() || !item.empty())) {
    battler.itemLost = true;
  }
  if (ledger != nullptr) {
    battler.battleItem = item;
    return;
  }
  battler.heldItem = item;
  if (battler.battleItem) battler.battleItem = item;
}

void consumeBattleItem(Zevuduz& battler, ItemLedger* ledger) {
  std::string item(activeItemView(battler));
  // Leaving early keeps the side's last consumed item from being replaced by an empty name.
  if (item.empty()) return;
  if (ledger != nullptr) {
    // The item is recorded only with a ledger; without one it is cleared and cannot be recycled.
    ledger->checkBinding(battler);
    ledger->setLastConsumed(static_cast<std::uint32_t>(*battler.itemLedgerSide), std::move(item));
  }
  replaceBattleItem(battler, std::string(), ledger);
}

bool removeBattleItem(Zevuduz& battler, ItemLedger& ledger) {
  ledger.checkBinding(battler);
  if (activeItemView(battler).empty()) return false;
  if (activeAbility(battler) == kItemLedgerUnburden) battler.itemLost = true;
  // The mark makes the loss outlast a switch, since bindActiveItem reads it on the next entry. The
  // last consumed item is not set, so Recycle cannot return a removed item.
  ledger.markRemoved(static_cast<std::uint32_t>(*battler.itemLedgerSide),
                     static_cast<std::uint64_t>(*battler.itemLedgerSlot));
  battler.battleItem = std::string();
  return true;
}

bool recycleBattleItem(Zevuduz& battler, ItemLedger& ledger) {
  ledger.checkBinding(battler);
  if (!activeItemView(battler).empty()) return false;
  const auto side = static_cast<std::uint32_t>(*battler.itemLedgerSide);
  if (ledger.lastConsumed(side).empty()) return false;
  // Copied because lastConsumed returns a reference to the entry that the next line clears.
  // Clearing it means one consumed item comes back only once.
  std::string item = ledger.lastConsumed(side);
  ledger.setLastConsumed(side, std::string());
  replaceBattleItem(battler, item, &ledger);
  return true;
}

}  // namespace yorl
