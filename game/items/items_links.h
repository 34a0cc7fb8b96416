// What the items group offers the other feature groups: the room the Bag has for an item. Found through the
// feature list.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class BagCapacity {
 public:
  virtual ~BagCapacity() = default;
  // How many more of the item the Bag can take now.
  virtual std::int32_t bagRoomFor(const std::string& item) const = 0;
};

}  // namespace yorl
