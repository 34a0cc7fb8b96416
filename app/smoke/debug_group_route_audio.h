// The route step group of the developer path: the route, the journal, the travel radio and the sound settings.
#pragma once

namespace yorl {
class State;
}

namespace yorl::smoke {

struct DebugRun;

// The state the group starts from, made of the state before it: the player walking in the laboratory with the first
// rival beaten, a Repel for the steps to the route, music on at the new game's levels.
State routeStepEntryState(State state);
// Starts the tick timer again; a step onto the first route, the journal and the radio through the Game menu road, the
// radio's read-only description, the settings menu down to the sound settings and one lowering of each level control.
// Ends in the sound settings with the focus on the last level control.
void routeAndAudioChecks(DebugRun& run);

}  // namespace yorl::smoke
