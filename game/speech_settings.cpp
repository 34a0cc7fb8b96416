// The speech settings record of the game object: validation, clamping, the change counter and the host hooks.
#include <algorithm>
#include <stdexcept>

#include "game/feature_groups.h"
#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

constexpr std::size_t kVoiceLimit = 4096;

}  // namespace

void Game::setSpeechSettings(SpeechSettings& settings) {
  // The voice is tested first so that a damaged record reports its worst field.
  if (settings.voice.size() > kVoiceLimit)
    throw std::invalid_argument(localize("speech.error.voice", "Invalid voice."));
  if (settings.output < 0 || settings.output > 2) {
    throw std::invalid_argument(localize("speech.error.output", "Invalid speech output."));
  }
  if (settings.output == 2 && !browserSpeechAvailable_) {
    throw std::invalid_argument(localize("speech.error.browser", "Browser speech is not available here."));
  }
  if (settings.output == 0 && !screenReaderAvailable_) settings.output = 1;
  settings.rate = std::clamp(settings.rate, 80, 450);
  settings.volume = std::clamp(settings.volume, 1, 100);
  settings.browserRate = std::clamp(settings.browserRate, 50, 300);
  if (settings == speechSettings_) return;
  speechSettings_ = settings;
  ++speechSettingsRevision_;
  if (menus_.menuId.starts_with("settings_speech") && !outputQueue_.waiting) refreshSpeechMenuQuietly();
}

std::vector<std::int32_t> Game::availableSpeechOutputs() const {
  std::vector<std::int32_t> outputs;
  if (screenReaderAvailable_) outputs.push_back(0);
  outputs.push_back(1);
  if (browserSpeechAvailable_) outputs.push_back(2);
  return outputs;
}

void Game::setScreenReaderAvailable(bool available) {
  screenReaderAvailable_ = available;
  if (!available && speechSettings_.output == 0) {
    SpeechSettings changed = speechSettings_;
    changed.output = 1;
    setSpeechSettings(changed);
  }
}

void Game::setBrowserSpeechAvailable(bool available) {
  if (available == browserSpeechAvailable_) return;
  browserSpeechAvailable_ = available;
  if (!available && speechSettings_.output == 2) {
    SpeechSettings changed = speechSettings_;
    changed.output = 0;
    setSpeechSettings(changed);
  }
  // The speech menus offer browser rows only while browser speech is there.
  const std::string& id = menus_.menuId;
  if (id == "settings_speech" || id == "settings_speech_voice" || id == "settings_speech_output" ||
      id == "settings_speech_system_rate") {
    settingsFeature().openSpeechMenu();
  }
}

void Game::setBrowserVoices(std::vector<BrowserVoice> voices) { settingsFeature().setBrowserVoices(std::move(voices)); }

void Game::refreshSpeechMenuQuietly() {
  std::vector<GameOutput> kept = std::move(outputQueue_.outputs);
  outputQueue_.outputs.clear();
  const std::string keptText = outputQueue_.lastText;
  const std::string keptLanguage = outputQueue_.lastLanguage;
  systemMenus().reopenSystemMenu();
  // The reopening's announcement of the focused row carries the new value; nothing new is spoken.
  const auto fresh = std::find_if(outputQueue_.outputs.rbegin(), outputQueue_.outputs.rend(),
                                  [](const GameOutput& output) { return output.positionAnnouncement; });
  if (fresh == outputQueue_.outputs.rend()) {
    // A reopening that announced no row leaves the queue and the last text as they were.
    outputQueue_.outputs = std::move(kept);
    outputQueue_.lastText = keptText;
    outputQueue_.lastLanguage = keptLanguage;
    return;
  }
  const std::string text = fresh->text;
  outputQueue_.outputs = std::move(kept);
  for (GameOutput& output : outputQueue_.outputs) {
    if (!output.positionAnnouncement) continue;
    output.text = text;
    output.language = localization.language();
  }
}

}  // namespace yorl
