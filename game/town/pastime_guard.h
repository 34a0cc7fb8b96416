// What the town's pastimes check before they act: no battle, tower challenge or practice battle may be running.
#pragma once

namespace yorl {

class Game;

// True while a battle, a tower challenge or a practice battle runs.
bool pastimeBlocked(Game& game);

}  // namespace yorl
