// A new player on the shipped data, seeded: the journey's start, the walk to the laboratory, Professor Ziva's
// introduction and choice, and the duel that follows, pressed as keys; everything said is kept in order. The game
// stays behind the player: a test reads and sets it through `played`, and only a test that needs more of it includes
// the game's header and uses `game`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl {
class Game;
struct Save10GameServices;
}  // namespace yorl

namespace yorl::test {

class FirstStepsPlayer {
 public:
  static constexpr int kEnter = key::kReturn;
  static constexpr int kSpace = key::kSpace;
  static constexpr int kDown = key::kDown;
  static constexpr int kRight = key::kRight;

  explicit FirstStepsPlayer(const std::string& language, const Database& database = shippedWorld());
  // A player whose game keeps its saves by the given services.
  FirstStepsPlayer(const std::string& language, const Database& database, Save10GameServices services);
  ~FirstStepsPlayer();
  FirstStepsPlayer(const FirstStepsPlayer&) = delete;
  FirstStepsPlayer& operator=(const FirstStepsPlayer&) = delete;

  void press(int key) { act(actionOfKey(key)); }

  void act(Action action);

  // Presses Space while a text waits, at most a hundred times.
  void confirmPending();

  // New journey, the proposed name confirmed; then Down to Dawnvale and Right into the laboratory.
  void walkToTheLab();

  // O, then Enter on the first person: Professor Ziva.
  void talkToZiva();

  // Talks to Ziva and acknowledges the introduction: the choice of three is open.
  void openTheChoice();

  // Space on the battle's pages and on Fight and the first move, until it ends; at most 300 presses.
  void duelToTheEnd();

  // The whole road: the choice of the row, the gift, the duel to its end and Ziva's closing words.
  void chooseAndDuel(int row);

  bool heard(const std::string& text) const;

  MersenneRandom random;

 private:
  std::unique_ptr<Game> owned_;

 public:
  Game& game;
  PlayedGame played{game};
  std::vector<std::string> transcript;
};

}  // namespace yorl::test
