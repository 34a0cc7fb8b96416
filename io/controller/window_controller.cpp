// Mapping resets, vibration queueing and stopping, and the vibration test request of the main window.
#include "io/controller/window_controller.h"

#include <algorithm>

namespace yorl {

namespace {

namespace button = controller_button;

LocalizedMessage notice(const char* key, const char* english) {
  LocalizedMessage message;
  message.key = key;
  message.fallback = english;
  return message;
}

}  // namespace

WindowController::WindowController(std::unique_ptr<ControllerInput> input) : input_(std::move(input)) {}

// The body runs before the members are destroyed, so `input_` can still take the stop command.
WindowController::~WindowController() { stopVibration(); }

// Goes by the buttons of the last mapped poll: a held one is blocked until its release, the others
// are ready for a new press at once.
void WindowController::resetPresses() {
  const std::uint32_t held = buttons.previousButtons;
  buttons.rightStickPress.reset((held & button::kRightThumb) != 0);
  buttons.leftShoulder.reset((held & button::kLeftShoulder) != 0);
  buttons.rightShoulder.reset((held & button::kRightShoulder) != 0);
}

// What is held on the new pad isn't known yet, so each detector is marked as held; the first poll
// that shows its button up, without a conflict, frees it.
void WindowController::clearMapping() {
  buttons = defaultControllerButtonState();
  buttons.rightStickPress.reset(true);
  buttons.leftShoulder.reset(true);
  buttons.rightShoulder.reset(true);
  buttons.previousButtons = 0;
}

void WindowController::stopVibration() {
  // Read before the reset below, which would lose whether the motors were running.
  const bool moving = vibration.lastMotors != 0;
  yorl::stopVibration(vibration);
  vibration.lastMotors = 0;
  if (moving && pad.connected && input_) {
    const std::uint32_t result = input_->rumble(0);
    if (result != 0) {
      lastError = result;
      lastErrorSet = true;
    }
  }
  testRunning = false;
}

// The playing pattern is still in the queue, so it counts towards the limit of four and asking for
// it again does nothing.
void WindowController::queuePattern(std::int32_t pattern) {
  auto& queued = vibration.patterns;
  if (queued.size() >= kMaxQueuedPatterns) return;
  if (std::find(queued.begin(), queued.end(), pattern) != queued.end()) return;
  enqueueVibrationPattern(vibration, pattern);
}

// Checks strength, then the switch, then the pad, and returns the notice for the first that fails;
// the pad is polled only when the first two pass. This only sets the request and moves no motor.
LocalizedMessage WindowController::armVibrationTest() {
  if (strength == 0) {
    return notice("windows.controller.zero", "Vibration strength is zero percent. Please increase the strength first.");
  }
  if (!enabled)
    return notice("windows.controller.disabled", "Vibration is disabled. Please enable it in settings first.");
  if (!input_ || !input_->poll().connected) {
    return notice("windows.controller.missing",
                  "No supported controller connected. Please connect the controller and test again.");
  }
  testRequested = true;
  return notice("windows.controller.test",
                "Vibration test: first the left motor, then the right, then both. The test starts when the menu "
                "closes.");
}

// Scales each motor by itself: at strength 70, 42000 becomes 29400. The clamp to 100 keeps each
// half within 16 bits, so the left value can't run into the right one.
void WindowController::sendMotors(std::uint32_t motors) {
  const std::uint32_t scale = static_cast<std::uint32_t>(std::clamp(strength, 0, 100));
  const std::uint32_t left = (motors & 0xFFFFu) * scale / 100;
  const std::uint32_t right = (motors >> 16) * scale / 100;
  const std::uint32_t result = input_ ? input_->rumble(left | right << 16) : ControllerInput::kGeneralFailure;
  // Results of stop commands aren't recorded, so `lastMotorResult` keeps the answer to the last
  // real vibration.
  if (motors != 0) {
    lastMotorResult = result;
    lastMotorResultSet = true;
    if (result != 0) {
      lastError = result;
      lastErrorSet = true;
      if (testRunning) testFailed = true;
    }
  }
}

// Two states without a pad count as the same, whatever ids they carry. `source` is compared too,
// because a slot pad and a gamepad may share an id number.
bool WindowController::samePad(const ControllerState& polled) const {
  if (polled.connected != pad.connected) return false;
  if (!polled.connected) return true;
  return polled.source == pad.source && polled.deviceId == pad.deviceId;
}

}  // namespace yorl
