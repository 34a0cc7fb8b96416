// A player of the shipped world driven by key actions: a seeded game on fixed clocks, and the presses, row choices
// and checks the keys-driven trips share. The game itself stays behind the player: a trip reads and sets it through
// `played`, and only a test that needs more of it includes the game's header and uses `game`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/action.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl {
class Game;
}  // namespace yorl

namespace yorl::test {

class ShippedPlayer {
 public:
  explicit ShippedPlayer(const std::string& language);
  ~ShippedPlayer();
  ShippedPlayer(const ShippedPlayer&) = delete;
  ShippedPlayer& operator=(const ShippedPlayer&) = delete;

  std::vector<Heard> press(Action action) { return pressAndHear(played, action); }

  // Moves the focus to the row and confirms it; what the confirm said.
  std::vector<Heard> chooseAt(std::int32_t wanted);

  // The row with this text, or starting with it.
  std::vector<Heard> choose(const std::string& row);

  // Opens the room list and talks to the named character.
  std::vector<Heard> talkTo(const std::string& name);

  // Leaves whatever menu is open, by Back, until none is.
  void leaveMenus();

  // Hears out every waiting message and leaves every menu by Back, until the player stands in the room.
  void standInRoom();

  std::int32_t count(const std::string& item) const;

  MersenneRandom random;

 private:
  std::unique_ptr<Game> owned_;

 public:
  Game& game;
  PlayedGame played{game};
};

}  // namespace yorl::test
