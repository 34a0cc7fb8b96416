// The item keys that saves written before an item was renamed still hold, read as the item's current key.
#pragma once

#include <string>

namespace yorl {

// The key the item goes by now for an item key read from a save; a key that was never renamed, the empty key
// included, comes back unchanged.
std::string currentItemKey(std::string savedKey);

}  // namespace yorl
