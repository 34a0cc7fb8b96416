// The terminal's interrupt (Ctrl+C) and the termination request (kill) as a request to close the game.
#pragma once

namespace yorl::platform {

// Catches the interrupt and termination signals from now on. The handler only notes the signal;
// the window polls `takeQuitSignal` and closes through its normal path. A second signal of the
// same kind ends the process at once, so a game that hangs can still be stopped.
void catchQuitSignals();

// The number of the signal that arrived since the last call, or 0. Clears it.
int takeQuitSignal();

// Whether a quit signal arrived that nobody took yet: long work (a file read piece by piece) stops early on it and
// leaves the signal for the window, which closes the game.
bool quitSignalPending();

// The signal's conventional name ("SIGINT", "SIGTERM"), or its number as text.
const char* quitSignalName(int signal);

}  // namespace yorl::platform
