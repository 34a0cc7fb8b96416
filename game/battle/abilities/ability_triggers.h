// The abilities that act on their own in a battle: on entry, on a status, on contact, at the end of a round and
// when their holder withdraws.
#pragma once

#include <cstdint>

#include "game/base/feature_context.h"
#include "game/battle/abilities/ability_hooks.h"

namespace yorl {

class BattleFeature;
struct AttackResult;
struct AttackNarrationContext;

namespace gen4 {
struct MoveData;
}

// The entry abilities of both active battlers, each step for both sides in turn order before the next step; each
// ability acts once per stay on the field. With held items the held-item triggers of both battlers follow.
// Throws std::logic_error "Missing battler speed order" while the battle runs without a stored turn order.
void applySwitchInAbilities(FeatureContext& ctx, BattleFeature& flow, bool withHeldItems);
// The cures of an ability that now holds on the side's active battler (Limber, Own Tempo and the like).
void applyAbilityStatusImmunity(FeatureContext& ctx, BattleFeature& flow, bool side);
// "<battler> recovers thanks to <ability>." for the side's active battler.
void announceAbilityRecovery(FeatureContext& ctx, BattleFeature& flow, bool side, std::int32_t ability);

// Puts a status (primary, confusion, infatuation or flinch) on the target side's active battler and speaks it;
// true when it took hold. The source side's battler is the one that caused it.
bool inflictBattleStatus(FeatureContext& ctx, BattleFeature& flow, bool targetSide, StatusKind kind, bool sourceSide,
                         StatusSource source, bool synchronizeAllowed);
// Steadfast on a flinch; Synchronize passing poison, burn or paralysis back to the source's side.
void applyStatusReactions(FeatureContext& ctx, BattleFeature& flow, bool targetSide, StatusKind kind, bool sourceSide,
                          StatusSource source, bool synchronizeAllowed);
// The defender's contact ability after a hit of the attacker side's battler; `skip` when a substitute took it.
// Throws std::invalid_argument "Invalid hit damage" for a negative damage.
void applyContactAbilities(FeatureContext& ctx, BattleFeature& flow, bool attackerSide, const gen4::MoveData& move,
                           std::int32_t damage, bool critical, bool skip, bool skipToo, bool synchronizeAllowed);
// What a told hit sets off: the defender's contact ability, the reactions to the statuses the hit caused (on the
// target, and on the attacker through its contact ability) and, after an ability changed, the entry abilities
// that have not acted yet.
void applyHitAbilities(FeatureContext& ctx, BattleFeature& flow, const AttackResult& result,
                       const AttackNarrationContext& context);
// Phase 0 the weather abilities (before the weather damage), phase 1 Shed Skin and Speed Boost.
void applyEndTurnAbility(FeatureContext& ctx, BattleFeature& flow, bool side, std::uint32_t phase);
// Natural Cure, or the species ability that cures its own status, as the side's battler withdraws.
void cureStatusByAbility(FeatureContext& ctx, BattleFeature& flow, bool side);
// The side's active battler leaves the field: its cure (when asked), the links it held, its one-stay ability state.
void withdrawBattler(FeatureContext& ctx, BattleFeature& flow, bool side, bool cure);
// Releases the bindings, Uproar and Lock-On of fainted active battlers, the player's side first.
void releaseFaintedLinks(FeatureContext& ctx, BattleFeature& flow);

}  // namespace yorl
