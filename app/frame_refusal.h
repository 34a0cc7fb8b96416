// The refusal the window's command handlers throw: the text of a catalog key, spoken by the caller.
#pragma once

#include <stdexcept>

#include "app/game_frame.h"

namespace yorl {

[[noreturn]] inline void refuse(const GameFrame& frame, const char* key, const char* english) {
  throw std::runtime_error(frame.text(key, english));
}

// Saving and the slot commands wait for a game in play at a safe moment.
[[noreturn]] inline void refuseSafePoint(const GameFrame& frame) {
  refuse(frame, "windows.save.safe_point",
         "Please start the game first and finish the battle, dialogue, or Vodara Zozuv challenge.");
}

}  // namespace yorl
