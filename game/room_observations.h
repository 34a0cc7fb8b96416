// Occasional observations: after a quiet while in one room, one of the characters there says or does something
// small. The scheduler's state lives in the game object; these are its steps after the environment's tick.
#pragma once

#include <cstdint>

namespace yorl {

class Game;

// The shortest and longest random wait between two observations, and the quiet needed before one, in milliseconds.
inline constexpr std::int32_t kAmbientMinimumWait = 60000;
inline constexpr std::int32_t kAmbientMaximumWait = 300000;
inline constexpr std::int64_t kAmbientQuietPeriod = 30000;

// Whether anything holds the player or is about to be said, so that an observation must wait: observations off,
// the start screen, a battle, a narration waiting, a menu, an online screen, an unfinished trade, or queued outputs,
// deferred steps or pending narration.
bool ambientObservationBlocked(const Game& game);

// The scheduler's part of the window's tick at `now` milliseconds: draws the next due time when none is drawn (or the
// tick count went back), times the quiet period in the current room and, once it and the due time have passed,
// queues one observation as a transient output. True when it queued one.
bool scheduleAmbientObservation(Game& game, std::int64_t now, std::int32_t speechState);

}  // namespace yorl
