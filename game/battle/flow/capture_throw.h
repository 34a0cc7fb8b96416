// Throwing a ball from the Bag at the wild opponent: the refusals, the throw and its shakes, and what a capture
// changes in the party, storage and records.
#pragma once

#include <string>
#include "game/base/feature_context.h"

namespace yorl {

class BattleFeature;

// Throws the ball at the opponent of the running wild battle. `contestRunning` is true while the catching contest
// is in progress. A refusal is spoken and changes nothing; a throw commits the opponent's action before the
// shakes are drawn and, when the opponent breaks free, queues the round in which only it acts.
void throwBall(FeatureContext& ctx, BattleFeature& flow, const std::string& ball, bool contestRunning);

}  // namespace yorl
