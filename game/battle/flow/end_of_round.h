// The close of a round: screens and guards that run out, Wish, the weather and its damage, fog and Gravity.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;

class Zevuduz;

// The base text followed by the battler's spoken HP change since `previousHp`, as the party screens tell it.
std::string battleHpChangeText(FeatureContext& ctx, const Zevuduz& battler, std::int32_t previousHp,
                               const std::string& base);
// Counts a side condition down on both sides and announces each side whose count runs out.
void endSideEffects(FeatureContext& ctx, std::array<std::int32_t, 2>& turns, const std::string& move);
// The end-of-round sequence; stops early when a side can no longer fight.
void applyRoundClose(FeatureContext& ctx, BattleFeature& flow);
// Sets a pending Wish for the side's active battler; false when the side already has one.
bool makeWish(FeatureContext& ctx, bool side);

}  // namespace yorl
