// Turning controller polls into input actions: press edges, held directions, triggers, double presses.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/controller/controller_input.h"

namespace yorl {

// Tells a single press from a quick double press of one button.
struct DoublePressDetector {
  std::int32_t singleAction = 0;
  std::int32_t doubleAction = 0;
  // 0: a single press is reported once the double-press window has passed;
  // 1: a single press is reported at once (a quick second press still reports doubleAction).
  std::int32_t mode = 0;
  std::uint64_t pressTime = 0;
  bool waiting = false;
  std::uint64_t releaseTime = 0;
  bool released = false;
  bool lastPressed = false;
  bool blocked = false;

  std::optional<std::int32_t> update(bool pressed, std::uint64_t now);
  // Closes the window; a button held now is ignored until it is seen released.
  void reset(bool pressedNow);
};

struct ControllerButtonState {
  DoublePressDetector rightStickPress;
  DoublePressDetector leftShoulder;
  DoublePressDetector rightShoulder;
  std::uint32_t previousButtons = 0;
  std::int32_t lastDirection = 0;  // 0 none, 1 up, 2 down, 3 left, 4 right
  std::uint64_t nextRepeat = 0;
  bool leftTriggerHeld = false;
  bool rightTriggerHeld = false;
};

// The state the main window starts with: right stick press Save / QuickSave (mode 0), left
// shoulder Party / 66 (mode 1), right shoulder Bag / 65 (mode 1).
ControllerButtonState defaultControllerButtonState();

// The input action values (of the game's action table) produced by one poll, in order.
// `leftRightSingle` makes left and right fire once per push instead of repeating.
std::vector<std::int32_t> mapControllerButtons(ControllerButtonState& state, const ControllerState& controller,
                                               std::uint64_t now, bool leftRightSingle);

}  // namespace yorl
