// Leaving a wild battle without a decision, and what a decided battle hands out beside the prize: the practice
// restore, the Pickup finds and the Pay Day coins.
#pragma once

#include <cstdint>
#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;

// Kind 0 escaped, 1 a Zire Doll, 2 a battler was driven away, 3 Teleport; `side` names the battler concerned
// (true the player's). std::logic_error "Neutral leave requires an active wild battle" outside a running wild
// battle, before anything changes.
void leaveWildBattle(FeatureContext& ctx, BattleFeature& flow, std::int32_t kind, bool side);
// A battle of a contest that closes without a catch: the remaining Park Balls go and the entry ends unscored,
// told as a persistent text when `persistent`. Nothing outside a contest.
void endContestEntryUnscored(FeatureContext& ctx, bool persistent);
// When a practice battle keeps the state saved before it, the state goes back to it and the copy is dropped;
// true when that happened.
bool restorePracticeState(FeatureContext& ctx);
// Each eligible member's roll in party order; finds are handed out only when every one of them names a known
// item, otherwise none is and the fault goes to the flow's error log, so the battle still closes.
void handOutPickupFinds(FeatureContext& ctx, BattleFeature& flow);
// Adds the Pay Day award, lowered so that the money never passes its limit, and tells the amount.
void payOutPayDay(FeatureContext& ctx, std::uint32_t award);

}  // namespace yorl
