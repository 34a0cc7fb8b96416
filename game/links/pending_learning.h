// The pass after growth: the moves each party member waits to learn, then the level evolutions outside battle.
#pragma once

#include "content/zevuduz.h"

namespace yorl {

class Game;
class Links;
struct Toolbox;

// The next queued move the member does not know becomes its pending move; the moves it knows are dropped.
void advancePendingMove(Zevuduz& member);
// Walks the party in order: learns pending moves while fewer than five are known, opens the replacement menu
// "replace:<index>" for a fifth, and outside battle offers the level evolution of a member marked for one.
// True when a menu opened or an evolution was offered; false when nothing was left to do.
bool runPendingLearning(const Toolbox& tools, const Links& links);
// For callers that still hold the whole game: the same, with the game's toolbox and links.
bool runPendingLearning(Game& game);

}  // namespace yorl
