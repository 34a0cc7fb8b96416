// The main window's side of its face: the maker its drivers build it with, and the new journey the built-in smoke
// test begins in place of the player.
#include "app/game_frame.h"

namespace yorl {

WindowFace& openGameWindow(const std::filesystem::path& storage, bool debug, WindowEnvironment environment) {
  return *new GameFrame(storage, debug, std::move(environment));
}

void GameFrame::reapplyPreferences() {
  startNewJourney();
  applyGameSpeechSettings();
  applyAudioSettings();
  applyControllerSettings();
}

}  // namespace yorl
