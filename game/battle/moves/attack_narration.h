// The spoken account of one attack result (texts, move sounds, hit cues, vibration) and the effects that follow a
// hit, with the small queries over an attack's results.
#pragma once

#include <cstdint>

#include "game/base/feature_context.h"
#include "game/battle/moves/attack_contract.h"

namespace yorl {

class BattleFeature;
struct AttackNarrationContext;

// Tells one result in the engine's order and applies what follows the hit; a forced-switch result stays silent.
void narrateAttack(FeatureContext& ctx, BattleFeature& flow, const AttackResult& result,
                   AttackNarrationContext& context);

// Life Orb's recoil after the side's battler attacked: costs the HP and speaks the loss; nothing for 0.
void narrateLifeOrb(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t recoil);
// The recoil of the side's battler's Life Orb after its move (0 without one, after a status move or a miss).
std::int32_t lifeOrbRecoilAfter(FeatureContext& ctx, BattleFeature& flow, bool side, bool damagingMove, bool hitTarget);

// The results that hit something (the target or its substitute).
std::int32_t attackHitCount(const AttackExecution& record);
// Whether some result hit the target itself.
bool attackHitTarget(const AttackExecution& record);
// Sums over the results; std::overflow_error "Attack total overflow" above 2147483647.
std::int64_t attackHpLostTotal(const AttackExecution& record);
std::int64_t attackDamageTotal(const AttackExecution& record);

}  // namespace yorl
