// Controller layer: slot selection, the DualSense fallback, the mapping to one button layout, rumble.
#include "io/controller/controller_input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace yorl {
namespace {

using platform::ControllerDevices;
using platform::GamepadAxis;
using platform::GamepadButton;

// Length given with each gamepad rumble. The longest step in the vibration table is 400 ms, so a
// step doesn't run dry although its motor value is sent only once.
constexpr std::uint32_t kRumbleMs = 1000;

// Buttons are matched by position, so a gamepad yields the same bits as a slot pad and the action
// mapping needs no case of its own for it.
constexpr std::array<std::pair<GamepadButton, std::uint32_t>, 14> kButtonMap{{
    {GamepadButton::South, controller_button::kA},
    {GamepadButton::East, controller_button::kB},
    {GamepadButton::West, controller_button::kX},
    {GamepadButton::North, controller_button::kY},
    {GamepadButton::LeftShoulder, controller_button::kLeftShoulder},
    {GamepadButton::RightShoulder, controller_button::kRightShoulder},
    {GamepadButton::Start, controller_button::kStart},
    {GamepadButton::Back, controller_button::kBack},
    {GamepadButton::LeftStick, controller_button::kLeftThumb},
    {GamepadButton::RightStick, controller_button::kRightThumb},
    {GamepadButton::DpadUp, controller_button::kDpadUp},
    {GamepadButton::DpadDown, controller_button::kDpadDown},
    {GamepadButton::DpadLeft, controller_button::kDpadLeft},
    {GamepadButton::DpadRight, controller_button::kDpadRight},
}};

// Scales the axis to the 0..255 range that the trigger threshold is compared with: 32767 gives
// 255, 16384 gives 127, and negative values give 0.
std::uint32_t triggerValue(std::int16_t axis) {
  return static_cast<std::uint32_t>(std::max<int>(axis, 0) * 255 / 32767);
}

}  // namespace

ControllerInput::ControllerInput(std::unique_ptr<platform::ControllerDevices> devices) : devices_(std::move(devices)) {
  // The gamepad library sees only DualSense pads over its own driver (slot pads stay with the
  // slot path) and keeps reading them while the window is in the background.
  static constexpr std::array<std::pair<const char*, const char*>, 9> kHints{{
      {"SDL_XINPUT_ENABLED", "0"},
      {"SDL_JOYSTICK_RAWINPUT", "0"},
      {"SDL_JOYSTICK_DIRECTINPUT", "0"},
      {"SDL_JOYSTICK_WGI", "0"},
      {"SDL_JOYSTICK_GAMEINPUT", "0"},
      {"SDL_JOYSTICK_HIDAPI", "0"},
      {"SDL_JOYSTICK_HIDAPI_PS5", "1"},
      {"SDL_JOYSTICK_ENHANCED_REPORTS", "auto"},
      {"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"},
  }};
  // The hints go in before `initGamepads`, because SDL picks its joystick drivers when the
  // subsystem starts.
  for (const auto& [name, value] : kHints) devices_->setHint(name, value);
  sdlReady_ = devices_->initGamepads();
  if (sdlReady_) {
    // `poll` updates the gamepads and reads their state itself, so no events are needed.
    devices_->disableGamepadEvents();
  } else {
    lastError_ = devices_->error();
  }
}

// The gamepad is closed before the library is shut down, as its handle belongs to that library,
// and the shutdown runs only if the set-up had succeeded.
ControllerInput::~ControllerInput() {
  if (slot_ >= 0 && slot_ < kNoSlot) devices_->setSlotMotors(slot_, 0, 0);
  if (gamepad_ != 0) closeGamepad();
  if (sdlReady_) devices_->quitGamepads();
}

// Needs an open gamepad. The motors are stopped while the handle is still valid; setting it to 0
// makes the next `poll` without a slot pad search again.
void ControllerInput::closeGamepad() {
  devices_->rumbleGamepad(gamepad_, 0, 0, 0);
  devices_->closeGamepad(gamepad_);
  gamepad_ = 0;
}

