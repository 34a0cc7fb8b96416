// How the player moved into another room, handed with the room change to whoever follows the player's moves.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

// A crossing or flight that carried the player: its kind, and the species and nickname of the Zevuduz that carried.
struct PlayerTravel {
  std::string kind;
  std::int32_t species = 0;
  std::string nickname;

  bool operator==(const PlayerTravel&) const = default;
};

}  // namespace yorl
