// The checks a whole game state passes before play resumes from a save.
#pragma once

#include "game/state.h"

namespace yorl {

class Database;
struct Map;

// Every check in its fixed order; throws at the first failure.
void validateState(const Database& database, const State& state);
void checkWalkingCounters(const State& state);
void checkAudioLevels(const State& state);
// The saved map and the position on its grid; returns the map.
const Map& checkPosition(const Database& database, const State& state);
void checkDaycare(const State& state);
// At most one "approach:" flag, naming a step from a room to one of its neighbours.
void validateApproachPaths(const Database& database, const State& state);

}  // namespace yorl
