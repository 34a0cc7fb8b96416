// The pass after growth: the moves each party member waits to learn, then the level evolutions outside battle.
#pragma once

#include "content/zevuduz.h"

namespace yorl {

class Game;

// The next queued move the member does not know becomes its pending move; the moves it knows are dropped.
void advancePendingMove(Zevuduz& member);
// Walks the party in order: learns pending moves while fewer than five are known, opens the replacement menu
// "replace:<index>" for a fifth, and outside battle offers the level evolution of a member marked for one.
// True when a menu opened or an evolution was offered; false when nothing was left to do.
bool runPendingLearning(Game& game);

}  // namespace yorl
