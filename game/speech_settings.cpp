// The game's speech settings and the host's speech services, which the settings group keeps.
#include "game/speech_settings.h"
#include "game/game.h"
#include "game/settings/settings_links.h"

namespace yorl {

// Passes the speech calls on Game to two helpers and keeps no state of its own. The settings are
// read from preferences_, while changing them and the other calls here go to speech_.
void Game::setSpeechSettings(SpeechSettings& settings) { speech_->setSpeechSettings(settings); }

const SpeechSettings& Game::speechSettings() const { return preferences_->speechSettings(); }

std::uint64_t Game::speechSettingsRevision() const { return speech_->speechSettingsRevision(); }

std::vector<std::int32_t> Game::availableSpeechOutputs() const { return speech_->availableSpeechOutputs(); }

void Game::setScreenReaderAvailable(bool available) { speech_->setScreenReaderAvailable(available); }

void Game::setBrowserSpeechAvailable(bool available) { speech_->setBrowserSpeechAvailable(available); }

// The list arrives by value and is moved on, so a caller handing over a temporary causes no copy
// here.
void Game::setBrowserVoices(std::vector<BrowserVoice> voices) { speech_->setBrowserVoices(std::move(voices)); }

void Game::refreshSpeechMenuQuietly() { speech_->refreshSpeechMenuQuietly(); }

}  // namespace yorl
