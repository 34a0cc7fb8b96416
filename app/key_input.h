// Keys as the main window's key handler sees them, independent of the toolkit's key codes.
#pragma once

#include <cstdint>
#include <vector>

namespace yorl {

// Modifier bits.
inline constexpr int kModifierCtrl = 1;
inline constexpr int kModifierShift = 2;
inline constexpr int kModifierAlt = 4;
inline constexpr int kModifierMeta = 8;

// Key codes: letters as their upper-case ASCII code and digits as ASCII; the named keys below.
namespace key {
inline constexpr int kBack = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kDelete = 127;
inline constexpr int kNumpadEnter = 0x10001;
inline constexpr int kHome = 0x10002;
inline constexpr int kEnd = 0x10003;
inline constexpr int kLeft = 0x10004;
inline constexpr int kUp = 0x10005;
inline constexpr int kRight = 0x10006;
inline constexpr int kDown = 0x10007;
inline constexpr int kPageUp = 0x10008;
inline constexpr int kPageDown = 0x10009;
// F1 to F12 are kF1 + 0 to 11.
inline constexpr int kF1 = 0x10010;
constexpr int f(int n) { return kF1 + n - 1; }
}  // namespace key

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
