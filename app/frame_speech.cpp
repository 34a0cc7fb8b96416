// Speaking through the window: transcript, last spoken text, deadlines, notices and the copy of a repeated press; and
// the speech output commands of the menu bar (screen reader or eSpeak NG, the eSpeak NG rate and volume dialogs).
#include <algorithm>
#include <utility>

#include "app/game_frame.h"
#include "core/localized_text.h"
#include "game/game_parts.h"
#include "io/audio/audio_event.h"
#include "io/speech/speech_text.h"
#include "platform/tick_count.h"

namespace yorl {

bool GameFrame::isActive() const { return activeCheck_ ? activeCheck_() : false; }

void GameFrame::speak(const std::vector<SpeechItem>& spokenItems, bool interrupt, bool transientOnly,
                      const std::string& braille, bool chat) {
  std::vector<SpeechItem> items = spokenItems;
  // Spoken with the first screen the player hears, so that no later screen cuts it off.
  if (startNotice_ && isActive()) {
    items.insert(items.begin(), SpeechItem{text(*startNotice_), parts_->localization.language()});
    startNotice_.reset();
  }
  const std::string joined = joinSpeechItems(items);
  // The game's first words equal to the early ones the player already heard are recorded, not said again.
  const bool heardEarly = !joined.empty() && !earlyWordsHeard_.empty() && std::exchange(earlyWordsHeard_, {}) == joined;
  if (joined.empty()) {
    if (isActive() && !braille.empty()) speech_->sendBraille(braille);
    return;
  }
  if (transientOnly && speech_->espeakSpeaking()) return;
  const std::uint64_t now = platform::tickCountMs();
  speechDeadline_ = now + speechHoldMs(joined.size());
  if (chat && !isActive() && screens_ && screens_->multiplayer().chatHoldsFocus()) {
    // Heard in the chat window: the screen reader speaks it there, without the game's braille or music ducking. The
    // game's own last screen stays what the player hears again on return.
    appendToTranscript(transcript_, joined);
    if (transcriptWatcher_) transcriptWatcher_(joined);
    speech_->speak(items, interrupt, "");
    return;
  }
  if (!transientOnly) {
    lastSpokenText_ = joined;
    lastSpokenItems_ = items;
  }
  appendToTranscript(transcript_, joined);
  if (transcriptWatcher_) transcriptWatcher_(joined);
  if (!isActive()) {
    if (!transientOnly) spokenWhileAway_ = true;
    return;
  }
  if (heardEarly) {
    if (!braille.empty()) speech_->sendBraille(braille);
    return;
  }
  audio_->speakingUntil.store(now + musicDuckMs(joined));
  speech_->speak(items, interrupt, braille);
}

void GameFrame::speakOnReturn() {
  const bool missed = std::exchange(spokenWhileAway_, false);
  const bool left = std::exchange(leftByPlayer_, false);
  if ((!missed && !left) || busy_ || lastSpokenItems_.empty()) return;
  const std::vector<SpeechItem> items = lastSpokenItems_;
  speak(items, true, false, "");
}

void GameFrame::announce(const std::string& line) {
  speak({SpeechItem{line, parts_->localization.language()}}, true, false, "");
}

std::string GameFrame::text(const std::string& key, const std::string& english,
                            std::map<std::string, std::string> arguments) const {
  return parts_->localization.text(key, english, std::move(arguments));
}

std::string GameFrame::text(const LocalizedMessage& message) const { return parts_->localization.format(message); }

std::string GameFrame::failureText(const std::exception& error) const {
  try {
    return exceptionText(error).render(parts_->localization);
  } catch (...) {
    return error.what();
  }
}

bool GameFrame::copyRepeatedPress(Action action, std::uint64_t time, const std::string& spoken) {
  const std::optional<std::string> repeated = takeRepeatedPress(pressRecord_, actionValue(action), time, spoken);
  if (!repeated) return false;
  const bool copied = clipboardWriter_(toWideText(*repeated));
  const std::string keptText = lastSpokenText_;
  const std::vector<SpeechItem> keptItems = lastSpokenItems_;
  const std::string notice =
      copied ? text("windows.clipboard.copied", "Copied to clipboard.")
             : text("windows.clipboard.failed", "Clipboard currently unavailable. Please try again.");
  announce(notice);
  lastSpokenText_ = keptText;
  lastSpokenItems_ = keptItems;
  audio_->playEvent(static_cast<std::uint32_t>(copied ? AudioEvent::MenuConfirm : AudioEvent::InvalidAction), "");
  return true;
}

}  // namespace yorl

namespace yorl {

void GameFrame::forgetRepeatedPress() {
  pressRecord_.armed = false;
  pressRecord_.text.clear();
}

void GameFrame::onSpeechCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  NativeSpeechConfig& preferences = speech_->preferences();
  if (id == 1062 || id == 1063) {
    // The dialog is not talked over.
    speech_->espeak().cancel();
    const bool rate = id == 1062;
    const bool wasBusy = busy_;
    busy_ = true;
    const long result =
        rate ? numberDialog_(text("windows.speech.rate_help", "Words per minute: 80 to 450."),
                             text("windows.speech.rate_label", "Speech rate:"), "eSpeak NG", preferences.rate, 80, 450)
             : numberDialog_(text("windows.speech.volume_help", "Volume: 1 to 100 percent."),
                             text("windows.speech.volume_label", "Volume:"), "eSpeak NG", preferences.volume, 1, 100);
    busy_ = wasBusy;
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
    if (wxMenuItem* item = bar->FindItem(speech_->preferences().espeak ? 1061 : 1060)) item->Check(true);
  }
  menuSpeechRevision_ = speechRevision_;
}

}  // namespace yorl
