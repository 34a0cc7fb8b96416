// The speech output commands of the menu bar: screen reader or eSpeak NG, and the eSpeak NG rate and volume dialogs.
#include <algorithm>

#include "app/game_frame.h"

namespace yorl {

// Opens the rate dialog for 1062 and the volume dialog for 1063; 1061 asks for eSpeak NG and any
// other id for the screen reader. A changed value goes into the shared preferences, is saved and
// then announced. Every choice, a cancelled dialog included, ends in finishSpeechCommand(), which
// brings the game and the menu into line with the preferences.
void GameFrame::onSpeechCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  NativeSpeechConfig& preferences = speech_->preferences();
  if (id == 1062 || id == 1063) {
    // The dialog is not talked over.
    speech_->espeak().cancel();
    const bool rate = id == 1062;
    // While busy_ is set, isAttentive() is false, so ticks during the dialog send no controller
    // input to the game. The old value is put back, not false, in case the frame was already busy.
    const bool wasBusy = busy_;
    busy_ = true;
    const long result =
        rate ? numberDialog_(text("windows.speech.rate_help", "Words per minute: 80 to 450."),
                             text("windows.speech.rate_label", "Speech rate:"), "eSpeak NG", preferences.rate, 80, 450)
             : numberDialog_(text("windows.speech.volume_help", "Volume: 1 to 100 percent."),
                             text("windows.speech.volume_label", "Volume:"), "eSpeak NG", preferences.volume, 1, 100);
    busy_ = wasBusy;
    // A negative result means no entry: nothing is changed, saved or announced.
    if (result >= 0) {
      const std::string value = std::to_string(result);
      if (rate) {
        preferences.rate = static_cast<std::int32_t>(std::clamp(result, 80L, 450L));
        speech_->savePreferences();
        announce(text("windows.speech.rate_changed", "Speech rate: {rate} words per minute.", {{"rate", value}}));
      } else {
        preferences.volume = static_cast<std::int32_t>(std::clamp(result, 1L, 100L));
        speech_->savePreferences();
        announce(text("windows.speech.volume_changed", "Speech volume: {volume} percent.", {{"volume", value}}));
      }
    }
  } else if (speech_->setEspeakEnabled(id == 1061)) {
    announce(preferences.espeak ? text("windows.speech.espeak_on", "eSpeak NG game voice enabled.")
                                : text("windows.speech.reader_on", "Screen reader output enabled."));
  }
  finishSpeechCommand();
}

void GameFrame::finishSpeechCommand() {
  writeSpeechStateToGame();
  updateValueMenuLabels();
  if (wxMenuBar* bar = GetMenuBar()) {
    // The mark follows the stored preference, not the clicked item: if 1061 was chosen but espeak
    // stayed false, 1060 is checked.
    if (wxMenuItem* item = bar->FindItem(speech_->preferences().espeak ? 1061 : 1060)) item->Check(true);
  }
  menuSpeechRevision_ = speechRevision_;
}

}  // namespace yorl
