// The running game behind RunningSaveGame: the one SavingGame of the tests that do not include the game themselves.
#include "running_save_game.h"

#include <sstream>

#include "game/game.h"
#include "game_save_support.h"

namespace yorl::test {

RunningSaveGame::RunningSaveGame(bool save10) : saving_(std::make_unique<SavingGame>(save10)) {}

RunningSaveGame::~RunningSaveGame() = default;

Game& RunningSaveGame::game() const { return *saving_->game; }

State& RunningSaveGame::state() const { return saving_->game->state; }

std::string RunningSaveGame::bytes() const { return saving_->bytes(); }

int RunningSaveGame::readSave(const std::string& bytes) {
  std::istringstream in(bytes);
  return saving_->game->readSave(in);
}

}  // namespace yorl::test
