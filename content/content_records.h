// Records of the species, move, item, evolution and wild held item tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/table_files.h"

namespace yorl {

struct Move {
  std::string identifier;
  std::string text2;
  std::string text9;
  Type type = 0;
  std::int32_t power = 0;
  std::int32_t accuracy = 100;
  std::int32_t pp = 10;
  // An effect identifier such as "hidden_power".
  std::string effect;
  std::int32_t effectChance = 0;
  std::int32_t priority = 0;
  // 0 physical, 1 special, 2 status.
  std::int32_t damageClass = 0;
};

struct LevelUpMove {
  std::int32_t level = 0;
  std::string move;
};

struct Species {
  // National number.
  std::int32_t number = 0;
  std::string name;
  Type firstType = 0;
  Type secondType = 0;
  bool hasSecondType = false;
  // HP, Attack, Defense, Special Attack, Special Defense, Speed.
  std::array<std::int32_t, 6> baseStats{45, 45, 45, 45, 45, 45};
  // The species value of the catching contest score.
  std::int32_t contestValue = 64;
  std::int32_t number11 = 45;
  // "fast", "medium", "slow", "mediumslow", "erratic" or "fluctuating"; checked when experience is computed.
  std::string growthCurve = "medium";
  std::int32_t number13 = 0;
  std::int32_t number14 = 0;
  std::string text15;
  std::vector<LevelUpMove> levelUpMoves;
  std::string firstProfileText;
  std::string secondProfileText;
  // Tenths of a metre.
  std::int32_t height = 0;
  // Tenths of a kilogram.
  std::int32_t weight = 0;
};

struct Item {
  std::string identifier;
  std::string text2;
  // Such as "ball", "heal", "held", "tm", "hm", "valuable".
  std::string category;
  // The number the item's effect uses, and the sale value of a "valuable".
  std::int32_t value = 0;
  // Shop price in cash.
  std::int32_t price = 0;
  std::string text6;
  // The move a "tm" or "hm" teaches.
  std::string machineMove;
};

struct Evolution {
  std::string method;
  std::string argument;
  std::int32_t targetSpecies = 0;
  std::int32_t minimumLevel = 0;
};

struct WildHeldItems {
  std::string first;
  std::string second;
};

}  // namespace yorl
