// A key press as the main window's key handler sees it, and the keys held down as the window saw them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/base/key_codes.h"

namespace yorl {

struct KeyPress {
  int code = 0;
  // The typed character (0 when the key types none).
  char32_t character = 0;
  // A repeated event of a held key.
  bool repeat = false;
  int modifiers = 0;

  bool ctrl() const { return (modifiers & kModifierCtrl) != 0; }
  bool shift() const { return (modifiers & kModifierShift) != 0; }
  bool alt() const { return (modifiers & kModifierAlt) != 0; }
  bool meta() const { return (modifiers & kModifierMeta) != 0; }
};

// The keys that are down now, as the window saw them. The toolkit's own auto-repeat flag cannot be
// trusted (one toolkit version leaves it uninitialised, so every press looked like a held key), so
// the window decides: a key-down is a repeat only while the same key has had no key-up since its
// last key-down. Focus loss forgets every key, because the key-ups then go to another window.
class HeldKeys {
 public:
  // Records a key-down; true when the key was already down (a repeat of a held key).
  bool press(int key);
  void release(int key);
  void clear() { keys_.clear(); }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<int> keys_;
};

}  // namespace yorl
