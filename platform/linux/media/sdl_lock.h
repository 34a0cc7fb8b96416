// Starting and stopping SDL subsystems from more than one thread, and full clean-up after the last.
#pragma once

#include <SDL.h>

namespace yorl::platform {

// SDL2 does not make subsystem start and stop thread-safe, and the audio thread and the
// user-interface thread both use SDL; these serialize them. When the last subsystem stops, SDL
// is shut down completely, which also releases what it started on its own (its D-Bus connection).
bool startSdlSubsystem(Uint32 flags);
void stopSdlSubsystem(Uint32 flags);
// Hints are read while subsystems start, so they are set under the same lock.
void setSdlHint(const char* name, const char* value);

}  // namespace yorl::platform
