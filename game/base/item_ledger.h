// The per-battle record of held items: which party slots lost their item for good and what each side ate last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class ItemLedger {
 public:
  bool initialized() const { return initialized_; }
  // Sizes both sides' removed bits (all clear) and empties the consumed items; "Item ledger already initialized"
  // when called twice in one battle.
  void initialize(std::uint64_t playerPartySize, std::uint64_t opposingPartySize);
  // Binds a battler to its side and party slot: its battle item is empty when the slot lost its item, else a copy
  // of its held item. Returns the item now in force.
  std::string_view bindActiveItem(Zevuduz& battler, std::uint32_t side, std::uint64_t slot);
  // The battler must be fully bound to a slot the ledger knows.
  void checkBinding(const Zevuduz& battler) const;
  // checkBinding, and the binding must name this side and slot.
  void checkActiveSlot(const Zevuduz& battler, std::uint32_t side, std::uint64_t slot) const;
  bool removed(std::uint32_t side, std::uint64_t slot) const;
  void markRemoved(std::uint32_t side, std::uint64_t slot);
  const std::string& lastConsumed(std::uint32_t side) const;
  void setLastConsumed(std::uint32_t side, std::string item);

 private:
  bool initialized_ = false;
  std::vector<std::vector<bool>> removed_{{}, {}};
  std::vector<std::string> lastConsumed_{{}, {}};
};

// The side when below 2, else "Invalid item side".
std::uint32_t checkItemSide(std::uint32_t side);

}  // namespace yorl
