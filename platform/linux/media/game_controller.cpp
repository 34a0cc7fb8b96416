// Linux controller services: SDL2's game-controller API stands in for both the pad slots and the gamepads.
#include "platform/game_controller.h"

#include <array>

#include <SDL.h>

#include "platform/linux/media/sdl_lock.h"

namespace yorl::platform {
namespace {

// SDL2 limits one rumble request to this many milliseconds; slot motors run "until changed".
constexpr Uint32 kLongestRumbleMs = 0xFFFF;

// There is no default label, so a compiler can warn when a new button is not mapped; a value
// outside the enum reaches the INVALID return.
SDL_GameControllerButton sdlButton(GamepadButton button) {
  switch (button) {
    case GamepadButton::South:
      return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::East:
      return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::West:
      return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::North:
      return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case GamepadButton::Guide:
      return SDL_CONTROLLER_BUTTON_GUIDE;
    case GamepadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::LeftStick:
      return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case GamepadButton::RightStick:
      return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case GamepadButton::LeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamepadButton::RightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamepadButton::DpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::DpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case GamepadButton::Touchpad:
      return SDL_CONTROLLER_BUTTON_TOUCHPAD;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis sdlAxis(GamepadAxis axis) {
  switch (axis) {
    case GamepadAxis::LeftX:
      return SDL_CONTROLLER_AXIS_LEFTX;
    case GamepadAxis::LeftY:
      return SDL_CONTROLLER_AXIS_LEFTY;
    case GamepadAxis::RightX:
      return SDL_CONTROLLER_AXIS_RIGHTX;
    case GamepadAxis::RightY:
      return SDL_CONTROLLER_AXIS_RIGHTY;
    case GamepadAxis::LeftTrigger:
      return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    case GamepadAxis::RightTrigger:
      return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  }
  return SDL_CONTROLLER_AXIS_INVALID;
}

// The handle is the SDL pointer itself stored as an integer, so it must not be used after
// closeGamepad.
SDL_GameController* asPad(GamepadHandle pad) { return reinterpret_cast<SDL_GameController*>(pad); }

// Offers the same SDL controllers in two ways: numbered slots, whose pads are opened and closed
// here, and handles, which the caller opens by id and must close. SDL counts the opens of a
// device, so closing a handle leaves a slot's use of the same pad intact. initGamepads must
// succeed before the slots report anything.
class SdlControllerDevices final : public ControllerDevices {
 public:
  ~SdlControllerDevices() override {
    // ready_ is false after quitGamepads, so the subsystem is not stopped a second time here.
    if (ready_) quitGamepads();
  }

  // Refreshes the slots on each query, so a newly plugged pad shows up without any event handling.
  // `state` is left untouched when the slot is empty.
  std::uint32_t slotState(int slot, SlotPadState& state) override {
    if (!ready_ || slot < 0 || slot >= static_cast<int>(slots_.size())) return kNotConnected;
    refreshSlots();
    SDL_GameController* pad = slots_[static_cast<std::size_t>(slot)].pad;
    if (pad == nullptr) return kNotConnected;
    state = readSlotPad(pad);
    return kSuccess;
  }

  // Does not refresh the slots: a pad must have been given its slot by an earlier slotState call,
  // or the result is kNotConnected.
  std::uint32_t setSlotMotors(int slot, std::uint16_t left, std::uint16_t right) override {
    if (!ready_ || slot < 0 || slot >= static_cast<int>(slots_.size())) return kNotConnected;
    SDL_GameController* pad = slots_[static_cast<std::size_t>(slot)].pad;
    if (pad == nullptr || !SDL_GameControllerGetAttached(pad)) return kNotConnected;
    // Both strengths at 0 stop the motors, so that request needs no duration.
    Uint32 duration = (left != 0 || right != 0) ? kLongestRumbleMs : 0;
    // A pad without motors accepts the request silently, as a slot pad would.
    SDL_GameControllerRumble(pad, left, right, duration);
    return kSuccess;
  }

  void setHint(const std::string& name, const std::string& value) override { setSdlHint(name.c_str(), value.c_str()); }

  bool initGamepads() override {
    ready_ = startSdlSubsystem(SDL_INIT_GAMECONTROLLER);
    return ready_;
  }

  void disableGamepadEvents() override {
    // With events ignored, SDL no longer updates controller state while pumping events;
    // updateGamepads and refreshSlots do it explicitly.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
  }

  void quitGamepads() override {
    // Pads are closed while the subsystem still runs, and the slots are emptied so that a later
    // initGamepads starts afresh without closing a pad twice.
    for (Slot& slot : slots_) {
      if (slot.pad != nullptr) SDL_GameControllerClose(slot.pad);
      slot = Slot{};
    }
    stopSdlSubsystem(SDL_INIT_GAMECONTROLLER);
    ready_ = false;
  }

  std::string error() override { return SDL_GetError(); }

  void updateGamepads() override { SDL_GameControllerUpdate(); }

  // nullopt means SDL reported an error, while an empty list means no controller is connected. The
  // ids are instance ids, which stay with a device while it is connected; device indexes shift
  // when another one is unplugged.
  std::optional<std::vector<std::uint32_t>> gamepadIds() override {
    int count = SDL_NumJoysticks();
    if (count < 0) return std::nullopt;
    std::vector<std::uint32_t> ids;
    for (int index = 0; index < count; ++index) {
      if (!SDL_IsGameController(index)) continue;
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
      // A negative id means that the index is no longer valid, for instance because the device has
      // just gone.
      if (id >= 0) ids.push_back(static_cast<std::uint32_t>(id));
    }
    return ids;
  }

  GamepadKind gamepadKind(std::uint32_t id) override {
    // The index is looked up anew for each request, since an earlier one may now belong to another
    // device. An id that is gone gives Other.
    int index = indexOf(id);
    if (index >= 0 && SDL_GameControllerTypeForIndex(index) == SDL_CONTROLLER_TYPE_PS5) return GamepadKind::DualSense;
    return GamepadKind::Other;
  }

  GamepadHandle openGamepad(std::uint32_t id) override {
    int index = indexOf(id);
    if (index < 0) {
      // Sets the text that error() returns, as SDL itself was never asked to open anything.
      SDL_SetError("Gamepad %u is gone", id);
      return 0;
    }
    return reinterpret_cast<GamepadHandle>(SDL_GameControllerOpen(index));
  }

  bool gamepadConnected(GamepadHandle pad) override { return SDL_GameControllerGetAttached(asPad(pad)) == SDL_TRUE; }

  std::uint32_t gamepadId(GamepadHandle pad) override {
    return static_cast<std::uint32_t>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(asPad(pad))));
  }

  bool gamepadButton(GamepadHandle pad, GamepadButton button) override {
    return SDL_GameControllerGetButton(asPad(pad), sdlButton(button)) != 0;
  }

  std::int16_t gamepadAxis(GamepadHandle pad, GamepadAxis axis) override {
    return SDL_GameControllerGetAxis(asPad(pad), sdlAxis(axis));
  }

  bool rumbleGamepad(GamepadHandle pad, std::uint16_t low, std::uint16_t high, std::uint32_t durationMs) override {
    // Unlike setSlotMotors, this reports false for a pad that cannot rumble.
    return SDL_GameControllerRumble(asPad(pad), low, high, durationMs) == 0;
  }

  void closeGamepad(GamepadHandle pad) override { SDL_GameControllerClose(asPad(pad)); }

 private:
  struct Slot {
    SDL_GameController* pad = nullptr;
    SDL_JoystickID id = -1;
  };

  static int indexOf(std::uint32_t id) {
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == static_cast<SDL_JoystickID>(id)) return index;
    }
    return -1;
  }

