// What the items group offers the other feature groups: the money and Bag rules of the shops (the room left in the
// Bag for an item, the prices and balances), and the room the Bag has for an item now.
#pragma once

#include <cstdint>
#include <string>

#include "game/items/commerce.h"

namespace yorl {

class BagCapacity {
 public:
  virtual ~BagCapacity() = default;
  // How many more of the item the Bag can take now.
  virtual std::int32_t bagRoomFor(const std::string& item) const = 0;
};

}  // namespace yorl
