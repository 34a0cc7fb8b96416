// Training values: the share a defeated foe leaves, stats that catch up with them, and vitamins.
#pragma once

#include <array>
#include <cstdint>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// Adds the training values of one defeated foe (HP, Attack, Defense, Sp. Atk, Sp. Def, Speed) within the 255 and
// 510 caps; nothing for a level-100 Zevuduz, an Egg or a fainted one. The stats follow only at the next
// recalculation. std::invalid_argument "Ungültige Trainingswerte." for an invalid record, a negative gain or a level
// outside 1..100.
void gainTrainingValues(Zevuduz& zevuduz, const std::array<std::int32_t, 6>& gains);
// Makes the stats follow the earned training values. A fainted Zevuduz keeps its 0 HP and an Egg gets 0; otherwise
// HP moves with the change of the maximum when carryHpChange is set and stays within 1..maximum.
// std::invalid_argument "Ungültige Trainingswerte." for an invalid record or level; std::out_of_range for a species
// the database lacks. Nothing changes when it throws.
void recalculateStats(const Database& database, Zevuduz& zevuduz, bool carryHpChange);
// One vitamin on a stat (0..5): at most 10 more up to 100 and within the 510 total, stats recalculated, friendship
// +5, +3 or +2. False with no change for another stat index, an Egg or no room left.
bool applyVitamin(const Database& database, Zevuduz& zevuduz, std::int32_t statIndex);

}  // namespace yorl
