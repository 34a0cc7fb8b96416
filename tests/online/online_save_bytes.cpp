// The save calls of the online tests' games: the one source of them that needs the whole game.
#include "online/online_save_bytes.h"

#include <sstream>
#include <utility>

#include "game/game.h"

namespace yorl::test {

std::string runningSaveBytes(const Game& game) {
  std::ostringstream out;
  game.writeSave(out);
  return std::move(out).str();
}

int readSaveBytes(Game& game, const std::string& bytes) {
  std::istringstream in(bytes);
  return game.readSave(in);
}

void setSaveServices(Game& game, GameServices services) { game.services = std::move(services); }

void setSavedPlayerName(Game& game, const std::string& name) { game.setPlayerName(name); }

}  // namespace yorl::test
