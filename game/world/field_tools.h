// Whether the player may use a field move outside battle.
#pragma once

#include <string>

namespace yorl {

class Database;
class State;

// Only the eight travel-tool moves count: earned by their "fieldtool:earned:" flag or granted by a machine
// teaching the move while it is in the Bag.
bool fieldToolAvailable(const Database& database, const State& state, const std::string& move);

}  // namespace yorl
