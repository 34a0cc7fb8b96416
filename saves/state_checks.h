// The checks a whole game state passes before play resumes from a save.
#pragma once

#include <string>

#include "game/base/state.h"
#include "game/league/league_rules.h"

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

// The structural mode leaves out every comparison with the content's rooms and the player's position.
enum class WaterTripCheckMode { full = 0, structural = 1 };
// The "watertrip:" keys: known keys, a complete trip, earned field moves, a valid companion and shore.
void validateWaterTrip(const State& state, const Database& database, WaterTripCheckMode mode);
// The daily reward records of the content's script packages; nothing without a package registry.
void validateDailyRewards(const State& state, const Database& database);
// Feeding records, album tags, grooming salon day stamps and Glyphet letter tags.
void validateFestivalAndGlyphetTags(const State& state);

// A content character or a script package character of the room is a healer.
bool roomHasHealer(const Database& database, const std::string& room);
// Moves "rest:" stops along the content's healer relocations, marking each target visited.
void migrateRestPoints(const Database& database, State& state);
// Keeps a usable "approach:" key, drops one naming rooms that no longer neighbour; throws on a malformed one.
void validateArrivalEvidence(const Database& database, State& state);
// Renames older rest and return keys, repairs the rest stops and moves an unusable saved position to the
// fallback rest stop; throws "Invalid saved position" for an empty room or a negative coordinate.
void restoreSavedPosition(const Database& database, State& state);

}  // namespace yorl
