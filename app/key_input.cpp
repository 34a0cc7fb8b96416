// The set of keys held down, which tells a repeated key-down from a new press.
#include "app/key_input.h"

#include <algorithm>

namespace yorl {

bool HeldKeys::press(int key) {
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return true;
  keys_.push_back(key);
  return false;
}

void HeldKeys::release(int key) { std::erase(keys_, key); }

}  // namespace yorl
