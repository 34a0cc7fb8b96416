// Entry hazards with their damage, and the kinds and durations of side and field effects.
#pragma once

#include <cstdint>
#include <string_view>
#include "game/base/battle_records.h"

namespace yorl {

// 1 Reflect, 2 Light Screen, 3 Lucky Chant, 4 Tailwind, 5 Trick Room, 6 sun, 7 rain, 8 sandstorm, 9 hail,
// 10 screen removal; 0 none.
using SideFieldMoveKind = std::int32_t;

void checkEntryHazards(const EntryHazards& hazards);
std::int32_t spikesDamage(std::int32_t maxHp, std::uint32_t layers);
// The factors of rock against the two types in tenths (10 for a missing second type).
std::int32_t stealthRockDamage(std::int32_t maxHp, std::int32_t factor1, std::int32_t factor2);
SideFieldMoveKind sideFieldMoveKind(std::string_view effect);
std::int32_t sideFieldDuration(SideFieldMoveKind kind, std::string_view heldItem);

}  // namespace yorl
