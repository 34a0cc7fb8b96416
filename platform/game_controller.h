// The game-controller services: four pad slots with motors, and a gamepad library for DualSense pads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace yorl::platform {

// One reading of a slot pad in the slot layout: buttons as the XInput bit mask, sticks with up
// positive, triggers 0..255.
struct SlotPadState {
  std::uint16_t buttons = 0;
  std::int16_t thumbLX = 0;
  std::int16_t thumbLY = 0;
  std::uint8_t leftTrigger = 0;
  std::uint8_t rightTrigger = 0;
};

enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Touchpad
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class GamepadKind { Other, DualSense };

// 0 for no gamepad; otherwise a handle returned by `openGamepad`.
using GamepadHandle = std::uintptr_t;

// The operating system's controller services, used by the controller layer on the user-interface
// thread only. The slot calls answer like XInput (0 = success, 1167 = no device in that slot);
// the gamepad calls follow the gamepad library (they fail with a text read through `error`).
class ControllerDevices {
 public:
  static constexpr std::uint32_t kSuccess = 0;
  static constexpr std::uint32_t kNotConnected = 1167;

  virtual ~ControllerDevices() = default;

  // Slots 0..3.
  virtual std::uint32_t slotState(int slot, SlotPadState& state) = 0;
  virtual std::uint32_t setSlotMotors(int slot, std::uint16_t left, std::uint16_t right) = 0;

  virtual void setHint(const std::string& name, const std::string& value) = 0;
  virtual bool initGamepads() = 0;
  // Switches the library's gamepad and joystick events off: the state is polled.
  virtual void disableGamepadEvents() = 0;
  virtual void quitGamepads() = 0;
  virtual std::string error() = 0;
  virtual void updateGamepads() = 0;
  // Instance ids of the connected gamepads, in the library's order; none when the list fails.
  virtual std::optional<std::vector<std::uint32_t>> gamepadIds() = 0;
  virtual GamepadKind gamepadKind(std::uint32_t id) = 0;
  // 0 when the gamepad cannot be opened.
  virtual GamepadHandle openGamepad(std::uint32_t id) = 0;
  virtual bool gamepadConnected(GamepadHandle pad) = 0;
  virtual std::uint32_t gamepadId(GamepadHandle pad) = 0;
  virtual bool gamepadButton(GamepadHandle pad, GamepadButton button) = 0;
  virtual std::int16_t gamepadAxis(GamepadHandle pad, GamepadAxis axis) = 0;
  virtual bool rumbleGamepad(GamepadHandle pad, std::uint16_t low, std::uint16_t high, std::uint32_t durationMs) = 0;
  virtual void closeGamepad(GamepadHandle pad) = 0;
};

// The system's controller services. On Linux both come from SDL2's game-controller API: every
// controller that is not a DualSense takes the first free of the four slots (there is no XInput
// driver to own them), and DualSense pads are offered as gamepads. Slot calls answer 1167 until
// `initGamepads` succeeded.
std::unique_ptr<ControllerDevices> systemControllerDevices();

}  // namespace yorl::platform
