// What the items group offers the other feature groups: the money and Bag rules of the shops (the room left in the
// Bag for an item, the prices and balances), the item effects the party's field moves share (revived HP, field
// healing, the way out of a cave), the room the Bag has for an item now, and the items a hand-in names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/commerce.h"
#include "game/items/item_rules.h"

namespace yorl {

class Database;

class BagCapacity {
 public:
  virtual ~BagCapacity() = default;
  // How many more of the item the Bag can take now.
  virtual std::int32_t bagRoomFor(const std::string& item) const = 0;
};

// The items a story hand-in names. Splits the text at every ",", keeps each field that is an item id exactly
// (nothing is trimmed), once, in the order of its first appearance.
std::vector<std::string> parseListedItems(const Database& database, std::string_view itemText);
// True for an empty text; otherwise true when the bag holds more than 0 of a listed item.
bool holdsAnyListedItem(const Database& database, const std::map<std::string, std::int32_t>& bag,
                        std::string_view itemText);

}  // namespace yorl
