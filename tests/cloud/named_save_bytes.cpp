// The one cloud test file that runs a game: it makes the save bytes the other cloud tests pass around.
#include "cloud/named_save_bytes.h"

#include "saves/game_save_support.h"

namespace yorl::test {

std::string namedGameSaveBytes(const std::string& saveName) {
  SavingGame saving;
  saving.game->setSaveName(saveName);
  return saving.bytes();
}

}  // namespace yorl::test
