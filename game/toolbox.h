// The toolbox: what a feature may use of the game core, handed out by the game as a set of references.
#pragma once

#include <cstdint>

#include "core/calendar/calendar_day.h"

namespace yorl {

class Database;
class Localization;
class MenuStack;
class OutputQueue;
class Random;
class State;
struct BattleState;

// The clock service as a feature reads it.
class GameClock {
 public:
  virtual ~GameClock() = default;
  // The hour that counts in the world, 0 to 23: a multiplayer room's or a fixed clock mode's, else the local one.
  virtual std::int32_t hour() const = 0;
  // 0 morning, 1 day, 2 night.
  virtual std::int32_t dayPeriod() const = 0;
  // Today in the save's calendar zone.
  virtual CalendarDay today() const = 0;
  // Seconds since 1970.
  virtual std::int64_t unixTime() const = 0;
};

// Every reference lives as long as the game that handed the toolbox out.
struct Toolbox {
  // The saved state of the running game.
  State& state;
  // The battle that is running, if any.
  BattleState& battle;
  // The content of the game.
  const Database& database;
  // The texts in the game's language.
  const Localization& localization;
  // The one random source of play.
  Random& random;
  const GameClock& clock;
  OutputQueue& outputs;
  MenuStack& menus;
};

}  // namespace yorl
