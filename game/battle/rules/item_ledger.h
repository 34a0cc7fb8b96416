// The per-battle record of held items: which party slots lost their item for good and what each side ate last.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"
#include "game/base/item_ledger.h"

namespace yorl {

bool isBattleItemConsumed(const Zevuduz& battler, const ItemLedger* ledger);
// With a ledger the battle item changes; without one the held item (and a battle item that is present).
void replaceBattleItem(Zevuduz& battler, const std::string& item, ItemLedger* ledger);
// The battler uses up its item; its side remembers it for Recycle.
void consumeBattleItem(Zevuduz& battler, ItemLedger* ledger);
// The battler loses its item for the rest of the battle; false when it held nothing.
bool removeBattleItem(Zevuduz& battler, ItemLedger& ledger);
// Gives back the item its side consumed last; false while it holds one or nothing was consumed.
bool recycleBattleItem(Zevuduz& battler, ItemLedger& ledger);

}  // namespace yorl
