// The game's readers and setters of the player's option flags, which the settings group keeps.
#include "game/settings/option_flags.h"
#include "game/game.h"
#include "game/settings/settings_links.h"

namespace yorl {

// Passes the option calls through to preferences_, with one reader and one setter for each of
// eight flags, and keeps no copy of a value here. A reader therefore asks preferences_ afresh at
// every call. setMultiplayerPromptOff goes another way and writes its flag into the game's state
// through setOptionFlag. The pointer is used without a null test, so preferences_ must be set
// before any of the other calls.
bool Game::shiftMenuShortcuts() const { return preferences_->shiftMenuShortcuts(); }
bool Game::automaticMultiplayer() const { return preferences_->automaticMultiplayer(); }
bool Game::rememberMoves() const { return preferences_->rememberMoves(); }
bool Game::quickSaveEnabled() const { return preferences_->quickSaveEnabled(); }
bool Game::wildPersonChimeEnabled() const { return preferences_->wildPersonChimeEnabled(); }
bool Game::playerChimeEnabled() const { return preferences_->playerChimeEnabled(); }
bool Game::caughtHintEnabled() const { return preferences_->caughtHintEnabled(); }
bool Game::ambientEnabled() const { return preferences_->ambientEnabled(); }

// These setters hand the value on unchanged and return nothing, so a caller that needs the
// resulting value must ask the matching reader.
void Game::setShiftMenuShortcuts(bool enabled) { preferences_->setShiftMenuShortcuts(enabled); }
void Game::setAutomaticMultiplayer(bool enabled) { preferences_->setAutomaticMultiplayer(enabled); }
void Game::setRememberMoves(bool enabled) { preferences_->setRememberMoves(enabled); }
void Game::setQuickSave(bool enabled) { preferences_->setQuickSave(enabled); }
void Game::setWildPersonChime(bool enabled) { preferences_->setWildPersonChime(enabled); }
void Game::setPlayerChime(bool enabled) { preferences_->setPlayerChime(enabled); }
void Game::setCaughtHint(bool enabled) { preferences_->setCaughtHint(enabled); }
void Game::setAmbientEnabled(bool enabled) { preferences_->setAmbientEnabled(enabled); }
// The multiplayer session's own flag, which no settings menu shows.
void Game::setMultiplayerPromptOff(bool enabled) { setOptionFlag(state, kMultiplayerPromptOffFlag, enabled); }

}  // namespace yorl
