// A small content database, valid Zevuduz and game states shared by the save tests.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/base/state.h"

namespace yorl::test {

// Two rooms side by side, three species (one of them the alphabet species), two moves, three items.
inline void fillSaveDatabase(Database& built) {
  Database* made = &built;
  for (const std::int32_t number : {1, 25, 201}) made->species[number].number = number;
  made->moves["tackle"].identifier = "tackle";
  made->moves["tackle"].pp = 35;
  made->moves["growl"].identifier = "growl";
  made->moves["growl"].pp = 40;
  for (const char* item : {"ball", "potion", "berry"}) made->items[item].identifier = item;
  made->maps["home"].id = "home";
  made->maps["home"].width = 8;
  made->maps["home"].height = 6;
  made->maps["home"].exits[kEast] = "road";
  made->maps["road"].id = "road";
  made->maps["road"].width = 20;
  made->maps["road"].height = 4;
  made->maps["road"].exits[kWest] = "home";
}

inline const Database& saveDatabase() {
  static const Database database = [] {
    Database built;
    fillSaveDatabase(built);
    return built;
  }();
  return database;
}

// "p1:" and 64 hexadecimal digits that end in the given number.
inline std::string instanceId(int number) {
  std::string digits = std::to_string(number);
  return "p1:" + std::string(64 - digits.size(), '0') + digits;
}

// A hatched level-5 Zevuduz of species 25 with two moves; hit points well below its stat.
inline Zevuduz sampleZevuduz(int number) {
  Zevuduz zevuduz;
  zevuduz.instanceId = instanceId(number);
  zevuduz.species = 25;
  zevuduz.level = 5;
  zevuduz.hp = 12;
  zevuduz.personality = 0x12345678;
  zevuduz.trainerId = 4242;
  zevuduz.caughtBall = "ball";
  zevuduz.caughtPlace = "home";
  zevuduz.metDate = "20240517";
  zevuduz.originalTrainer = "Mira";
  zevuduz.moves = {{"tackle", 35, 0, std::nullopt}, {"growl", 40, 0, std::nullopt}};
  return zevuduz;
}

// A new game's state in a known zone, standing in the first room.
inline State newGameState() {
  State state;
  state.dailyZone = "Europe/Berlin";
  return state;
}

// The message of the exception the call throws, or "no error".
inline std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace yorl::test
