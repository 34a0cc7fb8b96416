// The Zevuduz and states the scenario groups of the smoke run share.
#pragma once

#include "content/zevuduz.h"
#include "game/base/state.h"

namespace yorl {
class Database;
class WindowFace;
}  // namespace yorl

namespace yorl::smoke {

// Species 143 at level 30, all individual values 15, full hit points and one move, "growl" with 40 PP, no nickname.
Zevuduz fixtureSchlafbaer(const Database& database);
// A default state whose party is that Zevuduz alone.
State oneSchlafbaerState(const Database& database);

// Installs the state in the window's game and refreshes the window.
void installSmokeState(WindowFace& frame, State state);

// Toolkit key codes of the letters and function keys the scenario groups press.
namespace letters {
inline constexpr int kE = 69;
inline constexpr int kG = 71;
inline constexpr int kK = 75;
inline constexpr int kM = 77;
inline constexpr int kN = 78;
inline constexpr int kO = 79;
inline constexpr int kR = 82;
inline constexpr int kS = 83;
inline constexpr int kT = 84;
inline constexpr int kV = 86;
inline constexpr int kF2 = 341;
inline constexpr int kF3 = 342;
inline constexpr int kF5 = 344;
}  // namespace letters

}  // namespace yorl::smoke
