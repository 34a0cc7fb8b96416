// Whether a primary status can be put on a battler, putting it on, and the shields that keep a status off.
#pragma once

#include <cstdint>

#include "game/battle/abilities/ability_hooks.h"
#include "game/battle/flow/delayed_effects.h"

namespace yorl {

class Database;
class Random;

// 0 put on; refusals: 1 fainted, 2 ability, 3 substitute, 4 the same status, 5 type, 6 another status, 7 Safeguard,
// 8 sleep during an uproar, 9 freezing in harsh sunlight. Kinds 0..5 only ("Not a primary status" otherwise).
std::int32_t checkPrimaryStatus(const Database& database, Zevuduz& target, StatusKind kind, Random& random,
                                AbilityPair abilities, BattleWeather weather, StatusSource source,
                                std::int32_t safeguardTurns, const UproarFlags& uproar);
// Safeguard (turns above 0, not for a flinch) or the battler's substitute keeps the status off; never for
// infatuation, for the battler's own doing or the end of a round, nor for the primary statuses an ability spreads.
// Cures the battler's primary status with everything that hangs on it: its turns, the bad-poison counter, the
// freeze mark and Nightmare.
void clearPrimaryStatus(Zevuduz& battler);
bool isStatusShielded(const Zevuduz& battler, std::int32_t safeguardTurns, StatusKind kind, StatusSource source);

}  // namespace yorl
