// The older "YORL_SAVE 9" text save of a whole game state: written and read with every check.
#pragma once

#include <iosfwd>

#include "game/base/state.h"

namespace yorl {

class Database;

// Writes the whole document; throws std::runtime_error on the refusals, possibly after a partial write.
void writeLegacySave(const Database& database, const State& state, std::ostream& out);
// Reads and checks a whole document, header included; a state is returned only when every check passed.
State readLegacySave(const Database& database, std::istream& in);
// Resets the state to a new game's and reads everything after the header into it.
void readLegacySaveBody(const Database& database, std::istream& in, State& state);

}  // namespace yorl
