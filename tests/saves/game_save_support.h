// A running game over the small save database, ready to be saved.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/game_test_support.h"
#include "saving_database.h"

namespace yorl::test {

// A new game in play (not at the start menu, nothing queued) with one party member.
struct SavingGame {
  ScriptedRandom random;
  std::unique_ptr<Game> game;

  explicit SavingGame(bool save10 = true) {
    random.values = {0x1234, 0xABCD};
    GameServices services;
    if (save10) services = fakeSave10Services("Europe/Berlin");
    game = std::make_unique<Game>(
        savingDatabase(), random, nullptr, nullptr, [] { return std::int64_t{1700000000}; }, nullptr,
        std::move(services));
    game->newGame();
    game->takeOutputs();
    game->state.party.push_back(sampleZevuduz(1));
  }

  // The running game as save bytes.
  std::string bytes() const {
    std::ostringstream out;
    game->writeSave(out);
    return out.str();
  }
};

}  // namespace yorl::test
