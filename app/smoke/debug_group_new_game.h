// The new game group of the developer path.
#pragma once

namespace yorl {
class WindowFace;
}

namespace yorl::smoke {

struct DebugRun;
class SmokeReport;

// A new game from the spoken title menu by the player's keys: the storage choice, the name, a debug grant, the first
// rooms, the starter introduction with its help, the starter and the first rival duel until it ends in the laboratory.
void newGameChecks(DebugRun& run);
// The same walk on any window on its German start screen with the shipped content.
void newGameChecks(WindowFace& frame, SmokeReport& report);

}  // namespace yorl::smoke
