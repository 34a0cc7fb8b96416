// The checks a battler passes before its move: sleep, freeze, recharge, flinch, move bars, confusion, love and
// paralysis, with the clean-up of a move that does not happen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/zevuduz.h"
#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;
class Random;
struct Species;

// Clears a recharge that was set more than one round before `round`.
void dropStaleRecharge(Zevuduz& battler, std::int32_t round);
// The clean-up of a move that does not happen. Kind 0 sleep; 1 freeze, recharge, Gravity and Heal Block; 2 the rest.
void abandonMove(const std::string& move, Zevuduz& battler, FeatureContext& ctx, bool side, std::int32_t kind);
// The damage of a confusion self-hit: a typeless physical hit of power 40 of the battler on itself.
std::int32_t confusionSelfHitDamage(const Species& species, const Zevuduz& battler, Random& random);
// True when the battler on `side` may use the move in `slot` now; says why not otherwise.
bool checkBeforeMove(FeatureContext& ctx, BattleFeature& flow, bool side, std::uint64_t slot,
                     std::optional<bool> struggle);

}  // namespace yorl
