// A SavingGame made in its own source file: a test that only hands a running game to the save code, or takes its
// state and bytes, holds this and does not compile the whole game.
#pragma once

#include <memory>
#include <string>

#include "game/base/state.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

struct SavingGame;

class RunningSaveGame {
 public:
  explicit RunningSaveGame(bool save10 = true);
  ~RunningSaveGame();
  RunningSaveGame(const RunningSaveGame&) = delete;
  RunningSaveGame& operator=(const RunningSaveGame&) = delete;

  Game& game() const;
  State& state() const;
  // The running game as save bytes.
  std::string bytes() const;
  // Loads the save bytes into the running game; the load's result code.
  int readSave(const std::string& bytes);

 private:
  std::unique_ptr<SavingGame> saving_;
};

}  // namespace yorl::test
