// What the town's pastimes check before they act: no battle, tower challenge or practice battle may be running.
#pragma once

namespace yorl {

class CoreFlow;
class Links;

// True while a battle runs, an activity (a tower challenge) holds the player or a practice battle runs.
bool pastimeBlocked(const CoreFlow& core, const Links& links);

}  // namespace yorl
