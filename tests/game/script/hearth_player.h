// A player of the fixture's hearth on the shipped world: a new game in the home room, pressed keys and what they said.
// The game stays behind the player: a test reads and sets it through `played`, and only a test that needs more of it
// includes the game's header and uses `game`.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/base/action.h"
#include "game/heard.h"

namespace yorl {
class Game;
class ScriptFeature;
}  // namespace yorl

namespace yorl::test {

struct FixtureGame;

class HearthPlayer {
 public:
  explicit HearthPlayer(const std::string& language);
  ~HearthPlayer();
  HearthPlayer(const HearthPlayer&) = delete;
  HearthPlayer& operator=(const HearthPlayer&) = delete;

  // Presses a key and returns what was said, positions of focused rows included.
  std::vector<Heard> press(Action action) { return pressAndHear(played, action); }
  // The texts said for a key, in order.
  std::vector<std::string> say(Action action);

  // Opens the room list and moves to the row of the named character.
  void walkUpTo(const std::string& name);

  ScriptFeature& scripts();
  std::pair<int, int> cursor() const;

 private:
  std::unique_ptr<FixtureGame> owned_;

 public:
  FixtureGame& fixture;
  Game& game;
  PlayedGame played{game};
};

// Opens the board of the host and presses F5 on its first cell, so that the main window is asked to save.
void saveInsideTheBoard(HearthPlayer& player);

}  // namespace yorl::test
