// The Save10 game-state document: the whole State in six sections, written and read with its checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/base/save_metadata.h"
#include "game/base/state.h"
#include "saves/save_envelope.h"

namespace yorl {

class Database;

// Checks the State, writes it compactly with sorted members, and reads the text back before returning it.
std::string writeSave10Document(const Database& database, const State& state, std::string_view writer,
                                std::int64_t worldRevision);
// Reads a whole document into a new State; nothing is returned unless every check passed.
State readSave10Document(const Database& database, std::string_view text);
// The same for a document already parsed with parseSaveJson; its sections' data is taken over.
State readSave10Envelope(const Database& database, SaveEnvelope envelope);
// The checks both directions run on a State.
void validateSaveState(const Database& database, const State& state);

}  // namespace yorl
