// Speaking through the window: transcript, last spoken text, deadlines, notices and the copy of a repeated press.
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

}  // namespace yorl
