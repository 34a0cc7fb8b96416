// Throwing a ball from the Bag at the wild opponent: the refusals, the throw and its shakes, and what a capture
// changes in the party, storage and records.
#pragma once

#include <cstddef>
#include <string>

namespace yorl {

class BattleFeature;
class Database;
class Game;
class State;
class Zevuduz;

// Storage never holds more than this many Zevuduz.
inline constexpr std::size_t kStorageLimit = 10000;

// A copy with its stats caught up, HP at the maximum (an Egg keeps 0), status and battle state cleared and every
// move's PP refilled.
Zevuduz fullyRestoredZevuduz(const Database& database, const Zevuduz& zevuduz);

// Records the letter of an alphabet-form Zevuduz among the letters the player has caught; nothing for others.
void recordGlyphetLetter(State& state, const Zevuduz& zevuduz);

// Throws the ball at the opponent of the running wild battle. `contestRunning` is true while the catching contest
// is in progress. A refusal is spoken and changes nothing; a throw commits the opponent's action before the
// shakes are drawn and, when the opponent breaks free, queues the round in which only it acts.
void throwBall(Game& game, BattleFeature& flow, const std::string& ball, bool contestRunning);

}  // namespace yorl
