// The speech output commands of the menu bar: screen reader or eSpeak NG, and the eSpeak NG rate and volume dialogs.
#include <algorithm>

#include <wx/frame.h>

#include "app/menu_bar/frame_menu_bar.h"
#include "io/speech/speech_output.h"

namespace yorl {

void FrameMenuBar::onSpeechCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  NativeSpeechConfig& preferences = host_->speech().preferences();
  if (id == 1062 || id == 1063) {
    // The dialog is not talked over.
    host_->speech().espeak().cancel();
    const bool rate = id == 1062;
    host_->setBusy(true);
    const long result =
        rate ? host_->numberDialog(host_->text("windows.speech.rate_help", "Words per minute: 80 to 450."),
                                   host_->text("windows.speech.rate_label", "Speech rate:"), "eSpeak NG",
                                   preferences.rate, 80, 450)
             : host_->numberDialog(host_->text("windows.speech.volume_help", "Volume: 1 to 100 percent."),
                                   host_->text("windows.speech.volume_label", "Volume:"), "eSpeak NG",
                                   preferences.volume, 1, 100);
    // A command of the menu bar runs once its menu closed, or before the toolkit tells that it closed (then while the
    // dialog is open): after the dialog nothing is open either way. The state read before the dialog may still be the
    // menu's, and kept it would leave the window busy, so that what the command says is lost as the focus returns.
    host_->setBusy(false);
    std::string said;
    if (result >= 0) {
      const std::string value = std::to_string(result);
      if (rate) {
        preferences.rate = static_cast<std::int32_t>(std::clamp(result, 80L, 450L));
        host_->speech().savePreferences();
        said = host_->text("windows.speech.rate_changed", "Speech rate: {rate} words per minute.", {{"rate", value}});
      } else {
        preferences.volume = static_cast<std::int32_t>(std::clamp(result, 1L, 100L));
        host_->speech().savePreferences();
        said = host_->text("windows.speech.volume_changed", "Speech volume: {volume} percent.", {{"volume", value}});
      }
    } else {
      said = rate ? host_->text("windows.speech.rate_kept", "Speech rate unchanged: {rate} words per minute.",
                                {{"rate", std::to_string(preferences.rate)}})
                  : host_->text("windows.speech.volume_kept", "Speech volume unchanged: {volume} percent.",
                                {{"volume", std::to_string(preferences.volume)}});
    }
    finishSpeechCommand();
    host_->sayWithGameFocus(said);
    return;
  }
  if (host_->speech().setEspeakEnabled(id == 1061)) {
    finishSpeechCommand();
    host_->sayWithGameFocus(preferences.espeak
                                ? host_->text("windows.speech.espeak_on", "eSpeak NG game voice enabled.")
                                : host_->text("windows.speech.reader_on", "Screen reader output enabled."));
    return;
  }
  finishSpeechCommand();
}

void FrameMenuBar::finishSpeechCommand() {
  host_->speechStateToGame();
  updateValueMenuLabels();
  if (wxMenuBar* bar = host_->frame().GetMenuBar()) {
    if (wxMenuItem* item = bar->FindItem(host_->speech().preferences().espeak ? 1061 : 1060)) item->Check(true);
  }
  menuSpeechRevision_ = host_->appliedSpeechRevision();
}

}  // namespace yorl
