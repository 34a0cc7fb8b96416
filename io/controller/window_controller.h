// The main window's controller: button mapping state, the pad, the vibration queue and the vibration test.
#pragma once

#include <cstdint>
#include <memory>

#include "core/localized_message.h"
#include "io/controller/controller_actions.h"
#include "io/controller/controller_input.h"
#include "io/controller/vibration.h"

namespace yorl {

// Used on the user-interface thread only; nothing throws.
class WindowController {
 public:
  static constexpr std::size_t kMaxQueuedPatterns = 4;

  explicit WindowController(std::unique_ptr<ControllerInput> input);
  // Stops vibration; the pad is closed with the controller layer.
  ~WindowController();
  WindowController(const WindowController&) = delete;
  WindowController& operator=(const WindowController&) = delete;

  ControllerInput& input() { return *input_; }

  // Forgets pending single and double presses of the double-press buttons; buttons held now
  // count as already handled.
  void resetPresses();
  // A new or lost pad: pending presses forgotten, every double-press button marked held, no
  // previous buttons.
  void clearMapping();
  // Drops queued and running patterns, sends zero to moving motors, ends a running test.
  void stopVibration();
  // Queues a pattern unless it is queued already or four are waiting.
  void queuePattern(std::int32_t pattern);
  // The vibration test's notice; sets the request when a pad is there to test.
  LocalizedMessage armVibrationTest();
  // Sends motor values scaled by the strength; records the result for the diagnostics.
  void sendMotors(std::uint32_t motors);

  // Whether the identity of the polled pad differs from the remembered one.
  bool samePad(const ControllerState& polled) const;

  ControllerButtonState buttons = defaultControllerButtonState();
  VibrationQueue vibration;
  bool enabled = true;
  std::int32_t strength = 70;
  // The pad of the last poll (connected flag false while none).
  ControllerState pad;
  std::uint64_t polls = 0;
  std::uint64_t inputs = 0;
  std::uint32_t lastMotorResult = 0;
  bool lastMotorResultSet = false;
  std::uint32_t lastError = 0;
  bool lastErrorSet = false;
  bool testRequested = false;
  bool testRunning = false;
  bool testFailed = false;

 private:
  std::unique_ptr<ControllerInput> input_;
};

}  // namespace yorl
