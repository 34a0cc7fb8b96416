// The twelve Bag groups, their order and titles, the order of items inside a list, and the small item tests that
// the Bag, the shops and item use share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/localized_text.h"

namespace yorl {

class Database;
struct Item;
class Zevuduz;

namespace scriptPackages {
class PackageRegistry;
}

// The Bag group of an item: "key" for tools and items a package handles, then by category. Never fails.
std::string itemGroupOfCategory(const scriptPackages::PackageRegistry& registry, const Item& item);
// The spoken title of one of the twelve groups; std::invalid_argument "Unknown inventory category" otherwise.
LocalizedText inventoryGroupTitle(const std::string& group);
// True when group a comes before group b in the Bag's fixed group order; unknown words come last.
bool inventoryGroupBefore(const std::string& a, const std::string& b);
// Machines sort by their item number, numbered berries by theirs, everything else by 100000.
std::int32_t itemSortKey(const Item& item);
// The order of two item ids in a Bag or shop list: group, then sort key, then id.
// std::out_of_range "map::at:  key not found" for an id the database lacks.
bool bagItemBefore(const Database& database, const scriptPackages::PackageRegistry& registry, const std::string& a,
                   const std::string& b);
// Categories that cannot be used while a battle runs.
bool itemNeedsRest(std::string_view category);
// Whether the Bag offers "Give to hold" beside "Use now": a holdable item of the item table that is not itself a
// held item.
bool offersGiveToHold(const std::string& item, std::string_view category);
// Whether the Zevuduz can learn the machine now: not an Egg, a numbered TM or HM whose record teaches the table's
// move, a compatible species and a move it does not know yet.
bool canLearnMachine(const Zevuduz& zevuduz, const Item& item);

}  // namespace yorl
