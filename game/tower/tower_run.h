// The Vodara Zozuv run the tower feature keeps while a challenge is under way.
#pragma once

#include <cstdint>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

struct TowerRun {
  bool active = false;
  // Battles won in this challenge, 0 to 7.
  std::int32_t wins = 0;
  // The party as it was when the challenge began; given back when it ends.
  std::vector<Zevuduz> originalParty;
  // The tower team as it entered; its held items come back after each win.
  std::vector<Zevuduz> enteredTeam;
};

}  // namespace yorl
