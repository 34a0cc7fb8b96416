// The game's readers and setters of the player's option flags; absence of a flag is always the default.
#include "game/settings/option_flags.h"
#include "game/game.h"

namespace yorl {

bool Game::shiftMenuShortcuts() const { return hasOptionFlag(state, kShiftMenuShortcutsFlag); }
bool Game::automaticMultiplayer() const { return hasOptionFlag(state, kAutomaticMultiplayerFlag); }
bool Game::rememberMoves() const { return hasOptionFlag(state, kRememberMovesFlag); }
bool Game::quickSaveEnabled() const { return hasOptionFlag(state, kQuickSaveFlag); }
bool Game::wildPersonChimeEnabled() const { return !hasOptionFlag(state, kNoWildPersonChimeFlag); }
bool Game::playerChimeEnabled() const { return !hasOptionFlag(state, kNoPlayerChimeFlag); }
bool Game::caughtHintEnabled() const { return !hasOptionFlag(state, kNoCaughtHintFlag); }
bool Game::ambientEnabled() const { return !hasOptionFlag(state, kAmbientDisabledFlag); }

void Game::setShiftMenuShortcuts(bool enabled) { setOptionFlag(state, kShiftMenuShortcutsFlag, enabled); }
void Game::setAutomaticMultiplayer(bool enabled) { setOptionFlag(state, kAutomaticMultiplayerFlag, enabled); }
void Game::setRememberMoves(bool enabled) { setOptionFlag(state, kRememberMovesFlag, enabled); }
void Game::setQuickSave(bool enabled) { setOptionFlag(state, kQuickSaveFlag, enabled); }
void Game::setWildPersonChime(bool enabled) { setOptionFlag(state, kNoWildPersonChimeFlag, !enabled); }
void Game::setPlayerChime(bool enabled) { setOptionFlag(state, kNoPlayerChimeFlag, !enabled); }
void Game::setCaughtHint(bool enabled) { setOptionFlag(state, kNoCaughtHintFlag, !enabled); }
void Game::setMultiplayerPromptOff(bool enabled) { setOptionFlag(state, kMultiplayerPromptOffFlag, enabled); }

void Game::setAmbientEnabled(bool enabled) {
  setOptionFlag(state, kAmbientDisabledFlag, !enabled);
  dropTransientOutputs();
}

}  // namespace yorl
