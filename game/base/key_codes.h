// The keys as the window's key handler hands them on, independent of the toolkit's key codes, and the modifier bits.
#pragma once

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
// The numeric keypad's keys with NumLock off: each acts as the main key of its name (key_table.cpp), and has a code of
// its own so that a walk can press it as the player's keypad sends it.
inline constexpr int kNumpadHome = 0x1000A;
inline constexpr int kNumpadEnd = 0x1000B;
inline constexpr int kNumpadLeft = 0x1000C;
inline constexpr int kNumpadUp = 0x1000D;
inline constexpr int kNumpadRight = 0x1000E;
inline constexpr int kNumpadDown = 0x1000F;
inline constexpr int kNumpadPageUp = 0x10020;
inline constexpr int kNumpadPageDown = 0x10021;
// F1 to F12 are kF1 + 0 to 11.
inline constexpr int kF1 = 0x10010;
constexpr int f(int n) { return kF1 + n - 1; }
}  // namespace key

}  // namespace yorl
