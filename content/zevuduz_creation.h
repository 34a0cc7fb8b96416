// Creation of a new Zevuduz for trainer teams, gifts and script rewards.
#pragma once

#include <cstdint>

#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

class Database;

// Trainer identifier of teams made without a random source.
inline constexpr std::int32_t kContentTrainerId = 65535;

// A Zevuduz of the species at the level with full HP, its initial moves and its species' base friendship.
// Without a random source the genes keep their defaults (IVs 15, personality 0) and the trainer identifier is
// not used; with one, species 201 draws its form first, then the genes are rolled.
// std::out_of_range for a species the Database or the built-in species table lacks.
Zevuduz createZevuduz(const Database& database, std::int32_t species, std::int32_t level, Random* random,
                      std::int32_t trainerId);

}  // namespace yorl
