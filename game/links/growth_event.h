// What a battle's experience hands out: the experience and effort one party member earns, and each step of growth
// (a level, a move learned or offered, an evolution) that the game then tells.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/zevuduz.h"

namespace yorl {

struct ExperienceAward {
  std::int32_t experience = 0;
  // HP, Attack, Defense, Sp. Atk, Sp. Def, Speed.
  std::array<std::int32_t, 6> effort{};

  bool operator==(const ExperienceAward&) const = default;
};

struct GrowthEvent {
  enum class Kind : std::int32_t { Level = 0, Learned = 1, Offer = 2, Evolved = 3 };
  Kind kind = Kind::Level;
  Zevuduz zevuduz;
  std::string move;
  // The species after evolving, for Evolved.
  std::int32_t species = 0;
};

}  // namespace yorl