  // Drops pads that were unplugged and gives every new controller that is not a DualSense the
  // first free slot, as slots are handed out when a pad connects.
  void refreshSlots() {
    // Must come first: attachment and the device count are brought up to date by this update.
    SDL_GameControllerUpdate();
    // Unplugged pads go before new ones are placed, so a freed slot can be filled in the same
    // pass. The other pads keep their slot numbers: if slot 0 is unplugged while slot 1 is in use,
    // the next new pad gets slot 0.
    for (Slot& slot : slots_) {
      if (slot.pad != nullptr && !SDL_GameControllerGetAttached(slot.pad)) {
        SDL_GameControllerClose(slot.pad);
        slot = Slot{};
      }
    }
    int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
      if (!SDL_IsGameController(index) || SDL_GameControllerTypeForIndex(index) == SDL_CONTROLLER_TYPE_PS5) continue;
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
      bool known = false;
      Slot* free = nullptr;
      for (Slot& slot : slots_) {
        if (slot.pad != nullptr && slot.id == id) known = true;
        if (slot.pad == nullptr && free == nullptr) free = &slot;
      }
      // Tested before the full check, so with all four slots taken the known pads are passed over
      // and the loop stops at the first controller left without a place.
      if (known) continue;
      if (free == nullptr) break;
      // A failed open leaves the slot empty, so the next controller may take it, and this one is
      // tried again on the next refresh.
      if (SDL_GameController* pad = SDL_GameControllerOpen(index)) *free = Slot{pad, id};
    }
  }

  static SlotPadState readSlotPad(SDL_GameController* pad) {
    static constexpr std::array<std::pair<SDL_GameControllerButton, std::uint16_t>, 14> kButtons{{
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
        {SDL_CONTROLLER_BUTTON_START, 0x0010},
        {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
        {SDL_CONTROLLER_BUTTON_A, 0x1000},
        {SDL_CONTROLLER_BUTTON_B, 0x2000},
        {SDL_CONTROLLER_BUTTON_X, 0x4000},
        {SDL_CONTROLLER_BUTTON_Y, 0x8000},
    }};
    SlotPadState state;
    // Pressed buttons are combined into one mask: A together with D-pad up gives 0x1001.
    for (const auto& [button, bit] : kButtons) {
      if (SDL_GameControllerGetButton(pad, button)) state.buttons = static_cast<std::uint16_t>(state.buttons | bit);
    }
    state.thumbLX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    // SDL's Y axis grows downwards and the slot's upwards, so the sign is flipped. Negating -32768
    // would give 32768, which does not fit 16 bits; both -32768 and -32767 therefore become 32767,
    // while 32767 becomes -32767.
    state.thumbLY = static_cast<std::int16_t>(y <= -32767 ? 32767 : -y);
    // Scales 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. Negative
    // readings count as 0, since they would wrap around in the unsigned byte.
    auto trigger = [](Sint16 value) { return static_cast<std::uint8_t>((value > 0 ? value : 0) * 255 / 32767); };
    state.leftTrigger = trigger(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state.rightTrigger = trigger(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    return state;
  }

  bool ready_ = false;
  // The position in the array is the slot number callers use, so pads must not be moved between
  // entries.
  std::array<Slot, 4> slots_{};
};

}  // namespace

// SDL's controller subsystem is not started here; until initGamepads succeeds, the slot calls
// return kNotConnected.
std::unique_ptr<ControllerDevices> systemControllerDevices() { return std::make_unique<SdlControllerDevices>(); }

}  // namespace yorl::platform
