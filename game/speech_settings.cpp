// The game's speech settings and the host's speech services, which the settings group keeps.
#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

void Game::setSpeechSettings(SpeechSettings& settings) { settings_->setSpeechSettings(settings); }

const SpeechSettings& Game::speechSettings() const { return settings_->speechSettings(); }

std::uint64_t Game::speechSettingsRevision() const { return settings_->speechSettingsRevision(); }

std::vector<std::int32_t> Game::availableSpeechOutputs() const { return settings_->availableSpeechOutputs(); }

void Game::setScreenReaderAvailable(bool available) { settings_->setScreenReaderAvailable(available); }

void Game::setBrowserSpeechAvailable(bool available) { settings_->setBrowserSpeechAvailable(available); }

void Game::setBrowserVoices(std::vector<BrowserVoice> voices) { settings_->setBrowserVoices(std::move(voices)); }

void Game::refreshSpeechMenuQuietly() { settings_->refreshSpeechMenuQuietly(); }

}  // namespace yorl
