// The speech settings record the settings group keeps: validation, clamping, the change counter and the host's
// speech services.
#include <algorithm>
#include <stdexcept>

#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

constexpr std::size_t kVoiceLimit = 4096;

}  // namespace

const SpeechSettings& SettingsFeature::speechSettings() const { return speechSettings_; }

void SettingsFeature::setSpeechSettings(SpeechSettings& settings) {
  // The voice is tested first so that a damaged record reports its worst field.
  if (settings.voice.size() > kVoiceLimit)
    throw LocalizedError<std::invalid_argument>(localizedText("speech.error.voice", "Invalid voice.", {}));
  if (settings.output < 0 || settings.output > 2) {
    throw LocalizedError<std::invalid_argument>(localizedText("speech.error.output", "Invalid speech output.", {}));
  }
  if (settings.output == 2 && !browserSpeechAvailable_) {
    throw LocalizedError<std::invalid_argument>(
        localizedText("speech.error.browser", "Browser speech is not available here.", {}));
  }
  if (settings.output == 0 && !screenReaderAvailable_) settings.output = 1;
  settings.rate = std::clamp(settings.rate, 80, 450);
  settings.volume = std::clamp(settings.volume, 1, 100);
  settings.browserRate = std::clamp(settings.browserRate, 50, 300);
  if (settings == speechSettings_) return;
  speechSettings_ = settings;
  ++speechSettingsRevision_;
  if (tools_.menus.current().starts_with("settings_speech") && !tools_.outputs.waiting()) refreshSpeechMenuQuietly();
}

std::vector<std::int32_t> SettingsFeature::availableSpeechOutputs() const {
  std::vector<std::int32_t> outputs;
  if (screenReaderAvailable_) outputs.push_back(0);
  outputs.push_back(1);
  if (browserSpeechAvailable_) outputs.push_back(2);
  return outputs;
}

void SettingsFeature::setScreenReaderAvailable(bool available) {
  screenReaderAvailable_ = available;
  if (!available && speechSettings_.output == 0) {
    SpeechSettings changed = speechSettings_;
    changed.output = 1;
    setSpeechSettings(changed);
  }
}

void SettingsFeature::setBrowserSpeechAvailable(bool available) {
  if (available == browserSpeechAvailable_) return;
  browserSpeechAvailable_ = available;
  if (!available && speechSettings_.output == 2) {
    SpeechSettings changed = speechSettings_;
    changed.output = 0;
    setSpeechSettings(changed);
  }
  // The speech menus offer browser rows only while browser speech is there.
  const std::string& id = tools_.menus.current();
  if (id == "settings_speech" || id == "settings_speech_voice" || id == "settings_speech_output" ||
      id == "settings_speech_system_rate") {
    openSpeechMenu();
  }
}

void SettingsFeature::refreshSpeechMenuQuietly() {
  OutputQueue& queue = tools_.outputs;
  std::vector<GameOutput> kept = queue.setAside();
  const std::string keptText = queue.lastText();
  const std::string keptLanguage = queue.lastLanguage();
  reopenSystemMenu();
  // The reopening's announcement of the focused row carries the new value; nothing new is spoken.
  const auto fresh = std::find_if(queue.outputs().rbegin(), queue.outputs().rend(),
                                  [](const GameOutput& output) { return output.positionAnnouncement; });
  if (fresh == queue.outputs().rend()) {
    // A reopening that announced no row leaves the queue and the last text as they were.
    queue.putBack(std::move(kept));
    queue.restoreLast(keptText, keptLanguage);
    return;
  }
  const std::string text = fresh->text;
  queue.putBack(std::move(kept));
  for (std::size_t index = 0; index < queue.outputs().size(); ++index) {
    GameOutput& output = queue.presentedAt(index);
    if (!output.positionAnnouncement) continue;
    output.text = text;
    output.language = tools_.localization.language();
  }
}

}  // namespace yorl
