// The "metadata:" flags of the older text save that carry Zevuduz facts, learning queues and the audio mix.
#pragma once

#include <set>
#include <string>

#include "game/base/state.h"

namespace yorl {

class Database;

// Adds feeding, egg-origin, preferred-move, origin and original-trainer entries for every Zevuduz.
void writeLegacyZevuduzMetadata(const State& state, std::set<std::string>& flags);
// Takes those entries out of the state's flags and sets the Zevuduz fields they name.
void readLegacyZevuduzMetadata(State& state);

// Adds one "metadata:growth-queue:" entry per Zevuduz with a queued move or a due evolution.
void writeLearningMetadata(const State& state, const Database& database, std::set<std::string>& flags);
// Takes the learning entries out of the flags into the Zevuduz they name.
void readLearningMetadata(State& state, const Database& database);

// The audio mix entry written when the mix differs from its defaults; nothing otherwise.
void writeAudioMixMetadata(const State& state, std::set<std::string>& flags);
// Takes the audio mix entry out of the flags into the mix levels, then checks the levels.
void readAudioMixMetadata(State& state);

}  // namespace yorl
