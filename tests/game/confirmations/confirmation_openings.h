// Every confirmation the game's groups declare, each with the way a player reaches it in the shipped world and the row
// that confirms, for the sweep that checks what each says as it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl::test {

// A player on the shipped world with the steps the openings share; every step returns what it made the game say.
class ConfirmationTrip {
 public:
  explicit ConfirmationTrip(const std::string& language) : player(language), game(player.played) {}

  // Stands in the room, nothing said.
  void at(const std::string& room);
  // Talks to the character of the room (by its identifier) and takes in what waits, up to its menu.
  std::vector<Heard> talk(const std::string& actor);
  // Confirms the row and takes in what waits after it.
  std::vector<Heard> pick(std::int32_t row);
  // The same for the first row that begins with the text.
  std::vector<Heard> pickStarting(const std::string& text);
  // Presses the key and takes in what waits after it.
  std::vector<Heard> press(Action action);
  // Opens the main menu ("main") or its More menu ("more") and confirms the entry of that identifier.
  std::vector<Heard> entry(const std::string& menu, const std::string& entryId);
  // What the game said since last asked, as the player hears it.
  std::vector<Heard> heard();
  // A Zevuduz of the player's own, with exactly these moves.
  Zevuduz own(std::int32_t species, std::int32_t level, const std::vector<std::string>& moves) const;

  ShippedPlayer player;
  PlayedGame& game;

 private:
  // Confirms what waits (and runs the steps queued behind it) until nothing does.
  std::vector<Heard> takeIn(std::vector<Heard> heard);
};

struct ConfirmationOpening {
  // The menu identifier, or prefix, the owning group declares for the confirmation.
  std::string menu;
  // The row whose confirmation does what the menu asks about.
  std::int32_t confirmingRow = 1;
  // How the player gets there, for the failure messages.
  std::string way;
  // Reaches the confirmation; what its opening said.
  std::function<std::vector<Heard>(ConfirmationTrip&)> open;
};

// The ways to every confirmation of the system menus, the session and the items and party groups.
std::vector<ConfirmationOpening> systemAndPartyConfirmations();
// The ways to every confirmation a character of the world asks.
std::vector<ConfirmationOpening> characterConfirmations();

}  // namespace yorl::test
