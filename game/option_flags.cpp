// The game's readers and setters of the player's option flags, which the settings group keeps.
#include "game/settings/option_flags.h"
#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

bool Game::shiftMenuShortcuts() const { return settings_->shiftMenuShortcuts(); }
bool Game::automaticMultiplayer() const { return settings_->automaticMultiplayer(); }
bool Game::rememberMoves() const { return settings_->rememberMoves(); }
bool Game::quickSaveEnabled() const { return settings_->quickSaveEnabled(); }
bool Game::wildPersonChimeEnabled() const { return settings_->wildPersonChimeEnabled(); }
bool Game::playerChimeEnabled() const { return settings_->playerChimeEnabled(); }
bool Game::caughtHintEnabled() const { return settings_->caughtHintEnabled(); }
bool Game::ambientEnabled() const { return settings_->ambientEnabled(); }

void Game::setShiftMenuShortcuts(bool enabled) { settings_->setShiftMenuShortcuts(enabled); }
void Game::setAutomaticMultiplayer(bool enabled) { settings_->setAutomaticMultiplayer(enabled); }
void Game::setRememberMoves(bool enabled) { settings_->setRememberMoves(enabled); }
void Game::setQuickSave(bool enabled) { settings_->setQuickSave(enabled); }
void Game::setWildPersonChime(bool enabled) { settings_->setWildPersonChime(enabled); }
void Game::setPlayerChime(bool enabled) { settings_->setPlayerChime(enabled); }
void Game::setCaughtHint(bool enabled) { settings_->setCaughtHint(enabled); }
void Game::setAmbientEnabled(bool enabled) { settings_->setAmbientEnabled(enabled); }
// The multiplayer session's own flag, which no settings menu shows.
void Game::setMultiplayerPromptOff(bool enabled) { setOptionFlag(state, kMultiplayerPromptOffFlag, enabled); }

}  // namespace yorl
