// A running game's save bytes written and read for the online tests that hand saves around, and the save services
// set on it, without the game's whole header: the one source that saves is online_save_bytes.cpp.
#pragma once

#include <string>

#include "game/game_services.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

// The running game as save bytes, as the window writes them.
std::string runningSaveBytes(const Game& game);
// Loads the save bytes into the game; the load's result code.
int readSaveBytes(Game& game, const std::string& bytes);
// The save services the game writes its saves with from now on.
void setSaveServices(Game& game, GameServices services);
// Names the player as the name entry does, so that the saves carry the name.
void setSavedPlayerName(Game& game, const std::string& name);

}  // namespace yorl::test
