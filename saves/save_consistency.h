// The consistency checks every save of a game state runs before anything is written.
#pragma once

namespace yorl {

class Database;
class State;

// The checks in their fixed order; each throws its own error on an inconsistent state.
void runSaveConsistencyChecks(const Database& database, const State& state);

// The same checks on a state that is not the running game's (a trade text, for instance).
void prepareStateForSave(const Database& database, State& state);

}  // namespace yorl
