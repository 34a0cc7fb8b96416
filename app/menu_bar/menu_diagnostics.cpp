// The controller and screen reader diagnostics of the help menu.
#include "app/menu_bar/frame_menu_bar.h"
#include "io/controller/window_controller.h"
#include "io/speech/speech_output.h"

namespace yorl {

// The speech output composes the report and calls back for each text with key, English wording and
// arguments; the callback passes these to the host, which supplies the wording in the game's
// language.
std::string FrameMenuBar::speechDiagnostics() {
  return host_->speech().diagnostics(
      [this](const std::string& key, const std::string& english, std::map<std::string, std::string> arguments) {
        return host_->text(key, english, std::move(arguments));
      });
}

// Joins one running text from sentences that each bring their own leading space, so an optional
// sentence can be left out without leaving a gap.
std::string FrameMenuBar::controllerDiagnostics() {
  WindowController& pad = host_->controller();
  const auto text = [this](const std::string& key, const std::string& english,
                           std::map<std::string, std::string> arguments = {}) {
    return host_->text(key, english, std::move(arguments));
  };
  const auto number = [](auto value) { return std::to_string(value); };
  // The casts settle which std::to_string overload runs: both counters print as unsigned 32-bit
  // numbers, never with a minus sign.
  std::string report = text("windows.controller.diagnostics",
                            "Controller diagnostics. Timer polls: {polls}. Processed inputs: {inputs}.",
                            {{"polls", number(static_cast<std::uint32_t>(pad.polls))},
                             {"inputs", number(static_cast<std::uint32_t>(pad.inputs))}});
  const std::string connected = text("windows.controller.connected_status", "connected");
  // The four pad slots of the system's controller service, in the order of their ports.
  for (int slot = 0; slot < 4; ++slot) {
    // Zero alone counts as connected; every other code is shown as its number. Slots count from 0
    // and ports from 1, so code 5 in slot 0 reads "Port 1: XInput error 5."
    const std::uint32_t code = pad.input().slotStatus(slot);
    const std::string status =
        code == 0 ? connected
                  : text("windows.controller.xinput_error", "XInput error {code}", {{"code", number(code)}});
    report += ' ' + text("windows.controller.connection", "Port {port}: {status}.",
                         {{"port", number(slot + 1)}, {"status", status}});
  }
  if (pad.input().hasSdlGamepad()) report += " DualSense: " + connected + ".";
  if (!pad.input().lastError().empty()) report += " SDL: " + pad.input().lastError();
  // The parentheses are needed: + binds tighter than ?:, so without them the space plus the flag
  // would be the condition, which is never zero, and vibration would always read as enabled.
  report += ' ' + (pad.enabled ? text("windows.controller.enabled_status", "Vibration enabled.")
                               : text("windows.controller.disabled_status", "Vibration disabled."));
  report +=
      ' ' + text("windows.controller.strength", "Strength: {percent} percent.", {{"percent", number(pad.strength)}});
  // A result of 0 means accepted, so a separate flag has to tell it from no command sent yet.
  report += ' ' + (pad.lastMotorResultSet ? text("windows.controller.motor_result",
                                                 "Last motor command: result {code} (0 means accepted).",
                                                 {{"code", number(pad.lastMotorResult)}})
                                          : text("windows.controller.no_command", "No motor command sent yet."));
  if (pad.lastErrorSet) {
    report +=
        ' ' + text("windows.controller.last_error", "Last motor error: {code}.", {{"code", number(pad.lastError)}});
  }
  // The speech report closes this one, so the controller item shows both while the speech item
  // shows its own alone.
  report += ' ' + speechDiagnostics();
  return report;
}

}  // namespace yorl
