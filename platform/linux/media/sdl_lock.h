// One lock around SDL's subsystem start and stop, which SDL2 does not make thread-safe.
#pragma once

#include <mutex>

namespace yorl::platform {

// The audio thread and the user-interface thread both start SDL subsystems.
std::mutex& sdlSubsystemLock();

}  // namespace yorl::platform
