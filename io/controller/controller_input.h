// The game controller: one pad found in the slots or among the DualSense gamepads, polled each tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/game_controller.h"

namespace yorl {

// Button bits of the controller state (the XInput layout).
namespace controller_button {
inline constexpr std::uint32_t kDpadUp = 0x0001;
inline constexpr std::uint32_t kDpadDown = 0x0002;
inline constexpr std::uint32_t kDpadLeft = 0x0004;
inline constexpr std::uint32_t kDpadRight = 0x0008;
inline constexpr std::uint32_t kStart = 0x0010;
inline constexpr std::uint32_t kBack = 0x0020;
inline constexpr std::uint32_t kLeftThumb = 0x0040;
inline constexpr std::uint32_t kRightThumb = 0x0080;
inline constexpr std::uint32_t kLeftShoulder = 0x0100;
inline constexpr std::uint32_t kRightShoulder = 0x0200;
inline constexpr std::uint32_t kA = 0x1000;
inline constexpr std::uint32_t kB = 0x2000;
inline constexpr std::uint32_t kX = 0x4000;
inline constexpr std::uint32_t kY = 0x8000;
}  // namespace controller_button

// One poll of the controller.
struct ControllerState {
  std::uint32_t deviceId = 0;  // slot + 1 for a slot pad, the gamepad's instance id otherwise
  std::uint32_t source = 0;    // 0 slot pad, 1 gamepad
  std::uint32_t buttons = 0;
  std::int32_t thumbLX = 0;  // right positive
  std::int32_t thumbLY = 0;  // up positive
  std::uint32_t leftTrigger = 0;
  std::uint32_t rightTrigger = 0;
  bool connected = false;
};

// Used on the user-interface thread only; nothing throws.
class ControllerInput {
 public:
  static constexpr std::int32_t kNoSlot = 4;
  static constexpr std::uint32_t kGeneralFailure = 31;

  // Runs the set-up over the given services; see `createControllerInput`.
  explicit ControllerInput(std::unique_ptr<platform::ControllerDevices> devices);
  // Stops the motors, closes the gamepad and shuts the gamepad library down.
  ~ControllerInput();
  ControllerInput(const ControllerInput&) = delete;
  ControllerInput& operator=(const ControllerInput&) = delete;

  ControllerState poll();
  // Low 16 bits: left (low-frequency) motor; high 16 bits: right motor. 0 when accepted, 1167
  // without a controller, 31 when the gamepad refused (its text in `lastError`).
  std::uint32_t rumble(std::uint32_t motors);
  bool hasSdlGamepad() const { return gamepad_ != 0; }
  // The answer of the slot pad service for slot 0..3 (0 when a pad is there, 1167 when none is);
  // for the diagnostics, which change nothing.
  std::uint32_t slotStatus(int slot);
  const std::string& lastError() const { return lastError_; }

 private:
  void closeGamepad();

  std::unique_ptr<platform::ControllerDevices> devices_;
  std::int32_t slot_ = kNoSlot;
  platform::GamepadHandle gamepad_ = 0;
  bool sdlReady_ = false;
  std::string lastError_;
};

// The controller layer over the system's controller services; it never fails.
std::unique_ptr<ControllerInput> createControllerInput();
std::unique_ptr<ControllerInput> createControllerInput(std::unique_ptr<platform::ControllerDevices> devices);

}  // namespace yorl
