// Faints: announced once, processed once (friendship or experience), the next opponent, the forced switch, the end.
#pragma once

#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;

// The side's active battler is announced as fainted unless that was done; true when it was announced now.
bool announceFainted(FeatureContext& ctx, BattleFeature& flow, bool side);
// The opponent's faint: its links on the player's battler end, it is announced and the party is rewarded; true
// when the opponent's battler had fainted.
bool handleEnemyFaint(FeatureContext& ctx, BattleFeature& flow);
// Friendship loss for the player's battler, or the experience of the defeated opponent for the party; once per side.
void faintAndExperience(FeatureContext& ctx, BattleFeature& flow, bool side);
// After the faints of a step: true when it took over the flow (a menu, the next turn or the battle's end).
bool handleBattleFaints(FeatureContext& ctx, BattleFeature& flow);

}  // namespace yorl
