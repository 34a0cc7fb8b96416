// The 20 ms tick: background polls, speech notices, the once-a-second step, the scripted characters and the
// controller.
#include <utility>

#include "app/game_frame.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/update/update_screen.h"
#include "app/session_log.h"
#include "core/localized_text.h"
#include "game/game.h"
#include "platform/tick_count.h"

namespace yorl {

bool GameFrame::isAttentive() const { return isActive() && !busy_ && IsEnabled(); }

void GameFrame::announceNotice(const LocalizedMessage& message) { announce(text(message)); }

void GameFrame::tick() {
  if (close_.step()) return;
  try {
    if (screens_) screens_->tick(isAttentive());
  } catch (const std::exception& error) {
    SessionLog::write(std::string("TICK ERROR: ") + error.what());
    announceFailure(failureText(error));
  }

  if (const std::int32_t code = speech_->espeak().takeError(); code != 0 && speech_->usingFallbackVoice()) {
    // The voice stood in for an absent screen reader: there is no one left to announce a notice.
    speech_->fallbackVoiceFailed(text(nativeSpeechErrorText(code)));
  } else if (code != 0) {
    speech_->preferences().espeak = false;
    speech_->espeak().cancel();
    LocalizedMessage fallback;
    fallback.key = "windows.speech.fallback";
    fallback.fallback = "{error} Screen reader output is active again.";
    fallback.arguments["error"] = text(nativeSpeechErrorText(code));
    speech_->setNotice(std::move(fallback));
  }
  if (const std::optional<LocalizedMessage> notice = speech_->takeNotice()) {
    const std::string line = text(*notice);
    if (!line.empty()) {
      writeSpeechStateToGame();
      SessionLog::write("SPEECH ERROR: " + line);
      announce(line);
    }
  }

  // The first screen went by while the window had no focus: the start-up notice goes alone now.
  // Before that screen it waits, or the screen would cut it off.
  if (record_.startNoticeWaits() && isActive() && !record_.lastText().empty()) speak({}, true, false, "");

  if (tickCount_ == 49) {
    tickCount_ = 0;
    tickOncePerSecond();
  } else {
    ++tickCount_;
  }

  const bool attentive = isAttentive();
  if (returnDeferred_ && attentive) speakOnReturn();
  if (screens_->update().showFinishedCheck(attentive)) return;
  tickEnvironment(attentive);

  audio_->setActive(isActive());
  tickController(attentive);
}

// The scripted characters around the player and the occasional observations of the room, told whether speech is
// silent (2), still running (1) or the window is not attentive (0). A failing step switches the step off, logged and
// said once: it would fail again every 20 ms. A new journey or a load brings a fresh environment and the step again.
void GameFrame::tickEnvironment(bool attentive) {
  const std::uint64_t generation = run_.parts().flow().stateGeneration;
  if (environmentOffAt_ == generation) return;
  environmentOffAt_.reset();
  const std::uint64_t now = platform::tickCountMs();
  const std::int32_t speechState = !attentive ? 0 : (record_.voiceHeld(now) || speech_->espeakSpeaking()) ? 1 : 2;
  try {
    if (run_.game().ambientTick(now, speechState)) refresh();
  } catch (const std::exception& error) {
    SessionLog::write(std::string("ENVIRONMENT ERROR: ") + error.what());
    environmentOffAt_ = generation;
    // The game's own words say what stopped; any other error of the step is a nearby character that cannot go on.
    announceFailure(
        dynamic_cast<const LocalizedErrorInfo*>(&error) != nullptr
            ? failureText(error)
            : text("script.environment_error", "A nearby character cannot continue their activity right now."));
  }
}

void GameFrame::tickOncePerSecond() {
  screens_->slots().tickBackups(platform::tickCountMs());
  const std::int32_t period = run_.game().clock().dayPeriod();
  if (period != clockPhase_) {
    clockPhase_ = period;
    applyScene(false);
  }
}

void GameFrame::tickController(bool attentive) {
  WindowController& pad = *controller_;
  const bool leftRightFree = !run_.game().keys().menuUsesHorizontalKeys();
  ++pad.polls;
  const ControllerState polled = pad.input().poll();
  if (!pad.samePad(polled)) {
    const bool testWasRunning = pad.testRunning;
    pad.stopVibration();
    const bool connectedBefore = pad.pad.connected;
    pad.pad = polled;
    pad.clearMapping();
    if (attentive) {
      if (polled.connected) {
        announce(text("windows.controller.connected", "Controller connected."));
      } else if (connectedBefore) {
        announce(testWasRunning ? text("windows.controller.disconnected_test",
                                       "Controller disconnected. Vibration test cancelled.")
                                : text("windows.controller.disconnected", "Controller disconnected."));
      }
    }
  }
  pad.pad = polled;
  const auto cancelTest = [&] {
    const bool testWasRunning = pad.testRunning;
    pad.stopVibration();
    pad.clearMapping();
    if (testWasRunning) announce(text("windows.controller.cancelled", "Vibration test cancelled."));
  };
  if (!polled.connected) {
    if (pad.testRequested) {
      pad.testRequested = false;
      announce(text("windows.controller.test_missing", "Vibration test cancelled: no controller connected."));
    }
    cancelTest();
    return;
  }
  if (!attentive) {
    cancelTest();
    return;
  }
  if (pad.testRequested) {
    pad.stopVibration();
    pad.testRequested = false;
    pad.testRunning = true;
    pad.testFailed = false;
    pad.queuePattern(10);
  }
  const std::uint64_t now = platform::tickCountMs();
  for (const std::int32_t action : mapControllerButtons(pad.buttons, polled, now, leftRightFree)) {
    ++pad.inputs;
    fire(static_cast<Action>(action), InputSource::Controller);
  }
  if (const std::optional<std::uint32_t> motors = advanceVibrationPattern(pad.vibration, platform::tickCountMs())) {
    if (pad.pad.connected) pad.sendMotors(*motors);
  }
  if (pad.testRunning && pad.vibration.patterns.empty()) {
    pad.testRunning = false;
    announce(pad.testFailed
                 ? text("windows.controller.failed", "Vibration test failed. Please open controller diagnostics.")
                 : text("windows.controller.complete",
                        "Vibration test complete. The controller accepted the motor commands."));
  }
}

}  // namespace yorl