// Looks for a pad in a fixed order: the slot used last, then slots 0 to 3, then the DualSense
// gamepads. Trying the last slot first keeps a pad in use when another one appears in a lower
// slot.
ControllerState ControllerInput::poll() {
  platform::SlotPadState pad;
  std::int32_t slot = kNoSlot;
  if (slot_ < kNoSlot && devices_->slotState(slot_, pad) == ControllerDevices::kSuccess) {
    slot = slot_;
  } else {
    for (std::int32_t candidate = 0; candidate < kNoSlot; ++candidate) {
      if (devices_->slotState(candidate, pad) == ControllerDevices::kSuccess) {
        slot = candidate;
        break;
      }
    }
  }
  // The slot being left is told to stop its motors, since later `rumble` calls go to the new pad.
  if (slot != slot_ && slot_ < kNoSlot) devices_->setSlotMotors(slot_, 0, 0);
  slot_ = slot;

  ControllerState state;
  if (slot_ < kNoSlot) {
    // A slot pad takes over from an open gamepad, so at most one of the two is in use after a
    // poll.
    if (gamepad_ != 0) closeGamepad();
    state.connected = true;
    // Slot ids run from 1 to 4, which leaves 0 for the state without a pad.
    state.deviceId = static_cast<std::uint32_t>(slot_) + 1;
    state.source = 0;
    state.buttons = pad.buttons;
    state.thumbLX = pad.thumbLX;
    state.thumbLY = pad.thumbLY;
    state.leftTrigger = pad.leftTrigger;
    state.rightTrigger = pad.rightTrigger;
    return state;
  }
  if (!sdlReady_) return state;

  devices_->updateGamepads();
  // A lost gamepad is closed first, so the search below can open another one in the same poll.
  if (gamepad_ != 0 && !devices_->gamepadConnected(gamepad_)) closeGamepad();
  if (gamepad_ == 0) {
    auto ids = devices_->gamepadIds();
    // No list at all is an error whose text is kept; an empty list just ends in a state that isn't
    // connected.
    if (!ids) {
      lastError_ = devices_->error();
      return state;
    }
    for (std::uint32_t id : *ids) {
      if (devices_->gamepadKind(id) != platform::GamepadKind::DualSense) continue;
      gamepad_ = devices_->openGamepad(id);
      if (gamepad_ != 0) break;
      // A DualSense that can't be opened doesn't end the search; the next one in the list is
      // tried.
      lastError_ = devices_->error();
    }
    if (gamepad_ == 0) return state;
  }

  state.connected = true;
  state.deviceId = devices_->gamepadId(gamepad_);
  state.source = 1;
  for (const auto& [button, bit] : kButtonMap) {
    if (devices_->gamepadButton(gamepad_, button)) state.buttons |= bit;
  }
  state.thumbLX = devices_->gamepadAxis(gamepad_, GamepadAxis::LeftX);
  const std::int16_t y = devices_->gamepadAxis(gamepad_, GamepadAxis::LeftY);
  // SDL counts down as positive, so the sign is turned to the up-positive form of the slot pads.
  // Both -32768 and -32767 become 32767, which keeps the result within 16-bit range.
  state.thumbLY = y <= -32767 ? 32767 : -static_cast<std::int32_t>(y);
  state.leftTrigger = triggerValue(devices_->gamepadAxis(gamepad_, GamepadAxis::LeftTrigger));
  state.rightTrigger = triggerValue(devices_->gamepadAxis(gamepad_, GamepadAxis::RightTrigger));
  return state;
}

// Goes to the pad chosen by the last `poll`, so before the first one it answers `kNotConnected`. A
// slot pad's result is passed on as it is.
std::uint32_t ControllerInput::rumble(std::uint32_t motors) {
  const auto low = static_cast<std::uint16_t>(motors & 0xFFFF);
  const auto high = static_cast<std::uint16_t>(motors >> 16);
  if (slot_ >= 0 && slot_ < kNoSlot) return devices_->setSlotMotors(slot_, low, high);
  if (gamepad_ == 0) return ControllerDevices::kNotConnected;
  if (devices_->rumbleGamepad(gamepad_, low, high, (low != 0 || high != 0) ? kRumbleMs : 0)) return 0;
  lastError_ = devices_->error();
  return kGeneralFailure;
}

std::unique_ptr<ControllerInput> createControllerInput(std::unique_ptr<platform::ControllerDevices> devices) {
  return std::make_unique<ControllerInput>(std::move(devices));
}

std::unique_ptr<ControllerInput> createControllerInput() {
  return createControllerInput(platform::systemControllerDevices());
}

std::uint32_t ControllerInput::slotStatus(int slot) {
  platform::SlotPadState state;
  return devices_->slotState(slot, state);
}

}  // namespace yorl
